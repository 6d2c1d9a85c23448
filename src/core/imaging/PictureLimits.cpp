/*
 * Holds one program-wide set of budgets, which setBudgets replaces whole and the functions here
 * read afresh on each call.
 */
#include "imaging/PictureLimits.h"

namespace glyphmason::imaging {

namespace {

Budgets& budgetsInForce() {
    static Budgets current = defaultBudgets;
    return current;
}

} // namespace

const Budgets& budgets() {
    return budgetsInForce();
}

void setBudgets(const Budgets& budgets) {
    budgetsInForce() = budgets;
}

std::string memoryBudgetText() {
    const std::uint64_t bytes = budgets().itemPictureBytes;
    return bytes % mebibyte == 0 ? std::to_string(bytes / mebibyte) + " MiB"
                                 : std::to_string(bytes) + " bytes";
}

bool withinPictureLimits(std::uint64_t width, std::uint64_t height) {
    // The sides are bounded before they are multiplied, so the product cannot overflow 64 bits.
    return width >= 1 && height >= 1 && width <= std::uint64_t(maxPictureSide) &&
           height <= std::uint64_t(maxPictureSide) && width * height <= budgets().picturePixels;
}

} // namespace glyphmason::imaging
