/*
 * Builds the names of export files by joining the parts of a path as plain text, with no separator
 * or dot added between drive, directory, title and extension. The parts must therefore bring their
 * own.
 */
#include "exporting/ToolbarFileNames.h"

#include "exporting/PathBuffer.h"

#include <filesystem>

namespace glyphmason::exporting {

std::string sizeLabel(const CellSize& size) {
    if (size.width == size.height) {
        return std::to_string(size.width);
    }
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::optional<std::string> stripFileName(const model::PathParts& target, const std::optional<CellSize>& size,
                                         CellState state) {
    std::string name = target.drive + target.directory + target.title;
    if (size) {
        name += "-" + sizeLabel(*size);
    }
    name += stateSuffix(state);
    name += target.extension;
    // Checked last, since the size, suffix and extension count towards the length too.
    if (!fitsPathBuffer(name)) {
        return std::nullopt;
    }
    return name;
}

model::PathParts cellFolderParts(const model::PathParts& target, const CellSize& size) {
    model::PathParts folder = target;
    // The closing "/" lets a title be appended directly: "out/" and "bar" at 16x24 give
    // "out/bar-16x24/".
    folder.directory += target.title + "-" + sizeLabel(size) + "/";
    return folder;
}

std::string withExtension(const std::string& path, const std::string& extension) {
    const model::PathParts parts = model::splitPath(path);
    return parts.drive + parts.directory + parts.title + extension;
}

std::string resourceHeaderPath(const std::string& resourcePath) {
    model::PathParts parts = model::splitPath(resourcePath);
    for (char& c : parts.title) {
        // Without the cast, bytes above 0x7F would be negative where char is signed, and accented
        // letters would turn into "_".
        if (c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '_';
        }
    }
    return parts.drive + parts.directory + parts.title + "-resource.h";
}

std::string pathSeenFrom(const std::string& path, const std::string& fromFile) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::absolute(fs::path(fromFile)).parent_path();
    // Worked out from the text of the absolute paths: "out/res/a.bmp" seen from "out/app.rc" is
    // "res/a.bmp". The result is empty when no relative path exists, as between two drives, and
    // the path is then returned as given.
    const fs::path relative = fs::absolute(fs::path(path)).lexically_normal().lexically_relative(folder);
    return relative.empty() ? path : relative.generic_string();
}

} // namespace glyphmason::exporting
