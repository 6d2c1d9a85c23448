/*
 * Keeps the undo and redo stacks in step with the effect lists of the items. Entries are matched
 * to items by effect id, so undo strips an id from whichever items carry it, while redo adds the
 * same effect, id included, to the positions it is given. With A and B recorded, undo leaves A in
 * the undo stack and B in redo, and redo moves B back.
 */
#include "effects/EffectHistory.h"

#include <cstddef>

namespace glyphmason::effects {

namespace {

bool isInside(int position, const std::vector<ImageItem>& items) {
    return position >= 0 && static_cast<std::size_t>(position) < items.size();
}

// Adds and applies the effect to each position that names an item; the number of successes.
int addToEach(const Effect& effect, const std::vector<int>& positions, std::vector<ImageItem>& items) {
    int succeeded = 0;
    for (const int position : positions) {
        // The range check must come first, as it guards the indexing. An item whose effect fails
        // is not counted, yet it keeps the effect in its list.
        if (isInside(position, items) &&
            addEffect(items[static_cast<std::size_t>(position)], effect, position, true, &items)) {
            ++succeeded;
        }
    }
    return succeeded;
}

} // namespace

int recordEffect(const Effect& effect, const std::vector<int>& dialogItems, const std::vector<int>& targets,
                 std::vector<ImageItem>& items, EffectHistories& histories) {
    if (effect.kind == EffectKind::None || effect.kind == EffectKind::Invalid || dialogItems.empty()) {
        return 0;
    }
    // Recorded before any item is touched, so that undo finds it even when no target takes it.
    histories.undo.push_back(effect);
    return addToEach(effect, targets, items);
}

int undoEffect(std::vector<ImageItem>& items, EffectHistories& histories) {
    if (histories.undo.empty()) {
        return 0;
    }
    // Copied, because the pop below destroys the stack's own element while the id is still needed.
    const Effect entry = histories.undo.back();
    histories.redo.push_back(entry);
    histories.undo.pop_back();
    int changed = 0;
    // Goes through all items, not just those of a dialog, since the selection may have changed
    // since the effect was added.
    for (ImageItem& item : items) {
        if (removeEffectsById(item, entry.id, true) > 0) {
            ++changed;
        }
    }
    return changed;
}

int redoEffect(const std::vector<int>& dialogItems, std::vector<ImageItem>& items,
               EffectHistories& histories) {
    if (dialogItems.empty() || histories.redo.empty()) {
        return 0;
    }
    const Effect entry = histories.redo.back();
    histories.undo.push_back(entry);
    histories.redo.pop_back();
    // The effect goes to the positions passed now, which need not be the ones it was first applied
    // to.
    return addToEach(entry, dialogItems, items);
}

int resetEffects(const std::vector<int>& dialogItems, std::vector<ImageItem>& items,
                 EffectHistories& histories) {
    int rebuilt = 0;
    for (const int position : dialogItems) {
        if (!isInside(position, items)) {
            continue;
        }
        ImageItem& item = items[static_cast<std::size_t>(position)];
        item.effects.clear();
        // With the list already empty, the rebuild gives the plain picture from the file. A failed
        // one is not counted, but its effects stay removed.
        if (rebuildItem(item).status == RebuildStatus::Rebuilt) {
            ++rebuilt;
        }
    }
    // The histories are emptied even when no item was rebuilt.
    histories.undo.clear();
    histories.redo.clear();
    return rebuilt;
}

} // namespace glyphmason::effects
