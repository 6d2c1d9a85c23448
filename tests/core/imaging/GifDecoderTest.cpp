/*
 * Compares the project's own GIF reader with ImageMagick's, which serves as the reference for how
 * frames are composed. A table of small files goes through both readers, and the resulting rasters
 * must agree down to palette and alpha. Further tests call decodeBytes and decodeAllFrames with
 * strips around ImageMagick's side limit, where decoding passes from one reader to the other. The
 * rest covers cut, altered and oversized files, and what lastDecodeProblem says after a failure;
 * that value must be read before the next decode. Files are built in memory from GifFrame
 * descriptions.
 */
#include "imaging/GifDecoder.h"
#include "imaging/Codec.h"
#include "imaging/DecodeProblem.h"
#include "imaging/FormatCoders.h"
#include "imaging/MagickCodec.h"
#include "imaging/PictureLimits.h"
#include "imaging/WideCodecs.h"
#include "support/CaseNames.h"
#include "support/GifFrames.h"
#include "support/Pictures.h"
#include "support/TempDir.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace glyphmason::imaging {
namespace {

using glyphmason::testing::filledGifFrame;
using glyphmason::testing::gifFileBytes;
using glyphmason::testing::GifFrame;

// The order matters to the tests: index 0 is red, 1 green, 2 blue and 3 white.
const std::vector<Rgb> fourColours{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// 256 shades of red: a frame adding a colour of its own table turns the picture to 24 bits.
std::vector<Rgb> fullTable() {
    // Entry i is the colour (i, 0, 0), so an index can be read directly from the red value, and no
    // entry is free for another colour.
    std::vector<Rgb> table(256);
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = Rgb{std::uint8_t(i), 0, 0};
    }
    return table;
}

// This helper and the three after it take the frame by value and return the changed copy, so calls
// can be nested to describe a frame in one expression. The indices run row by row, and callers
// pass one for each pixel of the frame, such as 3 for a frame of three by one.
GifFrame withIndices(GifFrame frame, std::vector<std::uint8_t> indices) {
    frame.indices = std::move(indices);
    return frame;
}

GifFrame withTransparency(GifFrame frame, int index) {
    frame.transparentIndex = index;
    return frame;
}

GifFrame withDisposal(GifFrame frame, int disposal) {
    frame.disposal = disposal;
    return frame;
}

// A frame with colours of its own looks its indices up there and not in the table of the file.
GifFrame withTable(GifFrame frame, std::vector<Rgb> colours) {
    frame.localColours = std::move(colours);
    return frame;
}

// Six by two, every index of the four in turn.
GifFrame pattern() {
    return withIndices(filledGifFrame(0, 0, 6, 2, 0), {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3});
}

// Six by two, twelve shades of the full table.
GifFrame shades() {
    return withIndices(filledGifFrame(0, 0, 6, 2, 0), {0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220});
}

struct ComposeCase {
    const char* name;
    // A function and not the bytes, so that a file is built only when its test runs and not while
    // the global table is set up.
    std::function<std::vector<std::uint8_t>()> file;

