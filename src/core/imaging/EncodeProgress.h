#pragma once

#include <cstddef>
#include <functional>

namespace glyphmason::imaging {

// Told by a long encoding how far it has got, `done` of `total` units of its own; false asks it to
// stop, and the encoding then gives nothing. Called on the thread that encodes.
using EncodeProgress = std::function<bool(std::size_t done, std::size_t total)>;

} // namespace glyphmason::imaging
