#pragma once

#include "imaging/PictureLimits.h"

namespace glyphmason::fuzzing {

// Budgets small enough that a fuzz input is parsed, not merely allocated: a million pixels and two
// seconds a decode. Set once, before the first input.
inline bool useFuzzBudgets() {
    imaging::Budgets budgets = imaging::defaultBudgets;
    budgets.picturePixels = 1024 * 1024;
    budgets.decodeTime = std::chrono::seconds(2);
    budgets.itemPictureBytes = 64ull * 1024 * 1024;
    imaging::setBudgets(budgets);
    return true;
}

} // namespace glyphmason::fuzzing
