/*
 * Covers adding, inserting, removing and clearing rows, and what is left when memory runs out
 * halfway. Rows come in as finished items, as a ready picture or as a file path, and the tests
 * check which of these read the file. They also check who refreshes the view: the append and add
 * calls do it themselves, while insertItem and removeItem change only the array. The last tests
 * make chosen allocations fail and compare the list with its state before.
 */
#include "AllocationFailure.h"
#include "ListFixture.h"
#include "imaging/Codec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <type_traits>

namespace glyphmason::itemlist::testing {
namespace {

using Calls = std::vector<std::string>;

// A copied or moved list would still talk to the original's view.
static_assert(!std::is_copy_constructible_v<ListModel> && !std::is_copy_assignable_v<ListModel>);
static_assert(!std::is_move_constructible_v<ListModel> && !std::is_move_assignable_v<ListModel>);

// Writes a real 3 by 2 picture. The assertion returns only from this helper, so a failed write is
// reported but the calling test runs on.
void writePng(const std::string& path) {
    imaging::Raster picture = imaging::Raster::create(3, 2, 24);
    picture.setPixel(0, 0, imaging::Rgb{200, 10, 10});
    ASSERT_TRUE(imaging::encodeFile(picture, path, imaging::ImageFormat::Png));
}

// The row has no path and no picture; its ID keeps the form that order() can parse.
model::ImageItem rowItem(const std::string& id) {
    return model::ImageItem(true, id, "", nullptr);
}

TEST_F(ListFixture, AppendItemAddsACopyAtTheEndAndRefreshes) {
    fill(2);
    model::ImageItem item(false, "row7", dir.file("row7.png"), nullptr);
    item.description = "stale";
    item.frame = 2;

    // The return value is the index of the new row, here 2 after two filled rows.
    EXPECT_EQ(list.appendItem(item), 2);

    const model::ImageItem& added = list.items()[2];
    EXPECT_EQ(added.id, "row7");
    EXPECT_FALSE(added.checked);
    EXPECT_EQ(added.frame, 2);
    EXPECT_FALSE(added.image); // its file does not exist
    EXPECT_EQ(view.calls, (Calls{"scrollBars", "repaint"}));
}

TEST_F(ListFixture, AddItemTakesTheGivenPictureWithoutReadingTheFile) {
    auto picture = std::make_unique<imaging::Raster>(imaging::Raster::create(4, 3, 24));
    // The list takes ownership of the picture. The file does not exist, yet the row has a valid
    // image, and its description stays empty because addItem does not make one.
    EXPECT_EQ(list.addItem(false, "CMD_X", dir.file("missing.png"), std::move(picture)), 0);
    ASSERT_EQ(list.itemCount(), 1);
    const model::ImageItem& added = list.items()[0];
    EXPECT_FALSE(added.checked);
    EXPECT_EQ(added.id, "CMD_X");
    ASSERT_TRUE(added.hasValidImage());
    EXPECT_EQ(added.image->width(), 4);
    EXPECT_EQ(added.description, "");
}

TEST_F(ListFixture, AddFileAddsTheSameFileAsOftenAsAsked) {
    const std::string path = dir.file("file open.png");
    writePng(path);

    // The path is not checked for duplicates, so two calls give two rows. The ID is "CMD_" and the
    // file name without extension in capitals, with the space kept: "file open.png" gives
    // "CMD_FILE OPEN".
    EXPECT_TRUE(list.addFile(path));
    EXPECT_TRUE(list.addFile(path));

    ASSERT_EQ(list.itemCount(), 2);
    for (const model::ImageItem& item : list.items()) {
        EXPECT_TRUE(item.checked);
        EXPECT_EQ(item.id, "CMD_FILE OPEN");
        EXPECT_EQ(item.path, path);
        ASSERT_TRUE(item.hasValidImage());
        EXPECT_EQ(item.image->width(), 3);
        EXPECT_EQ(item.image->height(), 2);
        EXPECT_FALSE(item.description.empty());
    }
    EXPECT_EQ(view.calls, (Calls{"scrollBars", "repaint", "scrollBars", "repaint"}));
}

TEST_F(ListFixture, AddFileRefusesAMissingFileAndKeepsOneThatDoesNotDecode) {
    // Only a file that is not there is refused, and then the view is not refreshed. One that
    // exists but does not decode still becomes a row, without picture or description.
    EXPECT_FALSE(list.addFile(dir.file("missing.png")));
    EXPECT_FALSE(list.addFile(""));
    EXPECT_EQ(list.itemCount(), 0);
    EXPECT_TRUE(view.calls.empty());

    // Content that does not decode, and a real picture under another format's extension: a PNG file
    // named .mng is decoded as MNG only.
    const std::string notAPicture = dir.file("notes.png");
    std::ofstream(notAPicture) << "not a picture";
    const std::string mng = dir.file("anim.mng");
    writePng(mng);
    EXPECT_TRUE(list.addFile(notAPicture));
    EXPECT_TRUE(list.addFile(mng));
    ASSERT_EQ(list.itemCount(), 2);
    EXPECT_EQ(list.items()[0].id, "CMD_NOTES");
    EXPECT_EQ(list.items()[1].id, "CMD_ANIM");
    for (const model::ImageItem& item : list.items()) {
        EXPECT_FALSE(item.image);
        EXPECT_EQ(item.description, "");
    }
}

TEST_F(ListFixture, InsertItemPlacesACopyAndRefusesNegativeIndices) {
    fill(2);
    EXPECT_TRUE(list.insertItem(0, rowItem("row5")));
    // Indices refer to the list as it is at each call: after row5 went in at 0 the order is 5, 0,
    // 1, so index 2 puts row6 before row 1. Index 99 is cut to the end.
    EXPECT_TRUE(list.insertItem(2, rowItem("row6")));
    EXPECT_TRUE(list.insertItem(99, rowItem("row7")));
    EXPECT_FALSE(list.insertItem(-1, rowItem("row8")));
    EXPECT_EQ(order(), (std::vector<int>{5, 0, 6, 1, 7}));
    // The array alone: the caller refreshes.
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(ListFixture, RemoveItemClosesTheGapAndRefusesUnknownIndices) {
    fill(3);
    EXPECT_FALSE(list.removeItem(3));
    EXPECT_FALSE(list.removeItem(-1));
    EXPECT_TRUE(list.removeItem(1));
    EXPECT_EQ(order(), (std::vector<int>{0, 2}));
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(ListFixture, RemoveSelectedRemovesOneAndThreeOfFive) {
    fill(5);
    select({1, 3});
    // Once row 1 is gone, row 3 sits at index 2, so the removal must allow for the shift; a slip
    // would take row 4 instead.
    list.removeSelected();
    EXPECT_EQ(order(), (std::vector<int>{0, 2, 4}));
    EXPECT_TRUE(selected().empty());
    // The view is refreshed once for each removed row, not once at the end.
    EXPECT_EQ(view.calls, (Calls{"scrollBars", "repaint", "scrollBars", "repaint"}));
}

TEST_F(ListFixture, ClearAllEmptiesRowsAndSelectionButKeepsAnchorAndFocus) {
    fill(4);
    ASSERT_TRUE(list.selectAt(2, 1, NoModifier));
    view.calls.clear();

    list.clearAll();

    EXPECT_EQ(list.itemCount(), 0);
    // The storage is given back too, not just emptied.
    EXPECT_EQ(list.items().capacity(), 0u);
    EXPECT_TRUE(selected().empty());
    // Anchor and focus now point at a row that no longer exists, so code that uses them after
    // clearAll must check them against the row count.
    EXPECT_EQ(list.anchorItem, 2);
    EXPECT_EQ(list.focusItem, 2);
    EXPECT_EQ(list.focusSubItem, 1);
    EXPECT_EQ(view.calls, (Calls{"scrollBars", "repaint"}));
}

TEST_F(ListFixture, MovingARowWithoutPictureLoadsItsFile) {
    fill(3);
    const std::string path = list.items()[2].path;
    // The file is written only after fill() created the row, so the row still has no picture when
    // the move starts.
    writePng(path);
    ASSERT_FALSE(list.items()[2].image);
    select({2});

    list.moveSelectedUp();

    EXPECT_EQ(order(), (std::vector<int>{0, 2, 1}));
    // Moving a row copies it, and a copy without a picture tries its file again; here it finds one
    // and gets a description as well.
    EXPECT_TRUE(list.items()[1].hasValidImage());
    EXPECT_FALSE(list.items()[1].description.empty());
}

TEST_F(ListFixture, FailedGrowthLeavesTheListUnchanged) {
    fill(4);
    // Size and capacity are both 4, so one more row forces the array to grow to 8, and that is the
    // allocation made to fail below.
    ASSERT_EQ(list.items().capacity(), 4u);
    {
        const AllocationFailure failure(8 * sizeof(model::ImageItem));
        // Each call reports the failure in its return value, -1 or false, instead of letting an
        // exception out.
        EXPECT_EQ(list.appendItem(rowItem("row4")), -1);
        EXPECT_FALSE(list.insertItem(0, rowItem("row5")));
        EXPECT_EQ(list.addItem(true, "row6", "", nullptr), -1);
        EXPECT_GE(failure.failures(), 3);
    }
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(view.calls.empty());

    // The failure ended with the block above, so the same append now succeeds and doubles the
    // capacity.
    EXPECT_EQ(list.appendItem(rowItem("row4")), 4);
    EXPECT_EQ(list.items().capacity(), 8u);
}

TEST_F(ListFixture, MoveGoesOnPastARowThatCannotBeInserted) {
    fill(4);
    select({1, 3});
    {
        // One allocation fails here. Row 1 is inserted at its target before its old place is
        // removed, so the full array has to grow; that fails, and row 1 stays where it was.
        const AllocationFailure failure(8 * sizeof(model::ImageItem), 1);
        list.moveSelectedTop();
        EXPECT_EQ(failure.failures(), 1);
    }
    // Row 3 lands at 0, not 1, because the target advances only after a successful insertion. The
    // skipped row 1 also loses its selection.
    EXPECT_EQ(order(), (std::vector<int>{3, 0, 1, 2}));
    EXPECT_EQ(selected(), std::vector<int>{0});
}

TEST_F(ListFixture, MoveStopsAtARowThatCannotBeCopied) {
    fill(5);
    // The pixels come to 100 * 100 * 3 = 30000 bytes, above the 20000 given below, so copying this
    // row is what fails.
    list.items()[2].image = std::make_unique<imaging::Raster>(imaging::Raster::create(100, 100, 24));
    select({1, 2, 3});
    {
        const AllocationFailure failure(20000);
        list.moveSelectedTop();
        EXPECT_GE(failure.failures(), 1);
    }
    // Row 1 had already moved when copying row 2 failed. The move ends there, so row 3 is not
    // tried either, whereas a failed insertion only skips its row.
    EXPECT_EQ(order(), (std::vector<int>{1, 0, 2, 3, 4}));
    EXPECT_EQ(selected(), std::vector<int>{0});
    EXPECT_TRUE(list.items()[2].hasValidImage());
}

} // namespace
} // namespace glyphmason::itemlist::testing
