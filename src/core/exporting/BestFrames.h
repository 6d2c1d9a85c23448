#pragma once

#include "exporting/ToolbarOutputs.h"
#include "model/ImageItem.h"

#include <optional>
#include <vector>

namespace glyphmason::exporting {

// The frame of a multi-size icon that draws a cell of `size` best: the smallest at or above the size
// in both directions, else (none is so large) the largest; of frames of one size the first.
[[nodiscard]] int bestFrame(const std::vector<CellSize>& frames, const CellSize& size);

// For a strip of several sizes, each size is drawn from its best source: the items of the list as a
// strip of `size` composes them, a multi-size icon item whose frame the user did not choose taking
// the frame best for the size (and its effects again). Nothing when no item changes, so the list is
// composed as it stands. `frames` holds, by list position, the frame sizes of each item that can
// change (empty for the others), as frameSizes gives them.
[[nodiscard]] std::optional<std::vector<model::ImageItem>>
itemsForSize(const std::vector<model::ImageItem>& items, const std::vector<std::vector<CellSize>>& frames,
             const CellSize& size);

// By list position, the sizes of the frames of every checked multi-size icon item without a frame of
// the user's choice, read from its file; empty for every other item.
[[nodiscard]] std::vector<std::vector<CellSize>> frameSizes(const std::vector<model::ImageItem>& items);

} // namespace glyphmason::exporting
