#pragma once

#include "itemlist/ListModel.h"
#include "itemlist/ListModelView.h"
#include "listview/DropArrows.h"
#include "listview/GlyphList.h"
#include "listview/HeaderDropTarget.h"
#include "listview/ListColours.h"
#include "listview/ListGesture.h"
#include "listview/ListHitTest.h"
#include "listview/ListInteraction.h"
#include "listview/ListNotify.h"
#include "listview/ListSwitches.h"
#include "listview/RowDropTarget.h"
#include "listview/ScrollCodes.h"
#include "listview/SmoothScroll.h"
#include "listview/TextCellEditor.h"
#include "listview/ThumbnailCache.h"
#include "listview/TitleTip.h"
#include "listview/VectorThumbnails.h"

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QCursor>
#include <QElapsedTimer>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

class QContextMenuEvent;
class QHelpEvent;
class QMimeData;
class QPainter;

namespace glyphmason::listview {

// The image list of the main window: a custom-drawn, multi-column list with its own header row over a
// ListModel. The client area is the viewport; all its coordinates are viewport pixels.
//
// The members are implemented by concern: ImgListCtrl.cpp (set-up, the model's hooks, notifications,
// look changes), ListGeometry.cpp, ListScrolling.cpp, ListPainter.cpp, and for the interaction
// ListMouse.cpp, ListKeyboard.cpp, ListTimers.cpp (column resizing and the drag selection),
// ListHover.cpp (hot cells, the row tooltip and the title tip), ListEditing.cpp, HeaderDrag.cpp,
// RowDrag.cpp (dragging rows, dropping rows and files) and ListDragEvents.cpp (which target takes a drag).
class ImgListCtrl : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int smoothScrollInterval = 20;
    static constexpr int deferredEditInterval = 250;
    static constexpr int shrinkInterval = 20;
    static constexpr int marqueeScrollInterval = 20;

    // The model must outlive the list.
    explicit ImgListCtrl(itemlist::ListModel& model, QWidget* parent = nullptr);
    ~ImgListCtrl() override;

    [[nodiscard]] itemlist::ListModel& model() { return model_; }
    [[nodiscard]] const itemlist::ListModel& model() const { return model_; }

    // What the mouse, keyboard and editor set and painting reads.
    ListInteraction interaction;
    ListSwitches switches;

    // --- Look -------------------------------------------------------------------------------------
    // Re-reads the colours, the font with the row and header height, and the wheel lines.
    void reloadLook();
    [[nodiscard]] const ListColours& colours() const { return colours_; }
    [[nodiscard]] const QFont& listFont() const { return font_; }
    // The visual-style look of header and selection; the flat look otherwise.
    [[nodiscard]] bool isThemed() const { return switches.useThemes; }
    // The keyboard focus is on the list or an editor is open.
    [[nodiscard]] bool isActive() const;
    // Replaces the measured row and header height until the look is next reloaded.
    void setRowHeight(int height);

    // --- Geometry (client pixels) -----------------------------------------------------------------
    [[nodiscard]] int rowHeight() const { return rowHeight_; }
    [[nodiscard]] int headerHeight() const { return headerHeight_; }
    [[nodiscard]] int viewTop() const;
    [[nodiscard]] int totalWidth() const { return totalWidth_; }
    [[nodiscard]] int scrollX() const;
    [[nodiscard]] int scrollY() const;
    [[nodiscard]] int firstRow() const;
    [[nodiscard]] int clientWidth() const;
    [[nodiscard]] int clientHeight() const;
    [[nodiscard]] std::optional<QRect> columnRect(int position) const;
    // The whole row for position -1.
    [[nodiscard]] std::optional<QRect> cellRect(int item, int position) const;
    [[nodiscard]] int rowsInView(bool countPartial) const;
    [[nodiscard]] HeaderHit hitHeader(int x, int y) const;
    [[nodiscard]] CellHit hitCell(int x, int y) const;
    [[nodiscard]] bool isCellInView(int item, int position) const;
    [[nodiscard]] bool bringCellIntoView(int item, int position);
    [[nodiscard]] bool autoFitColumn(int position);

