/*
 * Builds the paths and the index text of an icon theme as strings and writes nothing to disk. The
 * index and the file paths take their folder names from the same helper, so the directories listed
 * are the ones the pictures go to. Neither checks the sizes; that is left to iconThemeRefusal.
 */
#include "exporting/IconTheme.h"

#include "exporting/ManifestNames.h"

#include <filesystem>

namespace glyphmason::exporting {

namespace {

std::string folderName(const CellSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::filesystem::path themeFolder(const std::string& themePath) {
    return std::filesystem::path(themePath).lexically_normal();
}

std::string themeName(const std::string& themePath) {
    std::filesystem::path folder = themeFolder(themePath);
    // A path ending in a separator, such as "out/theme/", has an empty last part; its parent
    // "out/theme" supplies the name.
    if (!folder.has_filename()) {
        folder = folder.parent_path();
    }
    // A line of the index holds the name: control characters become spaces.
    std::string name = std::filesystem::absolute(folder).filename().string();
    for (char& c : name) {
        // Without the cast, bytes above 0x7F would be negative where char is signed, and non-ASCII
        // letters would turn into spaces.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    return name;
}

} // namespace

std::optional<std::string> iconThemeRefusal(const std::vector<CellSize>& sizes) {
    // Reports the first size that is not square; an empty list is accepted.
    for (const CellSize& size : sizes) {
        if (size.width != size.height) {
            return "an icon theme's icons are square, and " + folderName(size) + " is not";
        }
    }
    return std::nullopt;
}

std::string iconThemeFolder(const std::string& themePath, const CellSize& size) {
    return (themeFolder(themePath) / folderName(size)).string();
}

std::string iconThemeFile(const std::string& themePath, const CellSize& size, const std::string& cellName,
                          CellState state) {
    // The icon name "open" at 16x16 in the disabled state gives "16x16/open-disabled.png" under
    // the theme's folder.
    return (themeFolder(themePath) / folderName(size) /
            (iconName(cellName) + std::string(stateSuffix(state)) + ".png"))
        .string();
}

std::string iconThemeIndexPath(const std::string& themePath) {
    return (themeFolder(themePath) / "index.theme").string();
}

std::string iconThemeIndex(const ToolbarManifest& manifest, const std::string& themePath) {
    std::string folders;
    std::string sections;
    for (const ManifestStrip& strip : manifest.strips) {
        const std::string folder = folderName(strip.cell);
        folders += (folders.empty() ? "" : ",") + folder;
        // The width alone stands for the size, which describes the folder fully only when the cell
        // is square.
        sections += "\n[" + folder + "]\nSize=" + std::to_string(strip.cell.width) + "\nType=Fixed\n";
    }
    std::string out = "[Icon Theme]\nName=" + themeName(themePath) + "\n";
    out += "Comment=Toolbar icons; NAME-disabled and NAME-hot are the disabled and hot looks of NAME\n";
    out += "Directories=" + folders + "\n";
    // The sections are collected apart and go last because Directories belongs to the [Icon Theme]
    // group and must precede the next header.
    return out + sections;
}

} // namespace glyphmason::exporting
