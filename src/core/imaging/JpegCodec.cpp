/*
 * Decodes and encodes JPEG in memory through libjpeg, whose errors arrive as long jumps. The outer
 * functions own the raster, the row buffer and the libjpeg object, while the helpers that call
 * setjmp do the work and report failure as false. Decoding goes through startReading and then
 * readRows on the same object; encoding does it all in writeJpeg. Either way the libjpeg object is
 * destroyed after success and failure alike.
 */
#include "imaging/JpegCodec.h"

#include "imaging/DecodeProblem.h"
#include "imaging/PictureLimits.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <jpeglib.h>

namespace glyphmason::imaging {

namespace {

// libjpeg reports an error by calling error_exit, which jumps back to the setjmp of the function
// that called it. As with libpng, those functions hold only trivially destructible values.
struct JpegError {
    // Must stay the first member: failJpeg casts libjpeg's pointer to it back to the whole
    // JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void failJpeg(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void ignoreJpegMessage(j_common_ptr) {}

// jpeg_std_error fills in every handler, so the two replacements must come after it. The default
// error_exit would end the process.
JpegError* preparedError(JpegError* error) {
    jpeg_std_error(&error->manager);
    error->manager.error_exit = failJpeg;
    error->manager.output_message = ignoreJpegMessage;
    return error;
}

// Reads the header and starts decompressing into RGB; false for a damaged file or one beyond limits.
bool startReading(jpeg_decompress_struct* info, const std::uint8_t* data, std::size_t size) {
    // Each helper sets its own jump point, because one set in a function that has returned can no
    // longer be jumped to.
    if (setjmp(reinterpret_cast<JpegError*>(info->err)->jump)) {
        return false;
    }
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    jpeg_read_header(info, TRUE);
    if (!withinPictureLimits(info->image_width, info->image_height)) {
        return false;
    }
    // jpeg_read_header picks a default output colour space, so RGB has to be chosen after it and
    // before decompression starts. A file libjpeg cannot convert to RGB ends in the error jump.
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    return info->output_components == 3;
}

bool readRows(jpeg_decompress_struct* info, std::uint8_t* pixels) {
    if (setjmp(reinterpret_cast<JpegError*>(info->err)->jump)) {
        return false;
    }
    const std::size_t stride = std::size_t(info->output_width) * 3;
    while (info->output_scanline < info->output_height) {
        // Asked before each row, so a slow file is abandoned partway; the caller then discards the
        // raster.
        if (decodeTimeExpired()) {
            return false;
        }
        // libjpeg writes straight into the raster's row and advances output_scanline itself, which
        // ends the loop.
        JSAMPROW row = pixels + std::size_t(info->output_scanline) * stride;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

constexpr int quality = 92;

bool writeJpeg(jpeg_compress_struct* info, const Raster* raster, unsigned char** out, unsigned long* length,
               std::uint8_t* row) {
    if (setjmp(reinterpret_cast<JpegError*>(info->err)->jump)) {
        return false;
    }
    jpeg_mem_dest(info, out, length);
    info->image_width = JDIMENSION(raster->width());
    info->image_height = JDIMENSION(raster->height());
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    // The defaults depend on in_color_space and overwrite quality and sampling, so those are set
    // afterwards.
    jpeg_set_defaults(info);
    jpeg_set_quality(info, quality, TRUE);
    for (int component = 0; component < 3; ++component) {
        // Factors of 1 for all three components keep colour at full resolution, where the default
        // would halve it both ways.
        info->comp_info[component].h_samp_factor = 1;
        info->comp_info[component].v_samp_factor = 1;
    }
    jpeg_start_compress(info, TRUE);
    while (info->next_scanline < info->image_height) {
        const int y = int(info->next_scanline);
        for (int x = 0; x < raster->width(); ++x) {
            const Rgb colour = raster->pixel(x, y);
            std::uint8_t* rgb = row + std::size_t(x) * 3;
            rgb[0] = colour.red;
            rgb[1] = colour.green;
            rgb[2] = colour.blue;
        }
        JSAMPROW rows = row;
        jpeg_write_scanlines(info, &rows, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

// The longest side libjpeg writes.
constexpr int maxJpegSide = 65500;

} // namespace

std::optional<Raster> decodeJpeg(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size == 0) {
        return std::nullopt;
    }
    JpegError error{};
    jpeg_decompress_struct info{};
    info.err = &preparedError(&error)->manager;
    jpeg_create_decompress(&info);
    std::optional<Raster> result;
    if (startReading(&info, data, size)) {
        try {
            Raster raster = Raster::create(int(info.output_width), int(info.output_height), 24);
            // The raster lives in this frame, not in readRows, so a jump there cannot skip its
            // destructor.
            if (readRows(&info, raster.pixels().data())) {
                result = std::move(raster);
            }
        } catch (const std::bad_alloc&) {
            result.reset();
        }
    }
    jpeg_destroy_decompress(&info);
    return result;
}

std::optional<std::vector<std::uint8_t>> encodeJpeg(const Raster& raster) {
    if (!raster.isValid() || raster.width() > maxJpegSide || raster.height() > maxJpegSide ||
        !withinPictureLimits(std::uint64_t(raster.width()), std::uint64_t(raster.height()))) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> row;
    try {
        // Allocated before the compressor exists, so failing here leaves nothing to release.
        row.resize(std::size_t(raster.width()) * 3);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    JpegError error{};
    jpeg_compress_struct info{};
    info.err = &preparedError(&error)->manager;
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long length = 0;
    const bool written = writeJpeg(&info, &raster, &out, &length, row.data());
    jpeg_destroy_compress(&info);
    std::optional<std::vector<std::uint8_t>> bytes;
    if (written && out != nullptr) {
        try {
            // A failed copy is caught so that control still reaches the release of `out` below.
            bytes.emplace(out, out + length);
        } catch (const std::bad_alloc&) {
            bytes.reset();
        }
    }
    // The buffer jpeg_mem_dest made is ours to free, whatever happened.
    std::free(out);
    return bytes;
}

} // namespace glyphmason::imaging
