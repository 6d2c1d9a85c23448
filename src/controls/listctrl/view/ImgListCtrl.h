#pragma once

#include "controls/listctrl/ListModel.h"
#include "controls/listctrl/ListModelView.h"
#include "controls/listctrl/view/GlyphList.h"
#include "controls/listctrl/view/ListColours.h"
#include "controls/listctrl/view/ListHitTest.h"
#include "controls/listctrl/view/ListInteraction.h"
#include "controls/listctrl/view/ListNotify.h"
#include "controls/listctrl/view/ScrollCodes.h"
#include "controls/listctrl/view/SmoothScroll.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QPixmap>
#include <QTimer>

#include <memory>
#include <optional>

class QPainter;

namespace glyphmason::listctrl {

// The image list of the main window: a custom-drawn, multi-column list with its own header row over a
// ListModel. The client area is the viewport; all its coordinates are viewport pixels.
//
// The members are implemented by concern: ImgListCtrl.cpp (set-up, the model's hooks, notifications,
// look changes), ListGeometry.cpp, ListScrolling.cpp and ListPainter.cpp.
class ImgListCtrl : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int smoothScrollInterval = 20;
    static constexpr int deferredEditInterval = 250;

    // The model must outlive the list.
    explicit ImgListCtrl(ListModel& model, QWidget* parent = nullptr);
    ~ImgListCtrl() override;

    ListModel& model() { return model_; }
    const ListModel& model() const { return model_; }

    // What the mouse, keyboard and editor set and painting reads.
    ListInteraction interaction;

    // --- Look -------------------------------------------------------------------------------------
    // Re-reads the colours, the font with the row and header height, and the wheel lines.
    void reloadLook();
    const ListColours& colours() const { return colours_; }
    const QFont& listFont() const { return font_; }
    const GlyphList& glyphs() const { return glyphs_; }
    // The visual-style look of header and selection; the flat look otherwise.
    bool isThemed() const { return model_.useThemes; }
    // The keyboard focus is on the list or an editor is open.
    bool isActive() const;
    // Replaces the measured row and header height until the look is next reloaded.
    void setRowHeight(int height);

    // --- Geometry (client pixels) -----------------------------------------------------------------
    int rowHeight() const { return rowHeight_; }
    int headerHeight() const { return headerHeight_; }
    int viewTop() const;
    int totalWidth() const { return totalWidth_; }
    int scrollX() const;
    int scrollY() const;
    int firstRow() const;
    int clientWidth() const;
    int clientHeight() const;
    std::optional<QRect> columnRect(int position) const;
    // The whole row for position -1.
    std::optional<QRect> cellRect(int item, int position) const;
    int rowsInView(bool countPartial) const;
    HeaderHit hitHeader(int x, int y) const;
    CellHit hitCell(int x, int y) const;
    bool isCellInView(int item, int position) const;
    bool bringCellIntoView(int item, int position);
    bool autoFitColumn(int position);

    // --- Scrolling --------------------------------------------------------------------------------
    void refreshScrollBars();
    // A negative position only refreshes the range.
    void setScrollPosition(ScrollBars bars, int position);
    ScrollRange scrollRange(Qt::Orientation orientation) const;
    bool hScrollShown() const { return hScrollShown_; }
    int wheelLines() const { return wheelLines_; }
    // The scroll requests of the bars; a thumb request reads the bar's track position.
    void verticalScroll(ScrollRequest request);
    void horizontalScroll(ScrollRequest request);
    // One wheel turn of `delta` (120 to a notch, positive away from the user).
    void wheelScroll(int delta);

    // --- Smooth scrolling -------------------------------------------------------------------------
    const SmoothScroll& smoothScroll() const { return smoothScroll_; }
    const QTimer& smoothScrollTimer() const { return smoothScrollTimer_; }
    // The next frame of the animation (the timer's tick).
    void smoothScrollFrame();
    void stopSmoothScroll();

    // --- Painting ---------------------------------------------------------------------------------
    // A picture of one header cell, for dragging the column; pixels of windowBack are transparent.
    QPixmap headerDragPicture(int position) const;

    // --- Used by the interaction ------------------------------------------------------------------
    // Hides the title tip; with `forget` the remembered tip cell is cleared too.
    void hideTitleTip(bool forget);
    void notifyParent(int code, int item, int position);
    // For now only brings the cell into view; the in-place editor opens here.
    void beginEdit(int item, int position);

signals:
    void listNotify(const glyphmason::listctrl::ListNotifyInfo& info);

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

    // The parts of a paint; `clip` is the box being painted.
    void paintBackground(QPainter& painter, const QRect& clip) const;
    void paintRows(QPainter& painter, const QRect& clip) const;
    void paintRow(QPainter& painter, int item, const QRect& rowRect, const QRect& clip) const;
    void paintMarquee(QPainter& painter) const;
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
    QRect viewRect() const;

    // Scrolling helpers.
    void onScrollBarAction(Qt::Orientation orientation, int action);
    void updateScrollRanges(ScrollBars bars);
    bool startSmoothScroll(int fromRow, int toRow);
    void takeFocusFromEditor();
    void onSizeChanged();

    ListModel& model_;
    std::unique_ptr<ModelHooks> hooks_;
    ListColours colours_;
    QFont font_;
    GlyphList glyphs_;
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
};

} // namespace glyphmason::listctrl
