/*
 * Builds the JSON text by appending to one string, so commas, brackets and escaping are all kept
 * right here. manifestJson walks the strips and, inside each, the cells; free text goes through
 * quoted, and file paths through fileEntry, which makes them relative to the manifest.
 */
#include "exporting/ManifestJson.h"

#include "exporting/ToolbarFileNames.h"

#include <cstdio>

namespace glyphmason::exporting {

namespace {

// A JSON string: quotes, backslashes and control characters escaped; other bytes as they are (UTF-8).
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // count as control characters below 0x20; as unsigned they are 0x80 or more and are copied
        // unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(byte));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string fileEntry(const std::string& file, const std::string& manifestPath) {
    // An empty path stands for no file and becomes a bare null, which a reader can tell from a
    // string.
    return file.empty() ? "null" : quoted(pathSeenFrom(file, manifestPath));
}

std::string cellEntry(const ManifestCell& cell, const std::string& name) {
    return "{\"index\": " + std::to_string(cell.index) + ", \"id\": " + quoted(cell.id) +
           ", \"name\": " + quoted(name) + ", \"source\": " + quoted(cell.source) +
           ", \"frame\": " + std::to_string(cell.frame) + ", \"x\": " + std::to_string(cell.place.x) +
           ", \"y\": " + std::to_string(cell.place.y) + ", \"width\": " + std::to_string(cell.place.width) +
           ", \"height\": " + std::to_string(cell.place.height) + "}";
}

} // namespace

std::string manifestJson(const ToolbarManifest& manifest, const std::string& manifestPath) {
    std::string out = "{\n";
    out += "  \"columns\": " + std::to_string(manifest.grid.columns) + ",\n";
    out += "  \"rows\": " + std::to_string(manifest.grid.rows) + ",\n";
    out += "  \"padding\": " + std::to_string(manifest.layout.padding) + ",\n";
    out += "  \"strips\": [";
    for (std::size_t s = 0; s < manifest.strips.size(); ++s) {
        const ManifestStrip& strip = manifest.strips[s];
        // The separator goes before an element, so none follows the last one, which JSON does not
        // allow.
        out += s == 0 ? "\n" : ",\n";
        out += "    {\n";
        out += "      \"file\": " + fileEntry(strip.file, manifestPath) + ",\n";
        out += "      \"disabled\": " + fileEntry(strip.disabledFile, manifestPath) + ",\n";
        out += "      \"hot\": " + fileEntry(strip.hotFile, manifestPath) + ",\n";
        out += "      \"cellWidth\": " + std::to_string(strip.cell.width) + ",\n";
        out += "      \"cellHeight\": " + std::to_string(strip.cell.height) + ",\n";
        out += "      \"width\": " + std::to_string(strip.width) + ",\n";
        out += "      \"height\": " + std::to_string(strip.height) + ",\n";
        out += "      \"cells\": [";
        for (std::size_t c = 0; c < strip.cells.size(); ++c) {
            out += c == 0 ? "\n        " : ",\n        ";
            // Cells do not hold their names: the cell at position c takes name c. Should there be
            // fewer names than cells, the rest get an empty one and the index stays in range.
            out += cellEntry(strip.cells[c], c < manifest.names.cells.size() ? manifest.names.cells[c] : "");
        }
        out += strip.cells.empty() ? "]\n" : "\n      ]\n";
        out += "    }";
    }
    out += manifest.strips.empty() ? "]\n" : "\n  ]\n";
    return out + "}\n";
}

} // namespace glyphmason::exporting
