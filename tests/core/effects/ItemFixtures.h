#pragma once

#include "effects/Effects.h"
#include "support/PictureFixtures.h"

#include <string>
#include <vector>

namespace glyphmason::testing {

using Grid = std::vector<std::vector<imaging::Rgb>>;

// The file every item of these tests is made from, and that picture after the effects used on it.
inline const Grid filePixels{{{10, 100, 200}, {255, 0, 128}}};
inline const Grid negatedPixels{{{245, 155, 55}, {0, 255, 127}}};
inline const Grid shiftedPixels{{{11, 102, 203}, {255, 2, 131}}};
inline const Grid negatedShiftedPixels{{{246, 157, 58}, {1, 255, 130}}};

inline std::string saveItemFile(const TempDir& dir, const std::string& name = "item.png") {
    return savePicture(dir, name, pictureOf(filePixels, false));
}

// An item as the item list adds it: built from its path and loaded by the copy.
inline model::ImageItem itemOf(const std::string& path) {
    return effects::copyItem(model::ImageItem(true, model::makeItemId(path), path, nullptr));
}

inline Grid pixelsOfItem(const model::ImageItem& item) {
    return item.image ? pixelsOf(*item.image) : Grid{};
}

inline std::vector<std::int32_t> idsOf(const std::vector<model::Effect>& effects) {
    std::vector<std::int32_t> ids;
    ids.reserve(effects.size());
    for (const model::Effect& effect : effects) {
        ids.push_back(effect.id);
    }
    return ids;
}

inline model::Effect negativeEffect(std::int32_t id) {
    return {model::EffectKind::Negative, {}, id};
}

inline model::Effect shiftEffect(std::int32_t id) {
    return {model::EffectKind::ShiftRgb, {std::int32_t{1}, std::int32_t{2}, std::int32_t{3}}, id};
}

inline model::Effect frameEffect(std::int32_t frame, std::int32_t id) {
    return {model::EffectKind::UsedFrame, {frame}, id};
}

} // namespace glyphmason::testing