    // --- Scrolling --------------------------------------------------------------------------------
    void refreshScrollBars();
    // A negative position only refreshes the range.
    void setScrollPosition(ScrollBars bars, int position);
    [[nodiscard]] ScrollRange scrollRange(Qt::Orientation orientation) const;
    [[nodiscard]] bool hScrollShown() const { return hScrollShown_; }
    [[nodiscard]] int wheelLines() const { return wheelLines_; }
    // The scroll requests of the bars; a thumb request reads the bar's track position.
    void verticalScroll(ScrollRequest request);
    void horizontalScroll(ScrollRequest request);
    // One wheel turn of `delta` (120 to a notch, positive away from the user).
    void wheelScroll(int delta);

    // --- Smooth scrolling -------------------------------------------------------------------------
    [[nodiscard]] const SmoothScroll& smoothScroll() const { return smoothScroll_; }
    [[nodiscard]] const QTimer& smoothScrollTimer() const { return smoothScrollTimer_; }
    // The next frame of the animation (the timer's tick).
    void smoothScrollFrame();
    void stopSmoothScroll();

    // --- Painting ---------------------------------------------------------------------------------
    // A picture of one header cell, for dragging the column; pixels of windowBack are transparent.
    [[nodiscard]] QPixmap headerDragPicture(int position) const;

    // --- Interaction --------------------------------------------------------------------------------
    [[nodiscard]] const ListGesture& gesture() const { return gesture_; }
    // Hides the title tip; with `forget` the remembered tip cell is cleared too.
    void hideTitleTip(bool forget);
    void notifyParent(int code, int item, int position);
    // Shows the title tip over the cell under the client point when its text is cut off; nothing
    // while an editor is open or for the cell whose tip was shown last.
    bool updateTitleTip(int x, int y, int item, int position);
    [[nodiscard]] TitleTip* titleTip() const { return titleTip_.data(); }
    [[nodiscard]] DropArrows* dropArrows() const { return dropArrows_.data(); }
    // Ends every gesture and hides the pop-ups, as when the window stops being the active one.
    void cancelMode();
    [[nodiscard]] const QTimer& shrinkTimer() const { return shrinkTimer_; }
    [[nodiscard]] const QTimer& marqueeTimer() const { return marqueeTimer_; }
    [[nodiscard]] const QCursor& dividerCursor() const { return dividerCursor_; }

    // --- Editing ----------------------------------------------------------------------------------
    // Brings the cell into view and, for an EditText cell of the focused list, opens the editor over
    // it. False when the cell cannot be shown or edited here; true also for a cell that is not
    // editable.
    [[nodiscard]] bool beginEdit(int item, int position);

    // The text shown in the middle of an empty list, telling how to start; none by default.
    void setEmptyHint(const QString& text);
    // The editor's end of an edit: stores the text unless it ended with Escape, moves on after Tab.
    int endEdit(const ListNotifyInfo& info);
    [[nodiscard]] const TextCellEditor& editor() const { return editor_; }

    // --- Header drag ------------------------------------------------------------------------------
    // What a header drag from this list carries, and the only data its header takes.
    [[nodiscard]] const QByteArray& dragIdentity() const { return dragIdentity_; }
    // Marks where a header dragged to the client point would go in; false, with no mark, where it
    // would not move.
    bool updateDropColumn(int x, int y);

    // --- Row and file drops -------------------------------------------------------------------------
    // The row that rows or files dropped at client y go in before: the item count below the last.
    [[nodiscard]] int dropRowAt(int y) const;
    // Marks where dragged rows (or files) would go in, scrolling on near the view's ends; false, with
    // no mark, where the selected rows would not move.
    bool updateDropRow(int y, bool rows);
    void hideRowDropMark();
    [[nodiscard]] const ThumbnailCache& thumbnails() const { return thumbnails_; }
    [[nodiscard]] const VectorThumbnails& vectorThumbnails() const { return vectorThumbnails_; }

signals:
    void listNotify(const glyphmason::listview::ListNotifyInfo& info);
    // Local files were dropped on the list, to go in before `row` (the item count for the end).
    void filesDropped(const QStringList& paths, int row);
    // The context menu is asked for over the rows, at a screen point; the selection is what it acts on.
    void contextMenuWanted(const QPoint& globalPosition);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // The parts of a paint; `clip` is the box being painted.
    void paintBackground(QPainter& painter, const QRect& clip) const;
    void paintRows(QPainter& painter, const QRect& clip) const;
    void paintRow(QPainter& painter, int item, const QRect& rowRect, const QRect& clip) const;
    void paintMarquee(QPainter& painter) const;
    void paintRowDropMark(QPainter& painter) const;
    void paintEmptyHint(QPainter& painter) const;
    void paintHeader(QPainter& painter, const QRect& clip) const;

private:
    class ModelHooks;

