#pragma once

#include "effects/EffectDefaults.h"
#include "effects/EffectHistory.h"
#include "effects/EffectIdCounter.h"
#include "imaging/Colour.h"
#include "itemlist/ListModel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glyphmason::session {

// The stored strip options: copies of what the option controls show, read back at an export.
struct StripOptions {
    std::int32_t autoCenter = 1;
    std::int32_t autoResize = 1;
    std::uint32_t cellWidth = 24;
    std::uint32_t cellHeight = 24;
    std::uint32_t bitsPerPixel = 24;
    std::int32_t transparent = 1;
};

inline constexpr imaging::Rgb defaultBackground{225, 222, 212};

// Everything one run of the program works on: the list with its items and selection, the effect
// histories, the strip options and the run-wide effect state.
struct WorkingSet {
    itemlist::ListModel list;
    effects::EffectHistories histories;
    StripOptions options;
    effects::EffectDefaults effectDefaults;
    effects::EffectIdCounter effectIds;
    // The workspace content as of the last Save or Load (or Clear all), against which unsaved changes
    // are told; nothing stands for the empty working set of a fresh start.
    std::optional<std::vector<std::uint8_t>> savedContent;
    // The workspace file last loaded or saved, which Save offers; empty after Clear all and at start.
    std::string workspacePath;
};

} // namespace glyphmason::session
