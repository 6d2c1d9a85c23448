#include "exporting/InterpolationTable.h"

#include <array>

namespace glyphmason::exporting {

imaging::ResampleMethod resampleMethodFor(int interpolationIndex) {
    using imaging::ResampleMethod;
    static constexpr std::array methods{
        ResampleMethod::NearestNeighbour, ResampleMethod::Bilinear, ResampleMethod::Bilinear,
        ResampleMethod::Bicubic,          ResampleMethod::Bicubic2, ResampleMethod::BSpline,
        ResampleMethod::Lanczos,          ResampleMethod::Hermite,
    };
    if (interpolationIndex < 0 || interpolationIndex >= int(methods.size())) {
        return ResampleMethod::Bicubic;
    }
    return methods[std::size_t(interpolationIndex)];
}

} // namespace glyphmason::exporting
