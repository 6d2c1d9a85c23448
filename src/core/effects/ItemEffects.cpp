#include "effects/Effects.h"

#include "imaging/DecodeProblem.h"

#include "model/ImageLoader.h"

#include <cstddef>

namespace glyphmason::effects {

bool addEffect(ImageItem& item, const Effect& effect, int position, bool applyNow,
               std::vector<ImageItem>* mainList) {
    if (effect.kind == EffectKind::UsedFrame && !item.effects.empty()) {
        // The frame is chosen before any other effect works on the picture, so it always leads the
        // list and replaces an earlier choice.
        item.effects.insert(item.effects.begin(), effect);
        if (item.effects[1].kind == EffectKind::UsedFrame) {
            item.effects.erase(item.effects.begin() + 1);
        }
    } else {
        item.effects.push_back(effect);
    }
    if (!applyNow) {
        return true;
    }
    return applyEffect(effect, item.image.get(), position, mainList) == EffectStatus::Applied;
}

int removeEffectsById(ImageItem& item, std::int32_t id, bool rebuild) {
    int removed = 0;
    for (std::size_t i = item.effects.size(); i-- > 0;) {
        if (item.effects[i].id == id) {
            item.effects.erase(item.effects.begin() + static_cast<std::ptrdiff_t>(i));
            ++removed;
        }
    }
    if (rebuild && removed > 0) {
        // The item shows whatever the rebuild gives; what the caller learns is how many were removed.
        static_cast<void>(rebuildItem(item));
    }
    return removed;
}

RebuildResult rebuildItem(ImageItem& item) {
    const imaging::DecodeScope rebuild;
    if (model::loadImage(item, item.path, item.frame) != model::ImageLoadStatus::Loaded) {
        return {RebuildStatus::NotLoaded};
    }
    for (std::size_t n = 0; n < item.effects.size(); ++n) {
        if (imaging::decodeTimeLeft().count() == 0) {
            imaging::reportDecodeProblem(imaging::DecodeProblem::EffectsOverTimeBudget);
            item.image.reset();
            item.vectorSource.reset();
            return {RebuildStatus::OverTimeBudget, n};
        }
        const Effect& effect = item.effects[n];
        // The frame has just been loaded; applying it again would rebuild once more.
        if (effect.kind == EffectKind::UsedFrame) {
            continue;
        }
        if (applyEffect(effect, item.image.get(), -1, nullptr) != EffectStatus::Applied) {
            return {RebuildStatus::EffectFailed, n};
        }
    }
    return {RebuildStatus::Rebuilt};
}

ImageItem copyItem(const ImageItem& item) {
    ImageItem copy(item);
    if (!item.image) {
        // The copy is whatever the rebuild gives, with or without a picture; the list takes it either way.
        static_cast<void>(rebuildItem(copy));
    }
    return copy;
}

} // namespace glyphmason::effects
