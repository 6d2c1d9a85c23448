/*
 * Keeps a strip preview in step with the working set and the option controls by polling them while
 * the window is shown. Each timer tick runs refresh, which reads the options, gathers the inputs
 * of the strip and asks the composer for a new one only if they differ from the last request. The
 * composer answers through its composed signal, and display then hands the strip to the canvas and
 * the status line. The status line is shared by rejected options, export outcomes, the hovered
 * cell and the strip's size, and showStatus alone decides which of them is seen.
 */
#include "preview/StripPreviewWindow.h"

#include "preview/PreviewCanvas.h"

#include "exporting/StripOptionsReader.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>

namespace glyphmason::preview {

namespace {

constexpr std::array zoomFactors{1, 2, 4, 8};

// Pairs a label of the format box with its format, which travels as an int in the item's data and
// is cast back in refresh.
struct PreviewFormat {
    const char* name;
    imaging::ImageFormat format;
};
// The strip types the export chooser offers, in its order.
constexpr std::array previewFormats{
    PreviewFormat{"PNG", imaging::ImageFormat::Png}, PreviewFormat{"BMP", imaging::ImageFormat::Bmp},
    PreviewFormat{"GIF", imaging::ImageFormat::Gif}, PreviewFormat{"JPEG", imaging::ImageFormat::Jpeg},
    PreviewFormat{"ICO", imaging::ImageFormat::Ico}};

// What an export would refuse, told where the strip would be.
QString rejectedOptionText(int controlId) {
    switch (controlId) {
    case session::cellWidthBox:
        return QStringLiteral("CX must be 16 to 256");
    case session::cellHeightBox:
        return QStringLiteral("CY must be 16 to 256");
    case session::bitsPerPixelBox:
        return QStringLiteral("BPP must be 8 to 32");
    default:
        return QStringLiteral("An option is out of range");
    }
}

} // namespace

// The working set and the controls are kept by reference and read on every refresh, so both must
// outlive the window.
StripPreviewWindow::StripPreviewWindow(const session::WorkingSet& workingSet,
                                       session::OptionControls& controls, QWidget* owner)
    : QWidget(owner, Qt::Tool), workingSet_(workingSet), controls_(controls) {
    setWindowTitle(QStringLiteral("Strip preview"));

    zoomBox_ = new QComboBox(this);
    for (const int factor : zoomFactors) {
        zoomBox_->addItem(QStringLiteral("%1x").arg(factor), factor);
    }
    auto* zoomLabel = new QLabel(QStringLiteral("&Zoom:"), this);
    zoomLabel->setBuddy(zoomBox_);
    formatBox_ = new QComboBox(this);
    for (const PreviewFormat& entry : previewFormats) {
        formatBox_->addItem(QString::fromLatin1(entry.name), int(entry.format));
    }
    auto* formatLabel = new QLabel(QStringLiteral("&As:"), this);
    formatLabel->setBuddy(formatBox_);

    // Made without a parent because the scroll area takes ownership in setWidget.
    canvas_ = new PreviewCanvas;
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setWidget(canvas_);
    // The canvas sets its own fixed size from strip and zoom; the scroll area must not stretch it.
    scrollArea_->setWidgetResizable(false);
    scrollArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    status_ = new QLabel(this);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* top = new QHBoxLayout;
    top->addWidget(zoomLabel);
    top->addWidget(zoomBox_);
    top->addSpacing(12);
    top->addWidget(formatLabel);
    top->addWidget(formatBox_);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(scrollArea_, 1);
    layout->addWidget(status_);
    resize(480, 200);

    // Connected after the boxes are filled, since adding the first entry already changes the
    // current index. The canvas misses nothing by that: its zoom starts at 1, the first factor in
    // the box.
    connect(zoomBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { canvas_->setZoom(zoomBox_->itemData(index).toInt()); });
    connect(canvas_, &PreviewCanvas::hoveredCell, this, [this](const QString& id) {
        hovered_ = id;
        showStatus();
    });
    connect(&composer_, &PreviewComposer::composed, this, &StripPreviewWindow::display);
    connect(formatBox_, &QComboBox::currentIndexChanged, this, &StripPreviewWindow::refresh);
    checkTimer_.setInterval(checkInterval);
    connect(&checkTimer_, &QTimer::timeout, this, &StripPreviewWindow::refresh);
    showStatus();
}

void StripPreviewWindow::setZoom(int zoom) {
    // Goes through the box, whose change signal sets the canvas, so the two agree. A factor the
    // box doesn't offer, such as 3, is ignored.
    const int index = zoomBox_->findData(zoom);
    if (index >= 0) {
        zoomBox_->setCurrentIndex(index);
    }
}

void StripPreviewWindow::refresh() {
    // No strip Export would never write: a rejected option is told instead.
    session::StripOptions options = workingSet_.options;
    // The callback stores the number of the refused control here, and rejectedOptionText turns it
    // into the message.
    int rejected = 0;
    if (!exporting::readStripOptions(controls_, options,
                                     [&rejected](int controlId) { rejected = controlId; })) {
        // The same refusal comes back on every tick; only a new text clears the canvas and signals
        // redrawn.
        if (rejectedText_ != rejectedOptionText(rejected)) {
            rejectedText_ = rejectedOptionText(rejected);
            // Forgetting the last request matters once the option is valid again: the inputs may
            // equal the old ones, and the emptied canvas would otherwise stay empty.
            requested_.reset();
            shown_.reset();
            canvas_->setStrip(nullptr);
            showStatus();
            emit redrawn();
        }
        return;
    }
    rejectedText_.clear();
    const std::vector<model::ImageItem>& items = workingSet_.list.items();
    const auto format = imaging::ImageFormat(formatBox_->currentData().toInt());
    const exporting::StripSettings settings =
        exporting::previewSettings(controls_, workingSet_.options, format);
    exporting::PreviewInputs inputs = exporting::previewInputs(items, settings);
    // Most of the polling ends here while nothing changes, without a composition.
    if (requested_ && *requested_ == inputs) {
        return;
    }
    // Recorded when asked for, not when shown, so ticks during a running composition don't request
    // the same strip again.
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

// Called whenever one of its sources changes. A rejected option comes first, then an outcome
// without a strip; the hovered ID is considered only for a composed strip.
void StripPreviewWindow::showStatus() {
    if (!rejectedText_.isEmpty()) {
        status_->setText(rejectedText_);
        return;
    }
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
    // Three cells of 16 x 16 in one row read "3 cells, 48 x 16 pixels".
    status_->setText(QStringLiteral("%1 cells, %2 x %3 pixels")
                         .arg(shown_->cellIds.size())
                         .arg(shown_->strip->width())
                         .arg(shown_->strip->height()));
}

void StripPreviewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Catches up at once with changes made while hidden, rather than after the first interval.
    refresh();
    checkTimer_.start();
}

void StripPreviewWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Ends the polling only: requested_ and shown_ stay, so showing the window again with
    // unchanged inputs composes nothing.
    checkTimer_.stop();
}

// A plain hide() doesn't pass through here, so it stops the timer without emitting closed.
void StripPreviewWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

} // namespace glyphmason::preview