    // Found by GoogleTest through the argument type; it prints the case's name in place of a dump
    // of the object's bytes.
    friend void PrintTo(const ComposeCase& c, std::ostream* out) { *out << c.name; }
};

// The arguments of gifFileBytes are width, height, global table, background index and frames;
// those of filledGifFrame are left, top, width, height and index. Each case has at least two
// frames, which the test below requires, because most of the differences lie in what one frame
// leaves for the next.
const ComposeCase composeCases[] = {
    {"SmallFrameOverFullOne",
     [] {
         // The first row is 0 1 2 3 0 1. The second frame covers columns 2 to 4 with index 1,
         // giving 0 1 1 1 1 1, and the second row stays as it was.
         return gifFileBytes(6, 2, fourColours, 3, {pattern(), filledGifFrame(2, 0, 3, 1, 1)});
     }},
    {"TransparentPixelsShowTheFrameBelow",
     [] {
         // The second frame holds 1 2 0 in columns 2 to 4, with 2 transparent. Column 3 therefore
         // keeps the 3 below it and the first row becomes 0 1 1 3 0 1.
         return gifFileBytes(6, 2, fourColours, 3,
                             {withTransparency(pattern(), 2),
                              withTransparency(withIndices(filledGifFrame(2, 0, 3, 1, 0), {1, 2, 0}), 2)});
     }},
    {"RestoreToBackgroundClearsTheArea",
     [] {
         // The same two frames, but the first is cleared before the second is drawn, so nothing of
         // it is left to show through at column 3.
         return gifFileBytes(6, 2, fourColours, 3,
                             {withDisposal(withTransparency(pattern(), 2), DISPOSE_BACKGROUND),
                              withTransparency(withIndices(filledGifFrame(2, 0, 3, 1, 0), {1, 2, 0}), 2)});
     }},
    {"RestoreToPrevious",
     [] {
         // The second frame is taken back before the third is drawn: the first row is 0 1 2 3 0 1
         // again, and the third changes only the start of the second row, from 2 3 to 3 3.
         return gifFileBytes(6, 2, fourColours, 3,
                             {withDisposal(pattern(), DISPOSE_DO_NOT),
                              withDisposal(filledGifFrame(2, 0, 3, 1, 1), DISPOSE_PREVIOUS),
                              filledGifFrame(0, 1, 2, 1, 3)});
     }},
    {"FirstFrameRestoredToPreviousShowsTheBackground",
     [] {
         // No earlier picture exists to go back to, so the reader needs a rule for this case. The
         // second frame covers only two pixels and leaves the result visible everywhere else.
         return gifFileBytes(
             6, 2, fullTable(), 5,
             {withDisposal(filledGifFrame(0, 0, 6, 2, 0), DISPOSE_PREVIOUS), filledGifFrame(1, 0, 2, 1, 9)});
     }},
    {"SmallFramesOnTheBackgroundEntry",
     [] {
         // Neither frame covers the screen, so most pixels come from the way the reader fills it
         // before the first frame.
         return gifFileBytes(6, 2, fourColours, 2,
                             {filledGifFrame(1, 0, 2, 1, 0), filledGifFrame(3, 1, 2, 1, 1)});
     }},
    {"BackgroundEntryBeyondTheTable",
     [] {
         // Index 9 lies outside a table of four entries, so the background can't simply be looked
         // up there.
         return gifFileBytes(6, 2, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {1, 2, 3}}, 9,
                             {filledGifFrame(1, 0, 2, 1, 1), filledGifFrame(0, 1, 1, 1, 0)});
     }},
    {"TransparentSmallFirstFrame",
     [] {
         return gifFileBytes(
             6, 2, fourColours, 2,
             {withTransparency(filledGifFrame(1, 0, 2, 1, 0), 3), filledGifFrame(3, 1, 2, 1, 1)});
     }},
    {"FirstFrameWithATableOfItsOwn",
     [] {
         // Index 1 means (40, 50, 60) in this frame and green in the next, so the indices can't be
         // copied to the screen without regard to their table.
         const GifFrame first = withTable(filledGifFrame(1, 0, 2, 1, 1), {{10, 20, 30}, {40, 50, 60}});
         return gifFileBytes(6, 2, fourColours, 2, {first, filledGifFrame(0, 1, 1, 1, 0)});
     }},
    {"NoGlobalTable",
     [] {
         const GifFrame first = withTable(filledGifFrame(1, 0, 2, 1, 1), {{10, 20, 30}, {40, 50, 60}});
         return gifFileBytes(6, 2, {}, 0,
                             {first, withTable(filledGifFrame(0, 1, 1, 1, 0), {{1, 2, 3}, {4, 5, 6}})});
     }},
    {"TransparentFirstFrameWithATableOfItsOwn",
     [] {
         // Column 1 is transparent by the frame's own index 0, which in the global table is plain
         // red and is used as such by the next frame.
         const GifFrame first = withTransparency(
             withTable(withIndices(filledGifFrame(1, 0, 2, 1, 0), {0, 1}), {{10, 20, 30}, {40, 50, 60}}), 0);
         return gifFileBytes(6, 2, fourColours, 2, {first, filledGifFrame(0, 1, 1, 1, 0)});
     }},
    {"LaterFrameWithATableOfItsOwn",
     [] {
         // The second frame brings a colour the global table lacks, which the composed picture has
         // to take up beside the four it has.
         return gifFileBytes(
             6, 2, fourColours, 3,
             {pattern(), withTable(filledGifFrame(2, 0, 3, 1, 1), {{10, 20, 30}, {40, 50, 60}})});
     }},
    {"ColourOfAClearedAreaBecomesTheTransparentEntry",
     [] {
         // The second frame's colour is new and its area is then cleared. The third frame draws
         // only the corner pixel, so the cleared columns 2 to 4 stay visible in its picture.
         const GifFrame second = withDisposal(
             withTable(filledGifFrame(2, 0, 3, 1, 1), {{10, 20, 30}, {40, 50, 60}}), DISPOSE_BACKGROUND);
         return gifFileBytes(6, 2, fourColours, 3, {pattern(), second, filledGifFrame(0, 0, 1, 1, 1)});
     }},
    {"ClearedWithoutTransparencyAnywhere",
     [] {
         return gifFileBytes(6, 2, fourColours, 3,
                             {pattern(), withDisposal(filledGifFrame(2, 0, 3, 1, 1), DISPOSE_BACKGROUND),
                              filledGifFrame(0, 1, 1, 1, 0)});
     }},
    {"MoreThan256ColoursGive24Bits",
     [] {
         // The first frame's palette is already full with 256 entries, and the second draws (0,
         // 99, 99), which is not among them.
         return gifFileBytes(6, 2, fullTable(), 0,
                             {shades(), withTable(filledGifFrame(1, 0, 2, 1, 1), {{0, 9, 9}, {0, 99, 99}})});
     }},
    {"TransparencyOverAnOpaqueScreenAdds24BitsWithoutAlpha",
     [] {
         // The middle pixel of the second frame is transparent, so column 2 keeps shade 40 of the
         // first frame, while columns 1 and 3 become (0, 99, 99).
         const GifFrame second = withTransparency(
             withTable(withIndices(filledGifFrame(1, 0, 3, 1, 1), {1, 0, 1}), {{0, 9, 9}, {0, 99, 99}}), 0);
         return gifFileBytes(6, 2, fullTable(), 0, {shades(), second});
     }},
    {"TransparentScreenIn24BitsKeepsItsColours",
     [] {
         // Column 2 holds the transparent index 9 between two visible pixels. The second frame
         // then adds a colour to a full table while parts of the screen have not been drawn on.
         const GifFrame first = withTransparency(withIndices(filledGifFrame(1, 0, 3, 1, 7), {7, 9, 8}), 9);
         return gifFileBytes(6, 2, fullTable(), 5,
                             {first, withTable(filledGifFrame(4, 1, 2, 1, 1), {{0, 9, 9}, {0, 99, 99}})});
     }},
    {"ClearedIn24Bits",
     [] {
         // The second frame covers and clears the whole screen, so the third, with its new colour,
         // is drawn over nothing but cleared pixels.
         return gifFileBytes(6, 2, fullTable(), 5,
                             {filledGifFrame(0, 0, 6, 2, 1),
                              withDisposal(filledGifFrame(0, 0, 6, 2, 2), DISPOSE_BACKGROUND),
                              withTable(filledGifFrame(4, 1, 2, 1, 1), {{0, 9, 9}, {0, 99, 99}})});
     }},
    {"FrameBeyondTheScreenIsClipped",
     [] {
         // The second frame spans columns 4 to 7 and rows 1 to 2 on a screen of six by two. Only
         // columns 4 and 5 of row 1 lie inside it, two of its eight pixels.
         return gifFileBytes(6, 2, fourColours, 3,
                             {filledGifFrame(0, 0, 6, 2, 0), filledGifFrame(4, 1, 4, 2, 1)});
     }},
    {"TransparentIndexBeyondTheTableIsNone",
     [] {
         // The file names index 5 as transparent, but its table ends at 3, so no pixel can match
         // it.
         GifFrame first = withTransparency(filledGifFrame(0, 0, 6, 2, 0), 5);
         first.indices[3] = 3;
         return gifFileBytes(6, 2, fourColours, 3, {first, filledGifFrame(0, 0, 1, 1, 1)});
     }},
    {"DisposalHoldsTransparencyDoesNot",
     [] {
         // Only the first frame has a control block. The second draws the first one's transparent
         // index 2, which must be visible there if transparency is not carried over. The third
         // covers one pixel only, so columns 1 and 2 show whether the second was cleared by the
         // disposal carried over.
         GifFrame first =
             withDisposal(withTransparency(filledGifFrame(0, 0, 6, 2, 0), 2), DISPOSE_BACKGROUND);
         first.indices[1] = 2;
         GifFrame second = filledGifFrame(0, 0, 3, 1, 2);
         second.controlBlock = false;
         GifFrame third = filledGifFrame(0, 0, 1, 1, 2);
         third.controlBlock = false;
         return gifFileBytes(6, 2, fourColours, 3, {first, second, third});
     }},
    {"UnknownDisposalKeepsTheFrame",
     [] {
         // The GIF format gives meaning to the values 0 to 3 only.
         return gifFileBytes(6, 2, fourColours, 2,
                             {withDisposal(filledGifFrame(0, 0, 6, 2, 1), 5), filledGifFrame(0, 1, 1, 1, 0)});
     }},
    {"InterlacedRows",
     [] {
         GifFrame first = filledGifFrame(0, 0, 3, 11, 0);
         for (std::size_t i = 0; i < first.indices.size(); ++i) {
             // The largest value is 32 * 7 = 224, which fits a byte. Row n starts with 21 * n, so
             // no two rows are alike and a row put in the wrong place is noticed.
             first.indices[i] = std::uint8_t(i * 7);
         }
         first.interlaced = true;
         // Two by nine at row 2 ends exactly at the last row, 10, so the passes must be worked out
         // from the frame's height and not from the screen's.
         GifFrame second = filledGifFrame(1, 2, 2, 9, 3);
         second.interlaced = true;
         return gifFileBytes(3, 11, fullTable(), 5, {first, second});
     }},
};

