/*
 * Writes the C and C++ header that lets a program address the strip's cells by name.
 * manifestHeader derives a prefix from the file's own name, gets the cell names from cellNames and
 * assembles the text in one string. Cell names share the global scope with the macros, so
 * headerNames has to list each macro and tag that manifestHeader can write; one added there must
 * be added here too.
 */
#include "exporting/ManifestHeader.h"

#include "exporting/CellIdentifiers.h"
#include "model/PictureFormats.h"

#include <set>

namespace glyphmason::exporting {

namespace {

std::string upperCased(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

std::string define(const std::string& name, std::uint64_t value) {
    return "#define " + name + " " + std::to_string(value) + "\n";
}

// Every macro and tag the header of the prefix defines, whatever the number of sizes.
std::set<std::string> headerNames(const std::string& prefix, std::size_t sizeCount) {
    // Names are reserved even when they are not written, such as the size count of a manifest with
    // one size.
    std::set<std::string> names{prefix + "_H_INCLUDED", prefix + "_CELL",        prefix + "_CELL_COUNT",
                                prefix + "_CELL_WIDTH", prefix + "_CELL_HEIGHT", prefix + "_SIZE_COUNT"};
    for (std::size_t i = 0; i < sizeCount; ++i) {
        names.insert(prefix + "_CELL_WIDTH_" + std::to_string(i));
        names.insert(prefix + "_CELL_HEIGHT_" + std::to_string(i));
    }
    return names;
}

} // namespace

// Upper-casing comes after the keyword check in identifierFrom, so "int.h" gives "INT_" with the
// underscore kept.
std::string namePrefix(const std::string& path) {
    return upperCased(identifierFrom(model::splitPath(path).title));
}

// The IDs come from the first strip alone and no strips give no names. Names keep the case of
// their IDs; for prefix "TB" an ID "TB_CELL" meets the enum's tag and becomes "TB_CELL_2".
std::vector<std::string> cellNames(const ToolbarManifest& manifest, const std::string& prefix) {
    std::vector<std::string> ids;
    if (!manifest.strips.empty()) {
        for (const ManifestCell& cell : manifest.strips.front().cells) {
            ids.push_back(cell.id);
        }
    }
    return uniqueIdentifiers(ids, headerNames(prefix, manifest.strips.size()));
}

std::string manifestHeader(const ToolbarManifest& manifest, const std::string& headerPath) {
    const std::string prefix = namePrefix(headerPath);
    const std::vector<std::string> names = cellNames(manifest, prefix);
    const std::string guard = prefix + "_H_INCLUDED";
    std::string out = "/* The cells of the toolbar strip, in the order of the strip. */\n";
    out += "#ifndef " + guard + "\n#define " + guard + "\n\n";
    // C does not allow an enum without enumerators, so it is left out when there are no cells; the
    // count is still written, as 0.
    if (!names.empty()) {
        out += "enum " + prefix + "_CELL {\n";
        for (std::size_t i = 0; i < names.size(); ++i) {
            out += "    " + names[i] + " = " + std::to_string(i) + ",\n";
        }
        out += "};\n\n";
    }
    out += define(prefix + "_CELL_COUNT", names.size());
    // front() needs at least one strip.
    if (!manifest.strips.empty()) {
        out += define(prefix + "_CELL_WIDTH", std::uint64_t(manifest.strips.front().cell.width));
        out += define(prefix + "_CELL_HEIGHT", std::uint64_t(manifest.strips.front().cell.height));
    }
    if (manifest.strips.size() > 1) {
        out += define(prefix + "_SIZE_COUNT", manifest.strips.size());
        // The number in the macro is the strip's position in the manifest, not its size: sizes 16
        // and 32 give _CELL_WIDTH_0 as 16 and _CELL_WIDTH_1 as 32.
        for (std::size_t i = 0; i < manifest.strips.size(); ++i) {
            out += define(prefix + "_CELL_WIDTH_" + std::to_string(i),
                          std::uint64_t(manifest.strips[i].cell.width));
            out += define(prefix + "_CELL_HEIGHT_" + std::to_string(i),
                          std::uint64_t(manifest.strips[i].cell.height));
        }
    }
    return out + "\n#endif\n";
}

} // namespace glyphmason::exporting
