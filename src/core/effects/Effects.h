#pragma once

#include "effects/EffectDefaults.h"
#include "effects/EffectIdCounter.h"
#include "imaging/Raster.h"
#include "model/Effect.h"
#include "model/ImageItem.h"

#include <vector>

namespace glyphmason::effects {

using model::Effect;
using model::EffectKind;
using model::ImageItem;

// A new effect of `kind` with its creation values (kinds 5 to 7 from the defaults, light 20 and 0,
// used frame 0) and the next id.
Effect createEffect(EffectKind kind, const EffectDefaults& defaults, EffectIdCounter& ids);

// Applies the effect to `picture` in place: 1 done, -1 no picture, -2 picture not valid, -3 the imaging
// operation failed (kind 9: no main list), -4 kind 9 position outside the list, -5 kind 9 rebuild
// failed, -100 unknown kind. Kind 9 sets the frame of mainList[position] and rebuilds that item.
int applyEffect(const Effect& effect, imaging::Raster* picture, int position,
                std::vector<ImageItem>* mainList);

// Adds a copy of the effect to the item's list, applying it to the item's picture when `applyNow` is set.
bool addEffect(ImageItem& item, const Effect& effect, int position, bool applyNow,
               std::vector<ImageItem>* mainList);

// Removes every entry with the id, last first; rebuilds when `rebuild` is set and one was removed.
int removeEffectsById(ImageItem& item, std::int32_t id, bool rebuild);

// Decodes the item's file at its frame and re-applies its effects (used-frame effects skipped):
// 1 success, 0 the load failed, -(n + 1) the effect at n failed.
int rebuildItem(ImageItem& item);

// The copy the item list makes: a deep copy that rebuilds itself from its file when the source has no
// image.
ImageItem copyItem(const ImageItem& item);

} // namespace glyphmason::effects
