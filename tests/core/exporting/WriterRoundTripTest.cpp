// Every writer of the export, read back by a reader the project did not write: for each writable
// format and each depth the export offers, strips of three kinds of content at sizes on both sides of
// every place where the writing changes its path, compared pixel for pixel with the raster the export
// hands to the encoder.

#include "exporting/StripComposition.h"
#include "imaging/Codec.h"
#include "imaging/FormatLimits.h"
#include "imaging/MagickCodec.h"
#include "imaging/PictureLimits.h"
#include "session/WorkingSet.h"
#include "support/CaseNames.h"
#include "support/OutsideReaders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace glyphmason::exporting {
namespace {

using imaging::ImageFormat;
using imaging::Raster;
using imaging::Rgb;
using testing::OutsideReader;

// What the item pictures hold.
enum class Content {
    // The same icon in every cell: a disc of one of four colours and a black bar, opaque, on fully
    // transparent black. Long runs that a compressor matches far back.
    FlatWithAlpha,
    // Opaque colours from a fixed random stream, which no compressor shortens and no palette holds.
    Noise,
    // Colour ramps over the strip, alpha rising from 0 to 255 over each cell's pixels, row by row.
    GradientWithPartialAlpha,
};

const char* contentName(Content content) {
    switch (content) {
    case Content::FlatWithAlpha:
        return "Flat";
    case Content::Noise:
        return "Noise";
    case Content::GradientWithPartialAlpha:
        return "Gradient";
    }
    return "?";
}

// How the format's file holds what the export gave it.
enum class Holds {
    Alpha,       // colour and 8-bit alpha
    BinaryAlpha, // colour through a palette, a pixel below half alpha transparent (GIF)
    Opaque,      // colour only; the export has blended the alpha onto the background
    Grey,        // one 8-bit grey sample, Rec. 601 luma of the colour
    BlackWhite,  // one bit, white where the Rec. 601 luma is at least half
};

struct RoundTripCase {
    std::string name;
    ImageFormat format;
    const char* extension;
    unsigned bitsPerPixel;
    Content content;
    int width;
    int height;
    OutsideReader reader;
    Holds holds;
    // An indexed strip's transparent entry is transparent in the file (the format has a transparent
    // index, or keeps alpha and takes the palette's colours); elsewhere the entry's colour is the key.
    bool indexedTransparency;
    // The largest difference of a channel allowed: 0 for lossless writing, JPEG's loss, a palette's
    // reduction; for BlackWhite the band of luma either side of half that any reader may round.
    int bound;
    // Beyond the format's side limit: the export refuses the strip before composing it.
    bool refused;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.name;
}

// The size a cell of the strip takes: the widest one up to the largest cell a user can ask that
// divides the strip's width, so that several items make it wherever the width allows (one cell of the
// whole width where none does).
int cellWidthOf(int width) {
    for (int cell = std::min(width, 256); cell > 1; --cell) {
        if (width % cell == 0) {
            return cell;
        }
    }
    return width <= 256 ? 1 : width;
}

constexpr std::uint32_t noiseAt(std::uint64_t index) {
    std::uint64_t state = index * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
    state ^= state >> 29;
    state *= 0xBF58476D1CE4E5B9ull;
    state ^= state >> 32;
    return std::uint32_t(state);
}

// The item picture of the cell whose left edge is at `left` in the strip.
Raster cellPicture(Content content, int left, int cellWidth, int height, int stripWidth) {
    Raster picture = Raster::create(cellWidth, height, 24);
    picture.createOpaqueAlpha();
    constexpr Rgb discColours[] = {{200, 30, 40}, {20, 120, 220}, {250, 200, 0}, {60, 170, 60}};
    const Rgb disc = discColours[(left / std::max(cellWidth, 1)) % 4];
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < cellWidth; ++x) {
            Rgb colour;
            std::uint8_t alpha = 255;
            switch (content) {
            case Content::FlatWithAlpha: {
                // Centred on the cell, in hundredths of its sides.
                const int u = (200 * x + 100) / cellWidth - 100;
                const int v = (200 * y + 100) / height - 100;
                const bool inDisc = u * u + v * v < 60 * 60;
                const bool inBar = v >= 70 && v < 90;
                colour = inDisc ? disc : Rgb{};
                alpha = inDisc || inBar ? 255 : 0;
                break;
            }
            case Content::Noise: {
                const std::uint32_t n =
                    noiseAt(std::uint64_t(y) * std::uint64_t(stripWidth) + std::uint64_t(left + x));
                colour = Rgb{std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16)};
                break;
            }
            case Content::GradientWithPartialAlpha: {
                const int stripX = left + x;
                colour = Rgb{std::uint8_t(stripX * 255 / std::max(stripWidth - 1, 1)),
                             std::uint8_t(y * 255 / std::max(height - 1, 1)), std::uint8_t((stripX + y) * 3)};
                // A cell of one pixel is half covered.
                const int pixels = cellWidth * height;
                alpha = std::uint8_t(pixels == 1 ? 128 : (y * cellWidth + x) * 255 / (pixels - 1));
                break;
            }
            }
            picture.setPixel(x, y, colour);
            picture.setAlphaAt(x, y, alpha);
        }
    }
    return picture;
}

