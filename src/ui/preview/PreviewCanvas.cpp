/*
 * Converts a composed strip to a QImage once, when it is set, and paints that image magnified on
 * demand. Setting a strip or a zoom fixes the widget's size to the image size times the zoom, and
 * painting layers checkerboard, strip and crosses in that order. Mouse positions go the opposite
 * way: they are divided by the zoom to find a strip column, whose cell ID is then signalled.
 */
#include "preview/PreviewCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <cstring>
#include <utility>

namespace glyphmason::preview {

namespace {

// Squares of the checkerboard behind transparent pixels, in screen pixels.
constexpr int checkerSquare = 8;
const QColor checkerLight(255, 255, 255);
const QColor checkerDark(204, 204, 204);
// The cross over a cell whose item has no picture.
const QColor blankCellMark(220, 0, 0);

// Squares are counted from the canvas origin, not from `area`, so a partial repaint joins its
// surroundings without a seam. An area starting at x = 20 begins with column 2, whose square
// starts at 16 and is clipped to 20.
void paintCheckerboard(QPainter& painter, const QRect& area) {
    painter.fillRect(area, checkerLight);
    const int firstColumn = area.left() / checkerSquare;
    const int firstRow = area.top() / checkerSquare;
    for (int row = firstRow; row * checkerSquare <= area.bottom(); ++row) {
        for (int column = firstColumn; column * checkerSquare <= area.right(); ++column) {
            if ((row + column) % 2 != 0) {
                painter.fillRect(
                    QRect(column * checkerSquare, row * checkerSquare, checkerSquare, checkerSquare)
                        .intersected(area),
                    checkerDark);
            }
        }
    }
}

} // namespace

QImage stripImage(const imaging::Raster& strip, bool keyShown) {
    std::vector<std::uint8_t> rgba = exporting::writtenRgba(strip);
    if (keyShown) {
        // A file without transparency: every pixel opaque, the key colour as it is.
        for (std::size_t alpha = 3; alpha < rgba.size(); alpha += 4) {
            rgba[alpha] = 255;
        }
    }
    QImage image(strip.width(), strip.height(), QImage::Format_RGBA8888);
    // The source rows are tightly packed at four bytes a pixel; copying row by row leaves the
    // stride of the image to QImage.
    const auto rowBytes = std::size_t(strip.width()) * 4;
    for (int y = 0; y < strip.height(); ++y) {
        std::memcpy(image.scanLine(y), rgba.data() + std::size_t(y) * rowBytes, rowBytes);
    }
    return image;
}

PreviewCanvas::PreviewCanvas(QWidget* parent) : QWidget(parent) {
    // Without tracking, move events would arrive only while a button is held.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to cover the whole exposed area; the
    // checkerboard does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewCanvas::setStrip(std::shared_ptr<const exporting::PreviewStrip> strip) {
    strip_ = std::move(strip);
    image_ = strip_ && strip_->strip ? stripImage(*strip_->strip, strip_->keyShown) : QImage();
    setFixedSize(sizeHint());
    update();
}

void PreviewCanvas::setZoom(int zoom) {
    zoom_ = zoom;
    setFixedSize(sizeHint());
    update();
}

QSize PreviewCanvas::sizeHint() const {
    return image_.isNull() ? QSize(0, 0) : image_.size() * zoom_;
}

QString PreviewCanvas::cellIdAt(const QPoint& point) const {
    if (!strip_ || image_.isNull() || point.y() < 0 || point.y() >= image_.height() * zoom_) {
        return {};
    }
    // Integer division rounds toward zero, so at zoom 4 a point at x = -3 would become column 0;
    // -1 keeps it off the strip. A point at x = 35 becomes column 8.
    return QString::fromStdString(exporting::cellIdAt(*strip_, point.x() < 0 ? -1 : point.x() / zoom_));
}

void PreviewCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintCheckerboard(painter, event->rect());
    if (!image_.isNull()) {
        // Every strip pixel becomes a square of zoom x zoom screen pixels, unblended with its neighbours.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(QPoint(0, 0), image_.size() * zoom_), image_);
        paintBlankCells(painter);
    }
    emit painted();
}

void PreviewCanvas::paintBlankCells(QPainter& painter) const {
    // Crossed out: the item has no picture, and its cell holds only the background.
    painter.setPen(QPen(blankCellMark, 1));
    // Reached only with a non-null image, which implies that strip_ is set.
    for (const std::size_t cell : strip_->blankCells) {
        const QRect place(int(cell) * strip_->cellWidth * zoom_, 0, strip_->cellWidth * zoom_,
                          strip_->cellHeight * zoom_);
        // A one pixel pen draws the right and bottom edges one pixel beyond the rectangle's size.
        // For cell 2, 16 wide at zoom 4, the place covers x = 128 to 191, and the shrunk rectangle
        // puts its right edge on 191.
        const QRect inner = place.adjusted(0, 0, -1, -1);
        painter.drawRect(inner);
        painter.drawLine(inner.topLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomLeft());
    }
}

void PreviewCanvas::mouseMoveEvent(QMouseEvent* event) {
    emit hoveredCell(cellIdAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void PreviewCanvas::leaveEvent(QEvent* event) {
    // No move event follows once the mouse is outside, so the empty ID clears the last one.
    emit hoveredCell(QString());
    QWidget::leaveEvent(event);
}

} // namespace glyphmason::preview
