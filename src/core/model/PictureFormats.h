#pragma once

#include "imaging/ImageFormat.h"

#include <string>
#include <vector>

namespace glyphmason::model {

// The format of a file, chosen from its extension alone (letters A to Z compared as a to z).
// None for an unknown or missing extension.
[[nodiscard]] imaging::ImageFormat formatFromPath(const std::string& path);

// A path in four parts that join back to the path: drive ("C:" when the second character is a colon),
// directory (up to and including the last "\" or "/"), file title (up to the last dot of the rest) and
// extension (from that dot on, dot included).
struct PathParts {
    std::string drive;
    std::string directory;
    std::string title;
    std::string extension;
};
[[nodiscard]] PathParts splitPath(const std::string& path);

// One entry of a file chooser's type list.
struct FileFilter {
    std::string text;
    std::string patterns; // "*.bmp;*.gif"

    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

// The picture types offered by the Add and Import choosers, first entry selected.
[[nodiscard]] const std::vector<FileFilter>& pictureFileFilters();

} // namespace glyphmason::model