StripSettings settingsOf(const RoundTripCase& c, int cellWidth) {
    StripSettings settings;
    settings.fit = CellFit{cellWidth, c.height, true, true, imaging::ResampleMethod::NearestNeighbour};
    settings.background = session::defaultBackground;
    settings.transparent = true;
    settings.bitsPerPixel = c.bitsPerPixel;
    settings.format = c.format;
    return settings;
}

// The strip as the export hands it to the encoder: composed from the items by the export's own
// functions, its transparency finished and, at an indexed depth, its palette made.
Raster exportedRaster(const RoundTripCase& c, const StripSettings& settings) {
    const int cells = c.width / settings.fit.width;
    std::vector<model::ImageItem> items;
    items.reserve(std::size_t(cells));
    for (int cell = 0; cell < cells; ++cell) {
        items.emplace_back(true, "CELL", "",
                           std::make_unique<Raster>(cellPicture(c.content, cell * settings.fit.width,
                                                                settings.fit.width, c.height, c.width)));
    }
    ComposedStrip composed = composeCheckedItems(items, settings);
    if (!composed.strip) {
        return {};
    }
    return finishStrip(std::move(*composed.strip), settings);
}

int luma(Rgb colour) {
    return (299 * colour.red + 587 * colour.green + 114 * colour.blue + 500) / 1000;
}

// The alpha the raster gives a pixel once written: its alpha plane, and 0 where transparency is in
// force on it, as far as the format holds any.
std::uint8_t expectedAlpha(const Raster& raster, const RoundTripCase& c, int x, int y) {
    if (c.holds != Holds::Alpha && c.holds != Holds::BinaryAlpha) {
        return 255;
    }
    std::uint8_t alpha = raster.alphaAt(x, y);
    if (raster.isTransparent()) {
        const bool transparentPixel =
            raster.isIndexed() ? c.indexedTransparency && raster.index(x, y) == raster.transparentIndex()
                               : raster.pixel(x, y) == raster.transparentColour();
        if (transparentPixel) {
            alpha = 0;
        }
    }
    if (c.holds == Holds::BinaryAlpha) {
        alpha = alpha < 128 ? 0 : 255;
    }
    return alpha;
}

// Readers that give colour composed onto black by its alpha.
bool premultiplies(OutsideReader reader) {
    return reader == OutsideReader::TiffToRgba;
}

Rgb premultiplied(Rgb colour, std::uint8_t alpha) {
    const auto times = [alpha](std::uint8_t channel) { return std::uint8_t((channel * alpha + 127) / 255); };
    return Rgb{times(colour.red), times(colour.green), times(colour.blue)};
}