void expectSamePicture(const Raster& ours, const Raster& theirs) {
    // The sizes are checked with ASSERT because comparing buffers of different shapes would tell
    // nothing. It leaves only this function; the caller goes on with the next frame.
    ASSERT_EQ(ours.width(), theirs.width());
    ASSERT_EQ(ours.height(), theirs.height());
    EXPECT_EQ(ours.frameCount(), theirs.frameCount());
    EXPECT_EQ(ours.frame(), theirs.frame());
    EXPECT_EQ(ours.bitsPerPixel(), theirs.bitsPerPixel());
    EXPECT_EQ(ours.palette(), theirs.palette());
    EXPECT_EQ(ours.transparentIndex(), theirs.transparentIndex());
    EXPECT_EQ(ours.hasAlpha(), theirs.hasAlpha());
    // The colours show whether the pictures look alike. The raw pixels below must match too, so
    // the same picture with its palette in another order fails.
    EXPECT_EQ(testing::colours(ours), testing::colours(theirs));
    EXPECT_EQ(ours.pixels(), theirs.pixels());
    EXPECT_EQ(ours.alpha(), theirs.alpha());
}

class GifFrameComposition : public ::testing::TestWithParam<ComposeCase> {};

// Below the side limit ImageMagick reads and coalesces the frames; our reader of wide files must give
// every frame exactly as it does: pixels, alpha, palette and transparent entry.
TEST_P(GifFrameComposition, MatchesImageMagicksCoalescedFrames) {
    const std::vector<std::uint8_t> bytes = GetParam().file();
    const std::vector<Raster> theirs =
        decodeFramesWithMagick(bytes.data(), bytes.size(), *coderFor(ImageFormat::Gif));
    // Makes sure that the reference was really read, since an empty list would leave the
    // comparison without meaning.
    ASSERT_GE(theirs.size(), 2u);

    std::vector<Raster> ours;
    ASSERT_TRUE(decodeGifFrames(bytes.data(), bytes.size(),
                                [&](Raster&& frame) { ours.push_back(std::move(frame)); }));

    ASSERT_EQ(ours.size(), theirs.size());
    for (std::size_t n = 0; n < ours.size(); ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        expectSamePicture(ours[n], theirs[n]);
        // One frame alone is the same as that frame of all.
        const std::optional<Raster> alone = decodeGifFrame(bytes.data(), bytes.size(), int(n));
        ASSERT_TRUE(alone);
        expectSamePicture(*alone, theirs[n]);
    }
    // Frame numbers start at 0, so the count itself is the first number past the end, and it must
    // give no picture.
    EXPECT_FALSE(decodeGifFrame(bytes.data(), bytes.size(), int(ours.size())));
}

