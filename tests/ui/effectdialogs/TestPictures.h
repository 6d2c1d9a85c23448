#pragma once

#include "imaging/Colour.h"
#include "support/TempDir.h"

#include <string>

namespace glyphmason::effectdialogs::testing {

// A PNG file of one colour in the folder; gives its path.
std::string writePng(const glyphmason::testing::TempDir& folder, const std::string& name, int width,
                     int height, imaging::Rgb colour);

// A GIF file with `frames` frames of 4 x 4 pixels, each a different grey; gives its path.
std::string writeGif(const glyphmason::testing::TempDir& folder, const std::string& name, int frames);

} // namespace glyphmason::effectdialogs::testing
