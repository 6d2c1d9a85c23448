#include "imaging/NearestColour.h"

#include <algorithm>
#include <limits>

namespace glyphmason::imaging {

namespace {

// 16 cells a channel, each 16 values wide.
constexpr int cellBits = 4;
constexpr int cellsPerChannel = 1 << cellBits;
constexpr int cellWidth = 256 / cellsPerChannel;

int squared(int value) {
    return value * value;
}

int distance(Rgb a, Rgb b) {
    return squared(int(a.red) - int(b.red)) + squared(int(a.green) - int(b.green)) +
           squared(int(a.blue) - int(b.blue));
}

// The squared distances from a channel value to the nearest and the farthest value of [low, high].
int nearestTo(int value, int low, int high) {
    return value < low ? squared(low - value) : value > high ? squared(value - high) : 0;
}

int farthestFrom(int value, int low, int high) {
    return std::max(squared(value - low), squared(value - high));
}

int cellOf(Rgb colour) {
    return (colour.red >> (8 - cellBits)) << (2 * cellBits) | (colour.green >> (8 - cellBits)) << cellBits |
           colour.blue >> (8 - cellBits);
}

} // namespace

NearestColour::NearestColour(std::vector<Rgb> palette) : palette_(std::move(palette)) {
    constexpr int cells = cellsPerChannel * cellsPerChannel * cellsPerChannel;
    cellStart_.reserve(std::size_t(cells) + 1);
    std::vector<int> nearest(palette_.size());
    for (int cell = 0; cell < cells; ++cell) {
        const int low[3] = {(cell >> (2 * cellBits)) * cellWidth,
                            ((cell >> cellBits) % cellsPerChannel) * cellWidth,
                            (cell % cellsPerChannel) * cellWidth};
        // The entry nearest a colour of the cell is no farther from it than the entry whose farthest
        // point of the cell is nearest; an entry farther than that from the whole cell never is.
        int bound = std::numeric_limits<int>::max();
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            const Rgb entry = palette_[i];
            const int channels[3] = {entry.red, entry.green, entry.blue};
            int near = 0;
            int far = 0;
            for (int c = 0; c < 3; ++c) {
                near += nearestTo(channels[c], low[c], low[c] + cellWidth - 1);
                far += farthestFrom(channels[c], low[c], low[c] + cellWidth - 1);
            }
            nearest[i] = near;
            bound = std::min(bound, far);
        }
        cellStart_.push_back(std::uint32_t(candidates_.size()));
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            if (nearest[i] <= bound) {
                candidates_.push_back(std::uint8_t(i));
            }
        }
    }
    cellStart_.push_back(std::uint32_t(candidates_.size()));
}

std::uint8_t NearestColour::operator()(Rgb colour) const {
    const auto cell = std::size_t(cellOf(colour));
    std::uint8_t best = candidates_[cellStart_[cell]];
    int bestDistance = std::numeric_limits<int>::max();
    for (std::uint32_t at = cellStart_[cell]; at < cellStart_[cell + 1]; ++at) {
        const std::uint8_t entry = candidates_[at];
        const int d = distance(colour, palette_[entry]);
        if (d < bestDistance) {
            bestDistance = d;
            best = entry;
        }
    }
    return best;
}

} // namespace glyphmason::imaging
