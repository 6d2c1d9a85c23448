#pragma once

#include "imaging/Colour.h"

#include <string>
#include <vector>

namespace glyphmason::testing {

// Writes a GIF with one width x height frame of each colour, in order. The imaging layer writes single
// pictures only, so the frames are put together with Magick++.
void writeGifFrames(const std::string& path, const std::vector<imaging::Rgb>& colours, int width, int height);

} // namespace glyphmason::testing
