#pragma once

#include "exporting/StripLayout.h"

#include <string>
#include <vector>

namespace glyphmason::exporting {

struct CellSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const CellSize&, const CellSize&) = default;
};

// What an export writes beyond the one strip: the defaults write exactly that strip.
struct ToolbarOutputs {
    // Every size gets a strip of its own, "<title>-16<ext>" or "<title>-16x24<ext>", and cell files go
    // into a folder per size named like it. Empty: one strip at CX x CY under the target's own name.
    std::vector<CellSize> sizes;
    StripLayout layout;
    // A strip of disabled buttons, "<title>-disabled<ext>", and one of hot buttons, "<title>-hot<ext>",
    // beside each strip.
    bool disabled = false;
    bool hot = false;
    // Files that tell where every cell is; empty for none. A resource script comes with its resource
    // header and with BMP copies of strips in other formats.
    std::string manifestPath;
    std::string headerPath;
    std::string resourcePath;
    // A Qt resource file of every file written, and a folder to hold an icon theme of the cells.
    std::string qrcPath;
    std::string iconThemePath;
    // What the names of the cells and resources start with; empty: the file title of the header, the
    // resource script or the strip, in capitals.
    std::string prefix;
    // The command ID of the first cell in the resource header; the others and then the resources follow.
    int idBase = 40001;
};

} // namespace glyphmason::exporting
