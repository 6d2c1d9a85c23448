#include "CliTestSupport.h"

#include "imaging/MagickCodec.h"
#include "support/GifFrames.h"
#include "support/NetpbmReader.h"
#include "support/Pictures.h"
#include "support/ShadedIcons.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace glyphmason::cli::testing {
namespace {

using glyphmason::testing::filledGifFrame;
using glyphmason::testing::gifFileBytes;
using imaging::Rgb;

// The strip options of the report: 256 x 16 cells, the rest as the command line starts.
class ReportedOptions : public session::OptionControls {
public:
    int checkState(int) override { return 1; }
    std::optional<unsigned> unsignedNumber(int control) override {
        return control == session::cellWidthBox ? 256u : control == session::cellHeightBox ? 16u : 24u;
    }
    imaging::Rgb backgroundColour() override { return session::defaultBackground; }
    int interpolationIndex() override { return 3; }
};

class CliWideGif : public ::testing::TestWithParam<int> {
protected:
    glyphmason::testing::TempDir folder;
    glyphmason::testing::TempDir reference;
};

// 62 cells of 256 px are under ImageMagick's side limit, 63 past it (16,128 px), where our writer
// takes over; stretched and shaded icons give the strip more colours than a GIF holds. Both strips are
// written, and read back by giftopnm they show the strip the core composes: transparent where it is,
// its colours within a small mean error.
TEST_P(CliWideGif, ExportOfManyColoursToGifIsWrittenOnBothSidesOfTheSideLimit) {
    const int cells = GetParam();
    std::vector<std::string> arguments{"export"};
    for (int icon = 0; icon < cells; ++icon) {
        const std::string name = "icon" + std::to_string(icon) + ".png";
        writePicture(
            folder.file(name), 16, 16,
            [icon](int x, int y) { return glyphmason::testing::shadedIconColour(icon, x, y, 16); },
            [](int x, int y) { return glyphmason::testing::shadedIconAlpha(x, y, 16); });
        arguments.push_back(name);
    }
    for (const char* option : {"--cx", "256", "--cy", "16", "-o", "strip.gif"}) {
        arguments.emplace_back(option);
    }
    EXPECT_EQ(256 * cells > int(imaging::magickSideLimit()), cells == 63);

    const CliResult result = runCli(arguments, folder.path());

    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    session::WorkingSet workingSet;
    for (int icon = 0; icon < cells; ++icon) {
        ASSERT_TRUE(workingSet.list.addFile(folder.file("icon" + std::to_string(icon) + ".png")));
    }
    ReportedOptions options;
    const imaging::Raster expected = composeWithCore(workingSet, options, reference.file("strip.png"));
    const auto written = glyphmason::testing::readGifWithNetpbm(folder.file("strip.gif"));
    ASSERT_TRUE(written);
    ASSERT_EQ(written->width, 256 * cells);
    ASSERT_EQ(written->height, 16);
    ASSERT_EQ(expected.width(), written->width);
    double error = 0;
    double samples = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < written->width; ++x) {
            const bool transparent = expected.alphaAt(x, y) < 128;
            ASSERT_EQ(written->alpha(x, y), transparent ? 0 : 255) << x << "," << y;
            if (!transparent) {
                const Rgb a = written->colour(x, y);
                const Rgb b = expected.pixel(x, y);
                error += std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
                samples += 3;
            }
        }
    }
    // ImageMagick's dithered palette gives 4.7 on the 62 cells, ours (nearest entry) 3.0 on the 63.
    EXPECT_LT(error / samples, cells == 63 ? 3.5 : 5.0);
}

INSTANTIATE_TEST_SUITE_P(Cells, CliWideGif, ::testing::Values(62, 63),
                         [](const auto& cells) { return std::to_string(cells.param) + "Cells"; });

constexpr Rgb red{255, 0, 0};
constexpr Rgb green{0, 255, 0};
constexpr Rgb blue{0, 0, 255};

// Two frames `width` x 1: red with a blue first pixel (the colour To PNG keys out), then a green
// pixel drawn at the far end.
std::vector<std::uint8_t> twoFrames(int width) {
    glyphmason::testing::GifFrame first = filledGifFrame(0, 0, width, 1, 0);
    first.indices[0] = 2;
    return gifFileBytes(width, 1, {red, green, blue, {255, 255, 255}}, 0,
                        {first, filledGifFrame(width - 1, 0, 1, 1, 1)});
}

class CliTopngOfFrames : public ::testing::TestWithParam<int> {
protected:
    glyphmason::testing::TempDir folder;
};

// The report: at 17,000 x 1 `info` said 2 frames, but To PNG wrote one file and succeeded.
TEST_P(CliTopngOfFrames, EveryFrameIsWrittenAtEveryWidth) {
    const int width = GetParam();
    imaging::testing::writeBytes(folder.file("anim.gif"), twoFrames(width));
    const std::string size = std::to_string(width) + "-1";

    const CliResult info = runCli({"info", "anim.gif"}, folder.path());
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("\t2 frames\n"), std::string::npos) << info.out;
    const CliResult result = runCli({"topng", "anim.gif"}, folder.path());

    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(filesIn(folder.path()),
              (std::set<std::string>{"anim.gif", size + "_0-anim.png", size + "_1-anim.png"}));
    for (int frame = 0; frame < 2; ++frame) {
        const auto png = glyphmason::testing::readPngWithNetpbm(
            folder.file(size + "_" + std::to_string(frame) + "-anim.png"));
        ASSERT_TRUE(png) << frame;
        ASSERT_EQ(png->width, width);
        EXPECT_EQ(png->alpha(0, 0), 0) << frame;
        EXPECT_EQ(png->colour(1, 0), red) << frame;
        EXPECT_EQ(png->alpha(1, 0), 255) << frame;
        EXPECT_EQ(png->colour(width - 1, 0), frame == 0 ? red : green) << frame;
        EXPECT_EQ(png->alpha(width - 1, 0), 255) << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, CliTopngOfFrames, ::testing::Values(16, 17000),
                         [](const auto& width) { return std::to_string(width.param) + "Pixels"; });

TEST(CliTopngOfFrames, AFrameThatCannotBeReadIsAnErrorNamingTheFileAndTheFrame) {
    glyphmason::testing::TempDir folder;
    const int width = 17000;
    std::vector<std::uint8_t> bytes = twoFrames(width);
    // Cut in the second frame's pixels: its control block, descriptor, code size and the length of its
    // one data block are whole, the block's two bytes, its end and the trailer missing.
    bytes.resize(bytes.size() - 4);
    imaging::testing::writeBytes(folder.file("anim.gif"), bytes);

    const CliResult result = runCli({"topng", "anim.gif"}, folder.path());

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "glyphmason-cli: " + folder.file("anim.gif") +
                  ": To PNG failed: frame 1 of 2 cannot be decoded as a .gif picture, so its PNG file is not "
                  "written\n");
    EXPECT_EQ(filesIn(folder.path()), (std::set<std::string>{"anim.gif", "17000-1_0-anim.png"}));
}

} // namespace
} // namespace glyphmason::cli::testing
