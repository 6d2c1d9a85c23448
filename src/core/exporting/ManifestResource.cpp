/*
 * Writes the resource script text for the strips of a manifest. Each strip gets its BITMAP lines,
 * then a TOOLBAR block that uses the name of the normal strip's bitmap; the two are different
 * resource types, so the shared name does not clash. The button names come from cellNames, as in
 * the header, and are the same list for every size.
 */
#include "exporting/ManifestResource.h"

#include "exporting/ManifestHeader.h"
#include "exporting/ToolbarFileNames.h"

#include <vector>

namespace glyphmason::exporting {

namespace {

// A string of a resource script: backslashes doubled, quotes written twice.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '"') {
            out += "\"\"";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string bitmapLine(const std::string& name, const std::string& file, const std::string& resourcePath) {
    return name + " BITMAP " + quoted(pathSeenFrom(file, resourcePath)) + "\n";
}

} // namespace

std::string manifestResource(const ToolbarManifest& manifest, const std::string& resourcePath) {
    const std::string prefix = namePrefix(resourcePath);
    const std::vector<std::string> buttons = cellNames(manifest, prefix);
    std::string out;
    for (const ManifestStrip& strip : manifest.strips) {
        std::string name = "IDR_" + prefix;
        // Several sizes need distinct names: for prefix "TB", 16 x 16 gives "IDR_TB_16" and 32 x
        // 24 gives "IDR_TB_32X24". A single size needs no number.
        if (manifest.strips.size() > 1) {
            name += "_" + std::to_string(strip.cell.width);
            if (strip.cell.height != strip.cell.width) {
                name += "X" + std::to_string(strip.cell.height);
            }
        }
        out += bitmapLine(name, strip.file, resourcePath);
        // An empty file name means the state was not drawn, so no line refers to it.
        if (!strip.disabledFile.empty()) {
            out += bitmapLine(name + "_DISABLED", strip.disabledFile, resourcePath);
        }
        if (!strip.hotFile.empty()) {
            out += bitmapLine(name + "_HOT", strip.hotFile, resourcePath);
        }
        out += "\n" + name + " TOOLBAR " + std::to_string(strip.cell.width) + ", " +
               std::to_string(strip.cell.height) + "\nBEGIN\n";
        for (const std::string& button : buttons) {
            out += "    BUTTON " + button + "\n";
        }
        out += "END\n\n";
    }
    return out;
}

} // namespace glyphmason::exporting
