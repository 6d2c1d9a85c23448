#include "imaging/EnhancedMetafile.h"

#include <emf2svg.h>

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace glyphmason::imaging {

namespace {

constexpr std::uint32_t headerRecordType = 1;
constexpr std::uint32_t signature = 0x464D4520; // " EMF"
constexpr std::size_t signatureOffset = 40;
constexpr std::size_t fileBytesOffset = 48;
// The header up to and including its device and millimetre sizes.
constexpr std::size_t minimumHeaderBytes = 88;
// The description: a count of UTF-16 characters and their offset from the record's start.
constexpr std::size_t descriptionLengthOffset = 60;
constexpr std::size_t descriptionOffset = 64;
// A header that long holds the pixel format's size and offset as well.
constexpr std::size_t pixelFormatHeaderBytes = 100;
constexpr std::size_t pixelFormatSizeOffset = 88;
constexpr std::size_t pixelFormatOffset = 92;

std::uint32_t littleEndian32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

struct FreeRelease {
    void operator()(char* text) const { std::free(text); }
};

using Converter = decltype(&emf2svg);

// The library is opened with its symbols kept local, once, and stays open for the rest of the run: its
// libuemf defines wmf_free and other wmf_* functions that must not take the place of libwmf's, which
// ImageMagick's WMF coder calls. Nothing when the library is not installed.
Converter converter() {
    static const Converter function = []() -> Converter {
        void* library = ::dlopen(GLYPHMASON_EMF2SVG_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return nullptr;
        }
        return reinterpret_cast<Converter>(::dlsym(library, "emf2svg"));
    }();
    return function;
}

// True when `count` items of `itemBytes` at `offset` lie past the fixed header and inside the record;
// nothing there is fine when the count is 0.
bool insideHeader(std::uint64_t offset, std::uint64_t count, std::uint64_t itemBytes,
                  std::uint64_t headerBytes) {
    return count == 0 || (offset >= minimumHeaderBytes && offset + count * itemBytes <= headerBytes);
}

} // namespace

bool isEnhancedMetafile(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < minimumHeaderBytes) {
        return false;
    }
    const std::uint32_t headerBytes = littleEndian32(data + 4);
    // A file shorter than its header says is cut off, and the converter is not given it.
    if (littleEndian32(data) != headerRecordType || headerBytes < minimumHeaderBytes || headerBytes > size ||
        littleEndian32(data + signatureOffset) != signature ||
        littleEndian32(data + fileBytesOffset) > size) {
        return false;
    }
    // The converter reads the description and the pixel format where the header says they are,
    // without looking whether that is inside the file.
    if (!insideHeader(littleEndian32(data + descriptionOffset),
                      littleEndian32(data + descriptionLengthOffset), 2, headerBytes)) {
        return false;
    }
    return headerBytes < pixelFormatHeaderBytes ||
           insideHeader(littleEndian32(data + pixelFormatOffset),
                        littleEndian32(data + pixelFormatSizeOffset), 1, headerBytes);
}

std::optional<std::string> enhancedMetafileToSvg(const std::uint8_t* data, std::size_t size) {
    const Converter convert = converter();
    if (!isEnhancedMetafile(data, size) || convert == nullptr) {
        return std::nullopt;
    }
    // The converter takes its input through a non-const pointer; it gets a copy of its own.
    std::vector<char> contents(data, data + size);
    generatorOptions options{};
    // No namespace prefix: plain SVG elements, and the converter keeps no copy of a prefix it would
    // never free.
    options.nameSpace = nullptr;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* out = nullptr;
    std::size_t outLength = 0;
    const int converted = convert(contents.data(), contents.size(), &out, &outLength, &options);
    const std::unique_ptr<char, FreeRelease> svg(out);
    if (converted == 0 || out == nullptr || outLength == 0) {
        return std::nullopt;
    }
    return std::string(out, outLength);
}

} // namespace glyphmason::imaging
