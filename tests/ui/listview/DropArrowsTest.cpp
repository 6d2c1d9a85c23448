#include "listview/DropArrows.h"

#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace glyphmason::listview::testing {
namespace {

constexpr int headerHeight = 33;
constexpr int size = headerHeight + 20;

// The first and last pixel of a row of the region; (-1, -1) for an empty row.
std::pair<int, int> rowSpan(const QRegion& region, int y, int width) {
    int first = -1;
    int last = -1;
    for (int x = 0; x < width; ++x) {
        if (region.contains(QPoint(x, y))) {
            if (first == -1) {
                first = x;
            }
            last = x;
        }
    }
    return {first, last};
}

TEST(DropArrows, VerticalArrowsAreCutFromTheirPolygonsAndAreNoMirrorImages) {
    QWidget owner;
    const DropArrows arrows(&owner, headerHeight, true);
    EXPECT_EQ(arrows.size(), QSize(12, size));
    const QRegion shape = arrows.mask();
    ASSERT_EQ(shape, DropArrows::shape(size, true));

    struct Row {
        int y;
        int first;
        int last;
    };
    const Row rows[] = {
        // The upper shaft, 4 pixels wide, then a head 10 pixels wide and 5 deep pointing down.
        {0, 4, 7},
        {3, 4, 7},
        {4, 1, 10},
        {5, 2, 9},
        {8, 5, 6},
        {9, -1, -1},
        // Nothing between the two arrows.
        {size / 2, -1, -1},
        // The lower head, 12 pixels wide and 6 deep pointing up, then its shaft.
        {size - 11, -1, -1},
        {size - 10, 5, 6},
        {size - 6, 1, 10},
        {size - 5, 0, 11},
        {size - 4, 4, 7},
        {size - 1, 4, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "row " << row.y);
        EXPECT_EQ(rowSpan(shape, row.y, 12), std::make_pair(row.first, row.last));
    }
}

TEST(DropArrows, HorizontalArrowsLieAcrossTheirWindow) {
    const QRegion shape = DropArrows::shape(size, false);
    EXPECT_EQ(shape.boundingRect(), QRect(0, 0, size, 12));
    // Across the middle row both heads reach their tips: the left one at x 9, the right one at
    // size - 10.
    EXPECT_EQ(rowSpan(shape, 6, 12), std::make_pair(0, 9));
    EXPECT_TRUE(shape.contains(QPoint(size - 10, 6)));
    EXPECT_FALSE(shape.contains(QPoint(size / 2, 6)));
}

TEST(DropArrows, MoveToCentresTheArrowsOnThePointAndShowsThem) {
    QWidget owner;
    DropArrows vertical(&owner, headerHeight, true);
    EXPECT_FALSE(vertical.isVisible());
    ASSERT_TRUE(vertical.moveTo(QPoint(200, 100)));
    EXPECT_TRUE(vertical.isVisible());
    EXPECT_EQ(vertical.pos(), QPoint(200 - 7, 100 - size / 2));
    EXPECT_FALSE(vertical.hasFocus());

    DropArrows horizontal(&owner, headerHeight, false);
    ASSERT_TRUE(horizontal.moveTo(QPoint(200, 100)));
    EXPECT_EQ(horizontal.pos(), QPoint(200 - size / 2, 100 - 5));
}

} // namespace
} // namespace glyphmason::listview::testing
