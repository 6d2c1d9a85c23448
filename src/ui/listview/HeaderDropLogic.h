#pragma once

#include <Qt>

namespace glyphmason::listview {

// The rules of dropping a dragged header column, apart from any window.

// Where a column dropped with the pointer at `x` over header column `hotColumn` (spanning `left` to
// `right`, right edge outside) goes in: before `hotColumn` on its left half, after it on its right
// half. -1 when the order would not change, that is right beside the dragged column itself.
[[nodiscard]] int dropColumnAt(int x, int hotColumn, int left, int right, int draggedColumn);

// The index the dragged column takes in the column array once it has been taken out: the drop
// column counts the dragged column still in place.
[[nodiscard]] int insertionIndex(int draggedColumn, int dropColumn);

// What a drop target answers with, from the keys held and what its handler offered. Ctrl and Shift
// ask for a link, Ctrl for a copy, Shift for a move; without a key the first of copy, move and link
// that is offered. IgnoreAction refuses the drop.
[[nodiscard]] Qt::DropAction filterDropAction(bool accepted, Qt::KeyboardModifiers keys,
                                              Qt::DropActions offered);

} // namespace glyphmason::listview
