#include "imaging/PngCodec.h"

#include "imaging/DecodeProblem.h"
#include "imaging/DecodedPicture.h"
#include "imaging/FileColours.h"
#include "imaging/PaletteBuilder.h"
#include "imaging/PictureLimits.h"
#include "imaging/PngStripWriter.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <unordered_map>

namespace glyphmason::imaging {

namespace {

// libpng reports an error by a longjmp back to the setjmp of the function that called it. Each
// function here that calls libpng sets that point itself and holds only trivially destructible
// values, so the jump never skips a destructor; C++ objects are made only between those functions.

[[noreturn]] void failPng(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignorePngWarning(png_structp, png_const_charp) {}

struct ByteSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
};

void readFromSource(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<ByteSource*>(png_get_io_ptr(png));
    if (length > source->size - source->offset) {
        png_error(png, "truncated");
    }
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

// The file's header, and the picture as libpng delivers it after our transformations: 8-bit RGB or
// RGBA rows.
struct PngLayout {
    png_uint_32 width;
    png_uint_32 height;
    int colourType;
    int bitDepth;
    int channels;
    int passes;
    int paletteSize;
    png_color palette[PNG_MAX_PALETTE_LENGTH];
    int transparentEntries;
    png_byte paletteAlpha[PNG_MAX_PALETTE_LENGTH];
    bool hasTransparentGrey;
    png_uint_16 transparentGrey;
};

bool readPngHeader(png_structp png, png_infop info, ByteSource* source, PngLayout* layout) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_read_fn(png, source, readFromSource);
    png_set_user_limits(png, maxPictureSide, maxPictureSide);
    png_read_info(png, info);
    layout->width = png_get_image_width(png, info);
    layout->height = png_get_image_height(png, info);
    layout->colourType = png_get_color_type(png, info);
    layout->bitDepth = png_get_bit_depth(png, info);
    if (!withinPictureLimits(layout->width, layout->height)) {
        reportDecodeProblem(DecodeProblem::OverPixelBudget);
        return false;
    }
    png_colorp palette = nullptr;
    int paletteSize = 0;
    if (png_get_PLTE(png, info, &palette, &paletteSize) != 0) {
        layout->paletteSize = std::min(paletteSize, PNG_MAX_PALETTE_LENGTH);
        std::memcpy(layout->palette, palette, std::size_t(layout->paletteSize) * sizeof *palette);
    }
    png_bytep paletteAlpha = nullptr;
    png_color_16p transparentColour = nullptr;
    int transparentEntries = 0;
    if (png_get_tRNS(png, info, &paletteAlpha, &transparentEntries, &transparentColour) != 0) {
        if (layout->colourType == PNG_COLOR_TYPE_PALETTE) {
            layout->transparentEntries = std::min(transparentEntries, PNG_MAX_PALETTE_LENGTH);
            std::memcpy(layout->paletteAlpha, paletteAlpha, std::size_t(layout->transparentEntries));
        } else if (layout->colourType == PNG_COLOR_TYPE_GRAY) {
            layout->hasTransparentGrey = true;
            layout->transparentGrey = transparentColour->gray;
        }
    }
    // Palette and low-depth grey become 8-bit, a tRNS chunk an alpha channel, grey RGB; 16-bit
    // samples are rounded to 8 bits.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    layout->passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    layout->channels = png_get_channels(png, info);
    return png_get_bit_depth(png, info) == 8 && (layout->channels == 3 || layout->channels == 4) &&
           png_get_rowbytes(png, info) == std::size_t(layout->width) * std::size_t(layout->channels);
}

// Reads every pass into `pixels` (rows of width x channels bytes) and the chunks after the image.
bool readPngPixels(png_structp png, png_infop info, const PngLayout* layout, std::uint8_t* pixels) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    const std::size_t stride = std::size_t(layout->width) * std::size_t(layout->channels);
    for (int pass = 0; pass < layout->passes; ++pass) {
        for (png_uint_32 y = 0; y < layout->height; ++y) {
            png_read_row(png, pixels + std::size_t(y) * stride, nullptr);
            if (decodeTimeExpired()) {
                png_error(png, "past the decode time budget");
            }
        }
    }
    png_read_end(png, info);
    return true;
}

// Owns libpng's structures for one read or one write.
class PngStructs {
public:
    enum class Use { Read, Write };