// Readers that tell no alpha: every pixel is opaque to them.
bool readsAlpha(OutsideReader reader) {
    return reader != OutsideReader::BmpToPnm && reader != OutsideReader::PcxToPpm &&
           reader != OutsideReader::RastToPnm && reader != OutsideReader::WbmpToPbm &&
           reader != OutsideReader::Djpeg && reader != OutsideReader::PamToPam &&
           reader != OutsideReader::TgaToPpmColour;
}

struct Mismatches {
    std::uint64_t count = 0;
    int largest = 0;
    std::ostringstream first;
};

void compare(const Raster& expected, const testing::IndependentPicture& actual, const RoundTripCase& c,
             Mismatches& out) {
    const bool alphaRead = readsAlpha(c.reader);
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const std::uint8_t alpha = expectedAlpha(expected, c, x, y);
            const Rgb colour =
                premultiplies(c.reader) ? premultiplied(expected.pixel(x, y), alpha) : expected.pixel(x, y);
            const Rgb read = actual.colour(x, y);
            const std::uint8_t readAlpha = actual.alpha(x, y);
            int difference = 0;
            if (alphaRead) {
                difference = std::abs(int(alpha) - int(readAlpha));
            }
            // The colour under a fully transparent pixel is the file's own business.
            if (alpha != 0 || !alphaRead) {
                switch (c.holds) {
                case Holds::Grey:
                    difference =
                        std::max({difference, std::abs(luma(colour) - read.red),
                                  std::abs(luma(colour) - read.green), std::abs(luma(colour) - read.blue)});
                    break;
                case Holds::BlackWhite:
                    if (std::abs(luma(colour) - 128) > c.bound) {
                        const int white = luma(colour) >= 128 ? 255 : 0;
                        difference = std::max({difference, std::abs(white - read.red),
                                               std::abs(white - read.green), std::abs(white - read.blue)});
                    }
                    break;
                default:
                    difference =
                        std::max({difference, std::abs(colour.red - read.red),
                                  std::abs(colour.green - read.green), std::abs(colour.blue - read.blue)});
                    break;
                }
            }
            // Premultiplying rounds once more.
            const int allowed =
                c.holds == Holds::BlackWhite ? 0 : c.bound + (premultiplies(c.reader) ? 1 : 0);
            if (difference > allowed) {
                if (out.count < 3) {
                    out.first << " (" << x << ", " << y << "): expected " << int(colour.red) << ","
                              << int(colour.green) << "," << int(colour.blue) << " alpha " << int(alpha)
                              << ", read " << int(read.red) << "," << int(read.green) << "," << int(read.blue)
                              << " alpha " << int(readAlpha) << ";";
                }
                ++out.count;
            }
            out.largest = std::max(out.largest, difference);
        }
    }
}

// The depth the file must state, where the export promises it: an indexed depth as asked (for GIF the
// size of its colour table), 32 bits with alpha, a 24-bit BMP as asked, a TIFF at 8 bits a sample (a
// strip needs no more). 0 leaves a field to the writer, as where a PNG or an icon takes the smallest
// form of true colour.
std::optional<testing::StatedDepth> promisedDepth(ImageFormat format, unsigned bitsPerPixel) {
    if (format != ImageFormat::Png && format != ImageFormat::Bmp && format != ImageFormat::Tiff &&
        format != ImageFormat::Ico && format != ImageFormat::Gif) {
        return std::nullopt;
    }
    if (bitsPerPixel <= 8) {
        return testing::StatedDepth{int(bitsPerPixel), 0};
    }
    // A true-colour GIF strip takes the palette its colours need.
    if (format == ImageFormat::Gif) {
        return std::nullopt;
    }
    if (bitsPerPixel == alphaBitsPerPixel) {
        return testing::StatedDepth{32, 8};
    }
    if (format == ImageFormat::Bmp) {
        return testing::StatedDepth{24, 8};
    }
    if (format == ImageFormat::Tiff) {
        return testing::StatedDepth{0, 8};
    }
    return std::nullopt;
}

class WriterRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(WriterRoundTrip, AnOutsideReaderSeesWhatTheExportHandedTheWriter) {
    const RoundTripCase& c = GetParam();
    const int cellWidth = cellWidthOf(c.width);
    const StripSettings settings = settingsOf(c, cellWidth);
    const std::uint64_t cells = std::uint64_t(c.width / cellWidth);
    if (c.refused) {
        EXPECT_TRUE(stripSizeRefusal(settings, cells))
            << c.width << " x " << c.height << " is beyond what the format's file can state";
        return;
    }
    ASSERT_FALSE(stripSizeRefusal(settings, cells)) << *stripSizeRefusal(settings, cells);

    const Raster expected = exportedRaster(c, settings);
    ASSERT_TRUE(expected.isValid());
    ASSERT_EQ(expected.width(), c.width);
    ASSERT_EQ(expected.height(), c.height);
    if (c.bitsPerPixel <= 8) {
        ASSERT_TRUE(expected.isIndexed());
        ASSERT_LE(expected.palette().size(), std::size_t(1) << c.bitsPerPixel);
    }

    const testing::TempDir folder;
    const std::string path = folder.file(std::string("strip") + c.extension);
    const imaging::WriteResult written = imaging::encodeFile(expected, path, c.format, stripLayout(settings));
    ASSERT_TRUE(written) << "the writer refused the strip: " << written.reason();
    if (c.format == ImageFormat::Png) {
        EXPECT_EQ(testing::pngcheckComplaint(path), "");
    }

    const std::filesystem::path scratch = folder.path() / "scratch";
    std::filesystem::create_directory(scratch);
    if (const std::optional<testing::StatedDepth> promised = promisedDepth(c.format, c.bitsPerPixel)) {
        const auto stated = testing::statedDepth(path, scratch.string());
        if (const auto* problem = std::get_if<std::string>(&stated)) {
            ADD_FAILURE() << *problem;
        } else {
            const testing::StatedDepth& depth = std::get<testing::StatedDepth>(stated);
            if (promised->bitsPerPixel != 0) {
                EXPECT_EQ(depth.bitsPerPixel, promised->bitsPerPixel) << "bits a pixel the file states";
            }
            if (promised->bitsPerSample != 0) {
                EXPECT_EQ(depth.bitsPerSample, promised->bitsPerSample) << "bits a sample the file states";
            }
        }
    }
    const testing::OutsideReading reading = testing::readOutside(c.reader, path, scratch.string());
    if (const auto* problem = std::get_if<std::string>(&reading)) {
        FAIL() << testing::readerName(c.reader) << " cannot read what was written: " << *problem;
    }
    const testing::IndependentPicture& read = std::get<testing::IndependentPicture>(reading);
    ASSERT_EQ(read.width, c.width) << testing::readerName(c.reader);
    ASSERT_EQ(read.height, c.height) << testing::readerName(c.reader);

    Mismatches mismatches;
    compare(expected, read, c, mismatches);
    EXPECT_EQ(mismatches.count, 0u) << mismatches.count << " of "
                                    << std::uint64_t(c.width) * std::uint64_t(c.height)
                                    << " pixels differ by more than " << c.bound << " as "
                                    << testing::readerName(c.reader) << " reads them (largest difference "
                                    << mismatches.largest << "), first:" << mismatches.first.str();
}

struct Size {
    int width;
    int height;
};

// The depths and contents a size is tried with.
enum class Coverage {
    // Every depth with every content.
    Full,
    // Every depth with the gradient (the most colours and partial alpha), and the other contents in
    // true colour.
    Boundary,
    // The gradient at 8 and 24 bits; for the row data of PNG every content at 32 bits, where the rows are
    // widest.
    Limit,
    // Refused before anything is composed: one case.
    Refusal,
};

struct SizeRow {
    Size size;
    Coverage coverage;
};

