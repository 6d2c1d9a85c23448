#pragma once

#include "exporting/ToolbarOutputs.h"

#include <string>
#include <string_view>
#include <vector>

namespace glyphmason::exporting {

// A list of cell sizes as typed: entries "N" (N x N) or "WxH", each side 16 to 256, separated by
// commas, none twice.
struct SizeList {
    std::vector<CellSize> sizes;
    bool valid = true;
    // When not valid: the first entry that is no size, or the first repeated one.
    std::string wrongEntry;
    bool repeated = false;
};

[[nodiscard]] SizeList parseSizeList(std::string_view text);

} // namespace glyphmason::exporting
