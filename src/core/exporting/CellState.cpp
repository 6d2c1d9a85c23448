/*
 * Redraws a finished toolbar cell for a button state and names the suffix of that state's strip.
 * cellInState goes pixel by pixel, mixing colours towards white with towardsWhite and leaving the
 * source cell untouched.
 */
#include "exporting/CellState.h"

#include "imaging/ColourOps.h"

#include <cstdint>

namespace glyphmason::exporting {

namespace {

// Integer division rounds the step down, so the sum never passes 255: channel 100 gives 100 + 155
// / 2 = 177 with divisor 2 and 100 + 155 / 4 = 138 with divisor 4.
std::uint8_t towardsWhite(std::uint8_t channel, int divisor) {
    return std::uint8_t(channel + (255 - channel) / divisor);
}

} // namespace

std::string_view stateSuffix(CellState state) {
    switch (state) {
    case CellState::Normal:
        return "";
    case CellState::Disabled:
        return "-disabled";
    case CellState::Hot:
        return "-hot";
    }
    return "";
}

imaging::Raster cellInState(const imaging::Raster& cell, CellState state, imaging::Rgb background) {
    if (state == CellState::Normal || !cell.isValid()) {
        return cell;
    }
    imaging::Raster result = imaging::Raster::create(cell.width(), cell.height(), 24, cell.type());
    // Provides the alpha that setAlphaAt fills below; every pixel's value is replaced there.
    result.createOpaqueAlpha();
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            const imaging::Rgb colour = cell.pixel(x, y);
            std::uint8_t alpha = cell.alphaAt(x, y);
            imaging::Rgb shown = colour;
            // Only the colour is compared, so a picture pixel that happens to have the background
            // colour is kept as well, with its alpha.
            if (!(colour == background)) {
                if (state == CellState::Disabled) {
                    const std::uint8_t grey = towardsWhite(imaging::greyLevel(colour), 2);
                    shown = imaging::Rgb{grey, grey, grey};
                    alpha = std::uint8_t(alpha / 2);
                } else {
                    shown = imaging::Rgb{towardsWhite(colour.red, 4), towardsWhite(colour.green, 4),
                                         towardsWhite(colour.blue, 4)};
                }
            }
            result.setPixel(x, y, shown);
            result.setAlphaAt(x, y, alpha);
        }
    }
    return result;
}

} // namespace glyphmason::exporting