// One writable format: how its file holds a strip, the reader that checks it, and the sizes around its
// boundaries. `wideReader` reads the cases past ImageMagick's side limit where `reader` is ImageMagick.
struct FormatRow {
    const char* name;
    ImageFormat format;
    const char* extension;
    Holds holds;
    bool indexedTransparency;
    OutsideReader reader;
    OutsideReader wideReader;
    // The reader of 32-bit strips, where `reader` may read no alpha.
    OutsideReader alphaReader;
    int bound;
    std::vector<SizeRow> sizes;
};

// The sizes every format is tried at: a strip of three cells, one row, one column, one pixel.
std::vector<SizeRow> ordinarySizes() {
    return {{{48, 16}, Coverage::Full},
            {{40, 1}, Coverage::Boundary},
            {{1, 16}, Coverage::Boundary},
            {{1, 1}, Coverage::Boundary}};
}

// One pixel either side of ImageMagick's side limit, across: where it hands over to our own writer,
// or, for the formats we always write, to the readers without its limit.
std::vector<SizeRow> acrossMagickLimit() {
    const int limit = int(imaging::magickSideLimit());
    return {{{limit, 2}, Coverage::Boundary}, {{limit + 1, 2}, Coverage::Boundary}};
}

// Where ImageMagick hands over to our own writer: one pixel either side of its side limit, across
// (every depth) and down.
std::vector<SizeRow> magickHandOver() {
    const int limit = int(imaging::magickSideLimit());
    std::vector<SizeRow> sizes = acrossMagickLimit();
    sizes.push_back({{2, limit}, Coverage::Limit});
    sizes.push_back({{2, limit + 1}, Coverage::Limit});
    return sizes;
}

// The format's own side limit: the largest strip it states is written, one pixel more is refused.
std::vector<SizeRow> sideLimit(ImageFormat format) {
    const int side = int(imaging::maxFileSide(format));
    if (side >= imaging::maxPictureSide) {
        // Only our memory budget bounds the side: a strip of that many pixels is refused, not written.
        return {{{side + 1, 1}, Coverage::Refusal}};
    }
    return {
        {{side, 1}, Coverage::Limit}, {{side + 1, 1}, Coverage::Refusal}, {{1, side + 1}, Coverage::Refusal}};
}

