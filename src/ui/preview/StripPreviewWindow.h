#pragma once

#include "exporting/StripPreview.h"
#include "preview/PreviewComposer.h"
#include "session/OptionControls.h"
#include "session/WorkingSet.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QScrollArea;

namespace glyphmason::preview {

class PreviewCanvas;

// A tool window beside the main window that shows the strip an export started now would write, from
// the current items, check marks, effects and option controls. It looks for changes while shown and
// composes off the window's thread, so the main window never waits for it.
class StripPreviewWindow : public QWidget {
    Q_OBJECT

public:
    // How often a shown preview looks for changes; with the composition this keeps a change on
    // screen within a tenth of a second.
    static constexpr int checkInterval = 25;

    StripPreviewWindow(const session::WorkingSet& workingSet, session::OptionControls& controls,
                       QWidget* owner);

    // Looks at the items and controls now and composes again if anything the strip shows changed.
    void refresh();
    void setZoom(int zoom);

    [[nodiscard]] PreviewCanvas* canvas() const { return canvas_; }
    [[nodiscard]] QComboBox* zoomBox() const { return zoomBox_; }
    // The strip types of the export chooser; the strip is shown as a file of the chosen one holds it.
    [[nodiscard]] QComboBox* formatBox() const { return formatBox_; }
    [[nodiscard]] QString statusText() const;
    // Compositions asked for and not yet shown.
    [[nodiscard]] bool busy() const { return composer_.busy(); }

signals:
    // The user closed the window.
    void closed();
    // A composed strip has reached the canvas.
    void redrawn();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void display(const std::shared_ptr<const exporting::PreviewStrip>& strip);
    void showStatus();

    const session::WorkingSet& workingSet_;
    session::OptionControls& controls_;
    PreviewComposer composer_;
    std::optional<exporting::PreviewInputs> requested_;
    std::shared_ptr<const exporting::PreviewStrip> shown_;
    QString hovered_;
    // Why no strip is shown: an option an export would refuse; empty otherwise.
    QString rejectedText_;
    QTimer checkTimer_;
    QComboBox* zoomBox_ = nullptr;
    QComboBox* formatBox_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    PreviewCanvas* canvas_ = nullptr;
    QLabel* status_ = nullptr;
};

} // namespace glyphmason::preview