    // The desktop's colours, fonts, style or settings changed.
    void onLookChanged();

    // Painting helpers.
    void paintCell(QPainter& painter, int item, int position, const QRect& cell, bool selected) const;
    void paintFocusCell(QPainter& painter, const QRect& cell) const;
    void paintHeaderSection(QPainter& painter, const QRect& rect, int position, bool pressed, bool hot) const;
    void paintHeaderTitle(QPainter& painter, int position, QRect titleRect, int clipRight) const;
    void drawOwnerCell(QPainter& painter, int item, int subItem, const QRect& rect) const;
    [[nodiscard]] QRect viewRect() const;

    // Scrolling helpers.
    void onScrollBarAction(Qt::Orientation orientation, int action);
    void updateScrollRanges(ScrollBars bars);
    bool startSmoothScroll(int fromRow, int toRow);
    void takeFocusFromEditor();

    // Mouse helpers.
    void leftButtonDown(const QPoint& point, int screenX, int modifiers);
    void rightButtonDown(const QPoint& point, int modifiers);
    void leftButtonUp(const QPoint& point, int modifiers);
    void rightButtonUp(const QPoint& point);
    void dragMove(const QPoint& point, int screenX);
    void hoverAt(const QPoint& point);
    void mouseLeft();
    void takeMouse(const QMouseEvent& event);
    void releaseCapture();
    // The divider cursor over a divider that can be dragged, the arrow elsewhere.
    void showCursorFor(const HeaderHit& hit);
    // Stores the other state of a check cell, for every selected row when the row is selected.
    void toggleCheck(int item, int position);
    void repaintHeader();
    void repaintRow(int item);
    [[nodiscard]] bool showRowTip(const QHelpEvent& event);
    // The title tip and the drop arrows for the current look.
    void makePopups();

    // Column resizing: one step from a mouse move or from the shrink timer.
    void resizeStep(int screenX, bool fromTimer);
    // The drag selection.
    void updateMarquee(const QPoint& point);
    void reselect();
    bool marqueeAutoScroll(const QPoint& point);
    void onMarqueeTimer();

    void startHeaderDrag();
    void startRowDrag();
    void forgetRemovedThumbnails() const;
    // The drop target that took the drag in progress, or null.
    [[nodiscard]] ListDropTarget* targetFor(const QMimeData* mimeData, Qt::KeyboardModifiers keys,
                                            const QPoint& point, Qt::DropAction& action);

    itemlist::ListModel& model_;
    std::unique_ptr<ModelHooks> hooks_;
    ListColours colours_;
    QFont font_;
    GlyphList glyphs_;
    // Painting is const; the thumbnails it renders are kept for the next paint.
    mutable VectorThumbnails vectorThumbnails_;
    int rowHeight_ = 0;
    int headerHeight_ = 0;
    int wheelLines_ = 3;
    int totalWidth_ = 0;
    ScrollRange verticalRange_;
    ScrollRange horizontalRange_;
    bool hScrollShown_ = false;
    SmoothScroll smoothScroll_;
    QTimer smoothScrollTimer_;
    QTimer deferredEditTimer_;

    ListGesture gesture_;
    TextCellEditor editor_;
    QString emptyHint_;
    QPointer<TitleTip> titleTip_;
    QPointer<DropArrows> dropArrows_;
    HeaderDropTarget dropTarget_{*this};
    RowDropTarget rowDropTarget_{*this};
    ListDropTarget* activeTarget_ = nullptr;
    mutable ThumbnailCache thumbnails_;
    QByteArray dragIdentity_;
    QCursor dividerCursor_;
    QTimer shrinkTimer_;
    QTimer marqueeTimer_;
    QElapsedTimer clock_;
};

} // namespace glyphmason::listview
