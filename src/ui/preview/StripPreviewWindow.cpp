/*
 * Shows a live preview of the strip that the current list and options would export. While the
 * window is visible a timer calls refresh(), which compares the inputs with those last requested
 * and asks the composer for a strip only when they differ. The finished strip comes back through
 * display(), which updates the canvas and the status line. Hovering changes only the status line.
 */
#include "preview/StripPreviewWindow.h"

#include "preview/PreviewCanvas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>

namespace glyphmason::preview {

namespace {

constexpr std::array zoomFactors{1, 2, 4, 8};

} // namespace

StripPreviewWindow::StripPreviewWindow(const session::WorkingSet& workingSet,
                                       session::OptionControls& controls, QWidget* owner)
    : QWidget(owner, Qt::Tool), workingSet_(workingSet), controls_(controls) {
    setWindowTitle(QStringLiteral("Strip preview"));

    zoomBox_ = new QComboBox(this);
    // The factor is stored as item data, so the zoom is read and looked up by value and not by
    // position. The first entry, 1x, matches the canvas's initial zoom.
    for (const int factor : zoomFactors) {
        zoomBox_->addItem(QStringLiteral("%1x").arg(factor), factor);
    }
    auto* zoomLabel = new QLabel(QStringLiteral("&Zoom:"), this);
    zoomLabel->setBuddy(zoomBox_);

    canvas_ = new PreviewCanvas;
    scrollArea_ = new QScrollArea(this);
    // The scroll area takes ownership of the canvas, which is why it was made without a parent.
    scrollArea_->setWidget(canvas_);
    // The canvas sets its own size from strip and zoom; the area must scroll it, not stretch it.
    scrollArea_->setWidgetResizable(false);
    scrollArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    status_ = new QLabel(this);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* top = new QHBoxLayout;
    top->addWidget(zoomLabel);
    top->addWidget(zoomBox_);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(scrollArea_, 1);
    layout->addWidget(status_);
    resize(480, 200);

    connect(zoomBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { canvas_->setZoom(zoomBox_->itemData(index).toInt()); });
    connect(canvas_, &PreviewCanvas::hoveredCell, this, [this](const QString& id) {
        hovered_ = id;
        showStatus();
    });
    connect(&composer_, &PreviewComposer::composed, this, &StripPreviewWindow::display);
    checkTimer_.setInterval(checkInterval);
    connect(&checkTimer_, &QTimer::timeout, this, &StripPreviewWindow::refresh);
    showStatus();
}

// Goes through the box so that box and canvas agree. A factor that isn't listed, such as 3,
// changes nothing.
void StripPreviewWindow::setZoom(int zoom) {
    const int index = zoomBox_->findData(zoom);
    if (index >= 0) {
        zoomBox_->setCurrentIndex(index);
    }
}

void StripPreviewWindow::refresh() {
    const std::vector<model::ImageItem>& items = workingSet_.list.items();
    const exporting::StripSettings settings = exporting::previewSettings(controls_, workingSet_.options);
    exporting::PreviewInputs inputs = exporting::previewInputs(items, settings);
    if (requested_ && *requested_ == inputs) {
        return;
    }
    // Recorded at the request, not at the arrival of the strip, so timer ticks during a long
    // composition don't ask for the same strip again.
    requested_ = std::move(inputs);
    composer_.request(exporting::previewJob(items, settings));
}

void StripPreviewWindow::display(const std::shared_ptr<const exporting::PreviewStrip>& strip) {
    shown_ = strip;
    canvas_->setStrip(strip);
    showStatus();
    emit redrawn();
}

QString StripPreviewWindow::statusText() const {
    return status_->text();
}

// The outcome comes first, then the hovered cell, then the totals. The strip's size is read only
// for Composed, as the other outcomes return earlier.
void StripPreviewWindow::showStatus() {
    if (!shown_) {
        status_->clear();
        return;
    }
    switch (shown_->outcome) {
    case exporting::PreviewOutcome::NoCheckedItem:
        status_->setText(QStringLiteral("No item is checked: Export has nothing to write."));
        return;
    case exporting::PreviewOutcome::NothingComposed:
        status_->setText(QStringLiteral("Export would fail: no strip of these sizes, or no checked item "
                                        "has a picture."));
        return;
    case exporting::PreviewOutcome::Composed:
        break;
    }
    if (!hovered_.isEmpty()) {
        status_->setText(hovered_);
        return;
    }
    status_->setText(QStringLiteral("%1 cells, %2 x %3 pixels")
                         .arg(shown_->cellIds.size())
                         .arg(shown_->strip->width())
                         .arg(shown_->strip->height()));
}

void StripPreviewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Brings the preview up to date at once instead of after the first interval. Unchanged inputs
    // since the last showing cost no new composition.
    refresh();
    checkTimer_.start();
}

void StripPreviewWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Stops only the checks; a composition already running still reaches display().
    checkTimer_.stop();
}

void StripPreviewWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Sent from within the close event, before Qt hides the window.
    emit closed();
}

} // namespace glyphmason::preview
