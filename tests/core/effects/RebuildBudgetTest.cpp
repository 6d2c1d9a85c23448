/*
 * Gives items far more rotations than a 100 ms budget allows and checks that the work stops early
 * and reports failure, both when an item is rebuilt and when a vector drawing is rendered at a
 * size. Each test loads its item first and assigns the effects directly, so the whole chain runs
 * in the one call under test. A short chain shows that the normal result is unaffected.
 */
#include "effects/Effects.h"
#include "effects/PictureAtSize.h"
#include "imaging/DecodeProblem.h"

#include "ItemFixtures.h"
#include "support/BudgetsInForce.h"
#include "support/VectorFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace glyphmason::effects {
namespace {

using namespace std::chrono_literals;
using glyphmason::testing::TempDir;
using Clock = std::chrono::steady_clock;

// A picture large enough that thousands of rotations take far longer than the budgets below.
std::string savePictureOfSide(const TempDir& dir, int side) {
    imaging::Raster picture = imaging::Raster::create(side, side, 24);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // At side 256 the casts cover 0 to 255 exactly, so no two pixels are alike; a larger
            // side would wrap and repeat the pattern.
            picture.setPixel(x, y, {std::uint8_t(x), std::uint8_t(y), 7});
        }
    }
    return glyphmason::testing::savePicture(dir, "large.png", picture);
}

std::vector<model::Effect> rotations(int count, float degrees) {
    std::vector<model::Effect> effects;
    for (int id = 1; id <= count; ++id) {
        effects.push_back({model::EffectKind::Rotate, {degrees}, id});
    }
    return effects;
}

TEST(RebuildBudget, ThousandsOfRotationsEndAtTheTimeBudgetWithTheirCause) {
    const TempDir dir;
    model::ImageItem item = glyphmason::testing::itemOf(savePictureOfSide(dir, 256));
    ASSERT_TRUE(item.hasValidImage());
    item.effects = rotations(3000, 90.0f);
    // Set after loading, so that decoding the file does not count against the 100 ms, and kept
    // alive to the end because the message checked last names this budget as 0.1 s.
    const glyphmason::testing::BudgetsInForce budget(glyphmason::testing::withDecodeTime(100ms));
    const auto start = Clock::now();

    const RebuildResult result = rebuildItem(item);

    EXPECT_LT(Clock::now() - start, 2s) << "one rotation past the budget at most";
    EXPECT_EQ(result.status, RebuildStatus::OverTimeBudget);
    // Strictly between the bounds: the chain got past its start and stopped before its end.
    EXPECT_GT(result.failedEffect, 0u);
    EXPECT_LT(result.failedEffect, 3000u);
    EXPECT_FALSE(item.image) << "a rebuild past its time leaves no picture";
    EXPECT_EQ(imaging::lastDecodeProblem(), imaging::DecodeProblem::EffectsOverTimeBudget);
    EXPECT_EQ(imaging::describeDecodeProblem(imaging::lastDecodeProblem(), ".png"),
              "takes longer to rebuild with its effects than the time budget of 0.1 s");
}

TEST(RebuildBudget, EffectsWithinTheBudgetAreAllApplied) {
    const TempDir dir;
    model::ImageItem item = glyphmason::testing::itemOf(glyphmason::testing::saveItemFile(dir));
    // Four quarter turns make 360 degrees, so the 2 x 1 picture is back as it was and only the
    // negative shows: 10, 100, 200 becomes 245, 155, 55.
    item.effects = rotations(4, 90.0f);
    item.effects.push_back(glyphmason::testing::negativeEffect(5));

    EXPECT_EQ(rebuildItem(item).status, RebuildStatus::Rebuilt);
    EXPECT_EQ(glyphmason::testing::pixelsOfItem(item), glyphmason::testing::negatedPixels);
    EXPECT_EQ(imaging::lastDecodeProblem(), imaging::DecodeProblem::None);
}

TEST(RebuildBudget, AVectorItemDrawnAtASizeStopsAtTheBudget) {
    const TempDir dir;
    const std::string path = dir.file("quarters.svg");
    std::ofstream(path, std::ios::binary) << glyphmason::testing::quartersSvg();
    model::ImageItem item = glyphmason::testing::itemOf(path);
    ASSERT_NE(item.vectorSource, nullptr);
    const std::optional<VectorDrawing> drawing = [&] {
        std::optional<VectorDrawing> taken = vectorDrawingOf(item);
        if (taken) {
            // The long chain goes into the drawing taken from the item, so the item itself needs
            // no rebuild.
            taken->effects = rotations(3000, 90.0f);
        }
        return taken;
    }();
    ASSERT_TRUE(drawing.has_value());
    const glyphmason::testing::BudgetsInForce budget(glyphmason::testing::withDecodeTime(100ms));
    const auto start = Clock::now();

    EXPECT_FALSE(drawAtSize(*drawing, 512, 512, imaging::ResampleMethod::NearestNeighbour).has_value());
    EXPECT_LT(Clock::now() - start, 3s);
}

} // namespace
} // namespace glyphmason::effects
