/*
 * Tests how an item's picture is kept in step with its list of effects. An item holds a path, a
 * frame, the effects and the picture made from them; rebuildItem loads the file and applies the
 * list from the start, while addEffect works on the picture already there. Removing effects and
 * choosing another frame cannot be done on the finished picture, so these go back to the file. In
 * the failure cases the list of effects is kept, which lets a later call bring the picture back.
 */
#include "effects/Effects.h"

#include "ItemFixtures.h"
#include "support/BudgetsInForce.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace glyphmason::effects {
namespace {

using imaging::Rgb;
using testing::Grid;
using testing::idsOf;
using testing::TempDir;

TEST(RebuildItemTest, ReloadsTheFileAndReappliesTheEffectsInOrder) {
    const TempDir dir;
    const std::string path = testing::saveItemFile(dir);
    // A kind outside the known ones, used to make a rebuild fail at a chosen place in the list.
    const Effect unknown{static_cast<EffectKind>(42), {}, 9};
    // failedEffect is a position counted from 0 and stays 0 on success, so it has a meaning only
    // together with EffectFailed. A frame effect at the head counts as well: in the last row the
    // unknown effect is at position 2.
    const struct {
        std::vector<Effect> effects;
        RebuildStatus status;
        std::size_t failedEffect;
        Grid pixels;
    } cases[] = {
        {{}, RebuildStatus::Rebuilt, 0, testing::filePixels},
        {{testing::negativeEffect(1), testing::shiftEffect(2)},
         RebuildStatus::Rebuilt,
         0,
         testing::negatedShiftedPixels},
        {{testing::frameEffect(0, 3), testing::shiftEffect(2)},
         RebuildStatus::Rebuilt,
         0,
         testing::shiftedPixels},
        // The failing effect is reported by its position; the ones after it are not applied.
        {{testing::negativeEffect(1), unknown, testing::shiftEffect(2)},
         RebuildStatus::EffectFailed,
         1,
         testing::negatedPixels},
        {{testing::frameEffect(0, 3), testing::negativeEffect(1), unknown},
         RebuildStatus::EffectFailed,
         2,
         testing::negatedPixels},
    };
    for (const auto& c : cases) {
        // The item starts without a picture, so the pixels checked below can come from nowhere but
        // the rebuild.
        ImageItem item(true, "CMD_ITEM", path, nullptr);
        item.effects = c.effects;
        const RebuildResult result = rebuildItem(item);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.failedEffect, c.failedEffect);
        EXPECT_EQ(testing::pixelsOfItem(item), c.pixels);
        // A rebuild reads the list but does not change it, even when one of its effects fails.
        EXPECT_EQ(item.effects, c.effects);
    }
}

// The item has a negated picture before its file goes away. The rebuild drops that picture instead
// of keeping one it could not make again, while the effects and the description stay.
TEST(RebuildItemTest, AFileThatNoLongerLoadsLeavesNoPictureAndKeepsTheEffects) {
    const TempDir dir;
    ImageItem item = testing::itemOf(testing::saveItemFile(dir));
    ASSERT_TRUE(addEffect(item, testing::negativeEffect(1), 0, true, nullptr));
    const std::string description = item.description;
    std::filesystem::remove(item.path);
    EXPECT_EQ(rebuildItem(item).status, RebuildStatus::NotLoaded);
    EXPECT_EQ(item.image, nullptr);
    EXPECT_EQ(item.effects.size(), 1u);
    EXPECT_EQ(item.description, description);
}

TEST(RebuildItemTest, StopsAtTheRotationThatWouldGrowThePicturePastTheBudget) {
    const TempDir dir;
    const std::string path = testing::savePicture(
        dir, "small.png", testing::pictureOf(Grid(30, std::vector<Rgb>(40, Rgb{1, 2, 3})), false));
    constexpr std::uint64_t budget = 100000;
    // The budget needs a named object that lives until the end of the test; a temporary would be
    // gone before the rebuild.
    const testing::BudgetsInForce inForce(testing::withPicturePixels(budget));
    ImageItem item = testing::itemOf(path);
    // Twenty turns are far more than the budget allows, so the rebuild has to stop by itself along
    // the way.
    for (std::int32_t id = 1; id <= 20; ++id) {
        item.effects.push_back({model::EffectKind::Rotate, {45.0f}, id});
    }

    const RebuildResult result = rebuildItem(item);

    // Each eighth turn about doubles the area: 40 x 30, 50, 71, 101, 143, 203, 288 square; the seventh
    // turn would need 408 x 408, past the budget, and the rebuild stops there.
    EXPECT_EQ(result.status, RebuildStatus::EffectFailed);
    // Position 6 is the seventh turn. The six before it have been applied, and their picture, 288
    // x 288 = 82944 pixels, is within the 100000 and is kept.
    EXPECT_EQ(result.failedEffect, 6u);
    ASSERT_NE(item.image, nullptr);
    EXPECT_EQ(item.image->width(), 288);
    EXPECT_EQ(item.image->height(), 288);
}

