/*
 * Gathers the paths of the written files into one list and turns it into the XML of a Qt resource
 * file. The order is fixed: the strips size by size, then cell files, theme index and theme files.
 * Paths are made relative first, then compared for duplicates, and escaped last.
 */
#include "exporting/ManifestQrc.h"

#include "exporting/ToolbarFileNames.h"

#include <cstdio>
#include <set>

namespace glyphmason::exporting {

namespace {

// Text of an XML element: markup characters and control characters as references.
std::string escaped(const std::string& text) {
    std::string out;
    // Each character of the input is looked at once, so the ampersand that begins a reference is
    // not escaped again.
    for (const char c : text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char reference[8];
            std::snprintf(reference, sizeof reference, "&#%u;", unsigned(static_cast<unsigned char>(c)));
            out += reference;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string manifestQrc(const ToolbarManifest& manifest, const std::string& qrcPath,
                        const std::string& themeIndex) {
    std::vector<std::string> files;
    for (const ManifestStrip& strip : manifest.strips) {
        for (const std::string* file : {&strip.file, &strip.disabledFile, &strip.hotFile}) {
            if (!file->empty()) {
                files.push_back(*file);
            }
        }
    }
    files.insert(files.end(), manifest.cellFiles.begin(), manifest.cellFiles.end());
    if (!themeIndex.empty()) {
        files.push_back(themeIndex);
    }
    files.insert(files.end(), manifest.themeFiles.begin(), manifest.themeFiles.end());
    std::string out = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    // Two items of one ID share a cell file, which rcc takes once.
    std::set<std::string> listed;
    for (const std::string& file : files) {
        const std::string seen = pathSeenFrom(file, qrcPath);
        // The set only tells whether a path was listed before; the output keeps the order of the
        // list, the first mention staying.
        if (listed.insert(seen).second) {
            out += "    <file>" + escaped(seen) + "</file>\n";
        }
    }
    return out + "</qresource>\n</RCC>\n";
}

} // namespace glyphmason::exporting
