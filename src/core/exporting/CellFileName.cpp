/*
 * Builds the path of a cell's own file from the strip's path and the item's ID, after replacing
 * characters unfit for a file name.
 */
#include "exporting/CellFileName.h"

#include "exporting/PathBuffer.h"

#include <algorithm>
#include <string_view>

namespace glyphmason::exporting {

namespace {

constexpr char replacement = '_';
constexpr std::string_view forbidden = "\\/:*?\"<>|";

bool unfitForName(char c) {
    // The cast keeps bytes from 0x80 up, negative where char is signed, from being taken for
    // control characters.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || forbidden.find(c) != std::string_view::npos;
}

} // namespace

std::string cellFileTitle(const std::string& id) {
    std::string title = id;
    std::replace_if(title.begin(), title.end(), unfitForName, replacement);
    // The empty test is needed because all_of is true for an empty range. ".." becomes "__", while
    // "a.b" stays.
    if (!title.empty() && std::all_of(title.begin(), title.end(), [](char c) { return c == '.'; })) {
        title.assign(title.size(), replacement);
    }
    return title;
}

std::optional<std::string> cellFileName(const model::PathParts& strip, const std::string& id) {
    std::string name = strip.drive + strip.directory + cellFileTitle(id) + strip.extension;
    if (!fitsPathBuffer(name)) {
        return std::nullopt;
    }
    return name;
}

} // namespace glyphmason::exporting
