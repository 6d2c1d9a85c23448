#pragma once

#include "imaging/Colour.h"
#include "imaging/Raster.h"

#include <string_view>

namespace glyphmason::exporting {

// The look of a toolbar button that a strip is drawn for.
enum class CellState { Normal, Disabled, Hot };

// What a strip of the state adds to the strip's file title: "" for the normal one, "-disabled", "-hot".
[[nodiscard]] std::string_view stateSuffix(CellState state);

// The cell as a button in that state shows it, in true colour. Disabled: grey, lightened halfway to
// white, at half its alpha. Hot: every channel a quarter of the way to white. Pixels of exactly the
// background colour are left as they are: they stay the strip's background, transparent where it is.
// The normal state returns the cell unchanged.
[[nodiscard]] imaging::Raster cellInState(const imaging::Raster& cell, CellState state,
                                          imaging::Rgb background);

} // namespace glyphmason::exporting