    explicit PngStructs(Use use)
        : use_(use),
          png_(use == Use::Read
                   ? png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignorePngWarning)
                   : png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignorePngWarning)),
          info_(png_ == nullptr ? nullptr : png_create_info_struct(png_)) {}
    ~PngStructs() {
        if (use_ == Use::Read) {
            png_destroy_read_struct(&png_, &info_, nullptr);
        } else {
            png_destroy_write_struct(&png_, &info_);
        }
    }
    PngStructs(const PngStructs&) = delete;
    PngStructs& operator=(const PngStructs&) = delete;

    bool isValid() const { return png_ != nullptr && info_ != nullptr; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    Use use_;
    png_structp png_;
    png_infop info_;
};

// The colour table the file stored: its palette, or the levels of grey of up to 8 bits.
std::vector<ColourMapEntry> colourMapOf(const PngLayout& layout) {
    std::vector<ColourMapEntry> colourMap;
    if (layout.colourType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < layout.paletteSize; ++i) {
            const png_color& entry = layout.palette[i];
            colourMap.push_back({Rgb{entry.red, entry.green, entry.blue},
                                 i < layout.transparentEntries ? layout.paletteAlpha[i] : png_byte(255)});
        }
    } else if (layout.colourType == PNG_COLOR_TYPE_GRAY && layout.bitDepth <= 8) {
        const int levels = 1 << layout.bitDepth;
        for (int level = 0; level < levels; ++level) {
            const auto grey = std::uint8_t(level * 255 / (levels - 1));
            const bool transparent = layout.hasTransparentGrey && layout.transparentGrey == level;
            colourMap.push_back({Rgb{grey, grey, grey}, std::uint8_t(transparent ? 0 : 255)});
        }
    }
    return colourMap;
}

// Moves the alpha bytes of RGBA pixels into their own plane and packs the colours in place.
void splitAlpha(DecodedPicture& decoded) {
    std::vector<std::uint8_t>& pixels = decoded.rgb;
    const std::size_t count = pixels.size() / 4;
    decoded.alpha.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        pixels[i * 3] = pixels[i * 4];
        pixels[i * 3 + 1] = pixels[i * 4 + 1];
        pixels[i * 3 + 2] = pixels[i * 4 + 2];
        decoded.alpha[i] = pixels[i * 4 + 3];
    }
    pixels.resize(count * 3);
}

// What the writer needs, as plain values: the header, the palette and its alpha, and where each row
// comes from.
struct PngImage {
    png_uint_32 width;
    png_uint_32 height;
    int colourType;
    int bitDepth;
    const png_color* palette;
    int paletteSize;
    const png_byte* paletteAlpha;
    int paletteAlphaSize;
    const std::uint8_t* (*row)(const void* context, png_uint_32 y);
    const void* rowContext;
};

void appendToBuffer(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        bytes->insert(bytes->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    if (!stored) {
        png_error(png, "out of memory");
    }
}

void flushNothing(png_structp) {}

bool writePng(png_structp png, png_infop info, const PngImage* image, std::vector<std::uint8_t>* bytes) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, bytes, appendToBuffer, flushNothing);
    // libpng's own cap of a million pixels a side is far below what a strip may need; our limits
    // were checked before.
    png_set_user_limits(png, png_uint_32(maxPictureSide), png_uint_32(maxPictureSide));
    png_set_IHDR(png, info, image->width, image->height, image->bitDepth, image->colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image->palette != nullptr) {
        png_set_PLTE(png, info, image->palette, image->paletteSize);
    }
    if (image->paletteAlphaSize > 0) {
        png_set_tRNS(png, info, image->paletteAlpha, image->paletteAlphaSize, nullptr);
    }
    // The fastest zlib level, and the Sub filter on every row in place of libpng's trial of all five:
    // a picture is written several times faster and reads back faster, in a somewhat larger file.
    // Palette rows stay unfiltered, as the format advises.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE,
                   image->colourType == PNG_COLOR_TYPE_PALETTE ? PNG_FILTER_NONE : PNG_FILTER_SUB);
    png_write_info(png, info);
    // Indexed rows hold one index per byte; libpng packs them into the file's depth.
    png_set_packing(png);
    for (png_uint_32 y = 0; y < image->height; ++y) {
        png_write_row(png, image->row(image->rowContext, y));
    }
    png_write_end(png, nullptr);
    return true;
}