INSTANTIATE_TEST_SUITE_P(Files, GifFrameComposition, ::testing::ValuesIn(composeCases),
                         glyphmason::testing::caseName);

// Two frames of a strip one pixel high: the second draws a green pixel at the far end.
std::vector<std::uint8_t> twoFrameStrip(int width) {
    // The frames differ in the last column alone: red in the first, green in the second. A reader
    // that lost the far end of a wide row would show it there.
    return gifFileBytes(width, 1, fourColours, 0,
                        {filledGifFrame(0, 0, width, 1, 0), filledGifFrame(width - 1, 0, 1, 1, 1)});
}

// A width where the path changes: around ImageMagick's side limit (the system's policy may set it below
// our own), and the strip of the report.
struct WidthCase {
    const char* name;
    // A function, so that the side limit is asked for when the test runs and not during the set-up
    // of global objects.
    std::function<int()> width;

    friend void PrintTo(const WidthCase& c, std::ostream* out) { *out << c.name; }
};

class WideGifFrames : public ::testing::TestWithParam<WidthCase> {};

// Just under ImageMagick's side limit and just over it, where our reader takes over: both frames,
// composed alike.
TEST_P(WideGifFrames, EveryFrameOfTheFileIsDecoded) {
    const int width = GetParam().width();
    const std::vector<std::uint8_t> bytes = twoFrameStrip(width);

    std::vector<Raster> frames;
    for (int frame = 0; frame < 2; ++frame) {
        // Each frame is asked for by itself, so the second has to be composed over the first
        // within one call.
        std::optional<Raster> decoded = decodeBytes(bytes.data(), bytes.size(), ImageFormat::Gif, frame);
        ASSERT_TRUE(decoded) << frame;
        frames.push_back(std::move(*decoded));
    }
    EXPECT_FALSE(decodeBytes(bytes.data(), bytes.size(), ImageFormat::Gif, 2));

    for (int frame = 0; frame < 2; ++frame) {
        const Raster& decoded = frames[std::size_t(frame)];
        EXPECT_EQ(decoded.width(), width);
        EXPECT_EQ(decoded.frameCount(), 2);
        EXPECT_EQ(decoded.frame(), frame);
        EXPECT_EQ(decoded.pixel(0, 0), fourColours[0]);
        // The frame number doubles as the colour index: frame 0 ends in red, frame 1 in green.
        EXPECT_EQ(decoded.pixel(width - 1, 0), fourColours[std::size_t(frame)]);
    }

    glyphmason::testing::TempDir folder;
    const std::string path = folder.file("strip.gif");
    testing::writeBytes(path, bytes);
    std::vector<Rgb> lastPixels;
    // The same frames through the call that reads from a path; the last pixels are collected in
    // the order of handing over, so exchanged frames would be found.
    ASSERT_TRUE(decodeAllFrames(path, ImageFormat::Gif, [&](Raster&& frame) {
        EXPECT_EQ(frame.type(), ImageFormat::Gif);
        lastPixels.push_back(frame.pixel(width - 1, 0));
    }));
    EXPECT_EQ(lastPixels, (std::vector<Rgb>{fourColours[0], fourColours[1]}));
}

