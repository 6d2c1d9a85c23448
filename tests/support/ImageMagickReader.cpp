/*
 * Asks ImageMagick's identify for the size of a file's first picture and convert for its raw RGBA
 * bytes, then pairs the two once the byte count agrees with the size.
 */
#include "support/ImageMagickReader.h"
#include "support/CommandOutput.h"

#include <sstream>

namespace glyphmason::testing {

imaging::Rgb IndependentPicture::colour(int x, int y) const {
    const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return imaging::Rgb{rgba[at], rgba[at + 1], rgba[at + 2]};
}

std::uint8_t IndependentPicture::alpha(int x, int y) const {
    return rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + 3];
}

std::optional<IndependentPicture> readWithImageMagick(const std::string& path) {
    const std::string quoted = "'" + path + "'";
    // The `[0]` picks the first picture, so a file with several frames still prints one width and
    // height.
    const std::optional<std::string> size =
        commandOutput("identify -format '%w %h' " + quoted + "'[0]' 2>/dev/null");
    if (!size) {
        return std::nullopt;
    }
    IndependentPicture picture;
    std::istringstream(*size) >> picture.width >> picture.height;
    const std::optional<std::string> pixels =
        commandOutput("convert " + quoted + "'[0]' -depth 8 rgba:- 2>/dev/null");
    // Four bytes a pixel: 3 x 2 must give exactly 24. Text that holds no number leaves the width
    // at 0, which the test below refuses.
    const std::size_t expected = std::size_t(picture.width) * std::size_t(picture.height) * 4;
    if (!pixels || picture.width <= 0 || pixels->size() != expected) {
        return std::nullopt;
    }
    picture.rgba.assign(pixels->begin(), pixels->end());
    return picture;
}

} // namespace glyphmason::testing
