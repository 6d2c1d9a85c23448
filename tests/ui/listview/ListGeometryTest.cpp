/*
 * Checks the list's pixel arithmetic: hit tests, rows in view, scroll ranges and steps, column
 * fitting and row measuring. The expected figures follow from one layout: header and rows are 33
 * pixels high, and the four columns start at 0, 21, 171 and 371 and end at 404. A test adds rows
 * or sets a client size or column widths, makes its request on the list and reads the result back
 * from list or model. Table-driven cases share one list, so a case sets up again what the one
 * before has changed.
 */
#include "ListViewFixture.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace glyphmason::listview::testing {
namespace {

using ListGeometryTest = ListViewFixture;

TEST_F(ListGeometryTest, RowsInViewCountsWholeRowsAndOptionallyTheCutOne) {
    struct Case {
        int viewHeight;
        bool countPartial;
        int expected;
    };
    // 340 pixels hold 10 rows of 33 and 10 pixels of an eleventh, which is counted on request; 330
    // leave no rest, so both counts agree.
    const Case cases[] = {
        {330, false, 10},
        {330, true, 10},
        {340, false, 10},
        {340, true, 11},
        // A view shorter than one row still counts one row.
        {20, false, 1},
        {20, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.viewHeight << (c.countPartial ? " partial" : " whole"));
        setClientSize(420, fixedRowHeight + c.viewHeight);
        EXPECT_EQ(list->rowsInView(c.countPartial), c.expected);
    }
}

TEST_F(ListGeometryTest, CellHitTestWritesRowAndPositionAsFarAsItGot) {
    addRows(3);
    struct Case {
        const char* where;
        int x;
        int y;
        CellHit expected;
    };
    // The row is settled before the column, and the fields keep what was found when the search
    // stops. A y below the last row gives the row count, 3, and leaves the position at -1; an x in
    // no column gives the column count, 4, with the row already set.
    const Case cases[] = {
        {"inside the ID cell", idLeft + 1, rowTop(1) + 5, {true, 1, 1}},
        // Strictly inside: a column's left edge belongs to no cell.
        {"on the ID column's left edge", idLeft, rowTop(1) + 5, {false, 1, 4}},
        {"over the header", 50, 10, {false, -1, -1}},
        {"below the last row", 50, rowTop(3) + 1, {false, 3, -1}},
        {"right of the columns", standardTotalWidth + 5, rowTop(0) + 1, {false, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const CellHit hit = list->hitCell(c.x, c.y);
        EXPECT_EQ(hit.hit, c.expected.hit);
        EXPECT_EQ(hit.item, c.expected.item);
        EXPECT_EQ(hit.position, c.expected.position);
    }
}

TEST_F(ListGeometryTest, HeaderDividerBandAndZeroWidthColumns) {
    // Column 1's right edge is at 171.
    const int edge = pathLeft;
    struct Case {
        const char* where;
        int pathColumnWidth;
        int thumbnailColumnWidth;
        int x;
        HeaderHit expected;
    };
    // With the edge at 171 the band takes in 166 on the left and 174 on the right, but neither 165
    // nor 176. With column 2 at width 0 both columns end at 171, and the side of the edge decides
    // which of them the divider belongs to.
    const Case cases[] = {
        {"inside column 1", pathWidth, 33, 100, {true, 1, false}},
        {"3 pixels right of column 1's edge", pathWidth, 33, edge + 3, {true, 1, true}},
        {"5 pixels left of the edge", pathWidth, 33, edge - 5, {true, 1, true}},
        {"6 pixels left of the edge", pathWidth, 33, edge - 6, {true, 1, false}},
        {"5 pixels right of the edge", pathWidth, 33, edge + 5, {true, 2, false}},
        // Right of the edge, a zero-width column that is not the last takes the divider ...
        {"right of the edge before a zero-width column", 0, 33, edge + 3, {true, 2, true}},
        // ... left of it the divider stays with column 1 ...
        {"left of the edge before a zero-width column", 0, 33, edge - 2, {true, 1, true}},
        // ... and a run of zero-width columns stops short of the last column.
        {"before zero-width columns up to the last", 0, 0, edge + 3, {true, 2, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(model.resizeColumn(2, c.pathColumnWidth));
        ASSERT_TRUE(model.resizeColumn(3, c.thumbnailColumnWidth));
        const HeaderHit hit = list->hitHeader(c.x, 10);
        EXPECT_EQ(hit.hit, c.expected.hit);
        EXPECT_EQ(hit.position, c.expected.position);
        EXPECT_EQ(hit.onDivider, c.expected.onDivider);
    }
    // The header's range includes its height: 33 still hits, 34 and -1 do not.
    EXPECT_TRUE(list->hitHeader(100, fixedRowHeight).hit);
    EXPECT_FALSE(list->hitHeader(100, fixedRowHeight + 1).hit);
    EXPECT_FALSE(list->hitHeader(100, -1).hit);
}

TEST_F(ListGeometryTest, BringCellIntoViewPutsARowBelowAtTheBottomAndARowAboveAtTheTop) {
    addRows(30);
    list->setScrollPosition(ScrollBars::Vertical, 10 * fixedRowHeight);
    ASSERT_EQ(list->firstRow(), 10);

    EXPECT_TRUE(list->bringCellIntoView(15, -1));
    EXPECT_EQ(list->firstRow(), 10) << "a row in view does not scroll";

    // Row 25 goes to the bottom of the view, which makes 25 - 10 + 1 = 16 the first row. Going up,
    // row 3 becomes the first row itself.
    EXPECT_TRUE(list->bringCellIntoView(25, -1));
    EXPECT_EQ(list->firstRow(), 16) << "row 25 is the last of 10 whole rows";
    EXPECT_TRUE(list->isCellInView(25, -1));

    EXPECT_TRUE(list->bringCellIntoView(3, -1));
    EXPECT_EQ(list->firstRow(), 3);
}

TEST_F(ListGeometryTest, BringCellIntoViewScrollsAColumnIntoTheClientWidthWithCellFocus) {
    addRows(1);
    model.cellFocus = true;
    setClientSize(250, 363);
    ASSERT_FALSE(list->isCellInView(0, 2));

    // The column's right edge at 371 less the client width of 250 gives 121; its left edge then
    // shows at 50, so the whole column fits.
    EXPECT_TRUE(list->bringCellIntoView(0, 2));
    // The path column (171 .. 371) ends at the client's right edge.
    EXPECT_EQ(list->scrollX(), 121);
    EXPECT_TRUE(list->isCellInView(0, 2));

    EXPECT_TRUE(list->bringCellIntoView(0, 0));
    EXPECT_EQ(list->scrollX(), 0);
}

TEST_F(ListGeometryTest, ScrollBarRangesFollowTheRowsAndColumns) {
    struct Case {
        int rows;
        int clientWidth;
        ScrollRange vertical;
        ScrollRange horizontal;
        bool hScrollShown;
    };
    // The vertical maximum counts the header too: 33 + 11 * 33 = 396 with a page of 330, so the
    // bar ends at 67. When rows or columns fit, the maximum is 0 and the page keeps the view's
    // size, which is why the bar's end is held at 0 from below.
    const Case cases[] = {
        // 10 rows fill the 330-pixel view exactly: no vertical range.
        {10, 420, {0, 330}, {0, 420}, false},
        {11, 420, {33 + 11 * 33, 330}, {0, 420}, false},
        {11, 300, {33 + 11 * 33, 330}, {standardTotalWidth - 1, 300}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rows << " rows, " << c.clientWidth << " wide");
        model.removeAllItems();
        addRows(c.rows);
        setClientSize(c.clientWidth, 363);
        const ScrollRange vertical = list->scrollRange(Qt::Vertical);
        const ScrollRange horizontal = list->scrollRange(Qt::Horizontal);
        EXPECT_EQ(vertical.maximum, c.vertical.maximum);
        EXPECT_EQ(vertical.page, c.vertical.page);
        EXPECT_EQ(horizontal.maximum, c.horizontal.maximum);
        EXPECT_EQ(horizontal.page, c.horizontal.page);
        EXPECT_EQ(list->hScrollShown(), c.hScrollShown);
        // The bars scroll from 0 to maximum - page + 1.
        EXPECT_EQ(list->verticalScrollBar()->maximum(),
                  std::max(0, c.vertical.maximum - c.vertical.page + 1));
        EXPECT_EQ(list->verticalScrollBar()->pageStep(), c.vertical.page);
        EXPECT_EQ(list->horizontalScrollBar()->maximum(),
                  std::max(0, c.horizontal.maximum - c.horizontal.page + 1));
    }
}

TEST_F(ListGeometryTest, HorizontalRequestsMoveByTheirSteps) {
    setClientSize(300, 363);
    struct Case {
        ScrollRequest request;
        int from;
        int expected;
    };
    // A line is 5 pixels. A page from 0 would pass the end and stops at 104, as does a line from
    // 102, which would reach 107.
    const Case cases[] = {
        // The end: total width - 1, held at maximum - page + 1 = 104.
        {ScrollRequest::Right, 0, 104},       {ScrollRequest::LineRight, 0, 5},
        {ScrollRequest::LineRight, 102, 104}, {ScrollRequest::LineLeft, 3, 0},
        {ScrollRequest::PageRight, 0, 104},   {ScrollRequest::PageLeft, 100, 0},
        {ScrollRequest::Left, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "request " << static_cast<int>(c.request) << " from " << c.from);
        list->setScrollPosition(ScrollBars::Horizontal, c.from);
        list->horizontalScroll(c.request);
        EXPECT_EQ(list->scrollX(), c.expected);
    }
}

TEST_F(ListGeometryTest, VerticalRequestsMoveByRowsAndViews) {
    addRows(30);
    // The last position is 33 + 30 * 33 - 330 + 1 = 694, and a page moves by the view's 330
    // pixels, so 33 becomes 363.
    struct Case {
        ScrollRequest request;
        int from;
        int expected;
    };
    // 30 rows of 33 under a 33-pixel header in a 330-pixel view: positions 0 .. 694.
    const Case cases[] = {
        {ScrollRequest::LineDown, 0, 33}, {ScrollRequest::LineUp, 20, 0},  {ScrollRequest::PageDown, 33, 363},
        {ScrollRequest::PageUp, 363, 33}, {ScrollRequest::Bottom, 0, 694}, {ScrollRequest::Top, 400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "request " << static_cast<int>(c.request) << " from " << c.from);
        list->setScrollPosition(ScrollBars::Vertical, c.from);
        list->verticalScroll(c.request);
        // EndScroll must leave the position where the request put it. Smooth scrolling is stopped
        // afterwards, so that an animation cannot move the list during the next case.
        list->verticalScroll(ScrollRequest::EndScroll);
        EXPECT_EQ(list->scrollY(), c.expected);
        list->stopSmoothScroll();
    }
}

TEST_F(ListGeometryTest, WheelNotchScrollsWheelLinesRowsAndASmallDeltaNothing) {
    addRows(30);
    list->setScrollPosition(ScrollBars::Vertical, 10 * fixedRowHeight);
    ASSERT_EQ(list->wheelLines(), 3);
    // One notch is an angle delta of 120 and scrolls 3 rows, so a delta of 20 comes to half a row
    // and moves nothing. Four notches up from row 10 ask for 12 rows and stop at the top.
    // sendEvent delivers at once, so the position can be read straight after.
    const auto turn = [this](int delta) {
        QWheelEvent wheel(QPointF(50, 100), list->viewport()->mapToGlobal(QPointF(50, 100)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &wheel);
    };

    turn(120);
    EXPECT_EQ(list->firstRow(), 7);
    turn(-120);
    EXPECT_EQ(list->firstRow(), 10);
    turn(20);
    EXPECT_EQ(list->firstRow(), 10);
    EXPECT_FALSE(list->smoothScroll().isRunning()) << "the wheel never animates";
    // Up past the top stops at 0.
    turn(4 * 120);
    EXPECT_EQ(list->scrollY(), 0);
}

TEST_F(ListGeometryTest, AutoFitColumnTakesTheWidestTextAndLeavesFixedColumns) {
    addRows(2);
    ASSERT_TRUE(model.setCellText(1, 1, "CMD_A_MUCH_LONGER_IDENTIFIER"));
    const QFontMetrics metrics(list->listFont());

    // The fitted width is the widest text plus 10 pixels. The result is false for column 0, whose
    // width stays at 21, and for 4, one past the last column.
    EXPECT_TRUE(list->autoFitColumn(1));
    EXPECT_EQ(model.columnWidth(1),
              metrics.horizontalAdvance(QStringLiteral("CMD_A_MUCH_LONGER_IDENTIFIER")) + 10);
    EXPECT_EQ(list->totalWidth(), 21 + model.columnWidth(1) + pathWidth + 33);

    EXPECT_FALSE(list->autoFitColumn(0));
    EXPECT_EQ(model.columnWidth(0), 21);
    EXPECT_FALSE(list->autoFitColumn(4));
}

TEST_F(ListGeometryTest, AFontChangeMeasuresRowsAnew) {
    // 20 rows overflow the view at the new height, which gives the vertical range a maximum other
    // than 0 to check.
    addRows(20);
    QFont bigger = list->font();
    bigger.setPixelSize(30);
    list->setFont(bigger);

    const int expected = QFontMetrics(bigger).height() + 20;
    EXPECT_EQ(list->rowHeight(), expected);
    EXPECT_EQ(list->headerHeight(), expected);
    EXPECT_EQ(list->scrollRange(Qt::Vertical).maximum, expected + 20 * expected);
}

} // namespace
} // namespace glyphmason::listview::testing
