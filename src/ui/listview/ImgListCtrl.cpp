#include "listview/ImgListCtrl.h"

#include "listview/DividerCursor.h"
#include "listview/DropArrows.h"
#include "listview/TitleTip.h"
#include "widgets/ControlId.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>

#include <algorithm>

namespace glyphmason::listview {

namespace {

// Identifies the list in the data of its header drags: no other list, also not in another program,
// takes them for its own.
QByteArray newDragIdentity() {
    quint32 value = 0;
    while (value == 0) {
        value = QRandomGenerator::global()->generate();
    }
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

// What the model asks of the list reaches the widget here.
class ImgListCtrl::ModelHooks : public itemlist::ListModelView {
public:
    explicit ModelHooks(ImgListCtrl& list) : list_(list) {}

    void repaint() override { list_.viewport()->update(); }
    void refreshScrollBars() override { list_.refreshScrollBars(); }
    void notifySelected(int item, int position) override {
        list_.notifyParent(ListNotifySelected, item, position);
    }
    bool isCellInView(int item, int position) override { return list_.isCellInView(item, position); }
    // The model wants no answer: a cell that cannot be edited here is left as it is.
    void beginEdit(int item, int position) override { static_cast<void>(list_.beginEdit(item, position)); }
    void startDeferredEdit() override { list_.deferredEditTimer_.start(); }

private:
    ImgListCtrl& list_;
};

ImgListCtrl::ImgListCtrl(itemlist::ListModel& model, QWidget* parent)
    : QAbstractScrollArea(parent), model_(model), hooks_(std::make_unique<ModelHooks>(*this)),
      dragIdentity_(newDragIdentity()), dividerCursor_(listview::dividerCursor()) {
    // A thin sunken edge, no thicker border.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    // Every paint covers its whole rectangle; nothing is erased first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // Hover, header drops and the editor's giving back the focus all go through the client area.
    viewport()->setMouseTracking(true);
    viewport()->setAcceptDrops(true);
    viewport()->setFocusProxy(this);
    vectorThumbnails_.setReady([this] { viewport()->update(); });

    smoothScrollTimer_.setInterval(smoothScrollInterval);
    connect(&smoothScrollTimer_, &QTimer::timeout, this, &ImgListCtrl::smoothScrollFrame);
    deferredEditTimer_.setInterval(deferredEditInterval);
    deferredEditTimer_.setSingleShot(true);
    connect(&deferredEditTimer_, &QTimer::timeout, this, [this] {
        const itemlist::FocusCell cell = model_.focusCell();
        if (cell.valid()) {
            // A cell that cannot be edited by now is left as it is.
            static_cast<void>(beginEdit(cell.item, cell.position));
        }
    });
    shrinkTimer_.setInterval(shrinkInterval);
    connect(&shrinkTimer_, &QTimer::timeout, this, [this] { resizeStep(QCursor::pos().x(), true); });
    marqueeTimer_.setInterval(marqueeScrollInterval);
    connect(&marqueeTimer_, &QTimer::timeout, this, &ImgListCtrl::onMarqueeTimer);
    connect(&editor_, &TextCellEditor::notify, this, &ImgListCtrl::endEdit);
    clock_.start();
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->installEventFilter(this);
        connect(bar, &QAbstractSlider::actionTriggered, this,
                [this, bar](int action) { onScrollBarAction(bar->orientation(), action); });
    }

    reloadLook();
    model_.setView(hooks_.get());
    refreshScrollBars();
}

ImgListCtrl::~ImgListCtrl() {
    model_.setView(nullptr);
}

void ImgListCtrl::reloadLook() {
    colours_ = ListColours::fromPalette(palette());
    wheelLines_ = QApplication::wheelScrollLines();
    font_ = font();
    // Rows and header leave 10 pixels above and below one line of text.
    const int textHeight = QFontMetrics(font_).size(Qt::TextSingleLine, QStringLiteral("Height")).height();
    rowHeight_ = textHeight + 20;
    headerHeight_ = rowHeight_;
    makePopups();
}

void ImgListCtrl::makePopups() {
    delete titleTip_.data();
    titleTip_ = new TitleTip(this, isThemed());
    if (!dropArrows_ || dropArrows_->length() != headerHeight_ + DropArrows::overreach) {
        delete dropArrows_.data();
        dropArrows_ = new DropArrows(this, headerHeight_, true);
    }
}

void ImgListCtrl::onLookChanged() {
    reloadLook();
    refreshScrollBars();
    viewport()->update();
}

void ImgListCtrl::setRowHeight(int height) {
    rowHeight_ = std::max(1, height);
    headerHeight_ = rowHeight_;
    makePopups();
    refreshScrollBars();
    viewport()->update();
}

bool ImgListCtrl::isActive() const {
    return hasFocus() || interaction.editing;
}

void ImgListCtrl::hideTitleTip(bool forget) {
    if (forget) {
        interaction.tipItem = -1;
        interaction.tipSubItem = -1;
    }
    if (titleTip_) {
        titleTip_->hideTip();
    }
}

void ImgListCtrl::notifyParent(int code, int item, int position) {
    ListNotifyInfo info;
    info.from = this;
    info.idFrom = widgets::controlId(this);
    info.code = code;
    info.item = item;
    info.subItem = model_.column(position) ? model_.columnSubItem(position) : 0;
    emit listNotify(info);
}

void ImgListCtrl::takeFocusFromEditor() {
    // Taking the focus back ends the edit.
    if (interaction.editing) {
        setFocus(Qt::OtherFocusReason);
    }
}

bool ImgListCtrl::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        stopSmoothScroll();
        // The list takes Tab and Shift+Tab itself: they move the focus cell, not the dialog's focus.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && key->modifiers().testFlag(Qt::ControlModifier) &&
            !key->modifiers().testFlag(Qt::AltModifier)) {
            // Ctrl+Tab and Ctrl+Shift+Tab leave the list for the next and the previous control.
            const bool backwards =
                key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
            focusNextPrevChild(!backwards);
            return true;
        }
        if (tab && !key->modifiers().testFlag(Qt::AltModifier)) {
            keyPressEvent(key);
            return true;
        }
        break;
    }
    case QEvent::WindowDeactivate:
        cancelMode();
        break;
    case QEvent::Paint: {
        // The frame; while the list has the keyboard focus it is drawn in the highlight colour, the
        // list's focus mark also when no focus cell is in view.
        const bool handled = QAbstractScrollArea::event(event);
        if (hasFocus()) {
            QPainter painter(this);
            painter.setPen(palette().color(QPalette::Highlight));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        return handled;
    }
    case QEvent::ThemeChange:
        onLookChanged();
        break;
    default:
        break;
    }
    return QAbstractScrollArea::event(event);
}

