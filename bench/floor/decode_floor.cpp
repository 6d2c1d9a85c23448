// The floor of an export: only reads and decodes the pictures named on the command line, one after
// the other on one thread, PNG with libpng (into 8-bit RGBA rows), BMP and the bitmap images of icons
// by copying their pixel rows. Nothing is resampled, composed or written. Prints the pictures and
// pixels decoded and a checksum, so that no work can be left out.
//   decode_floor FILE...
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Returns the whole file, or an empty vector when it cannot be opened or is read short. Empty
// input needs no check of its own in main, since each decoder refuses it.
std::vector<std::uint8_t> readFile(const char* path) {
    std::vector<std::uint8_t> bytes;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return bytes;
    }
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    bytes.resize(size > 0 ? std::size_t(size) : 0);
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        bytes.clear();
    }
    std::fclose(file);
    return bytes;
}

// Reads a little-endian number byte by byte, so it works at any alignment and on any host: 36 00
// 00 00 in hexadecimal gives 54. Each byte is widened first, because shifting a high byte by 24 as
// an int would reach the sign bit.
std::uint32_t read32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

struct Totals {
    std::uint64_t pictures = 0;
    std::uint64_t pixels = 0;
    // Sum of one byte from the middle of each decoded picture.
    std::uint64_t checksum = 0;
};

// libpng's simplified reader: the whole picture as 8-bit RGBA.
bool decodePng(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& pixels,
               Totals& totals) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng requires a zeroed structure with the version set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, data, size) == 0) {
        return false;
    }
    // The format has to be set between the two read calls: PNG_IMAGE_SIZE depends on it, giving
    // 4,096 bytes for 32 x 32 RGBA.
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    totals.pixels += std::uint64_t(image.width) * image.height;
    totals.checksum += pixels[pixels.size() / 2];
    return true;
}

// The pixel rows of a device-independent bitmap of `rows` rows, copied as they are.
bool copyDibRows(const std::uint8_t* info, const std::uint8_t* pixelData, const std::uint8_t* end, int rows,
                 std::vector<std::uint8_t>& pixels, Totals& totals) {
    const auto width = std::int32_t(read32(info + 4));
    const int bits = info[14] | info[15] << 8;
    // Rows are padded to whole 32-bit words: 25 pixels of 24 bits are 600 bits, which round up to
    // 19 words or 76 bytes.
    const std::size_t stride = (std::size_t(width) * std::size_t(bits) + 31) / 32 * 4;
    // The order matters: a negative width would have turned into a huge stride, and end -
    // pixelData is meaningful only once pixelData is known not to lie past end.
    if (width <= 0 || rows <= 0 || pixelData > end ||
        std::size_t(end - pixelData) < stride * std::size_t(rows)) {
        return false;
    }
    pixels.assign(pixelData, pixelData + stride * std::size_t(rows));
    totals.pixels += std::uint64_t(width) * std::uint64_t(rows);
    totals.checksum += pixels[pixels.size() / 2];
    return true;
}

bool decodeBmp(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& pixels,
               Totals& totals) {
    // 54 bytes are the 14-byte file header and a 40-byte information header.
    if (size < 54 || data[0] != 'B' || data[1] != 'M') {
        return false;
    }
    // A negative height marks rows stored top down. Only the number of rows matters here, so the
    // sign is dropped.
    const auto height = std::int32_t(read32(data + 22));
    return copyDibRows(data + 14, data + read32(data + 10), data + size, height < 0 ? -height : height,
                       pixels, totals);
}

bool decodeIco(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& pixels,
               Totals& totals) {
    // 22 bytes are the 6-byte directory and its first 16-byte entry; only that first image is
    // decoded.
    if (size < 22) {
        return false;
    }
    const std::uint32_t offset = read32(data + 18);
    const std::uint32_t length = read32(data + 14);
    // Comparing length with size - offset avoids a sum that could wrap in 32 bits; the subtraction
    // itself relies on the first test.
    if (offset > size || length > size - offset) {
        return false;
    }
    const std::uint8_t* image = data + offset;
    // An icon image may be a complete PNG file instead of a bitmap.
    if (length >= 8 && image[0] == 0x89 && image[1] == 'P') {
        return decodePng(image, length, pixels, totals);
    }
    const std::uint32_t header = read32(image);
    const int bits = image[14] | image[15] << 8;
    // Up to 8 bits a pixel, a palette of 4-byte entries precedes the pixels. A stored count of 0
    // means the full palette: 4 bits give 16 colours, so with a 40-byte header the pixels start at
    // 104.
    const std::uint32_t colours = bits <= 8 ? (read32(image + 32) != 0 ? read32(image + 32) : 1u << bits) : 0;
    // The stored height counts the colour rows and the mask rows together, so 64 means a 32-row
    // picture; the mask is not copied.
    const auto height = std::int32_t(read32(image + 8)) / 2;
    return copyDibRows(image, image + header + std::size_t{colours} * 4, image + length, height, pixels,
                       totals);
}

// The comparison is case-sensitive, so a name ending in .PNG matches no decoder and main reports
// it as undecodable.
bool endsWith(const std::string& text, const char* end) {
    const std::size_t length = std::strlen(end);
    return text.size() >= length && text.compare(text.size() - length, length, end) == 0;
}

} // namespace

int main(int argc, char** argv) {
    Totals totals;
    // One buffer serves all pictures, so its memory is reused once it has grown to the largest.
    std::vector<std::uint8_t> pixels;
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        const std::vector<std::uint8_t> bytes = readFile(argv[i]);
        bool decoded = false;
        if (endsWith(path, ".png")) {
            decoded = decodePng(bytes.data(), bytes.size(), pixels, totals);
        } else if (endsWith(path, ".bmp")) {
            decoded = decodeBmp(bytes.data(), bytes.size(), pixels, totals);
        } else if (endsWith(path, ".ico")) {
            decoded = decodeIco(bytes.data(), bytes.size(), pixels, totals);
        }
        // The first failure ends the run without totals, so printed totals always cover every file
        // named.
        if (!decoded) {
            std::fprintf(stderr, "decode_floor: %s: cannot be decoded\n", argv[i]);
            return 1;
        }
        ++totals.pictures;
    }
    std::printf(
        "%llu pictures, %llu pixels, checksum %llu\n", static_cast<unsigned long long>(totals.pictures),
        static_cast<unsigned long long>(totals.pixels), static_cast<unsigned long long>(totals.checksum));
    return 0;
}
