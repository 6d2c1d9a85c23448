#pragma once

#include "imaging/Colour.h"
#include "imaging/Raster.h"
#include "session/UserDialogs.h"

namespace glyphmason::exporting {

// Gives a picture without transparency of its own a transparent colour, the key: the colour of its
// top-left pixel or, when `ask` is set and the user wants another one, the colour chosen. Before the
// chooser opens, starting from the key, the key is stored in `rememberedColour`; a confirmed choice
// becomes the key and is stored there too.
// False only when there is no picture; a picture with an alpha plane or a transparent colour in force
// is left as it is.
[[nodiscard]] bool applyTransparencyKey(imaging::Raster* image, bool ask, session::UserDialogs& dialogs,
                                        imaging::Rgb& rememberedColour);

// The same with the key given, without asking.
[[nodiscard]] bool applyKeyColour(imaging::Raster* image, imaging::Rgb key);

} // namespace glyphmason::exporting
