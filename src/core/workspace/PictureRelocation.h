#pragma once

#include <optional>
#include <string>

namespace glyphmason::workspace {

// A picture found under the workspace's own folder for an item whose stored path cannot be opened.
struct Relocation {
    std::string storedPath;
    std::string foundPath;
};

// When `storedPath` names no readable regular file, looks for the picture under `workspaceFolder` at
// the stored path's trailing parts, the longest first: for /old/proj/icons/open.png inside the folder
// /new/proj, first /new/proj/old/proj/icons/open.png, then /new/proj/proj/icons/open.png, then
// /new/proj/icons/open.png, then /new/proj/open.png. Both separators count, so paths stored on another
// system move too; "." and ".." parts never take part, so the search stays inside the folder. Nothing
// when the stored path opens or no candidate does.
[[nodiscard]] std::optional<std::string> relocatedPicture(const std::string& storedPath,
                                                          const std::string& workspaceFolder);

} // namespace glyphmason::workspace
