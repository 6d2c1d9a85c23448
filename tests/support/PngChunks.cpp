/*
 * Splits a PNG into chunks and joins chunks into a file again, working out lengths and checksums
 * afresh. A test can thus take a file apart with pngChunks, change a body found by chunkOf, and
 * have pngFile build a file whose chunk framing is still valid. A separate writer produces plain
 * black pictures through libpng.
 */
#include "support/PngChunks.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>

namespace glyphmason::imaging::testing {

namespace {

const std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t bigEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// The CRC-32 that PNG uses, run over the type and the body but not the length field.
std::uint32_t crc32(const std::string& type, const std::vector<std::uint8_t>& body) {
    std::uint32_t crc = 0xffffffffu;
    const auto add = [&crc](std::uint8_t byte) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            // The subtraction gives all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied only for a set bit.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    };
    for (const char c : type) {
        add(std::uint8_t(c));
    }
    for (const std::uint8_t byte : body) {
        add(byte);
    }
    return crc ^ 0xffffffffu;
}

void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    // The vector handed to png_set_write_fn; libpng calls this repeatedly, so each piece goes at
    // the end.
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

} // namespace

std::vector<PngChunk> pngChunks(const std::vector<std::uint8_t>& png) {
    std::vector<PngChunk> chunks;
    // The signature is skipped without being compared.
    std::size_t at = signature.size();
    // Twelve bytes frame each body: length, type and checksum. An IHDR at 8 with 13 bytes of data
    // puts the next chunk at 8 + 12 + 13 = 33. A chunk cut short ends the loop, keeping the whole
    // ones before it; stored checksums are not compared.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = bigEndianAt(png, at);
        if (at + 12 + length > png.size()) {
            break;
        }
        chunks.push_back(
            {std::string(png.begin() + std::ptrdiff_t(at + 4), png.begin() + std::ptrdiff_t(at + 8)),
             {png.begin() + std::ptrdiff_t(at + 8), png.begin() + std::ptrdiff_t(at + 8 + length)}});
        at += 12 + length;
    }
    return chunks;
}

std::vector<std::uint8_t> pngFile(const std::vector<PngChunk>& chunks) {
    std::vector<std::uint8_t> bytes(signature.begin(), signature.end());
    for (const PngChunk& chunk : chunks) {
        const std::size_t at = bytes.size();
        // Makes room first, because putBigEndian overwrites existing bytes and does not grow the
        // vector.
        bytes.resize(at + 4);
        putBigEndian(bytes, at, std::uint32_t(chunk.body.size()));
        bytes.insert(bytes.end(), chunk.type.begin(), chunk.type.end());
        bytes.insert(bytes.end(), chunk.body.begin(), chunk.body.end());
        bytes.resize(bytes.size() + 4);
        putBigEndian(bytes, bytes.size() - 4, crc32(chunk.type, chunk.body));
    }
    return bytes;
}

PngChunk& chunkOf(std::vector<PngChunk>& chunks, const std::string& type) {
    for (PngChunk& chunk : chunks) {
        if (chunk.type == type) {
            return chunk;
        }
    }
    ADD_FAILURE() << "no " << type << " chunk";
    // ADD_FAILURE lets the test run on, so there must be an element to refer to. The returned
    // reference lasts only until the vector reallocates.
    chunks.push_back({type, {}});
    return chunks.back();
}

void putBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        // Most significant byte first: 13 is stored as 0, 0, 0, 13.
        bytes[at + std::size_t(i)] = std::uint8_t(value >> (24 - 8 * i));
    }
}

std::vector<std::uint8_t> blackGreyPng(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes;
    // Errors abort the test program: this writer is given nothing libpng could refuse.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, appendToVector, nullptr);
    // Wider than libpng's default cap of a million pixels, which the reader is tested beyond.
    png_set_user_limits(png, 0x7fffffffu, 0x7fffffffu);
    png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One bit a pixel, rounded up to whole bytes: width 9 needs 2. Zero bits are black in a grey
    // picture.
    const std::vector<std::uint8_t> row((width + 7) / 8, 0);
    for (std::uint32_t y = 0; y < height; ++y) {
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

} // namespace glyphmason::imaging::testing
