#pragma once

#include "effects/Effects.h"

#include <vector>

namespace glyphmason::effects {

// The two histories, newest last, without a size limit.
struct EffectHistories {
    std::vector<Effect> undo;
    std::vector<Effect> redo;
};

// Appends the effect to the undo history, then adds and applies it to each target (a position in
// `items`). Kind 0 is ignored, and nothing happens when `dialogItems` is empty. Gives the number of
// targets for which it succeeded.
int recordEffect(const Effect& effect, const std::vector<int>& dialogItems, const std::vector<int>& targets,
                 std::vector<ImageItem>& items, EffectHistories& histories);

// Moves the newest undo entry to the redo history and removes it from every item, rebuilding them.
// Gives the number of items changed; nothing when the undo history is empty.
int undoEffect(std::vector<ImageItem>& items, EffectHistories& histories);

// Moves the newest redo entry to the undo history and adds it to every dialog item.
int redoEffect(const std::vector<int>& dialogItems, std::vector<ImageItem>& items,
               EffectHistories& histories);

// Empties every dialog item's effects and rebuilds it, then empties both histories.
int resetEffects(const std::vector<int>& dialogItems, std::vector<ImageItem>& items,
                 EffectHistories& histories);

} // namespace glyphmason::effects
