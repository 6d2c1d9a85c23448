#pragma once

#include "exporting/StripPreview.h"

#include <QImage>
#include <QWidget>

#include <memory>

class QPainter;

namespace glyphmason::preview {

// The strip as the export writes it, magnified by a whole factor without smoothing, over a
// checkerboard where it is transparent, the cells of items without a picture crossed out. Tells the ID
// of the cell under the mouse.
class PreviewCanvas : public QWidget {
    Q_OBJECT

public:
    explicit PreviewCanvas(QWidget* parent = nullptr);

    void setStrip(std::shared_ptr<const exporting::PreviewStrip> strip);
    void setZoom(int zoom);
    [[nodiscard]] int zoom() const { return zoom_; }
    // The strip's pixels as shown, before magnification; null when there is no strip.
    [[nodiscard]] const QImage& image() const { return image_; }
    // The ID of the cell at a point of the canvas; empty off the strip.
    [[nodiscard]] QString cellIdAt(const QPoint& point) const;

    [[nodiscard]] QSize sizeHint() const override;

signals:
    void hoveredCell(const QString& id);
    void painted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paintBlankCells(QPainter& painter) const;

    std::shared_ptr<const exporting::PreviewStrip> strip_;
    QImage image_;
    int zoom_ = 1;
};

// The strip's pixels as an export writes them, with their alpha; all opaque, the colour key showing,
// with `keyShown` (a format without transparency).
[[nodiscard]] QImage stripImage(const imaging::Raster& strip, bool keyShown = false);

} // namespace glyphmason::preview