// Row y as RGBA: the picture's colours (an indexed one's through its palette) with `alpha`, the row's
// alpha in the file.
void writeRgbaRow(const Raster& raster, int y, const std::uint8_t* alpha, std::uint8_t* out) {
    const std::size_t width = std::size_t(raster.width());
    if (raster.isIndexed()) {
        const std::uint8_t* indices = raster.pixels().data() + std::size_t(y) * width;
        const std::vector<Rgb>& palette = raster.palette();
        for (std::size_t x = 0; x < width; ++x, out += 4) {
            const Rgb colour = indices[x] < palette.size() ? palette[indices[x]] : Rgb{};
            out[0] = colour.red;
            out[1] = colour.green;
            out[2] = colour.blue;
            out[3] = alpha[x];
        }
    } else {
        const std::uint8_t* rgb = raster.pixels().data() + std::size_t(y) * width * 3;
        for (std::size_t x = 0; x < width; ++x, out += 4, rgb += 3) {
            out[0] = rgb[0];
            out[1] = rgb[1];
            out[2] = rgb[2];
            out[3] = alpha[x];
        }
    }
}

// Where libpng's rows come from: stored bytes (the picture's own, or indices made for the file), or
// RGBA rows built one at a time.
struct RowSource {
    const Raster* raster;
    const std::uint8_t* stored;
    std::size_t stride;
    std::uint8_t* alphaRow;
    std::uint8_t* rowBuffer;
};

const std::uint8_t* storedRow(const void* context, png_uint_32 y) {
    const auto* source = static_cast<const RowSource*>(context);
    return source->stored + std::size_t(y) * source->stride;
}

const std::uint8_t* rgbaRow(const void* context, png_uint_32 y) {
    const auto* source = static_cast<const RowSource*>(context);
    fileAlphaOfRow(*source->raster, int(y), source->alphaRow);
    writeRgbaRow(*source->raster, int(y), source->alphaRow, source->rowBuffer);
    return source->rowBuffer;
}

// A palette file's content: entries with their alpha, and one index per pixel (or the picture's own).
struct PaletteFile {
    std::vector<png_color> entries;
    std::vector<png_byte> alpha;
    std::vector<std::uint8_t> indices;
    int bitDepth = 8;
};

// The alpha table needs entries only up to the last one that is not opaque.
void trimAlpha(PaletteFile& file) {
    while (!file.alpha.empty() && file.alpha.back() == 255) {
        file.alpha.pop_back();
    }
}

// An indexed picture as a palette file of its own depth: possible when every pixel of an entry has
// the same alpha in the file (`alpha`, every pixel's).
std::optional<PaletteFile> ownPaletteFile(const Raster& raster, const std::vector<std::uint8_t>& alpha) {
    PaletteFile file;
    file.bitDepth = raster.bitsPerPixel();
    const std::size_t capacity = std::size_t(1) << unsigned(file.bitDepth);
    std::vector<Rgb> table = fileColourTable(raster);
    if (table.size() > capacity) {
        return std::nullopt;
    }
    std::array<int, 256> entryAlpha{};
    entryAlpha.fill(-1);
    const std::vector<std::uint8_t>& indices = raster.pixels();
    for (std::size_t i = 0; i < indices.size(); ++i) {
        int& known = entryAlpha[indices[i]];
        if (known < 0) {
            known = alpha[i];
        } else if (known != alpha[i]) {
            return std::nullopt;
        }
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        file.entries.push_back(png_color{table[i].red, table[i].green, table[i].blue});
        file.alpha.push_back(png_byte(entryAlpha[i] < 0 ? 255 : entryAlpha[i]));
    }
    trimAlpha(file);
    return file;
}

