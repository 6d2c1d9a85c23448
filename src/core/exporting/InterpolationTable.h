#pragma once

#include "imaging/Transform.h"

namespace glyphmason::exporting {

// The resampling method of an entry of the interpolation box; no selection (or an unknown entry) is
// bicubic. Both bilinear entries give the same method.
imaging::ResampleMethod resampleMethodFor(int interpolationIndex);

} // namespace glyphmason::exporting
