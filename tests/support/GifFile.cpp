/*
 * Makes one solid image per colour and writes them all as the frames of a single file.
 */
#include "support/GifFile.h"

#include <Magick++.h>

namespace glyphmason::testing {

void writeGifFrames(const std::string& path, const std::vector<imaging::Rgb>& colours, int width,
                    int height) {
    Magick::InitializeMagick(nullptr);
    std::vector<Magick::Image> frames;
    for (const imaging::Rgb colour : colours) {
        // ColorRGB takes channels from 0 to 1, so 255 becomes 1.0.
        frames.emplace_back(Magick::Geometry(std::size_t(width), std::size_t(height)),
                            Magick::ColorRGB(colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0));
        frames.back().animationDelay(10);
    }
    // The prefix fixes the format whatever the path's extension.
    Magick::writeImages(frames.begin(), frames.end(), "GIF:" + path);
}

} // namespace glyphmason::testing