std::uint32_t packedRgba(const std::uint8_t* rgb, std::uint8_t alpha) {
    return std::uint32_t(rgb[0]) << 24 | std::uint32_t(rgb[1]) << 16 | std::uint32_t(rgb[2]) << 8 | alpha;
}

// A true-colour picture of at most 256 colours (with their alpha) as a palette file of the smallest
// depth; entries that are not opaque first, so that the alpha table stays short.
std::optional<PaletteFile> fittedPaletteFile(const Raster& raster, const std::vector<std::uint8_t>& alpha) {
    const std::uint8_t* rgb = raster.pixels().data();
    std::unordered_map<std::uint32_t, std::uint8_t> entries;
    std::vector<std::uint32_t> colours;
    PaletteFile file;
    file.indices.resize(alpha.size());
    std::uint32_t last = 0;
    std::uint8_t lastEntry = 0;
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        const std::uint32_t colour = packedRgba(rgb + i * 3, alpha[i]);
        if (colours.empty() || colour != last) {
            const auto [found, added] = entries.emplace(colour, std::uint8_t(colours.size()));
            if (added) {
                if (colours.size() == 256) {
                    return std::nullopt;
                }
                colours.push_back(colour);
            }
            last = colour;
            lastEntry = found->second;
        }
        file.indices[i] = lastEntry;
    }
    std::vector<std::uint8_t> order(colours.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = std::uint8_t(i);
    }
    std::stable_partition(order.begin(), order.end(),
                          [&colours](std::uint8_t entry) { return (colours[entry] & 0xFFu) != 255; });
    std::array<std::uint8_t, 256> renumbered{};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::uint32_t colour = colours[order[i]];
        renumbered[order[i]] = std::uint8_t(i);
        file.entries.push_back(
            png_color{png_byte(colour >> 24), png_byte(colour >> 16), png_byte(colour >> 8)});
        file.alpha.push_back(png_byte(colour));
    }
    for (std::uint8_t& index : file.indices) {
        index = renumbered[index];
    }
    trimAlpha(file);
    const std::size_t count = file.entries.size();
    file.bitDepth = count <= 2 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8;
    return file;
}

std::optional<std::vector<std::uint8_t>> writtenPng(const PngImage& image) {
    PngStructs writer(PngStructs::Use::Write);
    std::vector<std::uint8_t> bytes;
    if (!writer.isValid() || !writePng(writer.png(), writer.info(), &image, &bytes)) {
        return std::nullopt;
    }
    return bytes;
}

bool hasVisibleAlpha(const std::vector<std::uint8_t>& alpha) {
    return std::any_of(alpha.begin(), alpha.end(), [](std::uint8_t a) { return a != 255; });
}

// A strip is written once and shipped: as small as the strip writer makes it, in the fewest bytes per
// pixel that keep every pixel (a palette where the colours with their alpha fit one).
std::optional<std::vector<std::uint8_t>> encodedStrip(const Raster& raster, FileLayout layout,
                                                      const EncodeProgress& progress) {
    PngStripFormat format;
    const auto write = [&format, &progress](const PngStripRow& row) {
        return writePngStrip(format, row, progress);
    };
    format.width = std::uint32_t(raster.width());
    format.height = std::uint32_t(raster.height());
    const std::size_t width = format.width;
    // Every pixel's alpha in the file, found once for the palette, the colour type and the rows.
    const std::vector<std::uint8_t> alpha = fileAlpha(raster);
    std::optional<PaletteFile> palette;
    if (layout == FileLayout::Strip) {
        palette = raster.isIndexed() ? ownPaletteFile(raster, alpha) : fittedPaletteFile(raster, alpha);
    }
    if (palette) {
        format.colourType = PNG_COLOR_TYPE_PALETTE;
        format.bitDepth = palette->bitDepth;
        for (const png_color& entry : palette->entries) {
            format.palette.insert(format.palette.end(), {entry.red, entry.green, entry.blue});
        }
        format.paletteAlpha = palette->alpha;
        const std::uint8_t* indices =
            palette->indices.empty() ? raster.pixels().data() : palette->indices.data();
        return write([indices, width](std::uint32_t y, std::uint8_t* out) {
            std::memcpy(out, indices + std::size_t(y) * width, width);
        });
    }
    if (layout == FileLayout::StripWithAlpha || raster.isIndexed() || hasVisibleAlpha(alpha)) {
        format.colourType = PNG_COLOR_TYPE_RGBA;
        return write([&raster, &alpha, width](std::uint32_t y, std::uint8_t* out) {
            writeRgbaRow(raster, int(y), alpha.data() + std::size_t(y) * width, out);
        });
    }
    format.colourType = PNG_COLOR_TYPE_RGB;
    const std::uint8_t* rgb = raster.pixels().data();
    return write([rgb, width](std::uint32_t y, std::uint8_t* out) {
        std::memcpy(out, rgb + std::size_t(y) * width * 3, width * 3);
    });
}

