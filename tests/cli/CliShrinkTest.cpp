#include "CliTestSupport.h"

#include "support/ImageMagickReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace glyphmason::cli::testing {
namespace {

using imaging::Rgb;

constexpr Rgb black{0, 0, 0};
constexpr Rgb yellow{255, 220, 0};

// Pixel art shrunk into a smaller cell by the real program, read back by ImageMagick: nearest keeps
// its two colours and its hard see-through edge, every other method averages them.
class CliShrink : public ::testing::Test {
protected:
    glyphmason::testing::TempDir folder;

    void SetUp() override {
        // 3 x 3 blocks of black and yellow, the left 6 columns see-through.
        writePicture(
            folder.file("art.png"), 48, 48, [](int x, int y) { return (x / 3 + y / 3) % 2 ? black : yellow; },
            [](int x, int) { return std::uint8_t(x < 6 ? 0 : 255); });
    }

    // Every colour and alpha the strip shows, as (red, green, blue, alpha).
    std::set<std::tuple<int, int, int, int>> shrunkWith(const std::string& method) {
        const std::string strip = method + ".png";
        const CliResult result =
            runCli({"export", "art.png", "-o", strip, "--cx", "20", "--cy", "20", "--interpolation", method},
                   folder.path());
        EXPECT_EQ(result.status, 0) << result.err;
        const std::optional<glyphmason::testing::IndependentPicture> picture =
            glyphmason::testing::readWithImageMagick(folder.file(strip));
        std::set<std::tuple<int, int, int, int>> shown;
        if (!picture) {
            ADD_FAILURE() << strip << " does not decode";
            return shown;
        }
        EXPECT_EQ(picture->width, 20);
        for (int y = 0; y < picture->height; ++y) {
            for (int x = 0; x < picture->width; ++x) {
                const Rgb colour = picture->colour(x, y);
                const int alpha = picture->alpha(x, y);
                shown.emplace(alpha == 0 ? 0 : colour.red, alpha == 0 ? 0 : colour.green,
                              alpha == 0 ? 0 : colour.blue, alpha);
            }
        }
        return shown;
    }
};

TEST_F(CliShrink, NearestKeepsExactSourcePixels) {
    EXPECT_EQ(shrunkWith("nearest"),
              (std::set<std::tuple<int, int, int, int>>{{0, 0, 0, 0}, {0, 0, 0, 255}, {255, 220, 0, 255}}));
}

TEST_F(CliShrink, EveryOtherMethodAveragesTheCoveredPixels) {
    for (const char* method :
         {"bilinear", "bilinear2", "bicubic", "bicubic2", "bspline", "lanczos", "hermite"}) {
        const auto shown = shrunkWith(method);
        EXPECT_GT(shown.size(), 3u) << method << ": blended colours and partial alpha";
        EXPECT_TRUE(
            std::any_of(shown.begin(), shown.end(),
                        [](const auto& pixel) { return std::get<3>(pixel) > 0 && std::get<3>(pixel) < 255; }))
            << method << ": the see-through edge is averaged";
    }
}

} // namespace
} // namespace glyphmason::cli::testing
