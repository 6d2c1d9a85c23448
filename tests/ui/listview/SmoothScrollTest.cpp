/*
 * Tests the animation that follows a vertical scroll. The list takes its end position at once,
 * while its picture starts a number of pixels away and closes in frame by frame until the
 * animation stops. The tests step the frames by hand or let the timer run, and check offsets,
 * pixels and the events that cut an animation short. While one scroll bar gesture lasts, its first
 * step is animated and later ones jump.
 */
#include "ListViewFixture.h"

#include "listview/SmoothScroll.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <vector>

namespace glyphmason::listview::testing {
namespace {

// Compares exact colours, which finds text because the fixture's font is not smoothed. The area's
// borders are included and must lie inside the image.
bool containsColour(const QImage& image, const QRect& area, const QColor& colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

TEST(SmoothScrollSteps, MinimumStepIsTheRowCountHeldBetween4And8) {
    struct Case {
        int rows;
        int minimumStep;
        int step;
    };
    // One row is raised to a minimum of 4 and ten rows are held at 8. The last column is the first
    // step taken from the full distance: one row starts at 33 and goes to 26, ten rows start at
    // 330 and go to 290.
    const Case cases[] = {{1, 4, 7}, {4, 4, 32}, {5, 5, 32}, {7, 7, 32}, {8, 8, 32}, {10, 8, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rows << " rows");
        SmoothScroll scroll;
        scroll.begin(QPixmap(10, 10), c.rows, 33, true);
        EXPECT_EQ(scroll.offset(), c.rows * 33);
        EXPECT_EQ(scroll.minimumStep(), c.minimumStep);
        EXPECT_EQ(scroll.step(), c.step);
    }
}

// Thirty rows need 990 pixels and ten fit below the header, so there is room for line and page
// steps.
class SmoothScrollTest : public ListViewFixture {
protected:
    SmoothScrollTest() {
        addRows(30);
        // Settles the vertical bar that the rows bring, so that no resize stops an animation.
        setClientSize(420, 363);
    }

    // The offsets of the frames still to come, until the animation stops.
    std::vector<int> remainingOffsets() {
        std::vector<int> offsets;
        for (int frame = 0; frame < 100 && list->smoothScroll().isRunning(); ++frame) {
            list->smoothScrollFrame();
            if (list->smoothScroll().isRunning()) {
                offsets.push_back(list->smoothScroll().offset());
            }
        }
        return offsets;
    }
};

TEST_F(SmoothScrollTest, LineDownShowsShrinkingOffsetsThenStops) {
    list->verticalScroll(ScrollRequest::LineDown);

    EXPECT_EQ(list->firstRow(), 1);
    ASSERT_TRUE(list->smoothScroll().isRunning());
    EXPECT_TRUE(list->smoothScroll().isDown());
    EXPECT_TRUE(list->smoothScroll().busy);
    EXPECT_TRUE(list->smoothScrollTimer().isActive());
    EXPECT_EQ(list->smoothScrollTimer().interval(), 20);
    EXPECT_EQ(list->smoothScroll().offset(), 26) << "the first frame is shown at once";

    // From 26 the offset falls by 7, 7 and 8 and then by single pixels. The frame at 0 still
    // counts as running; the one after it stops the animation and the timer.
    EXPECT_EQ(remainingOffsets(), (std::vector<int>{19, 12, 4, 3, 2, 1, 0}));
    EXPECT_FALSE(list->smoothScroll().isRunning());
    EXPECT_FALSE(list->smoothScrollTimer().isActive());
}

TEST_F(SmoothScrollTest, TheTimerPlaysTheAnimationToItsEndAndTheListIsDrawnNormally) {
    // Without themes the rows are painted in the palette's colours, which the pixel checks compare
    // with.
    list->switches.useThemes = false;
    ASSERT_TRUE(model.selectAt(2, -1, itemlist::NoModifier));
    list->verticalScroll(ScrollRequest::PageDown);
    ASSERT_TRUE(list->smoothScroll().isRunning());

    // This wait runs the event loop, so here the timer itself drives the frames. The five seconds
    // are an upper limit.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !list->smoothScroll().isRunning(); }, 5000));
    EXPECT_EQ(list->firstRow(), 10);
    // Row 2 has scrolled out of the view, row 10 is at the top.
    const QImage image = grabClient();
    // x 300 lies in the path column, where the rows have empty paths, so the row's plain
    // background shows there.
    EXPECT_EQ(colourAt(image, 300, fixedRowHeight + 5), base);
    EXPECT_TRUE(containsColour(image, QRect(idLeft + 1, fixedRowHeight, 100, fixedRowHeight), text))
        << "the rows are drawn";
}

TEST_F(SmoothScrollTest, AFrameShowsTheRowsOffsetFromTheirEndPosition) {
    list->switches.useThemes = false;
    ASSERT_TRUE(model.selectAt(2, -1, itemlist::NoModifier));
    list->verticalScroll(ScrollRequest::LineDown);
    ASSERT_EQ(list->smoothScroll().offset(), 26);

    // At the end row 2 is the view's second row, at 66; the frame shows it 26 pixels lower.
    const QImage frame = grabClient();
    // 33 + 33 + 26 = 92. The highlight must fill 92 to 124, with the base colour at 91 and at 125.
    const int selectedTop = fixedRowHeight + fixedRowHeight + 26;
    EXPECT_EQ(colourAt(frame, 300, selectedTop), highlight);
    EXPECT_EQ(colourAt(frame, 300, selectedTop + fixedRowHeight - 1), highlight);
    EXPECT_EQ(colourAt(frame, 300, selectedTop - 1), base);
    EXPECT_EQ(colourAt(frame, 300, selectedTop + fixedRowHeight), base);
}

TEST_F(SmoothScrollTest, FurtherStepsJumpWhileTheBarGestureLasts) {
    list->verticalScroll(ScrollRequest::LineDown);
    list->verticalScroll(ScrollRequest::LineDown);
    EXPECT_EQ(list->firstRow(), 2);
    EXPECT_FALSE(list->smoothScroll().isRunning()) << "the second step stops the animation and jumps";

    // Ending the gesture lets the next step animate again. A page is ten rows, so the first row
    // goes from 2 to 12 and the first frame stands at 330 - 40 = 290.
    list->verticalScroll(ScrollRequest::EndScroll);
    list->verticalScroll(ScrollRequest::PageDown);
    EXPECT_EQ(list->firstRow(), 12);
    ASSERT_TRUE(list->smoothScroll().isRunning());
    EXPECT_TRUE(list->smoothScroll().isDown());
    EXPECT_EQ(list->smoothScroll().minimumStep(), 8);
    EXPECT_EQ(list->smoothScroll().offset(), 330 - 40);
}

TEST_F(SmoothScrollTest, TheScrollBarsArrowAnimatesOneRowAndItsReleaseEndsTheGesture) {
    QScrollBar* bar = list->verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The scroll position is already the final one, a full row down, although the animation has
    // just begun.
    EXPECT_EQ(list->scrollY(), fixedRowHeight);
    EXPECT_TRUE(list->smoothScroll().isRunning());
    EXPECT_TRUE(list->smoothScroll().busy);

    // The release goes to the bar and not to the list, which must notice it there to end the
    // gesture.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), bar->mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
    EXPECT_FALSE(list->smoothScroll().busy);

    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(list->scrollY(), bar->maximum());
    EXPECT_FALSE(list->smoothScroll().isRunning()) << "jumps to the end are not animated";
}

TEST_F(SmoothScrollTest, KeysPressesHorizontalScrollsAndResizesStopTheAnimation) {
    // The columns then take 21 + 150 + 600 + 33 = 804 pixels, which gives the horizontal scroll
    // somewhere to go.
    ASSERT_TRUE(model.resizeColumn(2, 600));
    const std::vector<std::pair<const char*, std::function<void()>>> stoppers = {
        {"a key press", [this] { QTest::keyClick(list, Qt::Key_Shift); }},
        {"a left press",
         [this] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(50, 100)); }},
        {"a right press",
         [this] { QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(50, 100)); }},
        {"a horizontal scroll", [this] { list->horizontalScroll(ScrollRequest::LineRight); }},
        {"a resize", [this] { setClientSize(400, 300); }},
    };
    for (const auto& [what, stop] : stoppers) {
        SCOPED_TRACE(what);
        // Each case starts at the top with the gesture ended. If the last case's gesture were
        // still open, the line step would jump and there would be no animation to stop.
        list->setScrollPosition(ScrollBars::Vertical, 0);
        list->verticalScroll(ScrollRequest::EndScroll);
        list->verticalScroll(ScrollRequest::LineDown);
        ASSERT_TRUE(list->smoothScroll().isRunning());
        stop();
        EXPECT_FALSE(list->smoothScroll().isRunning());
        EXPECT_FALSE(list->smoothScrollTimer().isActive());
    }
}

TEST_F(SmoothScrollTest, SmoothScrollOffJumps) {
    list->switches.smoothScroll = false;
    list->verticalScroll(ScrollRequest::LineDown);
    EXPECT_EQ(list->firstRow(), 1);
    EXPECT_FALSE(list->smoothScroll().isRunning());
    // A jump with the switch off opens no gesture either, so nothing has to be ended afterwards.
    EXPECT_FALSE(list->smoothScroll().busy);
}

} // namespace
} // namespace glyphmason::listview::testing