TEST(RemoveEffectsByIdTest, RemovesEveryEntryWithTheIdAndRebuildsOnlyWhenAskedAndNeeded) {
    const TempDir dir;
    ImageItem item = testing::itemOf(testing::saveItemFile(dir));
    // Id 1 is used twice on purpose, so that a removal has to take both entries and not stop at
    // the first.
    for (const Effect& effect :
         {testing::negativeEffect(1), testing::shiftEffect(2), testing::negativeEffect(1)}) {
        ASSERT_TRUE(addEffect(item, effect, 0, true, nullptr));
    }
    // Applied one after the other: the shift is clamped between the two negatives.
    ASSERT_EQ(testing::pixelsOfItem(item), (Grid{{{9, 98, 197}, {254, 0, 125}}}));

    // Marks the picture, so that a rebuild shows.
    item.image->setPixel(0, 0, Rgb{1, 1, 1});
    // Nothing has the id 77, so no rebuild takes place even though one is asked for, and the
    // marked pixel survives.
    EXPECT_EQ(removeEffectsById(item, 77, true), 0);
    EXPECT_EQ(item.image->pixel(0, 0), (Rgb{1, 1, 1}));

    // The effect leaves the list but the picture still shows it, until something rebuilds the
    // item.
    EXPECT_EQ(removeEffectsById(item, 2, false), 1);
    EXPECT_EQ(idsOf(item.effects), (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(item.image->pixel(0, 0), (Rgb{1, 1, 1}));

    // The shift is put back in the list without touching the picture. Removing both negatives then
    // reloads the file and applies the shift alone, which also wipes out the mark.
    ASSERT_TRUE(addEffect(item, testing::shiftEffect(2), 0, false, nullptr));
    EXPECT_EQ(removeEffectsById(item, 1, true), 2);
    EXPECT_EQ(idsOf(item.effects), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(testing::pixelsOfItem(item), testing::shiftedPixels);
}

TEST(CopyItemTest, CopiesThePictureOrRebuildsItWhenTheSourceHasNone) {
    const TempDir dir;
    const std::string path = testing::saveItemFile(dir);
    ImageItem withPicture = testing::itemOf(path);
    ASSERT_TRUE(addEffect(withPicture, testing::negativeEffect(1), 0, true, nullptr));
    ImageItem withoutPicture(false, "CMD_BARE", path, nullptr);
    withoutPicture.effects = {testing::shiftEffect(2)};

    // The source has no picture, so the copy loads the file and applies the effects itself. It
    // also gets a description, while the source stays without a picture.
    const ImageItem rebuilt = copyItem(withoutPicture);
    EXPECT_FALSE(rebuilt.checked);
    EXPECT_EQ(rebuilt.id, "CMD_BARE");
    EXPECT_EQ(testing::pixelsOfItem(rebuilt), testing::shiftedPixels);
    EXPECT_EQ(rebuilt.description, "2 X 1, 24BPP");
    EXPECT_EQ(withoutPicture.image, nullptr);

    // No file is read for a source that has its picture.
    std::filesystem::remove(path);
    const ImageItem copied = copyItem(withPicture);
    EXPECT_EQ(testing::pixelsOfItem(copied), testing::negatedPixels);
    // The copy must own a picture of its own, or an effect applied to one item would show in the
    // other.
    EXPECT_NE(copied.image.get(), withPicture.image.get());
    EXPECT_EQ(copied.effects, withPicture.effects);
    // With the file gone there is nothing to build from: the copy comes back without a picture.
    EXPECT_EQ(copyItem(withoutPicture).image, nullptr);
}

TEST(AddEffectTest, AppendsAndAppliesToTheCurrentPicture) {
    const TempDir dir;
    ImageItem item = testing::itemOf(testing::saveItemFile(dir));
    EXPECT_TRUE(addEffect(item, testing::negativeEffect(1), 0, true, nullptr));
    // With the apply flag off the call succeeds and the list grows, but the picture keeps just the
    // first effect.
    EXPECT_TRUE(addEffect(item, testing::shiftEffect(2), 0, false, nullptr));
    EXPECT_EQ(idsOf(item.effects), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(testing::pixelsOfItem(item), testing::negatedPixels);

    // A failing application keeps the effect in the list.
    ImageItem bare(true, "CMD_BARE", dir.file("missing.png"), nullptr);
    // There is no picture to apply the negative to, so the call returns false. The return value
    // speaks of the application, not of whether the effect was added.
    EXPECT_FALSE(addEffect(bare, testing::negativeEffect(3), 0, true, nullptr));
    EXPECT_EQ(idsOf(bare.effects), (std::vector<std::int32_t>{3}));
}

constexpr Rgb red{255, 0, 0};
constexpr Rgb green{0, 255, 0};
constexpr Rgb blue{0, 0, 255};
constexpr Rgb white{255, 255, 255};

// Two items of one GIF with four frames, red, green, blue and white at 0 to 3, so the colour of a
// pixel tells which frame was loaded. The tests work on the second item, so that a position
// ignored or taken as 0 would show.
class UsedFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = testing::saveGif(dir, "four.gif", {red, green, blue, white}, 2, 2);
        list.push_back(testing::itemOf(path));
        list.push_back(testing::itemOf(path));
    }

    // Refers to the entry at position 1, the same position the tests pass along with the list, as
    // the two have to name one item.
    ImageItem& item() { return list[1]; }
    // The fallback colour is neither a frame's colour nor the negative of one, so a missing
    // picture fails the comparison without a null access.
    Rgb firstPixel() { return item().image ? item().image->pixel(0, 0) : Rgb{1, 2, 3}; }

    TempDir dir;
    std::vector<ImageItem> list;
};

// The frame goes ahead of the negative that was added before it, as the frame has to be loaded
// before other effects can run on it. The second frame effect takes the place of the first, so the
// list stays at two entries. Blue, negated, gives yellow, and white gives black.
TEST_F(UsedFrameTest, ReplacesTheFrameAtTheHeadAndRebuilds) {
    ASSERT_TRUE(addEffect(item(), testing::negativeEffect(1), 1, true, &list));
    ASSERT_EQ(firstPixel(), (Rgb{0, 255, 255}));

    EXPECT_TRUE(addEffect(item(), testing::frameEffect(2, 2), 1, true, &list));
    EXPECT_EQ(idsOf(item().effects), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(item().frame, 2);
    EXPECT_EQ(firstPixel(), (Rgb{255, 255, 0}));

    EXPECT_TRUE(addEffect(item(), testing::frameEffect(3, 3), 1, true, &list));
    EXPECT_EQ(idsOf(item().effects), (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(item().frame, 3);
    EXPECT_EQ(firstPixel(), (Rgb{0, 0, 0}));
    // The other item shares the file but keeps its own frame.
    EXPECT_EQ(list[0].frame, 0);
}

TEST_F(UsedFrameTest, OnAnEmptyListIsAppendedAndApplied) {
    EXPECT_TRUE(addEffect(item(), testing::frameEffect(1, 2), 1, true, &list));
    EXPECT_EQ(idsOf(item().effects), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(firstPixel(), green);
}

TEST_F(UsedFrameTest, AMissingFrameLeavesNoPictureUntilOneThatExistsIsChosen) {
    // The frames end at 3, so 4 cannot be loaded. The effect stays in the list even so, and the
    // next frame effect replaces it.
    EXPECT_FALSE(addEffect(item(), testing::frameEffect(4, 2), 1, true, &list));
    EXPECT_EQ(item().image, nullptr);
    // A null picture is not refused for this kind, which finds its item through the list and the
    // position. That is what makes a recovery from a missing picture possible.
    EXPECT_EQ(applyEffect(testing::frameEffect(5, 2), nullptr, 1, &list), EffectStatus::RebuildFailed);

    EXPECT_TRUE(addEffect(item(), testing::frameEffect(1, 3), 1, true, &list));
    EXPECT_EQ(idsOf(item().effects), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(firstPixel(), green);
}

TEST_F(UsedFrameTest, AMissingFrameAheadOfOtherEffectsFailsAndAnExistingOneRestoresThePicture) {
    ASSERT_TRUE(addEffect(item(), testing::negativeEffect(1), 1, true, &list));
    EXPECT_FALSE(addEffect(item(), testing::frameEffect(4, 2), 1, true, &list));
    EXPECT_EQ(idsOf(item().effects), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(item().image, nullptr);

    EXPECT_TRUE(addEffect(item(), testing::frameEffect(1, 3), 1, true, &list));
    EXPECT_EQ(idsOf(item().effects), (std::vector<std::int32_t>{3, 1}));
    // Green, negated, is magenta: the negative stayed in the list through the failure and is
    // applied to the new frame.
    EXPECT_EQ(firstPixel(), (Rgb{255, 0, 255}));
}

// The list already has the frame effect at its head, while the item's frame and picture are still
// those of frame 0, red turned to cyan.
TEST_F(UsedFrameTest, NotAppliedWhenTheCallerDoesNotAskForIt) {
    ASSERT_TRUE(addEffect(item(), testing::negativeEffect(1), 1, true, &list));
    EXPECT_TRUE(addEffect(item(), testing::frameEffect(2, 2), 1, false, &list));
    EXPECT_EQ(idsOf(item().effects), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(item().frame, 0);
    EXPECT_EQ(firstPixel(), (Rgb{0, 255, 255}));
}

} // namespace
} // namespace glyphmason::effects
