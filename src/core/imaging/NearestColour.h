#pragma once

#include "imaging/Colour.h"

#include <cstdint>
#include <vector>

namespace glyphmason::imaging {

// Finds the entry of a palette of at most 256 colours nearest to a colour (squared distance in RGB;
// the lowest index of equally near ones), exactly, without comparing every entry: the colour cube is
// cut into cells, and each cell lists only the entries that can be nearest to some colour in it.
class NearestColour {
public:
    // The palette must hold 1 to 256 entries.
    explicit NearestColour(std::vector<Rgb> palette);

    [[nodiscard]] std::uint8_t operator()(Rgb colour) const;

private:
    std::vector<Rgb> palette_;
    // The candidates of cell c are candidates_[cellStart_[c]] up to candidates_[cellStart_[c + 1]].
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint8_t> candidates_;
};

} // namespace glyphmason::imaging
