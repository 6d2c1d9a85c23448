#pragma once

#include "imaging/Transform.h"

#include <array>
#include <string_view>

namespace glyphmason::exporting {

// One entry of the interpolation box: the window's text, the command line's spelling and the
// resampling method an export uses for it.
struct InterpolationEntry {
    std::string_view text;
    std::string_view name;
    imaging::ResampleMethod method;
};

// The entries in the box's order; an entry's index is what the option controls report. Both bilinear
// entries give the same method.
inline constexpr std::array<InterpolationEntry, 8> interpolationEntries{{
    {"Nearest neighbour", "nearest", imaging::ResampleMethod::NearestNeighbour},
    {"Bilinear (pixel corner)", "bilinear", imaging::ResampleMethod::Bilinear},
    {"Bilinear 2 (pixel center)", "bilinear2", imaging::ResampleMethod::Bilinear},
    {"Bicubic (hard)", "bicubic", imaging::ResampleMethod::Bicubic},
    {"Bicubic 2 (soft)", "bicubic2", imaging::ResampleMethod::Bicubic2},
    {"BSpline (blur)", "bspline", imaging::ResampleMethod::BSpline},
    {"Lanzcos (sharp)", "lanczos", imaging::ResampleMethod::Lanczos},
    {"Hermite", "hermite", imaging::ResampleMethod::Hermite},
}};

// The entry selected at start, in the window and on the command line.
inline constexpr int initialInterpolation = 3;

// The resampling method of an entry; no selection (or an unknown entry) is bicubic.
[[nodiscard]] imaging::ResampleMethod resampleMethodFor(int interpolationIndex);

} // namespace glyphmason::exporting
