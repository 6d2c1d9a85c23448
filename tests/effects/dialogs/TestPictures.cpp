/*
 * Writes small picture files into a test's temporary folder and returns their paths: a PNG of a
 * single colour through the imaging layer, and a GIF with several frames through Magick++.
 */
#include "TestPictures.h"

#include "imaging/Codec.h"
#include "imaging/Raster.h"

#include <Magick++.h>

#include <stdexcept>
#include <vector>

namespace glyphmason::effects::dialogs::testing {

std::string writePng(const glyphmason::testing::TempDir& folder, const std::string& name, int width,
                     int height, imaging::Rgb colour) {
    imaging::Raster raster = imaging::Raster::create(width, height, 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            raster.setPixel(x, y, colour);
        }
    }
    const std::string path = folder.file(name);
    // A test that went on without its picture would fail later in a confusing place, so the error
    // is thrown here with the path.
    if (!imaging::encodeFile(raster, path, imaging::ImageFormat::Png)) {
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}

// The imaging layer writes single pictures only, so the frames are put together with Magick++.
std::string writeGif(const glyphmason::testing::TempDir& folder, const std::string& name, int frames) {
    Magick::InitializeMagick(nullptr);
    std::vector<Magick::Image> images;
    for (int frame = 0; frame < frames; ++frame) {
        // Each frame gets its own grey, 0.2 for the first and 0.4 for the second, so tests can
        // tell frames apart. The scale reaches 1.0, full white, at the fifth frame.
        const double grey = 0.2 * (frame + 1);
        Magick::Image image(Magick::Geometry(4, 4), Magick::ColorRGB(grey, grey, grey));
        image.magick("GIF");
        image.animationDelay(10);
        images.push_back(image);
    }
    const std::string path = folder.file(name);
    Magick::writeImages(images.begin(), images.end(), path);
    return path;
}

} // namespace glyphmason::effects::dialogs::testing
