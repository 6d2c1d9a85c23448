/*
 * Turns binary PNM bytes into a 24-bit picture and writes pictures back as PNM of the P6 kind.
 * Decoding takes P4 (one bit per pixel), P5 (grey) and P6 (RGB): a reader with a moving offset
 * yields width, height and maximum value, then the start of the pixels, and so must be called in
 * that order. Rows are converted only once the header and the length of the data have passed their
 * checks. Both directions give nothing on bad input or when memory runs out.
 */
#include "imaging/PnmCodec.h"

#include "imaging/PictureLimits.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <string>

namespace glyphmason::imaging {

namespace {

// Reads the header's numbers, skipping white space and comments.
class HeaderReader {
public:
    HeaderReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::optional<std::uint64_t> number() {
        skipSpaceAndComments();
        std::uint64_t value = 0;
        std::size_t digits = 0;
        // Ten digits at most keep the value below 10^10, far from overflowing 64 bits.
        while (offset_ < size_ && std::isdigit(data_[offset_]) != 0 && digits < 10) {
            value = value * 10 + std::uint64_t(data_[offset_] - '0');
            ++offset_;
            ++digits;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        return value;
    }

    // The pixels start after one white-space byte that ends the header.
    std::optional<std::size_t> pixelStart() {
        // Just one byte is skipped, since the first pixel bytes may themselves have the value of
        // white space.
        if (offset_ >= size_ || std::isspace(data_[offset_]) == 0) {
            return std::nullopt;
        }
        return offset_ + 1;
    }

private:
    void skipSpaceAndComments() {
        while (offset_ < size_) {
            if (data_[offset_] == '#') {
                while (offset_ < size_ && data_[offset_] != '\n') {
                    ++offset_;
                }
            } else if (std::isspace(data_[offset_]) != 0) {
                ++offset_;
            } else {
                return;
            }
        }
    }

    const std::uint8_t* data_;
    std::size_t size_;
    // Starts behind the two bytes of the magic number.
    std::size_t offset_ = 2;
};

} // namespace

std::optional<Raster> decodePnm(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < 3 || data[0] != 'P' || data[1] < '4' || data[1] > '6') {
        return std::nullopt;
    }
    const char kind = char(data[1]);
    HeaderReader header(data, size);
    const std::optional<std::uint64_t> width = header.number();
    const std::optional<std::uint64_t> height = header.number();
    // P4 has no maximum value in its header; the 1 only lets it pass the range check below.
    const std::optional<std::uint64_t> maxValue =
        kind == '4' ? std::optional<std::uint64_t>(1) : header.number();
    const std::optional<std::size_t> start = header.pixelStart();
    // A maximum above 255 would mean two bytes per sample, while the loops below read one.
    if (!width || !height || !maxValue || !start || *maxValue == 0 || *maxValue > 255 ||
        !withinPictureLimits(*width, *height)) {
        return std::nullopt;
    }
    // P4 rows are padded to whole bytes: a width of 10 takes 2 bytes, against 10 in P5 and 30 in
    // P6.
    const std::size_t stride =
        kind == '4' ? std::size_t((*width + 7) / 8) : std::size_t(*width) * (kind == '6' ? 3 : 1);
    // Dividing avoids a product that could overflow; bytes after the last row are ignored.
    if ((size - *start) / stride < *height) {
        return std::nullopt;
    }
    try {
        Raster raster = Raster::create(int(*width), int(*height), 24);
        std::uint8_t* rgb = raster.pixels().data();
        const auto scaled = [&](std::uint8_t sample) {
            // With a maximum of 15, sample 7 becomes 7 * 255 / 15 = 119; a stray 20 is first cut
            // to 15 and gives 255 instead of wrapping round.
            return std::uint8_t(std::min<std::uint64_t>(sample, *maxValue) * 255 / *maxValue);
        };
        for (std::size_t y = 0; y < std::size_t(*height); ++y) {
            const std::uint8_t* row = data + *start + y * stride;
            for (std::size_t x = 0; x < std::size_t(*width); ++x) {
                std::uint8_t* out = rgb + (y * std::size_t(*width) + x) * 3;
                // The leftmost pixel is the high bit: column 10 is in byte 1, shifted down by 5.
                if (kind == '4') {
                    // A set bit is black.
                    const std::uint8_t level = (row[x / 8] >> (7 - x % 8) & 1) != 0 ? 0 : 255;
                    out[0] = out[1] = out[2] = level;
                } else if (kind == '5') {
                    out[0] = out[1] = out[2] = scaled(row[x]);
                } else {
                    out[0] = scaled(row[x * 3]);
                    out[1] = scaled(row[x * 3 + 1]);
                    out[2] = scaled(row[x * 3 + 2]);
                }
            }
        }
        return raster;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> encodePnm(const Raster& raster) {
    if (!raster.isValid() ||
        !withinPictureLimits(std::uint64_t(raster.width()), std::uint64_t(raster.height()))) {
        return std::nullopt;
    }
    try {
        // A maximum of 255 lets the colour bytes go out unscaled.
        const std::string header =
            "P6\n" + std::to_string(raster.width()) + " " + std::to_string(raster.height()) + "\n255\n";
        std::vector<std::uint8_t> bytes(header.begin(), header.end());
        bytes.reserve(header.size() + std::size_t(raster.width()) * std::size_t(raster.height()) * 3);
        for (int y = 0; y < raster.height(); ++y) {
            for (int x = 0; x < raster.width(); ++x) {
                // Only the three colours are written, so transparency is lost.
                const Rgb colour = raster.pixel(x, y);
                bytes.insert(bytes.end(), {colour.red, colour.green, colour.blue});
            }
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
