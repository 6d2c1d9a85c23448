#pragma once

#include "model/Effect.h"

#include <string>
#include <vector>

namespace glyphmason::cli {

// "gray scale, rotate 90, shift RGB 10 -20 0": each effect's name and parameters, in order;
// "no effects" for none.
[[nodiscard]] std::string describeEffects(const std::vector<model::Effect>& effects);

} // namespace glyphmason::cli
