/*
 * Runs ImageMagick's identify and convert through a shell and collects what they print. The size
 * is read first because raw RGBA output has no header; it then serves to check the length of the
 * pixel data.
 */
#include "support/ImageMagickReader.h"

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>

namespace glyphmason::testing {

namespace {

struct PipeClose {
    void operator()(std::FILE* pipe) const { pclose(pipe); }
};

// The output of a command; our test folders hold no quote in their paths.
std::optional<std::string> outputOf(const std::string& command) {
    // A command that fails still yields a pipe, so its failure shows as empty output rather than
    // as nullopt.
    const std::unique_ptr<std::FILE, PipeClose> pipe(popen(command.c_str(), "r"));
    if (!pipe) {
        return std::nullopt;
    }
    std::string output;
    std::array<char, 65536> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) {
        output.append(buffer.data(), read);
    }
    return output;
}

} // namespace

imaging::Rgb IndependentPicture::colour(int x, int y) const {
    // Four bytes a pixel: at width 16, pixel (2, 1) starts at (16 + 2) * 4 = 72. Coordinates are
    // not checked.
    const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return imaging::Rgb{rgba[at], rgba[at + 1], rgba[at + 2]};
}

std::uint8_t IndependentPicture::alpha(int x, int y) const {
    return rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + 3];
}

std::optional<IndependentPicture> readWithImageMagick(const std::string& path) {
    const std::string quoted = "'" + path + "'";
    const std::optional<std::string> size =
        outputOf("identify -format '%w %h' " + quoted + "'[0]' 2>/dev/null");
    if (!size) {
        return std::nullopt;
    }
    IndependentPicture picture;
    std::istringstream(*size) >> picture.width >> picture.height;
    const std::optional<std::string> pixels =
        outputOf("convert " + quoted + "'[0]' -depth 8 rgba:- 2>/dev/null");
    const std::size_t expected = std::size_t(picture.width) * std::size_t(picture.height) * 4;
    // The width test matters when identify printed nothing: the size stays 0 x 0, and empty pixel
    // output would match the expected 0 bytes.
    if (!pixels || picture.width <= 0 || pixels->size() != expected) {
        return std::nullopt;
    }
    picture.rgba.assign(pixels->begin(), pixels->end());
    return picture;
}

} // namespace glyphmason::testing
