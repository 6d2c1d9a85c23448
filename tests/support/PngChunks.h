#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glyphmason::imaging::testing {

// One chunk of a PNG file: its four-letter type and its data.
struct PngChunk {
    std::string type;
    std::vector<std::uint8_t> body;
};

// The chunks of a PNG file, in order, after the signature.
std::vector<PngChunk> pngChunks(const std::vector<std::uint8_t>& png);

// A PNG file of these chunks, each with its correct checksum.
std::vector<std::uint8_t> pngFile(const std::vector<PngChunk>& chunks);

// The first chunk of that type; fails the test (and appends an empty one) when there is none.
PngChunk& chunkOf(std::vector<PngChunk>& chunks, const std::string& type);

void putBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);

// A 1-bit grey PNG of that size, every pixel black, written with libpng itself.
std::vector<std::uint8_t> blackGreyPng(std::uint32_t width, std::uint32_t height);

} // namespace glyphmason::imaging::testing
