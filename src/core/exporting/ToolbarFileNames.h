#pragma once

#include "exporting/CellState.h"
#include "exporting/ToolbarOutputs.h"
#include "model/PictureFormats.h"

#include <optional>
#include <string>

namespace glyphmason::exporting {

// "16" for a square size, "16x24" otherwise.
[[nodiscard]] std::string sizeLabel(const CellSize& size);

// The strip of one size and state: the target's drive, folder and title, "-<size>" when there are
// several sizes, the state's suffix and the target's extension. Nothing when it does not fit the path
// buffer.
[[nodiscard]] std::optional<std::string> stripFileName(const model::PathParts& target,
                                                       const std::optional<CellSize>& size, CellState state);

// Where the cell files of a size go: the folder "<title>-<size>" beside the target, as the parts of a
// path whose folder that is (the title and extension are the target's).
[[nodiscard]] model::PathParts cellFolderParts(const model::PathParts& target, const CellSize& size);

// The path with its extension (the last "." of its file name on) replaced.
[[nodiscard]] std::string withExtension(const std::string& path, const std::string& extension);

// The resource header of a resource script: "<title>-resource.h" beside it, with "_" for a quote or a
// control character of the title, which an #include line cannot hold.
[[nodiscard]] std::string resourceHeaderPath(const std::string& resourcePath);

// The path as a file in the folder of `fromFile` names it: relative to that folder.
[[nodiscard]] std::string pathSeenFrom(const std::string& path, const std::string& fromFile);

} // namespace glyphmason::exporting