INSTANTIATE_TEST_SUITE_P(Widths, WideGifFrames,
                         ::testing::Values(WidthCase{"AtTheSideLimit", [] { return int(magickSideLimit()); }},
                                           WidthCase{"PastTheSideLimit",
                                                     [] { return int(magickSideLimit()) + 1; }},
                                           WidthCase{"Reported17000", [] { return 17000; }}),
                         glyphmason::testing::caseName);

// The widths above take the two paths: ImageMagick's reader up to its limit, ours past it.
TEST(WideGifFrames, ImageMagickReadsTheFramesAtItsSideLimitAndNotPastIt) {
    const int limit = int(magickSideLimit());
    const std::vector<std::uint8_t> at = twoFrameStrip(limit);
    EXPECT_EQ(decodeFramesWithMagick(at.data(), at.size(), *coderFor(ImageFormat::Gif)).size(), 2u);
    const std::vector<std::uint8_t> past = twoFrameStrip(limit + 1);
    EXPECT_TRUE(decodeFramesWithMagick(past.data(), past.size(), *coderFor(ImageFormat::Gif)).empty());
}

// The bytes of the two-frame strip cut inside the second frame's pixel data.
std::vector<std::uint8_t> cutInSecondFrame(int width) {
    std::vector<std::uint8_t> bytes = twoFrameStrip(width);
    // A file with the first frame alone begins like the strip, so its length less the trailer
    // tells where the second frame starts.
    const std::vector<std::uint8_t> first =
        gifFileBytes(width, 1, fourColours, 0, {filledGifFrame(0, 0, width, 1, 0)});
    // Everything up to the first frame's end (before its trailer), the second frame's control block
    // and descriptor, and one byte of its data.
    bytes.resize(first.size() - 1 + 8 + 10 + 2);
    return bytes;
}

