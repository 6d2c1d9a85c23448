/*
 * Decodes and encodes JPEG 2000 in memory through OpenJPEG. Both directions hand the library a
 * MemoryStream through streamOver, whose callbacks read the input or grow the output vector, and
 * take a codec from codecFor. Decoding checks the header, then the components, and only then
 * decodes the samples and scales them to bytes. Encoding copies the raster into an OpenJPEG image,
 * compresses it without loss and returns the collected bytes. Owning pointers release the
 * library's objects on every return.
 */
#include "imaging/Jpeg2000Codec.h"

#include "imaging/FileColours.h"
#include "imaging/PictureLimits.h"

#include <openjpeg.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>

namespace glyphmason::imaging {

namespace {

// OpenJPEG reads from and writes to these: the whole file in memory.
struct MemoryStream {
    // Set when reading, while `written` stays null; the skip and seek callbacks tell the two modes
    // apart by that null.
    const std::uint8_t* data = nullptr;
    std::vector<std::uint8_t>* written = nullptr;
    // When reading, the length of the input; when writing, the furthest end written so far.
    std::size_t size = 0;
    std::size_t offset = 0;
};

OPJ_SIZE_T readStream(void* buffer, OPJ_SIZE_T length, void* user) {
    auto* stream = static_cast<MemoryStream*>(user);
    if (stream->offset >= stream->size) {
        // OpenJPEG takes (OPJ_SIZE_T)-1, not 0, as the end of the stream.
        return OPJ_SIZE_T(-1);
    }
    const std::size_t count = std::min<std::size_t>(length, stream->size - stream->offset);
    std::memcpy(buffer, stream->data + stream->offset, count);
    stream->offset += count;
    return count;
}

// The write may land on bytes already there after a seek back, so the vector grows only when the
// end lies beyond it. The exception is caught because it must not travel through the library's C
// code.
OPJ_SIZE_T writeStream(void* buffer, OPJ_SIZE_T length, void* user) {
    auto* stream = static_cast<MemoryStream*>(user);
    try {
        const std::size_t end = stream->offset + length;
        if (end > stream->written->size()) {
            stream->written->resize(end);
        }
        std::memcpy(stream->written->data() + stream->offset, buffer, length);
        stream->offset = end;
        // A rewrite of earlier bytes must not shrink the recorded length.
        stream->size = std::max(stream->size, end);
        return length;
    } catch (const std::bad_alloc&) {
        return OPJ_SIZE_T(-1);
    }
}

OPJ_OFF_T skipStream(OPJ_OFF_T length, void* user) {
    auto* stream = static_cast<MemoryStream*>(user);
    const auto target = OPJ_OFF_T(stream->offset) + length;
    // Reading may move up to the end of the data but not beyond it. Writing may pass the end, and
    // the next write's resize then fills the gap with zeros.
    if (target < 0 || (stream->written == nullptr && std::size_t(target) > stream->size)) {
        return -1;
    }
    stream->offset = std::size_t(target);
    return length;
}

// Takes an absolute position where skipStream takes a relative one, under the same bounds.
OPJ_BOOL seekStream(OPJ_OFF_T position, void* user) {
    auto* stream = static_cast<MemoryStream*>(user);
    if (position < 0 || (stream->written == nullptr && std::size_t(position) > stream->size)) {
        return OPJ_FALSE;
    }
    stream->offset = std::size_t(position);
    return OPJ_TRUE;
}

// Replaces the message handlers, so failures show only in the return values.
void quiet(const char*, void*) {}

struct StreamRelease {
    void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct CodecRelease {
    void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct ImageRelease {
    void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};
using OwnedStream = std::unique_ptr<opj_stream_t, StreamRelease>;
using OwnedCodec = std::unique_ptr<opj_codec_t, CodecRelease>;
using OwnedImage = std::unique_ptr<opj_image_t, ImageRelease>;

// The stream keeps a pointer to `memory`, which must outlive it. The null release function leaves
// ownership with the caller. The result is null when OpenJPEG cannot create a stream.
OwnedStream streamOver(MemoryStream& memory, bool reading) {
    OwnedStream stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, reading ? OPJ_TRUE : OPJ_FALSE));
    if (stream) {
        opj_stream_set_user_data(stream.get(), &memory, nullptr);
        opj_stream_set_user_data_length(stream.get(), memory.size);
        opj_stream_set_read_function(stream.get(), readStream);
        opj_stream_set_write_function(stream.get(), writeStream);
        opj_stream_set_skip_function(stream.get(), skipStream);
        opj_stream_set_seek_function(stream.get(), seekStream);
    }
    return stream;
}

// File selects the JP2 container and CodeStream the bare J2K form. Callers must test the result
// for null.
OwnedCodec codecFor(Jpeg2000Form form, bool decoding) {
    const OPJ_CODEC_FORMAT kind = form == Jpeg2000Form::File ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K;
    OwnedCodec codec(decoding ? opj_create_decompress(kind) : opj_create_compress(kind));
    if (codec) {
        opj_set_error_handler(codec.get(), quiet, nullptr);
        opj_set_warning_handler(codec.get(), quiet, nullptr);
        opj_set_info_handler(codec.get(), quiet, nullptr);
    }
    return codec;
}

// Scales an unsigned sample to 0..255, rounding down: at 12 bits, 2048 becomes 2048 * 255 / 4095 =
// 127. The precision must be 1 to 16: 0 would divide by zero, and at 16 bits the product, at most
// 65535 * 255, still fits in 32 bits.
std::uint8_t toByte(OPJ_INT32 sample, OPJ_UINT32 precision) {
    const OPJ_INT32 highest = (1 << precision) - 1;
    return std::uint8_t(std::clamp(sample, 0, highest) * 255 / highest);
}

} // namespace

std::optional<Raster> decodeJpeg2000(const std::uint8_t* data, std::size_t size, Jpeg2000Form form) {
    if (data == nullptr || size == 0) {
        return std::nullopt;
    }
    MemoryStream memory{data, nullptr, size, 0};
    const OwnedStream stream = streamOver(memory, true);
    const OwnedCodec codec = codecFor(form, true);
    if (!stream || !codec) {
        return std::nullopt;
    }
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_image_t* header = nullptr;
    if (opj_setup_decoder(codec.get(), &parameters) == OPJ_FALSE ||
        opj_read_header(stream.get(), codec.get(), &header) == OPJ_FALSE) {
        // The header may or may not have been made when reading fails; opj_image_destroy accepts
        // null.
        opj_image_destroy(header);
        return std::nullopt;
    }
    const OwnedImage image(header);
    // The picture is the area between two corners of the reference grid. If a corner is reversed
    // the unsigned difference wraps, which the x1 and y1 comparisons below catch.
    const std::uint64_t width = std::uint64_t(image->x1) - image->x0;
    const std::uint64_t height = std::uint64_t(image->y1) - image->y0;
    const OPJ_UINT32 components = image->numcomps;
    if (image->x1 < image->x0 || image->y1 < image->y0 || !withinPictureLimits(width, height) ||
        (components != 1 && components != 3 && components != 4)) {
        return std::nullopt;
    }
    for (OPJ_UINT32 c = 0; c < components; ++c) {
        const opj_image_comp_t& component = image->comps[c];
        // Steps of 1 mean no component is subsampled, so one index serves all planes. The
        // precision and sign tests keep to what toByte can scale.
        if (component.dx != 1 || component.dy != 1 || component.prec < 1 || component.prec > 16 ||
            component.sgnd != 0) {
            return std::nullopt;
        }
    }
    if (opj_decode(codec.get(), stream.get(), image.get()) == OPJ_FALSE ||
        opj_end_decompress(codec.get(), stream.get()) == OPJ_FALSE) {
        return std::nullopt;
    }
    for (OPJ_UINT32 c = 0; c < components; ++c) {
        const opj_image_comp_t& component = image->comps[c];
        // The copy below reads width * height samples from each plane, so each must exist and have
        // exactly that size.
        if (component.data == nullptr || component.w != width || component.h != height) {
            return std::nullopt;
        }
    }
    try {
        Raster raster = Raster::create(int(width), int(height), 24);
        if (components == 4) {
            raster.createOpaqueAlpha();
        }
        std::uint8_t* rgb = raster.pixels().data();
        const std::size_t count = std::size_t(width * height);
        const auto sample = [&image](OPJ_UINT32 c, std::size_t i) {
            return toByte(image->comps[c].data[i], image->comps[c].prec);
        };
        for (std::size_t i = 0; i < count; ++i) {
            rgb[i * 3] = sample(0, i);
            // A grey picture has only component 0, which then fills all three channels.
            rgb[i * 3 + 1] = sample(components == 1 ? 0 : 1, i);
            rgb[i * 3 + 2] = sample(components == 1 ? 0 : 2, i);
            if (components == 4) {
                raster.alpha()[i] = sample(3, i);
            }
        }
        return raster;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> encodeJpeg2000(const Raster& raster, Jpeg2000Form form) {
    if (!raster.isValid() ||
        !withinPictureLimits(std::uint64_t(raster.width()), std::uint64_t(raster.height()))) {
        return std::nullopt;
    }
    try {
        const bool withAlpha = raster.isTransparent() || raster.hasAlpha();
        const OPJ_UINT32 components = withAlpha ? 4 : 3;
        const auto width = OPJ_UINT32(raster.width());
        const auto height = OPJ_UINT32(raster.height());
        // All four entries are filled, but opj_image_create is told to use just the first three
        // when there is no alpha.
        std::array<opj_image_cmptparm_t, 4> parameters{};
        for (opj_image_cmptparm_t& component : parameters) {
            component.dx = 1;
            component.dy = 1;
            component.w = width;
            component.h = height;
            component.prec = 8;
            component.sgnd = 0;
        }
        const OwnedImage image(opj_image_create(components, parameters.data(), OPJ_CLRSPC_SRGB));
        if (!image) {
            return std::nullopt;
        }
        // The image area is set separately from the component sizes; its origin stays at 0, 0.
        image->x1 = width;
        image->y1 = height;
        if (withAlpha) {
            // Marks the fourth component as opacity rather than another colour.
            image->comps[3].alpha = 1;
        }
        const std::vector<std::uint8_t> alpha = withAlpha ? fileAlpha(raster) : std::vector<std::uint8_t>{};
        const std::size_t count = std::size_t(width) * height;
        for (std::size_t i = 0; i < count; ++i) {
            // The planes are row by row from the top: at width 10, i = 23 is pixel x = 3, y = 2.
            const Rgb colour = raster.pixel(int(i % width), int(i / width));
            image->comps[0].data[i] = colour.red;
            image->comps[1].data[i] = colour.green;
            image->comps[2].data[i] = colour.blue;
            if (withAlpha) {
                image->comps[3].data[i] = alpha[i];
            }
        }
        opj_cparameters_t settings;
        opj_set_default_encoder_parameters(&settings);
        settings.tcp_numlayers = 1;
        settings.tcp_rates[0] = 0; // lossless
        settings.cp_disto_alloc = 1;
        // Each resolution level halves the picture; the smallest side must hold them all.
        int levels = 1;
        // A smallest side of 10 halves to 5, 2 and 1, giving 4 levels; a side of 1 stays at 1
        // level, and large pictures stop at 6.
        while (levels < 6 && (std::min(width, height) >> unsigned(levels)) > 0) {
            ++levels;
        }
        settings.numresolution = levels;
        const OwnedCodec codec = codecFor(form, false);
        std::vector<std::uint8_t> bytes;
        // Declared after `bytes` and before the stream, so that on an early return the stream goes
        // first and its pointers never dangle.
        MemoryStream memory{nullptr, &bytes, 0, 0};
        OwnedStream stream = streamOver(memory, false);
        // The calls must run in this order, and the first failure skips the rest.
        if (!codec || !stream || opj_setup_encoder(codec.get(), &settings, image.get()) == OPJ_FALSE ||
            opj_start_compress(codec.get(), image.get(), stream.get()) == OPJ_FALSE ||
            opj_encode(codec.get(), stream.get()) == OPJ_FALSE ||
            opj_end_compress(codec.get(), stream.get()) == OPJ_FALSE) {
            return std::nullopt;
        }
        // The stream still refers to `memory` and `bytes`, so it is released before the bytes are
        // handed out.
        stream.reset();
        bytes.resize(memory.size);
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
