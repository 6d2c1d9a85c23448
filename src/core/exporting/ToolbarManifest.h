#pragma once

#include "exporting/ManifestNames.h"
#include "exporting/StripLayout.h"
#include "exporting/ToolbarOutputs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glyphmason::exporting {

// One cell of a strip: which item it shows and where it lies.
struct ManifestCell {
    int index = 0;
    std::string id;
    std::string source;
    int frame = 0;
    CellRectangle place;
};

// One strip as written, with the strips of its states beside it (empty names for states not written).
struct ManifestStrip {
    std::string file;
    std::string disabledFile;
    std::string hotFile;
    // The BMP strips a resource script names: the strips themselves when they are BMP, else BMP
    // copies beside them.
    std::string bitmapFile;
    std::string disabledBitmapFile;
    std::string hotBitmapFile;
    CellSize cell;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::vector<ManifestCell> cells;
};

// What an export wrote: one strip per size, all with the same cells in the same layout.
struct ToolbarManifest {
    StripLayout layout;
    CellGrid grid;
    std::vector<ManifestStrip> strips;
    ManifestNames names;
    int idBase = 40001;
    // The cell files and the icon theme's pictures written, for the Qt resource file.
    std::vector<std::string> cellFiles;
    std::vector<std::string> themeFiles;
};

} // namespace glyphmason::exporting