TEST(WideGifFrames, ADamagedFrameIsAFailureAfterTheFramesBeforeIt) {
    const int width = 17000;
    const std::vector<std::uint8_t> bytes = cutInSecondFrame(width);
    ASSERT_TRUE(decodeBytes(bytes.data(), bytes.size(), ImageFormat::Gif, 0));
    // The count includes the damaged frame, so a frame being counted doesn't mean that it can be
    // decoded.
    EXPECT_EQ(decodeBytes(bytes.data(), bytes.size(), ImageFormat::Gif, 0)->frameCount(), 2);
    EXPECT_FALSE(decodeBytes(bytes.data(), bytes.size(), ImageFormat::Gif, 1));
    // Not what ImageMagick says of every picture past its side limit.
    EXPECT_EQ(lastDecodeProblem(), DecodeProblem::NotDecodable);

    glyphmason::testing::TempDir folder;
    const std::string path = folder.file("cut.gif");
    testing::writeBytes(path, bytes);
    int handed = 0;
    EXPECT_FALSE(decodeAllFrames(path, ImageFormat::Gif, [&](Raster&&) { ++handed; }));
    // The first frame is handed over before the damage is met. A caller has to look at the return
    // value to know whether it got the whole file.
    EXPECT_EQ(handed, 1);
    EXPECT_NE(lastDecodeProblem(), DecodeProblem::None);
}

