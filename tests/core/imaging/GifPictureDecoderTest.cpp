/*
 * Writes small GIF files in memory with giflib and holds decodeOwn to what ImageMagick reads from
 * the same bytes. gifFile drives giflib's encoder, which hands its output to appendTo, and returns
 * the finished file. The parameterised test decodes that file both ways and compares the rasters
 * property by property. The last test covers what decodeOwn must decline: animations, images
 * smaller than the screen, cut files and frames the file does not have.
 */
#include "imaging/FormatCoders.h"
#include "imaging/MagickCodec.h"
#include "imaging/OwnDecoders.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace glyphmason::imaging {
namespace {

using Bytes = std::vector<std::uint8_t>;

// giflib calls this for each piece of output. UserData is the first argument given to EGifOpen,
// here the byte vector of gifFile, so that vector must live until the file is closed. Returning
// anything other than the length would count as a write error.
int appendTo(GifFileType* gif, const GifByteType* data, int length) {
    auto* bytes = static_cast<Bytes*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

// The cases below fill this by position, so the order of the fields matters: {0, 0, 12, 12, 0, 5}
// is a 12 x 12 image at the origin that uses the file's table and has index 5 transparent.
struct GifImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int localColours = 0; // 0: the file's table
    int transparent = NO_TRANSPARENT_COLOR;
    bool interlaced = false;
    int indexLimit = 0; // the pixels' indices run below this (0: the table's size)
};

// A table of `count` colours, entry i of its own colour.
ColorMapObject* colourTable(int count, int shift) {
    std::vector<GifColorType> colours{std::size_t(count)};
    for (int i = 0; i < count; ++i) {
        // Red and blue may wrap around, but green, 255 - i, differs for every i below 256 and
        // keeps the entries distinct.
        colours[std::size_t(i)] =
            GifColorType{GifByteType(i * 7 + shift), GifByteType(255 - i), GifByteType(i * 3)};
    }
    // giflib copies the colours, so the local vector may go. The count must be a power of two, or
    // giflib returns null. The caller frees the map with GifFreeMapObject.
    return GifMakeMapObject(count, colours.data());
}

// A GIF of the screen given and the images given, written by giflib.
Bytes gifFile(int width, int height, int globalColours, const std::vector<GifImage>& images) {
    Bytes bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendTo, &error);
    EXPECT_NE(gif, nullptr);
    ColorMapObject* global = globalColours > 0 ? colourTable(globalColours, 0) : nullptr;
    EXPECT_EQ(EGifPutScreenDesc(gif, width, height, 8, 0, global), GIF_OK);
    for (const GifImage& image : images) {
        // The graphics control extension applies to the image that follows it, so it has to be
        // written before the image descriptor.
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.TransparentColor = image.transparent;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension), GIF_OK);
        // The shift of 40 gives the local table other reds than the global one, so a decoder that
        // takes the wrong table is noticed.
        ColorMapObject* local = image.localColours > 0 ? colourTable(image.localColours, 40) : nullptr;
        EXPECT_EQ(
            EGifPutImageDesc(gif, image.left, image.top, image.width, image.height, image.interlaced, local),
            GIF_OK);
        const int colours = image.localColours > 0 ? image.localColours : globalColours;
        // Keeps the pixels inside the table in force. A limit of 10 with 256 entries leaves
        // entries 10 to 255 unused.
        const int limit = image.indexLimit > 0 ? image.indexLimit : colours;
        std::vector<GifPixelType> line(std::size_t(image.width));
        // Interlaced rows come in their passes' order; the content only needs to differ per row.
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // With a limit of 16, pixel (2, 3) gets (10 + 9 + 6) % 16 = 9.
                line[std::size_t(x)] = GifPixelType((x * 5 + y * 3 + x * y) % limit);
            }
            EXPECT_EQ(EGifPutLine(gif, line.data(), image.width), GIF_OK);
        }
        // giflib made its own copy when the image descriptor was written, so this one is ours to
        // free. A null map is accepted.
        GifFreeMapObject(local);
    }
    // Closing writes the trailer through appendTo and frees the encoder, so the bytes are complete
    // only after this call.
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    GifFreeMapObject(global);
    return bytes;
}

