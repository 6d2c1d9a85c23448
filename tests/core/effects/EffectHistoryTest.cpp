/*
 * Exercises undo, redo and reset of effects over a list of items. recordEffect adds an effect to
 * the chosen items and one entry to the undo history, however many items share it. undoEffect
 * takes the last entry, removes its id from the items and moves it to the redo history; redoEffect
 * moves it back and gives it to the items named in that call. The counts returned are of items
 * changed, so 0 does not mean that the histories stayed the same.
 */
#include "effects/EffectHistory.h"

#include "ItemFixtures.h"

#include <gtest/gtest.h>

namespace glyphmason::effects {
namespace {

using testing::Grid;
using testing::idsOf;
using testing::TempDir;

// Three items made from one file, with a fresh list and empty histories for each test.
class EffectHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = testing::saveItemFile(dir);
        for (int i = 0; i < 3; ++i) {
            items.push_back(testing::itemOf(path));
        }
    }

    // An item without a picture gives an empty grid, so a lost picture fails the comparison
    // instead of being dereferenced.
    std::vector<Grid> pictures() const {
        std::vector<Grid> result;
        for (const ImageItem& item : items) {
            result.push_back(testing::pixelsOfItem(item));
        }
        return result;
    }

    // The directory has to outlive the calls under test, because undo and reset load the items'
    // file again.
    TempDir dir;
    std::vector<ImageItem> items;
    EffectHistories histories;
    const std::vector<int> all{0, 1, 2};
};

// One entry with id 7 stands for three items. Undo finds them by that id, while redo ignores where
// the effect used to be and follows the positions it is given.
TEST_F(EffectHistoryTest, OneUndoRemovesAnEffectSharedByThreeItemsAndRedoGivesItToTheDialogItems) {
    EXPECT_EQ(recordEffect(testing::negativeEffect(7), all, all, items, histories), 3);
    EXPECT_EQ(pictures(), std::vector<Grid>(3, testing::negatedPixels));
    EXPECT_EQ(idsOf(histories.undo), (std::vector<std::int32_t>{7}));

    EXPECT_EQ(undoEffect(items, histories), 3);
    EXPECT_EQ(pictures(), std::vector<Grid>(3, testing::filePixels));
    for (const ImageItem& item : items) {
        EXPECT_TRUE(item.effects.empty());
    }
    EXPECT_TRUE(histories.undo.empty());
    EXPECT_EQ(idsOf(histories.redo), (std::vector<std::int32_t>{7}));

    // Other rows than the ones it was first applied to.
    EXPECT_EQ(redoEffect({0, 2}, items, histories), 2);
    EXPECT_EQ(pictures(),
              (std::vector<Grid>{testing::negatedPixels, testing::filePixels, testing::negatedPixels}));
    EXPECT_EQ(idsOf(histories.undo), (std::vector<std::int32_t>{7}));
    EXPECT_TRUE(histories.redo.empty());
}

