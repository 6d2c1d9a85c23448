#pragma once

#include "model/Effect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glyphmason::workspace {

// An item as a workspace file holds it: what the user set, without the picture, which is rebuilt from
// the item's file and effects only once the whole file has been read.
struct ItemRecord {
    bool checked = true;
    std::string id;
    std::string description;
    std::string path;
    std::int32_t frame = 0;
    std::vector<model::Effect> effects;
};

// Everything a workspace file holds, in file order.
struct WorkspaceRecords {
    std::vector<ItemRecord> items;
    std::vector<model::Effect> redo;
    std::vector<model::Effect> undo;
};

} // namespace glyphmason::workspace
