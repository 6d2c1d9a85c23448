/*
 * Fills a raster pixel by pixel and encodes it as PNG, or hands a list of greys to the GIF helper,
 * one for each frame. A PNG that cannot be written throws, so a test stops there instead of going
 * on without its file.
 */
#include "TestPictures.h"

#include "imaging/Codec.h"
#include "imaging/Raster.h"

#include "support/GifFile.h"

#include <cstdint>

#include <stdexcept>
#include <vector>

namespace glyphmason::effectdialogs::testing {

std::string writePng(const glyphmason::testing::TempDir& folder, const std::string& name, int width,
                     int height, imaging::Rgb colour) {
    imaging::Raster raster = imaging::Raster::create(width, height, 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            raster.setPixel(x, y, colour);
        }
    }
    std::string path = folder.file(name);
    if (!imaging::encodeFile(raster, path, imaging::ImageFormat::Png)) {
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}

std::string writeGif(const glyphmason::testing::TempDir& folder, const std::string& name, int frames) {
    std::vector<imaging::Rgb> greys;
    for (int frame = 0; frame < frames; ++frame) {
        // Frame 0 gives 51 and frame 4 gives 255. A sixth frame gives 306, which the cast wraps to
        // 50, still a grey not used before.
        const auto grey = static_cast<std::uint8_t>(51 * (frame + 1));
        greys.push_back({grey, grey, grey});
    }
    std::string path = folder.file(name);
    glyphmason::testing::writeGifFrames(path, greys, 4, 4);
    return path;
}

} // namespace glyphmason::effectdialogs::testing