struct GifCase {
    const char* name;
    int globalColours;
    GifImage image;
};

class OwnGifDecoder : public ::testing::TestWithParam<GifCase> {};

TEST_P(OwnGifDecoder, ReadsWhatImageMagicksReaderReads) {
    const GifCase& c = GetParam();
    // The screen has the size of the image, so the image covers it fully, as decodeOwn requires.
    const Bytes file = gifFile(c.image.width, c.image.height, c.globalColours, {c.image});
    const std::optional<Raster> own = decodeOwn(file.data(), file.size(), ImageFormat::Gif, 0);
    const std::optional<Raster> magick =
        decodeWithMagick(file.data(), file.size(), *coderFor(ImageFormat::Gif), 0);
    ASSERT_TRUE(own.has_value());
    ASSERT_TRUE(magick.has_value());
    EXPECT_EQ(own->width(), magick->width());
    EXPECT_EQ(own->height(), magick->height());
    EXPECT_EQ(own->bitsPerPixel(), magick->bitsPerPixel());
    EXPECT_EQ(own->frameCount(), magick->frameCount());
    EXPECT_EQ(own->palette(), magick->palette());
    EXPECT_EQ(own->pixels(), magick->pixels());
    EXPECT_EQ(own->alpha(), magick->alpha());
    EXPECT_EQ(own->transparentIndex(), magick->transparentIndex());
    // If the readers disagree on whether there is transparency, the index comparison above already
    // shows it.
    if (own->isTransparent()) {
        EXPECT_EQ(own->transparentColour(), magick->transparentColour());
    }
}

// TransparentFirstEntry makes sure that index 0 is not taken for "no transparency".
// LocalTableWithoutGlobal writes no file table, so the colours can come only from the image's own.
// In UnusedEntries the transparent index 200 is used by no pixel, because the indices stay below
// 10.
INSTANTIATE_TEST_SUITE_P(
    Layouts, OwnGifDecoder,
    ::testing::Values(GifCase{"TwoColours", 2, {0, 0, 9, 5}}, GifCase{"SixteenColours", 16, {0, 0, 16, 16}},
                      GifCase{"FullTable", 256, {0, 0, 32, 20}},
                      GifCase{"TransparentIndex", 16, {0, 0, 12, 12, 0, 5}},
                      GifCase{"TransparentFirstEntry", 4, {0, 0, 7, 3, 0, 0}},
                      GifCase{"LocalTable", 8, {0, 0, 10, 6, 32}},
                      GifCase{"LocalTableWithoutGlobal", 0, {0, 0, 10, 6, 64, 3}},
                      GifCase{"Interlaced", 32, {0, 0, 13, 17, 0, NO_TRANSPARENT_COLOR, true}},
                      GifCase{"UnusedEntries", 256, {0, 0, 8, 8, 0, 200, false, 10}}),
    [](const ::testing::TestParamInfo<GifCase>& testCase) { return std::string(testCase.param.name); });

TEST(OwnGifDecoder, LeavesAnimationsPartialPicturesAndDamageToImageMagick) {
    const Bytes twoPictures = gifFile(8, 8, 4, {{0, 0, 8, 8}, {0, 0, 8, 8}});
    // A 4 x 4 image at (2, 2) leaves part of the 8 x 8 screen uncovered.
    const Bytes partial = gifFile(8, 8, 4, {{2, 2, 4, 4}});
    Bytes truncated = gifFile(8, 8, 4, {{0, 0, 8, 8}});
    truncated.resize(truncated.size() / 2);
    for (const Bytes* file : std::initializer_list<const Bytes*>{&twoPictures, &partial, &truncated}) {
        EXPECT_FALSE(decodeOwn(file->data(), file->size(), ImageFormat::Gif, 0).has_value());
    }
    // The counterpart to the refusals above: a single full image is read as frame 0, while frame 1
    // does not exist.
    const Bytes one = gifFile(8, 8, 4, {{0, 0, 8, 8}});
    EXPECT_TRUE(decodeOwn(one.data(), one.size(), ImageFormat::Gif, 0).has_value());
    EXPECT_FALSE(decodeOwn(one.data(), one.size(), ImageFormat::Gif, 1).has_value());
}

} // namespace
} // namespace glyphmason::imaging
