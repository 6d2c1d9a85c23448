#pragma once

#include "imaging/Colour.h"

#include <cstdint>
#include <vector>

namespace glyphmason::testing {

// One picture of a GIF file as giflib writes it: its place on the screen, its indices row by row
// from the top, an own colour table when not empty, its graphic control block's transparent index
// (-1 for none) and disposal (giflib's DISPOSE_ values), whether its rows are interlaced.
struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;
    std::vector<imaging::Rgb> localColours;
    int transparentIndex = -1;
    int disposal = 0;
    bool interlaced = false;
    // False for a picture without a graphic control block before it.
    bool controlBlock = true;
};

// A GIF of these pictures on a screen of the given size, with a global colour table when `colours`
// is not empty and the background entry given; written with giflib, so that any layout of frames
// can be made, which ImageMagick's writer would change. Tables are padded to a power of two with black.
[[nodiscard]] std::vector<std::uint8_t> gifFileBytes(int screenWidth, int screenHeight,
                                                     const std::vector<imaging::Rgb>& colours, int background,
                                                     const std::vector<GifFrame>& frames);

// A frame of one index everywhere.
[[nodiscard]] GifFrame filledGifFrame(int left, int top, int width, int height, std::uint8_t index);

} // namespace glyphmason::testing