std::vector<SizeRow> join(const std::vector<std::vector<SizeRow>>& parts) {
    std::vector<SizeRow> all;
    for (const std::vector<SizeRow>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The row data of a 32-bit PNG strip of 4,096 pixels (4 bytes a pixel and a filter byte a row) passes
// 8 MiB at its 512th row: 511 rows stay below, 513 go past. The writer compresses its rows in stretches
// of that size.
std::vector<SizeRow> pngRowDataBoundary() {
    return {{{4096, 511}, Coverage::Limit}, {{4096, 513}, Coverage::Limit}};
}

std::vector<FormatRow> formatTable() {
    using R = OutsideReader;
    const std::vector<SizeRow> ordinary = ordinarySizes();
    const std::vector<SizeRow> handOver = magickHandOver();
    // The readers, by format:
    // - PNG: libpng itself at every size (and pngcheck over the file).
    // - BMP: netpbm's bmptopnm has no side limit but reads no alpha; 32-bit strips go to ImageMagick
    //   up to its limit and their colour to bmptopnm beyond it.
    // - GIF: giftopnm with its transparency, no side limit.
    // - JPEG: libjpeg-turbo's djpeg.
    // - ICO: icotool, which converts the icon's own masks into a PNG's alpha.
    // - TIFF: libtiff's tiff2rgba, which takes every layout, then tifftopnm with the alpha.
    // - TGA: tgatoppm with its alpha. PCX: pcxtoppm. Sun raster: rasttopnm.
    // - WBMP: wbmptopbm, which takes widths below 16,384 only (two bytes of its multi-byte field).
    // - PNM: netpbm's own reader (pamtopam).
    // - JPEG 2000: opj_decompress. PGX: OpenJPEG's PGX reader, recompressed losslessly.
    // None of them has ImageMagick's side limit (16,000 px under this system's policy), so each reads the
    // strips on both sides of it.
    return {
        {"Png", ImageFormat::Png, ".png", Holds::Alpha, true, R::Libpng, R::Libpng, R::Libpng, 0,
         join({ordinary, acrossMagickLimit(), pngRowDataBoundary(), sideLimit(ImageFormat::Png)})},
        {"Bmp", ImageFormat::Bmp, ".bmp", Holds::Opaque, false, R::BmpToPnm, R::BmpToPnm, R::ImageMagick, 0,
         join({ordinary, acrossMagickLimit(), sideLimit(ImageFormat::Bmp)})},
        {"Gif", ImageFormat::Gif, ".gif", Holds::BinaryAlpha, true, R::GifToPnm, R::GifToPnm, R::GifToPnm, 0,
         join({ordinary, handOver, sideLimit(ImageFormat::Gif)})},
        {"Jpeg", ImageFormat::Jpeg, ".jpg", Holds::Opaque, false, R::Djpeg, R::Djpeg, R::Djpeg, 0,
         join({ordinary, handOver, sideLimit(ImageFormat::Jpeg)})},
        {"Ico", ImageFormat::Ico, ".ico", Holds::Alpha, true, R::IcoTool, R::IcoTool, R::IcoTool, 0,
         join({{{{48, 16}, Coverage::Full},
                {{40, 1}, Coverage::Boundary},
                {{1, 16}, Coverage::Boundary},
                {{256, 256}, Coverage::Limit}},
               {{{257, 1}, Coverage::Refusal}, {{1, 257}, Coverage::Refusal}}})},
        {"Tiff", ImageFormat::Tiff, ".tif", Holds::Alpha, false, R::TiffToRgba, R::TiffToRgba, R::TiffToRgba,
         0, join({ordinary, handOver, sideLimit(ImageFormat::Tiff)})},
        {"Tga", ImageFormat::Tga, ".tga", Holds::Alpha, false, R::TgaToPpm, R::TgaToPpm, R::TgaToPpm, 0,
         join({ordinary, handOver, sideLimit(ImageFormat::Tga)})},
        // pcxtoppm takes the header's 16-bit fields as signed: 32,766 px (an even count of bytes a row
        // below 32,768) is the widest it reads, so the round trip stops there and the format's own limit
        // is checked by its refusal.
        {"Pcx", ImageFormat::Pcx, ".pcx", Holds::Opaque, false, R::PcxToPpm, R::PcxToPpm, R::PcxToPpm, 0,
         join({ordinary,
               handOver,
               {{{32766, 1}, Coverage::Limit},
                {{65535, 1}, Coverage::Refusal},
                {{1, 65535}, Coverage::Refusal}}})},
        {"Ras", ImageFormat::Ras, ".ras", Holds::Opaque, false, R::RastToPnm, R::RastToPnm, R::RastToPnm, 0,
         join({ordinary, handOver, sideLimit(ImageFormat::Ras)})},
        {"Wbmp", ImageFormat::Wbmp, ".wbmp", Holds::BlackWhite, false, R::WbmpToPbm, R::WbmpToPbm,
         R::WbmpToPbm, 2, join({ordinary, handOver, sideLimit(ImageFormat::Wbmp)})},
        {"Pnm", ImageFormat::Pnm, ".pnm", Holds::Opaque, false, R::PamToPam, R::PamToPam, R::PamToPam, 0,
         join({ordinary, handOver, sideLimit(ImageFormat::Pnm)})},
        {"Jp2", ImageFormat::Jp2, ".jp2", Holds::Alpha, true, R::OpenJpeg, R::OpenJpeg, R::OpenJpeg, 0,
         join({ordinary, handOver, sideLimit(ImageFormat::Jp2)})},
        {"Jpc", ImageFormat::Jpc, ".jpc", Holds::Alpha, true, R::OpenJpeg, R::OpenJpeg, R::OpenJpeg, 0,
         join({ordinary, handOver, sideLimit(ImageFormat::Jpc)})},
        {"Pgx", ImageFormat::Pgx, ".pgx", Holds::Grey, false, R::OpenJpegPgx, R::OpenJpegPgx, R::OpenJpegPgx,
         1, join({ordinary, acrossMagickLimit(), sideLimit(ImageFormat::Pgx)})},
    };
}

// What a case may differ by, beyond the row's own bound.
int boundOf(const FormatRow& row, unsigned bitsPerPixel, Content content) {
    const bool manyColours = content != Content::FlatWithAlpha;
    // Quality 92 with full-resolution colour: noise and the gradient's steps lose the most, flat
    // colours only at their edges.
    if (row.format == ImageFormat::Jpeg) {
        return manyColours ? 64 : 24;
    }
    // A true-colour strip of more than 256 colours is reduced by the GIF writer itself; noise over the
    // whole colour cube, dithered, moves a channel by up to about a third of its range.
    if (row.format == ImageFormat::Gif && bitsPerPixel > 8 && manyColours) {
        return 96;
    }
    return row.bound;
}

// A 32-bit BMP is the export's one form of BMP with alpha.
Holds holdsOf(const FormatRow& row, unsigned bitsPerPixel) {
    return row.format == ImageFormat::Bmp && bitsPerPixel == alphaBitsPerPixel ? Holds::Alpha : row.holds;
}

std::vector<RoundTripCase> roundTripCases() {
    constexpr unsigned depths[] = {1, 4, 8, 24, 32};
    constexpr Content contents[] = {Content::FlatWithAlpha, Content::Noise,
                                    Content::GradientWithPartialAlpha};
    std::vector<RoundTripCase> cases;
    for (const FormatRow& row : formatTable()) {
        for (const SizeRow& size : row.sizes) {
            const auto add = [&](unsigned bitsPerPixel, Content content) {
                const bool wide = std::uint64_t(size.size.width) > imaging::magickSideLimit() ||
                                  std::uint64_t(size.size.height) > imaging::magickSideLimit();
                OutsideReader reader = bitsPerPixel == alphaBitsPerPixel ? row.alphaReader : row.reader;
                // tgatoppm gives a colour-mapped file alpha 0 whatever its map holds: such a file is read
                // for its colour, which is all an indexed TGA strip keeps.
                if (reader == OutsideReader::TgaToPpm && bitsPerPixel <= 8) {
                    reader = OutsideReader::TgaToPpmColour;
                }
                if (wide && reader == OutsideReader::ImageMagick) {
                    reader = row.wideReader;
                }
                const bool refused = size.coverage == Coverage::Refusal;
                std::string name = std::string(row.name) + (refused ? "" : std::to_string(bitsPerPixel)) +
                                   (refused ? "" : contentName(content)) + std::to_string(size.size.width) +
                                   "x" + std::to_string(size.size.height) + (refused ? "Refused" : "");
                cases.push_back({std::move(name), row.format, row.extension, bitsPerPixel, content,
                                 size.size.width, size.size.height, reader, holdsOf(row, bitsPerPixel),
                                 row.indexedTransparency, boundOf(row, bitsPerPixel, content), refused});
            };
            switch (size.coverage) {
            case Coverage::Full:
                for (const unsigned depth : depths) {
                    for (const Content content : contents) {
                        add(depth, content);
                    }
                }
                break;
            case Coverage::Boundary:
                for (const unsigned depth : depths) {
                    add(depth, Content::GradientWithPartialAlpha);
                }
                add(24, Content::FlatWithAlpha);
                add(24, Content::Noise);
                break;
            case Coverage::Limit:
                if (row.format == ImageFormat::Png) {
                    for (const Content content : contents) {
                        add(32, content);
                    }
                } else {
                    add(8, Content::GradientWithPartialAlpha);
                    add(24, Content::GradientWithPartialAlpha);
                }
                break;
            case Coverage::Refusal:
                add(24, Content::GradientWithPartialAlpha);
                break;
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, WriterRoundTrip, ::testing::ValuesIn(roundTripCases()),
                         testing::caseName);

} // namespace
} // namespace glyphmason::exporting
