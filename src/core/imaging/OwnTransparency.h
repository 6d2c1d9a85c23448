#pragma once

#include "imaging/Colour.h"
#include "imaging/Raster.h"

namespace glyphmason::imaging {

// A picture's own transparency in force (its transparent palette index, or the transparent colour of
// a true-colour picture) as alpha 0 in its alpha plane, made when missing, so that mixing and
// finishing treat those pixels like any transparent one. The palette entry of the transparent index
// shows no pixel, so it takes `hiddenColour` (a reader that ignores transparency then shows that
// colour, not the hidden one). Transparency stays in force; nothing changes without it.
void ownTransparencyToAlpha(Raster& picture, Rgb hiddenColour);

} // namespace glyphmason::imaging