bool ImgListCtrl::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        return showRowTip(*static_cast<QHelpEvent*>(event));
    }
    if (event->type() == QEvent::Leave) {
        mouseLeft();
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton || button == Qt::RightButton) {
            stopSmoothScroll();
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void ImgListCtrl::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        onLookChanged();
        break;
    default:
        break;
    }
    QAbstractScrollArea::changeEvent(event);
}

void ImgListCtrl::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse) {
        // The right press has selected the row under the mouse already; elsewhere there is no menu.
        // The event comes from the client area, in its coordinates.
        const QPoint point = event->pos();
        if (!hitCell(point.x(), point.y()).hit) {
            event->ignore();
            return;
        }
        emit contextMenuWanted(event->globalPos());
        event->accept();
        return;
    }
    // From the keyboard: beside the focus row, when there is a selection to act on.
    const itemlist::FocusCell focus = model_.focusCell();
    const std::optional<QRect> row = focus.valid() ? cellRect(focus.item, -1) : std::nullopt;
    if (!row) {
        event->ignore();
        return;
    }
    const QPoint corner(std::max(0, row->x()) + rowHeight_ / 2, row->y() + row->height() / 2);
    emit contextMenuWanted(viewport()->mapToGlobal(corner));
    event->accept();
}

void ImgListCtrl::focusInEvent(QFocusEvent* event) {
    viewport()->update();
    QAbstractScrollArea::focusInEvent(event);
}

void ImgListCtrl::focusOutEvent(QFocusEvent* event) {
    viewport()->update();
    QAbstractScrollArea::focusOutEvent(event);
}

} // namespace glyphmason::listview
