#pragma once

#include "model/PictureFormats.h"

#include <optional>
#include <string>

namespace glyphmason::exporting {

// The item's ID made safe as a file title: path separators, drive colons, the other characters a file
// name cannot hold and control characters become "_", and so does every dot of a name made only of
// dots. An ID comes from editing or from a workspace file, so it must never reach another folder.
[[nodiscard]] std::string cellFileTitle(const std::string& id);

// The cell file of an item: the strip's drive and folder, the safe title of the ID and the strip's
// extension. Nothing when the name does not fit the path buffer.
[[nodiscard]] std::optional<std::string> cellFileName(const model::PathParts& strip, const std::string& id);

} // namespace glyphmason::exporting