TEST_F(EffectHistoryTest, UndoingTheSecondOfTwoNegativesRebuildsWithOneFromTheFile) {
    const std::vector<int> first{0};
    recordEffect(testing::negativeEffect(1), first, first, items, histories);
    recordEffect(testing::negativeEffect(2), first, first, items, histories);
    // Two negatives cancel out, so the pixels equal the file's although two effects are in the
    // list. The undo below must therefore leave one negative, not the plain file.
    ASSERT_EQ(testing::pixelsOfItem(items[0]), testing::filePixels);

    EXPECT_EQ(undoEffect(items, histories), 1);
    EXPECT_EQ(testing::pixelsOfItem(items[0]), testing::negatedPixels);
    EXPECT_EQ(idsOf(items[0].effects), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(idsOf(histories.undo), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(idsOf(histories.redo), (std::vector<std::int32_t>{2}));
}

// The redone effect goes to the end of the list and runs on the shifted picture: 10 shifted by 1
// is 11, and its negative is 244. In the other order the result would be 246.
TEST_F(EffectHistoryTest, ANewEffectLeavesTheRedoHistoryForALaterRedo) {
    const std::vector<int> first{0};
    recordEffect(testing::negativeEffect(1), first, first, items, histories);
    undoEffect(items, histories);
    recordEffect(testing::shiftEffect(2), first, first, items, histories);
    ASSERT_EQ(idsOf(histories.redo), (std::vector<std::int32_t>{1}));

    EXPECT_EQ(redoEffect(first, items, histories), 1);
    EXPECT_EQ(idsOf(items[0].effects), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(testing::pixelsOfItem(items[0]), (Grid{{{244, 153, 52}, {0, 253, 124}}}));
    EXPECT_EQ(idsOf(histories.undo), (std::vector<std::int32_t>{2, 1}));
    EXPECT_TRUE(histories.redo.empty());
}

TEST_F(EffectHistoryTest, ResetRebuildsTheDialogItemsAndEmptiesBothHistories) {
    recordEffect(testing::negativeEffect(1), all, all, items, histories);
    recordEffect(testing::shiftEffect(2), all, all, items, histories);
    // Moves the shift to the redo history, so that both histories hold an entry when the reset
    // comes.
    undoEffect(items, histories);
    items[1].frame = 1;

    // Both named items lose their effects, but the count is 1, since just the first gets a picture
    // again. The third is not named and keeps its effect, even though the histories are emptied
    // for the whole list.
    EXPECT_EQ(resetEffects({0, 1}, items, histories), 1);
    EXPECT_TRUE(items[0].effects.empty());
    EXPECT_EQ(testing::pixelsOfItem(items[0]), testing::filePixels);
    // The frame stays, so a single-picture file no longer loads at it.
    EXPECT_EQ(items[1].frame, 1);
    EXPECT_TRUE(items[1].effects.empty());
    EXPECT_EQ(items[1].image, nullptr);
    EXPECT_EQ(idsOf(items[2].effects), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(histories.undo.empty());
    EXPECT_TRUE(histories.redo.empty());
}

TEST_F(EffectHistoryTest, NothingToRecordUndoOrRedoChangesNothing) {
    // Effects of these two kinds are turned away before anything is recorded, even with items
    // chosen.
    const std::vector<Effect> ignored{Effect{EffectKind::None, {}, 1}, Effect{EffectKind::Invalid, {}, 2}};
    for (const Effect& effect : ignored) {
        EXPECT_EQ(recordEffect(effect, all, all, items, histories), 0);
    }
    // An empty first list stops the recording altogether, unlike an empty second list, which is
    // tried further down.
    EXPECT_EQ(recordEffect(testing::negativeEffect(3), {}, all, items, histories), 0);
    EXPECT_TRUE(histories.undo.empty());
    EXPECT_EQ(undoEffect(items, histories), 0);
    EXPECT_TRUE(histories.redo.empty());
    EXPECT_EQ(pictures(), std::vector<Grid>(3, testing::filePixels));

    // No chosen item: the entry is still recorded; a position outside the list is passed over.
    EXPECT_EQ(recordEffect(testing::negativeEffect(4), all, {}, items, histories), 0);
    EXPECT_EQ(recordEffect(testing::negativeEffect(5), all, {3, -1, 1}, items, histories), 1);
    EXPECT_EQ(idsOf(histories.undo), (std::vector<std::int32_t>{4, 5}));
    EXPECT_EQ(pictures(),
              (std::vector<Grid>{testing::filePixels, testing::negatedPixels, testing::filePixels}));

    // Undo returns 1 for effect 5 and then 0 for effect 4, which no item carries, yet both entries
    // move to the redo history. The last entry is the next to be redone.
    EXPECT_EQ(undoEffect(items, histories), 1);
    EXPECT_EQ(undoEffect(items, histories), 0);
    EXPECT_EQ(idsOf(histories.redo), (std::vector<std::int32_t>{5, 4}));
    // Redo with no positions leaves its entry in place, so it can still be given to items later.
    EXPECT_EQ(redoEffect({}, items, histories), 0);
    EXPECT_EQ(idsOf(histories.redo), (std::vector<std::int32_t>{5, 4}));
}

} // namespace
} // namespace glyphmason::effects