// A picture (a converted file, a cell file) is written fast, through libpng.
std::optional<std::vector<std::uint8_t>> encodedPicture(const Raster& raster) {
    const auto width = png_uint_32(raster.width());
    PngImage image{
        width,  png_uint_32(raster.height()), PNG_COLOR_TYPE_RGB, 8, nullptr, 0, nullptr, 0, storedRow,
        nullptr};
    RowSource rows{&raster, raster.pixels().data(), std::size_t(width) * 3, nullptr, nullptr};
    std::vector<std::uint8_t> alphaRow;
    std::vector<std::uint8_t> rowBuffer;
    std::optional<PaletteFile> palette;
    const bool showsTransparency = raster.isTransparent() || raster.hasAlpha();
    if (raster.isIndexed() && !showsTransparency) {
        palette = ownPaletteFile(raster, fileAlpha(raster));
        if (palette) {
            // As small as the palette allows, as the picture's own depth may be larger.
            palette->bitDepth = indexedDepthFor(palette->entries.size());
        }
    }
    if (palette) {
        rows.stored = raster.pixels().data();
        rows.stride = width;
        image.colourType = PNG_COLOR_TYPE_PALETTE;
        image.bitDepth = palette->bitDepth;
        image.palette = palette->entries.data();
        image.paletteSize = int(palette->entries.size());
        image.paletteAlpha = palette->alpha.data();
        image.paletteAlphaSize = int(palette->alpha.size());
    } else if (raster.isIndexed() || showsTransparency) {
        alphaRow.resize(width);
        rowBuffer.resize(std::size_t(width) * 4);
        rows.alphaRow = alphaRow.data();
        rows.rowBuffer = rowBuffer.data();
        image.colourType = PNG_COLOR_TYPE_RGBA;
        image.row = rgbaRow;
    }
    image.rowContext = &rows;
    return writtenPng(image);
}

} // namespace

std::optional<Raster> decodePng(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr) {
        return std::nullopt;
    }
    PngStructs reader(PngStructs::Use::Read);
    if (!reader.isValid()) {
        return std::nullopt;
    }
    ByteSource source{data, size, 0};
    PngLayout layout{};
    if (!readPngHeader(reader.png(), reader.info(), &source, &layout)) {
        return std::nullopt;
    }
    try {
        DecodedPicture decoded;
        decoded.width = int(layout.width);
        decoded.height = int(layout.height);
        decoded.rgb.resize(std::size_t(layout.width) * std::size_t(layout.height) *
                           std::size_t(layout.channels));
        if (!readPngPixels(reader.png(), reader.info(), &layout, decoded.rgb.data())) {
            return std::nullopt;
        }
        if (layout.channels == 4) {
            splitAlpha(decoded);
        }
        decoded.colourMap = colourMapOf(layout);
        return rasterFromDecoded(std::move(decoded));
    } catch (const std::bad_alloc&) {
        reportDecodeProblem(DecodeProblem::OutOfMemory);
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> encodePng(const Raster& raster, FileLayout layout,
                                                   const EncodeProgress& progress) {
    if (!raster.isValid() ||
        !withinPictureLimits(std::uint64_t(raster.width()), std::uint64_t(raster.height()))) {
        return std::nullopt;
    }
    try {
        return layout == FileLayout::Picture ? encodedPicture(raster)
                                             : encodedStrip(raster, layout, progress);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
