#pragma once

#include "effects/EffectDefaults.h"
#include "effects/EffectIdCounter.h"
#include "imaging/Raster.h"
#include "model/Effect.h"
#include "model/ImageItem.h"

#include <cstddef>
#include <vector>

namespace glyphmason::effects {

using model::Effect;
using model::EffectKind;
using model::ImageItem;

// How applying an effect ended; fixed values, the codes the effects have always given.
enum class EffectStatus : int {
    Applied = 1,
    NoPicture = -1,
    PictureNotValid = -2,
    // The imaging operation failed or a parameter is missing; for kind 9 also: no main list.
    OperationFailed = -3,
    // Kind 9 only.
    PositionOutsideList = -4,
    // Kind 9 only: the item at the position could not be rebuilt.
    RebuildFailed = -5,
    UnknownKind = -100,
};

// A new effect of `kind` with its creation values (kinds 5 to 7 from the defaults, light 20 and 0,
// used frame 0) and the next id.
[[nodiscard]] Effect createEffect(EffectKind kind, const EffectDefaults& defaults, EffectIdCounter& ids);

// Applies the effect to `picture` in place. Kind 9 needs no picture: it sets the frame of
// mainList[position] and rebuilds that item.
[[nodiscard]] EffectStatus applyEffect(const Effect& effect, imaging::Raster* picture, int position,
                                       std::vector<ImageItem>* mainList);

// Adds a copy of the effect to the item's list, applying it to the item's picture when `applyNow` is set.
// False when the application failed; the effect stays in the list all the same.
[[nodiscard]] bool addEffect(ImageItem& item, const Effect& effect, int position, bool applyNow,
                             std::vector<ImageItem>* mainList);

// Removes every entry with the id, last first; rebuilds when `rebuild` is set and one was removed.
// Gives the number removed.
int removeEffectsById(ImageItem& item, std::int32_t id, bool rebuild);

// How a rebuild ended.
enum class RebuildStatus : int {
    Rebuilt = 1,
    NotLoaded = 0,
    EffectFailed = -1,
    // The load and the effects together ran past the decode's time budget: the item keeps no picture.
    OverTimeBudget = -2,
};

struct RebuildResult {
    RebuildStatus status = RebuildStatus::Rebuilt;
    // For EffectFailed: the position in the item's effects of the one that failed; for OverTimeBudget,
    // of the first one not applied.
    std::size_t failedEffect = 0;
};

// Decodes the item's file at its frame and re-applies its effects in order (used-frame effects skipped),
// stopping at the first that fails. The load and the effects keep to one decode time budget (that of an
// enclosing DecodeScope, when one is open); past it the item is left without a picture and the decode's
// problem is EffectsOverTimeBudget.
[[nodiscard]] RebuildResult rebuildItem(ImageItem& item);

// The copy the item list makes: a deep copy that rebuilds itself from its file when the source has no
// image.
[[nodiscard]] ImageItem copyItem(const ImageItem& item);

} // namespace glyphmason::effects
