#include "exporting/BestFrames.h"

#include <gtest/gtest.h>

namespace glyphmason::exporting {
namespace {

TEST(BestFrames, TheSmallestFrameAtOrAboveTheSizeElseTheLargest) {
    // Frames as icons hold them, not in order of size; two of 32 x 32.
    const std::vector<CellSize> frames = {{32, 32}, {16, 16}, {48, 48}, {32, 32}, {24, 24}};
    const std::vector<std::pair<CellSize, int>> cases = {
        {{16, 16}, 1}, {{17, 17}, 4}, {{24, 24}, 4}, {{25, 25}, 0}, {{32, 32}, 0},
        {{40, 40}, 2}, {{48, 48}, 2}, {{64, 64}, 2}, {{16, 40}, 2}, {{8, 8}, 1},
    };
    for (const auto& [size, frame] : cases) {
        EXPECT_EQ(bestFrame(frames, size), frame) << size.width << "x" << size.height;
    }
    EXPECT_EQ(bestFrame({}, CellSize{16, 16}), 0);
}

} // namespace
} // namespace glyphmason::exporting
