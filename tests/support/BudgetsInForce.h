/*
 * Swaps the imaging budgets for the length of a scope and builds budget sets that differ from the
 * defaults in one field, so a test can meet one limit while the others stay at their defaults.
 * Scopes do not nest: the destructor puts back the defaults, not the budgets that were in force
 * before.
 */
#pragma once

#include "imaging/PictureLimits.h"

namespace glyphmason::testing {

// Puts the budgets in force for its lifetime; the defaults return afterwards.
class BudgetsInForce {
public:
    explicit BudgetsInForce(const imaging::Budgets& budgets) { imaging::setBudgets(budgets); }
    ~BudgetsInForce() { imaging::setBudgets(imaging::defaultBudgets); }
    BudgetsInForce(const BudgetsInForce&) = delete;
    BudgetsInForce& operator=(const BudgetsInForce&) = delete;
};

// The default budgets with one changed.
[[nodiscard]] inline imaging::Budgets withPicturePixels(std::uint64_t pixels) {
    imaging::Budgets budgets = imaging::defaultBudgets;
    budgets.picturePixels = pixels;
    return budgets;
}
[[nodiscard]] inline imaging::Budgets withDecodeTime(std::chrono::milliseconds time) {
    imaging::Budgets budgets = imaging::defaultBudgets;
    budgets.decodeTime = time;
    return budgets;
}
[[nodiscard]] inline imaging::Budgets withItemPictureBytes(std::uint64_t bytes) {
    imaging::Budgets budgets = imaging::defaultBudgets;
    budgets.itemPictureBytes = bytes;
    return budgets;
}

} // namespace glyphmason::testing