TEST(WideGifFrames, AScreenOverThePixelBudgetIsToldAsSuch) {
    const std::vector<std::uint8_t> bytes =
        gifFileBytes(17000, 5000, fourColours, 0, {filledGifFrame(0, 0, 2, 1, 1)});
    EXPECT_FALSE(decodeBytes(bytes.data(), bytes.size(), ImageFormat::Gif, 0));
    EXPECT_EQ(lastDecodeProblem(), DecodeProblem::OverPixelBudget);
}

TEST(WideGifFrames, AnIndexBeyondTheTableIsRefusedAsImageMagickRefusesIt) {
    // Four colours written, then the table cut to two: the pixels of index 3 have no colour.
    std::vector<std::uint8_t> bytes =
        gifFileBytes(6, 2, fourColours, 0, {filledGifFrame(0, 0, 6, 2, 0), filledGifFrame(0, 0, 2, 1, 3)});
    // Byte 10 follows the 6 bytes of the signature and 4 of the size. Its low three bits n stand
    // for 2^(n+1) colours, so going from 1 to 0 turns four into two.
    bytes[10] = std::uint8_t(bytes[10] & ~7);
    // The table starts at byte 13 with three bytes to a colour. Entries 0 and 1 stay, entries 2
    // and 3 go, and the frames' data is left as encoded.
    bytes.erase(bytes.begin() + 13 + 6, bytes.begin() + 13 + 12);

    EXPECT_TRUE(decodeFramesWithMagick(bytes.data(), bytes.size(), *coderFor(ImageFormat::Gif)).empty());
    // The first frame uses index 0 only and can still be read by itself, while ImageMagick gives
    // up the whole file.
    EXPECT_TRUE(decodeGifFrame(bytes.data(), bytes.size(), 0));
    EXPECT_FALSE(decodeGifFrame(bytes.data(), bytes.size(), 1));
}

TEST(WideGifFrames, MoreFramesThanImageMagickTakesAreRefused) {
    // One frame over the limit makes even frame 0 fail; with one taken away the file has exactly
    // the allowed number and is read.
    std::vector<GifFrame> frames(std::size_t(maxMagickFrames) + 1, filledGifFrame(0, 0, 1, 1, 1));
    const std::vector<std::uint8_t> bytes = gifFileBytes(2, 1, fourColours, 0, frames);
    EXPECT_FALSE(decodeGifFrame(bytes.data(), bytes.size(), 0));
    frames.pop_back();
    const std::vector<std::uint8_t> allowed = gifFileBytes(2, 1, fourColours, 0, frames);
    EXPECT_TRUE(decodeGifFrame(allowed.data(), allowed.size(), 0));
}

// Every shortened file and every early byte set to 0xFF or 0: nothing, or frames, never a read out of
// bounds (the sanitizer build runs this too).
TEST(WideGifFrames, DamagedFilesGiveNothingOrFramesSafely) {
    // The case that clears to the background, picked by its place in the table: it has two frames,
    // transparency and a disposal, so the damage reaches all of these.
    const std::vector<std::uint8_t> bytes = composeCases[2].file();
    const auto decodeAll = [](const std::vector<std::uint8_t>& damaged) {
        // The result is dropped on purpose, as success and failure are both acceptable; only the
        // frames handed over must be valid.
        static_cast<void>(decodeGifFrames(damaged.data(), damaged.size(),
                                          [](Raster&& frame) { EXPECT_TRUE(frame.isValid()); }));
    };
    // Starts at length 0, where the vector has no bytes at all.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        decodeAll(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + long(length)));
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (const std::uint8_t value : {std::uint8_t{0xFF}, std::uint8_t{0}}) {
            // A new copy for each value, so that a single byte differs from the good file. In the
            // high byte of the width, 0xFF turns 6 into 65286, far more than the data can fill.
            std::vector<std::uint8_t> damaged = bytes;
            damaged[at] = value;
            decodeAll(damaged);
        }
    }
}

} // namespace
} // namespace glyphmason::imaging
