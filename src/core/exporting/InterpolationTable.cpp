/*
 * Looks up the resampling method by table position, checking the index first because a negative
 * one means no selection.
 */
#include "exporting/InterpolationTable.h"

namespace glyphmason::exporting {

imaging::ResampleMethod resampleMethodFor(int interpolationIndex) {
    if (interpolationIndex < 0 || interpolationIndex >= int(interpolationEntries.size())) {
        return imaging::ResampleMethod::Bicubic;
    }
    return interpolationEntries[std::size_t(interpolationIndex)].method;
}

} // namespace glyphmason::exporting
