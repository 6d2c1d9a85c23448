// Each size of a strip of several sizes from its best source: a multi-size icon's nearest frame at or
// above the size, made with icoutils, read back by ImageMagick.
#include "CliTestSupport.h"
#include "KitTestSupport.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace glyphmason::cli::testing {
namespace {

class BestSource : public ::testing::Test {
protected:
    glyphmason::testing::TempDir folder;

    // An icon of a red 16 x 16, a green 32 x 32 and a blue 48 x 48 frame, in that order.
    void SetUp() override {
        for (const auto& [name, colour, size] :
             {std::tuple{"r.png", "xc:red", "16x16"}, std::tuple{"g.png", "xc:lime", "32x32"},
              std::tuple{"b.png", "xc:blue", "48x48"}}) {
            const CliResult made = runProgram("convert", {"-size", size, colour, name}, folder.path());
            ASSERT_EQ(made.status, 0) << made.err;
        }
        const CliResult icon =
            runProgram("icotool", {"-c", "-o", "multi.ico", "r.png", "g.png", "b.png"}, folder.path());
        ASSERT_EQ(icon.status, 0) << icon.err;
    }

    std::string centreOf(const std::string& strip) {
        const RgbaPicture picture = readWithImageMagick(folder.path() / strip);
        const std::uint8_t* pixel = picture.at(picture.width / 2, picture.height / 2);
        return std::to_string(pixel[0]) + "," + std::to_string(pixel[1]) + "," + std::to_string(pixel[2]);
    }
};

TEST_F(BestSource, EverySizeTakesTheIconsNearestFrameAtOrAboveItAndTheManifestSaysWhich) {
    const CliResult result =
        runCli({"export", "multi.ico", "-o", "tb.png", "--sizes", "16,24,32,64", "--manifest", "tb.json"},
               folder.path());
    ASSERT_EQ(result.status, 0) << result.err;

    EXPECT_EQ(centreOf("tb-16.png"), "255,0,0");
    EXPECT_EQ(centreOf("tb-24.png"), "0,255,0") << "shrunk from 32, not grown from 16";
    EXPECT_EQ(centreOf("tb-32.png"), "0,255,0");
    EXPECT_EQ(centreOf("tb-64.png"), "0,0,255") << "none is as large: the largest";
    const CliResult frames = runProgram("jq", {"-c", "[.strips[].cells[0].frame]", "tb.json"}, folder.path());
    EXPECT_EQ(frames.out, "[0,1,1,2]\n");
}

TEST_F(BestSource, OneSizeKeepsTheItemsOwnFrame) {
    const CliResult result =
        runCli({"export", "multi.ico", "-o", "tb.png", "--cx", "32", "--cy", "32"}, folder.path());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(centreOf("tb.png"), "255,0,0");
}

} // namespace
} // namespace glyphmason::cli::testing
