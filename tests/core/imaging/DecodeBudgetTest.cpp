/*
 * Checks that decoding stays within its limits on pixels and time, and that the recorded problem
 * and its text name the right cause. Temporary budgets are put in force for the life of an object,
 * a file or byte block is decoded, and the last problem is read afterwards. The same tests run
 * against several decoders, so a limit has to hold whichever one does the work. The closing tests
 * cover the handing over of frames, one by one and in order.
 */
#include "imaging/Codec.h"
#include "imaging/DecodeProblem.h"
#include "imaging/MagickCodec.h"
#include "imaging/OwnDecoders.h"
#include "imaging/WideCodecs.h"
#include "support/BudgetsInForce.h"
#include "support/CaseNames.h"
#include "support/GifFile.h"
#include "support/Pictures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glyphmason::imaging {
namespace {

using glyphmason::testing::BudgetsInForce;

// A 12 x 10 picture in each of the two decoder families: our PNG code and ImageMagick's GIF coder.
struct BudgetFile {
    const char* name;
    const char* fileName;
    ImageFormat format;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BudgetFile; without it a failing parameter would be printed as raw bytes.
void PrintTo(const BudgetFile& file, std::ostream* out) {
    *out << file.name;
}

// GoogleTest builds a new fixture for each test, so every test gets its own folder and file.
class DecodeBudget : public ::testing::TestWithParam<BudgetFile> {
protected:
    glyphmason::testing::TempDir folder;
    std::string path;

