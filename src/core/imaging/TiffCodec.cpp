/*
 * Reads and writes TIFF files held in memory, with libtiff working through callbacks on a buffer.
 * Decoding opens the bytes, selects the frame, checks its size and tries a row reader that keeps
 * palettes; what that reader declines goes through libtiff's RGBA conversion, which gives 24 bits.
 * Encoding settles on palette, RGB or RGBA from the raster and the layout, sets the tags, writes
 * the rows from top to bottom and finishes with the directory. Tag order matters there, since
 * later steps rely on values set earlier. Failures and exhausted memory give an empty result.
 */
#include "imaging/TiffCodec.h"

#include "imaging/DecodeProblem.h"
#include "imaging/FileColours.h"
#include "imaging/PictureLimits.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace glyphmason::imaging {

namespace {

// The target size of a strip before compression, from which the encoder works out its rows per
// strip.
constexpr std::size_t stripBytes = std::size_t{64} * 1024;

// libtiff reads and writes through these callbacks: a buffer of the whole file, which a write grows.
struct MemoryFile {
    const std::uint8_t* data = nullptr;
    std::vector<std::uint8_t>* written = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
};

tsize_t readMemory(thandle_t handle, tdata_t out, tsize_t length) {
    auto* file = static_cast<MemoryFile*>(handle);
    // The comparison comes first because the subtraction is unsigned and would wrap for an offset
    // beyond the end. With size 100 and offset 90, a request for 20 bytes gives 10; a short count
    // is how libtiff learns of the end.
    const std::size_t available = file->offset < file->size ? file->size - file->offset : 0;
    const std::size_t count = std::min(available, std::size_t(length));
    // While writing, reads are served from the growing buffer, whose address can change with each
    // resize and so is fetched anew.
    const std::uint8_t* source = file->written != nullptr ? file->written->data() : file->data;
    std::memcpy(out, source + file->offset, count);
    file->offset += count;
    return tsize_t(count);
}

tsize_t writeMemory(thandle_t handle, tdata_t in, tsize_t length) {
    auto* file = static_cast<MemoryFile*>(handle);
    if (file->written == nullptr) {
        return 0;
    }
    // An exception must not pass through libtiff's C code, so failed memory is reported as zero
    // bytes written.
    try {
        const std::size_t end = file->offset + std::size_t(length);
        // A write beyond the end fills the gap with zeros: with 100 bytes held and the offset at
        // 120, writing 10 grows the buffer to 130 and leaves bytes 100 to 119 zero.
        if (end > file->written->size()) {
            file->written->resize(end);
        }
        std::memcpy(file->written->data() + file->offset, in, std::size_t(length));
        file->offset = end;
        // libtiff also goes back to patch earlier bytes, such as the header's directory offset;
        // the maximum keeps such a write from shrinking the file.
        file->size = std::max(file->size, end);
        return length;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// Only the position moves here; the buffer grows when something is written there.
toff_t seekMemory(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(handle);
    const std::size_t base = whence == SEEK_CUR ? file->offset : whence == SEEK_END ? file->size : 0;
    file->offset = base + std::size_t(offset);
    return file->offset;
}

// Nothing to release, as the buffer belongs to the caller; 0 means success.
int closeMemory(thandle_t) {
    return 0;
}

toff_t sizeOfMemory(thandle_t handle) {
    return static_cast<MemoryFile*>(handle)->size;
}

// Returning 0 says that mapping is not available, so libtiff uses the read callback.
int mapNothing(thandle_t, tdata_t*, toff_t*) {
    return 0;
}

void unmapNothing(thandle_t, tdata_t, toff_t) {}

// libtiff's messages go to stderr by default; a damaged file is reported by the result instead.
void silence() {
    // The handlers are global to libtiff, so this silences messages for the whole process.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
}

struct TiffClose {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using OwnedTiff = std::unique_ptr<TIFF, TiffClose>;

// libtiff keeps the address of file and uses it until closed, closing included, so the MemoryFile
// must be declared before the returned owner and outlive it.
OwnedTiff openMemory(MemoryFile& file, const char* mode) {
    silence();
    return OwnedTiff(TIFFClientOpen("memory", mode, &file, readMemory, writeMemory, seekMemory, closeMemory,
                                    sizeOfMemory, mapNothing, unmapNothing));
}

bool hasAlphaSample(TIFF* tiff) {
    std::uint16_t count = 0;
    // The array is libtiff's own and is not freed here; the call needs a place for it although
    // only the count is used.
    std::uint16_t* kinds = nullptr;
    return TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds) != 0 && count > 0;
}

// The forms we write, row by row as stored: 8-bit RGB or RGBA, palettes of 1, 4 or 8 bits. Nothing for
// any other form.
std::optional<Raster> readScanlines(TIFF* tiff, std::uint32_t width, std::uint32_t height) {
    std::uint16_t bits = 0;
    std::uint16_t samples = 1;
    std::uint16_t photometric = 0;
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    // Tags without a default are read with TIFFGetField and keep the zero set above when absent,
    // which then matches none of the accepted forms.
    TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
    const bool colour = photometric == PHOTOMETRIC_RGB && bits == 8 && (samples == 3 || samples == 4);
    const bool palette =
        photometric == PHOTOMETRIC_PALETTE && samples == 1 && (bits == 1 || bits == 4 || bits == 8);
    // Separate planes or another orientation would need samples or rows rearranged, so those files
    // are left to the RGBA reader.
    if ((!colour && !palette) || planar != PLANARCONFIG_CONTIG || orientation != ORIENTATION_TOPLEFT) {
        return std::nullopt;
    }
    // Rows are padded to whole bytes: 10 pixels of 4 bits take (40 + 7) / 8 = 5 bytes, and 10
    // pixels of 1 bit take 2. libtiff must agree on the size, because it writes that many bytes
    // into the row buffer.
    const std::size_t rowBytes = (std::size_t(width) * bits * samples + 7) / 8;
    if (std::size_t(TIFFScanlineSize(tiff)) != rowBytes) {
        return std::nullopt;
    }
    std::uint16_t* red = nullptr;
    std::uint16_t* green = nullptr;
    std::uint16_t* blue = nullptr;
    if (palette && TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) == 0) {
        return std::nullopt;
    }
    Raster raster = Raster::create(int(width), int(height), palette ? bits : 24);
    if (palette) {
        std::vector<Rgb> entries;
        // The colour map holds 16-bit values in three arrays of 2^bits entries, owned by libtiff.
        // The high byte restores what the encoder stored: 200 is written as 51400, and 51400 >> 8
        // is 200.
        for (std::size_t i = 0; i < (std::size_t(1) << bits); ++i) {
            entries.push_back(
                Rgb{std::uint8_t(red[i] >> 8), std::uint8_t(green[i] >> 8), std::uint8_t(blue[i] >> 8)});
        }
        raster.setPalette(std::move(entries));
    }
    if (samples == 4) {
        raster.createOpaqueAlpha();
    }
    std::vector<std::uint8_t> row(rowBytes);
    const std::size_t pixelsPerByte = palette ? std::size_t(8 / bits) : 1;
    for (std::uint32_t y = 0; y < height; ++y) {
        // The time limit is checked for each row, so a large picture can be abandoned midway.
        if (decodeTimeExpired() || TIFFReadScanline(tiff, row.data(), y, 0) < 0) {
            return std::nullopt;
        }
        for (std::uint32_t x = 0; x < width; ++x) {
            if (palette) {
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0; at 1 bit, x = 0 shifts by 7 and x = 7 by 0. The mask then drops the
                // neighbours to the left.
                const auto shift = unsigned(8 - bits * int(x % pixelsPerByte + 1));
                raster.setIndex(
                    int(x), int(y),
                    std::uint8_t(unsigned(row[x / pixelsPerByte]) >> shift & ((1u << bits) - 1u)));
                continue;
            }
            const std::uint8_t* at = row.data() + std::size_t(x) * samples;
            raster.setPixel(int(x), int(y), Rgb{at[0], at[1], at[2]});
            if (samples == 4) {
                raster.setAlphaAt(int(x), int(y), at[3]);
            }
        }
    }
    return raster;
}

// Any other form libtiff knows, through its RGBA interface (which premultiplies alpha).
std::optional<Raster> readThroughRgba(TIFF* tiff, std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint32_t> abgr(std::size_t(width) * height);
    // The call gives one packed 32-bit word per pixel with the top row first, the order the raster
    // is filled in. The last argument, 0, asks libtiff to carry on past read errors and deliver
    // what it can.
    if (TIFFReadRGBAImageOriented(tiff, width, height, abgr.data(), ORIENTATION_TOPLEFT, 0) == 0) {
        return std::nullopt;
    }
    Raster raster = Raster::create(int(width), int(height), 24);
    const bool withAlpha = hasAlphaSample(tiff);
    if (withAlpha) {
        raster.createOpaqueAlpha();
    }
    std::uint8_t* rgb = raster.pixels().data();
    // One index serves both planes, as the words and the raster's pixels are in the same order and
    // without gaps between rows.
    for (std::size_t i = 0; i < abgr.size(); ++i) {
        rgb[i * 3] = std::uint8_t(TIFFGetR(abgr[i]));
        rgb[i * 3 + 1] = std::uint8_t(TIFFGetG(abgr[i]));
        rgb[i * 3 + 2] = std::uint8_t(TIFFGetB(abgr[i]));
        if (withAlpha) {
            raster.alpha()[i] = std::uint8_t(TIFFGetA(abgr[i]));
        }
    }
    return raster;
}

} // namespace

std::optional<Raster> decodeTiff(const std::uint8_t* data, std::size_t size, int frame) {
    if (data == nullptr || frame < 0) {
        return std::nullopt;
    }
    MemoryFile file{data, nullptr, size, 0};
    // The "m" turns off memory mapping, so all reads go through readMemory.
    const OwnedTiff tiff = openMemory(file, "rm");
    if (!tiff) {
        return std::nullopt;
    }
    const int frames = int(TIFFNumberOfDirectories(tiff.get()));
    // Frames are numbered from 0 and each is one TIFF directory. The tags read below belong to the
    // directory selected here.
    if (frame >= frames || TIFFSetDirectory(tiff.get(), tdir_t(frame)) == 0) {
        return std::nullopt;
    }
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    // Checked before anything is allocated from the stated size, and before width and height are
    // narrowed to int.
    if (!withinPictureLimits(width, height)) {
        return std::nullopt;
    }
    try {
        // The row reader goes first because the RGBA route would turn a palette into 24-bit
        // colour. Its empty result may mean an unsupported form or a row that failed to read; both
        // get the second attempt.
        std::optional<Raster> raster = readScanlines(tiff.get(), width, height);
        // Rows that stopped for want of time are not read again another way.
        if (!raster && !decodeTimeExpired()) {
            raster = readThroughRgba(tiff.get(), width, height);
        }
        if (raster) {
            raster->setFrameInfo(frames, frame);
        }
        return raster;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> encodeTiff(const Raster& raster, FileLayout layout) {
    if (!raster.isValid() ||
        !withinPictureLimits(std::uint64_t(raster.width()), std::uint64_t(raster.height()))) {
        return std::nullopt;
    }
    try {
        std::vector<std::uint8_t> bytes;
        // Declared after the byte vector and before the handle, so that on an early return the
        // handle closes while both still exist.
        MemoryFile file{nullptr, &bytes, 0, 0};
        OwnedTiff tiff = openMemory(file, "w");
        if (!tiff) {
            return std::nullopt;
        }
        const bool showsTransparency = raster.isTransparent() || raster.hasAlpha();
        // An indexed picture with transparency stays a palette, without alpha, for Strip; it
        // becomes RGBA for the other layouts. StripWithAlpha gives RGBA even for an opaque
        // picture. A picture that is not indexed becomes RGBA when it shows transparency and
        // otherwise RGB, unless the layout asks for alpha.
        const bool palette = raster.isIndexed() && layout != FileLayout::StripWithAlpha &&
                             (layout == FileLayout::Strip || !showsTransparency);
        const bool withAlpha = !palette && (layout == FileLayout::StripWithAlpha || showsTransparency);
        const auto width = std::uint32_t(raster.width());
        const auto height = std::uint32_t(raster.height());
        const int depth = palette ? raster.bitsPerPixel() : 8;
        const std::uint16_t samples = palette ? 1 : withAlpha ? 4 : 3;
        TIFF* t = tiff.get();
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, height);
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, std::uint16_t(depth));
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, samples);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        // The compression must be set before the predictor, because libtiff knows the predictor
        // tag only once a codec that supports it is chosen.
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
        // Neighbouring colour samples differ little; a palette's indices do not subtract.
        TIFFSetField(t, TIFFTAG_PREDICTOR, palette ? PREDICTOR_NONE : PREDICTOR_HORIZONTAL);
        TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, palette ? PHOTOMETRIC_PALETTE : PHOTOMETRIC_RGB);
        // RGB accounts for three samples, so the fourth has to be declared. Unassociated means
        // that the colours are stored as they are, not multiplied by alpha.
        if (withAlpha) {
            const std::uint16_t kind = EXTRASAMPLE_UNASSALPHA;
            TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &kind);
        }
        // libtiff copies 2^depth values from each array whatever the palette holds, so the arrays
        // have full length and unused entries stay 0.
        const std::size_t entries = std::size_t(1) << unsigned(depth);
        std::vector<std::uint16_t> red(entries);
        std::vector<std::uint16_t> green(entries);
        std::vector<std::uint16_t> blue(entries);
        if (palette) {
            const std::vector<Rgb> table = fileColourTable(raster);
            for (std::size_t i = 0; i < std::min(entries, table.size()); ++i) {
                // Multiplying by 257 spreads 8 bits evenly over 16: 0 stays 0 and 255 becomes
                // 65535.
                red[i] = std::uint16_t(table[i].red * 257);
                green[i] = std::uint16_t(table[i].green * 257);
                blue[i] = std::uint16_t(table[i].blue * 257);
            }
            TIFFSetField(t, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
        }
        // Strips of some 64 KiB: the compressor sees enough rows at once, a reader never needs much.
        const std::size_t rowBytes = std::size_t(TIFFScanlineSize(t));
        // A row of 3000 bytes gives 65536 / 3000 = 21 rows per strip. A row of 90000 bytes would
        // give 0 and is raised to 1; a low picture is held to its own height. This must be set
        // before the first row is written.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP,
                     std::uint32_t(std::clamp<std::size_t>(stripBytes / std::max<std::size_t>(rowBytes, 1), 1,
                                                           height)));
        std::vector<std::uint8_t> row(rowBytes);
        std::vector<std::uint8_t> alpha(withAlpha ? width : 0);
        const std::size_t pixelsPerByte = palette ? std::size_t(8 / depth) : 1;
        for (std::uint32_t y = 0; y < height; ++y) {
            // Palette pixels are combined into the row with OR, so bits of the row before would
            // otherwise remain. Padding bits at the end also stay 0.
            std::fill(row.begin(), row.end(), std::uint8_t{0});
            if (withAlpha) {
                fileAlphaOfRow(raster, int(y), alpha.data());
            }
            for (std::uint32_t x = 0; x < width; ++x) {
                if (palette) {
                    // Leftmost pixel in the highest bits.
                    const auto shift = unsigned(8 - depth * int(x % pixelsPerByte + 1));
                    // Two 4-bit indices, 3 and then 10, make 3 << 4 | 10 = 58 in one byte.
                    row[x / pixelsPerByte] |= std::uint8_t(raster.index(int(x), int(y)) << shift);
                    continue;
                }
                const Rgb colour = raster.pixel(int(x), int(y));
                std::uint8_t* out = row.data() + std::size_t(x) * samples;
                out[0] = colour.red;
                out[1] = colour.green;
                out[2] = colour.blue;
                if (withAlpha) {
                    out[3] = alpha[x];
                }
            }
            // Compressed strips can only be written in sequence, which the loop from row 0 down
            // provides.
            if (TIFFWriteScanline(t, row.data(), y, 0) < 0) {
                return std::nullopt;
            }
        }
        // Writes out the last strip and the tags. It is called explicitly because closing the
        // handle returns no result, so a failure there could not be noticed.
        if (TIFFWriteDirectory(t) == 0) {
            return std::nullopt;
        }
        // Closing may still write; the bytes are complete only after it.
        tiff.reset();
        // ImageMagick's reader refuses a file smaller than part of one row as cut short (from two fifths
        // of a row to a whole one, by version), and a wide strip of flat cells deflates below that. Zero
        // bytes after the directory lie outside everything the file points to; every reader passes them.
        if (bytes.size() < rowBytes) {
            bytes.resize(rowBytes, 0);
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
