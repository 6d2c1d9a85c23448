/*
 * Runs a netpbm converter, parses the any-map it prints and turns the samples into an RGBA
 * picture. parse accepts only headers and sample counts that fit exactly, and fromSamples relies
 * on that when it indexes the samples without further checks. GIF transparency arrives as a second
 * picture in a temporary file beside the source, while PNG alpha comes as an extra channel of the
 * same picture.
 */
#include "support/NetpbmReader.h"
#include "support/CommandOutput.h"

#include <cstdio>
#include <sstream>

namespace glyphmason::testing {

namespace {

// One netpbm picture of 8-bit samples: P4 (a bitmap, 1 = black), P5, P6 or P7; its samples spread
// to one byte each.
struct Netpbm {
    int width = 0;
    int height = 0;
    int depth = 0;
    std::string samples;
};

std::optional<Netpbm> parse(const std::string& bytes) {
    std::istringstream in(bytes);
    std::string magic;
    in >> magic;
    Netpbm picture;
    int maxval = 1;
    // PAM headers are key and value pairs in any order, closed by ENDHDR.
    if (magic == "P7") {
        std::string key;
        while (in >> key && key != "ENDHDR") {
            if (key == "WIDTH") {
                in >> picture.width;
            } else if (key == "HEIGHT") {
                in >> picture.height;
            } else if (key == "DEPTH") {
                in >> picture.depth;
            } else if (key == "MAXVAL") {
                in >> maxval;
            } else {
                // Drops the rest of a line whose key is not needed, so its words are not taken for
                // keys.
                std::getline(in, key);
            }
        }
    } else if (magic == "P4" || magic == "P5" || magic == "P6") {
        in >> picture.width >> picture.height;
        if (magic != "P4") {
            in >> maxval;
        }
        picture.depth = magic == "P6" ? 3 : 1;
    } else {
        return std::nullopt;
    }
    // Exactly one white space ends the header. Skipping more could swallow samples whose bytes
    // happen to look like spaces.
    in.get();
    if (!in || picture.width <= 0 || picture.height <= 0 || (magic != "P4" && maxval != 255)) {
        return std::nullopt;
    }
    const std::string data = bytes.substr(std::size_t(in.tellg()));
    const auto width = std::size_t(picture.width);
    const auto height = std::size_t(picture.height);
    if (magic == "P4") {
        // Bitmap rows are padded to whole bytes: 10 pixels take 2 bytes.
        const std::size_t rowBytes = (width + 7) / 8;
        if (data.size() != rowBytes * height) {
            return std::nullopt;
        }
        for (std::size_t y = 0; y < height; ++y) {
            for (std::size_t x = 0; x < width; ++x) {
                // The leftmost pixel is the highest bit, so x = 10 is bit 5 of the row's second
                // byte.
                const bool black = (std::uint8_t(data[y * rowBytes + x / 8]) >> (7 - x % 8) & 1) != 0;
                picture.samples.push_back(black ? '\0' : '\xff');
            }
        }
        return picture;
    }
    if (data.size() != width * height * std::size_t(picture.depth)) {
        return std::nullopt;
    }
    picture.samples = data;
    return picture;
}

// An alpha picture, when given, must have at least as many samples as the colours have pixels,
// since both are walked with the same index.
IndependentPicture fromSamples(const Netpbm& colours, const Netpbm* alpha) {
    IndependentPicture picture;
    picture.width = colours.width;
    picture.height = colours.height;
    const std::size_t count = std::size_t(colours.width) * std::size_t(colours.height);
    picture.rgba.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = i * std::size_t(colours.depth);
        for (std::size_t c = 0; c < 3; ++c) {
            // Grey pictures repeat their one sample in red, green and blue.
            picture.rgba[i * 4 + c] = std::uint8_t(colours.samples[colours.depth >= 3 ? at + c : at]);
        }
        // Depths 2 and 4 carry alpha as the pixel's last sample, which wins over a separate mask.
        if (colours.depth == 4 || colours.depth == 2) {
            picture.rgba[i * 4 + 3] = std::uint8_t(colours.samples[at + std::size_t(colours.depth) - 1]);
        } else {
            picture.rgba[i * 4 + 3] = alpha != nullptr ? std::uint8_t(alpha->samples[i]) : 255;
        }
    }
    return picture;
}

} // namespace

std::optional<IndependentPicture> readGifWithNetpbm(const std::string& path) {
    const std::string mask = path + ".alpha.pbm";
    const std::optional<std::string> ppm =
        commandOutput("giftopnm -alphaout='" + mask + "' '" + path + "' 2>/dev/null");
    const std::optional<Netpbm> colours = ppm ? parse(*ppm) : std::nullopt;
    const std::optional<std::string> maskBytes = commandOutput("cat '" + mask + "' 2>/dev/null");
    // The mask is already in memory, so its file goes before any of the early returns.
    std::remove(mask.c_str());
    const std::optional<Netpbm> alpha = maskBytes ? parse(*maskBytes) : std::nullopt;
    // Equal sizes are what allow fromSamples to index the mask by colour pixel.
    if (!colours || colours->depth != 3 || !alpha || alpha->width != colours->width ||
        alpha->height != colours->height) {
        return std::nullopt;
    }
    return fromSamples(*colours, &*alpha);
}

std::optional<IndependentPicture> readPngWithNetpbm(const std::string& path) {
    const std::optional<std::string> pam = commandOutput("pngtopam -alphapam '" + path + "' 2>/dev/null");
    const std::optional<Netpbm> picture = pam ? parse(*pam) : std::nullopt;
    if (!picture) {
        return std::nullopt;
    }
    return fromSamples(*picture, nullptr);
}

} // namespace glyphmason::testing