    void SetUp() override {
        path = folder.file(GetParam().fileName);
        if (GetParam().format == ImageFormat::Gif) {
            glyphmason::testing::writeGifFrames(path, {Rgb{10, 20, 30}}, 12, 10);
        } else {
            // A fatal failure in SetUp keeps the test body from running, so no test decodes a file
            // that was never written.
            ASSERT_TRUE(encodeFile(testing::distinctColours(12, 10), path, GetParam().format));
        }
    }
};

TEST_P(DecodeBudget, WithinTheBudgetsTheFileDecodes) {
    const std::optional<Raster> picture = decodeFile(path, GetParam().format);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 12);
    EXPECT_EQ(lastDecodeProblem(), DecodeProblem::None);
}

TEST_P(DecodeBudget, APictureOfMorePixelsThanTheBudgetIsRefused) {
    {
        // 12 x 10 is exactly 120 pixels, and a picture that just meets the budget is accepted. The
        // block ends this budget before the smaller one below takes over.
        const BudgetsInForce justEnough(glyphmason::testing::withPicturePixels(120));
        EXPECT_TRUE(decodeFile(path, GetParam().format));
    }
    const BudgetsInForce tooFew(glyphmason::testing::withPicturePixels(119));
    EXPECT_FALSE(decodeFile(path, GetParam().format));
    // Read straight after the decode, because a later decode can replace the recorded problem.
    EXPECT_EQ(lastDecodeProblem(), DecodeProblem::OverPixelBudget);
    EXPECT_EQ(describeDecodeProblem(lastDecodeProblem(), ".x"),
              "is larger than the picture budget of 119 pixels");
}

TEST_P(DecodeBudget, ADecodePastItsTimeGivesNothing) {
    // With no time at all, even this tiny picture is over budget, so the outcome does not depend
    // on the machine's speed.
    const BudgetsInForce noTime(glyphmason::testing::withDecodeTime(std::chrono::milliseconds(0)));
    EXPECT_FALSE(decodeFile(path, GetParam().format));
    EXPECT_EQ(lastDecodeProblem(), DecodeProblem::OverTimeBudget);
    // The callback itself reports a failure: returning false is not enough, no frame may have been
    // handed over before the refusal.
    EXPECT_FALSE(
        decodeAllFrames(path, GetParam().format, [](Raster&&) { ADD_FAILURE() << "a frame was handed"; }));
    EXPECT_EQ(lastDecodeProblem(), DecodeProblem::OverTimeBudget);
    EXPECT_EQ(describeDecodeProblem(lastDecodeProblem(), ".x"),
              "takes longer to decode than the time budget of 0 s");
}

INSTANTIATE_TEST_SUITE_P(Decoders, DecodeBudget,
                         ::testing::Values(BudgetFile{"OwnPng", "own.png", ImageFormat::Png},
                                           BudgetFile{"MagickGif", "magick.gif", ImageFormat::Gif}),
                         glyphmason::testing::caseName);

// Our own readers ask for the time as they read rows, so that a decode stops soon after its budget
// rather than running to its end.
struct PollingReader {
    const char* name;
    ImageFormat format;
    // A plain function pointer lets the decoders be called directly, without the choice of decoder
    // that decodeFile and decodeBytes would make.
    std::optional<Raster> (*decode)(const std::uint8_t* data, std::size_t size, ImageFormat format,
                                    int frame);
};

void PrintTo(const PollingReader& reader, std::ostream* out) {
    *out << reader.name;
}

class DecodeTimePolling : public ::testing::TestWithParam<PollingReader> {};

TEST_P(DecodeTimePolling, ALongDecodeStopsSoonAfterItsTime) {
    const PollingReader& reader = GetParam();
    // Wider than ImageMagick takes, so that our wide writers make the file; noise, so that it takes
    // long to read; indexed, so that every format holds it as it is.
    Raster noise = Raster::create(int(magickSideLimit()) + 1, 400, 8);
    std::vector<Rgb> palette(256);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // The multiplication wraps at 256, so entry 40 gets blue 280 - 256 = 24. Entries still
        // differ from one another, as red equals the index.
        palette[i] = Rgb{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7)};
    }
    noise.setPalette(std::move(palette));
    testing::fillWithNoise(noise.pixels(), 1);
    const std::optional<std::vector<std::uint8_t>> file = encodePicture(noise, reader.format);
    ASSERT_TRUE(file);
    std::optional<Raster> decoded;
    DecodeProblem problem = DecodeProblem::None;
    // Times one decode and leaves its picture and problem in the outer variables, so a second call
    // overwrites the first result. The problem is read from the scope while that still exists.
    const auto timedDecode = [&] {
        const auto start = std::chrono::steady_clock::now();
        const DecodeScope scope;
        decoded = reader.decode(file->data(), file->size(), reader.format, 0);
        problem = scope.problem();
        return std::chrono::steady_clock::now() - start;
    };

    // This run has to come before the short budget is set up, as it gives the full time that the
    // stopped run is measured against.
    const auto whole = timedDecode();
    ASSERT_TRUE(decoded);
    const BudgetsInForce little(glyphmason::testing::withDecodeTime(std::chrono::milliseconds(1)));
    const auto stopped = timedDecode();

    EXPECT_FALSE(decoded);
    EXPECT_EQ(problem, DecodeProblem::OverTimeBudget);
    // A share of the full time is compared, not a fixed number of milliseconds, so slow machines
    // pass too. If the whole decode takes 200 ms, the stopped one must end in under 100 ms. A
    // reader that looked at the clock only after its last row would fail here.
    EXPECT_LT(stopped, whole / 2);
}

// GIF appears twice because two different readers handle it; each must poll the time in its own
// row loop.
INSTANTIATE_TEST_SUITE_P(Readers, DecodeTimePolling,
                         ::testing::Values(PollingReader{"OwnGif", ImageFormat::Gif, decodeOwn},
                                           PollingReader{"WideGif", ImageFormat::Gif, decodeWide},
                                           PollingReader{"WideTiff", ImageFormat::Tiff, decodeWide},
                                           PollingReader{"WideJpeg", ImageFormat::Jpeg, decodeWide}),
                         glyphmason::testing::caseName);

TEST(DecodeProblemText, NamesTheFormatOrTheCause) {
    EXPECT_EQ(describeDecodeProblem(DecodeProblem::NotDecodable, ".gif"),
              "cannot be decoded as a .gif picture");
    EXPECT_EQ(describeDecodeProblem(DecodeProblem::OutOfMemory, ".gif"),
              "cannot be decoded: not enough memory");
    // The text takes the budget in force when it is built, not the one at the time of a decode,
    // and 2500 ms must print as 2.5 s without being cut to whole seconds.
    const BudgetsInForce fraction(glyphmason::testing::withDecodeTime(std::chrono::milliseconds(2500)));
    EXPECT_EQ(describeDecodeProblem(DecodeProblem::OverTimeBudget, ".gif"),
              "takes longer to decode than the time budget of 2.5 s");
}

TEST(DecodeBudgetOfJbig, AHeaderAskingForMoreThanTheLimitsIsRefusedBeforeTheLibrarySeesIt) {
    // Found by the fuzz target: 54,536 x 67,109,118 pixels in 21 bytes made the JBIG library abort
    // the process for want of memory.
    const std::vector<std::uint8_t> bytes{0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xd5, 0x08, 0x04, 0x00, 0x00,
                                          0xfe, 0x00, 0x00, 0x00, 0x02, 0x08, 0x00, 0x03, 0x1c, 0xff};
    // The claimed size is over 3.6 million million pixels, so the refusal must come from the
    // header alone, before memory is asked for.
    EXPECT_FALSE(decodeBytes(bytes.data(), bytes.size(), ImageFormat::Jbig));
    EXPECT_EQ(lastDecodeProblem(), DecodeProblem::OverPixelBudget);
}

TEST(DecodeAllFrames, HandsEveryFrameOnceInOrder) {
    glyphmason::testing::TempDir folder;
    const std::string path = folder.file("three.gif");
    const std::vector<Rgb> colours{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // One colour per frame, so a frame handed twice, skipped or out of order shows up in the list
    // of colours seen.
    glyphmason::testing::writeGifFrames(path, colours, 4, 3);

    std::vector<Rgb> seen;
    std::vector<int> frames;
    ASSERT_TRUE(decodeAllFrames(path, ImageFormat::Gif, [&](Raster&& frame) {
        EXPECT_EQ(frame.frameCount(), 3);
        EXPECT_EQ(frame.type(), ImageFormat::Gif);
        frames.push_back(frame.frame());
        seen.push_back(frame.pixel(1, 1));
    }));
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(seen, colours);
    // The same frames as decoding each on its own gives.
    for (int frame = 0; frame < 3; ++frame) {
        // Decoding a single frame by number must agree with the pass over all frames; a pass that
        // mixed up its frame numbers would differ here.
        EXPECT_EQ(decodeFile(path, ImageFormat::Gif, frame)->pixel(1, 1), colours[std::size_t(frame)]);
    }
}

TEST(DecodeAllFrames, AFileWithoutFramesHandsItsPictureAndAMissingOneNothing) {
    glyphmason::testing::TempDir folder;
    const std::string path = folder.file("one.png");
    ASSERT_TRUE(encodeFile(testing::distinctColours(3, 2), path, ImageFormat::Png));
    int handed = 0;
    EXPECT_TRUE(decodeAllFrames(path, ImageFormat::Png, [&](Raster&& picture) {
        ++handed;
        // A format without frames reports a count of 0, not 1, yet its one picture is still handed
        // over.
        EXPECT_EQ(picture.frameCount(), 0);
        EXPECT_EQ(picture.width(), 3);
    }));
    EXPECT_EQ(handed, 1);
    // Counts into the same variable, so the check that it is still 1 proves that a missing file
    // hands over nothing.
    EXPECT_FALSE(decodeAllFrames(folder.file("absent.gif"), ImageFormat::Gif, [&](Raster&&) { ++handed; }));
    EXPECT_EQ(lastDecodeProblem(), DecodeProblem::NotRead);
    EXPECT_EQ(handed, 1);
}

} // namespace
} // namespace glyphmason::imaging
