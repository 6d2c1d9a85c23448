/*
 * Makes the two texts of a Windows resource kit, the script and the header with its IDs. Both go
 * over the same cells and the same result of bitmapsOf, so the names the script uses are defined
 * in the header; a change to one must be matched in the other. resourceRefusal counts the IDs
 * beforehand, and has to be asked before anything is written.
 */
#include "exporting/ManifestResource.h"

#include "exporting/ToolbarFileNames.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace glyphmason::exporting {

namespace {

// RT_TOOLBAR. Its data is written out: llvm-rc knows no TOOLBAR statement, and GNU windres writes one
// without the version and with 32-bit values where Windows reads 16-bit ones.
constexpr int toolbarType = 241;

// A string of a resource script as windres and Microsoft's compiler read it: a quote written twice,
// backslashes doubled and control characters as escapes.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"') {
            out += "\"\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            // Three digits are written even for small values, so that a digit next in the text is
            // not read as part of the escape: byte 1 before a "2" gives \0012.
            std::snprintf(escaped, sizeof escaped, "\\%03o", unsigned(byte));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The BMP strips of one size with their resource names, in the order of the script.
std::vector<std::pair<std::string, std::string>> bitmapsOf(const ToolbarManifest& manifest,
                                                           std::size_t size) {
    const ManifestStrip& strip = manifest.strips[size];
    std::vector<std::pair<std::string, std::string>> bitmaps;
    const std::vector<std::string>& names = manifest.names.resources[size];
    // A name is picked by how many files came before it, not by state. With normal and hot strips
    // only, the names are IDR_TB and IDR_TB_HOT; the empty disabled file is skipped and the hot
    // one takes names[1]. This needs the files in the order of the states, and an empty one to
    // mean a state not asked for.
    for (const std::string* file : {&strip.bitmapFile, &strip.disabledBitmapFile, &strip.hotBitmapFile}) {
        if (!file->empty() && bitmaps.size() < names.size()) {
            bitmaps.emplace_back(names[bitmaps.size()], *file);
        }
    }
    return bitmaps;
}

// Why the strips hold no toolbar, or nothing when they are one row without padding.
std::optional<std::string> noToolbarCause(const ToolbarManifest& manifest) {
    std::string cause;
    if (manifest.grid.rows > 1) {
        cause = std::to_string(manifest.grid.rows) + " rows";
    }
    if (manifest.layout.padding > 0) {
        cause += (cause.empty() ? "" : " and ") + std::to_string(manifest.layout.padding) +
                 " pixels of padding around every cell";
    }
    if (cause.empty()) {
        return std::nullopt;
    }
    return "/* No TOOLBAR resource: its bitmap is one row of cells without padding, and these strips have " +
           cause + ". */\n";
}

} // namespace

std::optional<std::string> resourceRefusal(const ToolbarManifest& manifest) {
    std::size_t ids = manifest.names.cells.size();
    for (const std::vector<std::string>& ofSize : manifest.names.resources) {
        ids += ofSize.size();
    }
    // Counted in 64 bits, so a large base does not overflow an int. From 65530, five buttons and
    // one bitmap end at 65535 and pass; a sixth button makes it 65536, which is refused. Without
    // IDs there is no last one, so that case is tested first.
    const auto last = std::uint64_t(manifest.idBase) + ids - 1;
    if (ids == 0 || last <= std::uint64_t(largestResourceId)) {
        return std::nullopt;
    }
    return "its IDs from " + std::to_string(manifest.idBase) + " to " + std::to_string(last) + " go past " +
           std::to_string(largestResourceId) + ", the largest a resource can have";
}

std::string manifestResource(const ToolbarManifest& manifest, const std::string& resourcePath,
                             const std::string& headerPath) {
    const std::string header = pathSeenFrom(headerPath, resourcePath);
    std::string out = "/* The toolbar's bitmaps and buttons, with the IDs of " + header + ". */\n";
    out += "#include " + quoted(header) + "\n\n";
    // Rows and padding are the same for every size, so the cause is found once and repeated after
    // the bitmaps of each.
    const std::optional<std::string> noToolbar = noToolbarCause(manifest);
    for (std::size_t s = 0; s < manifest.strips.size(); ++s) {
        const auto bitmaps = bitmapsOf(manifest, s);
        for (const auto& [name, file] : bitmaps) {
            out += name + " BITMAP " + quoted(pathSeenFrom(file, resourcePath)) + "\n";
        }
        if (noToolbar) {
            out += "\n" + *noToolbar + "\n";
            continue;
        }
        const CellSize& cell = manifest.strips[s].cell;
        out +=
            "\n/* Its TOOLBAR resource, as the data of its type: version 1, the cell width and height, the\n"
            "   number of buttons and their command IDs. */\n";
        // Windows tells resources apart by type and name together, so the toolbar can share its
        // bitmap's name. front() needs the normal strip's BMP to be there. Plain numbers in the
        // data are 16-bit words: three cells of 16 by 16 begin with 1, 16, 16, 3, and three
        // command IDs follow.
        out += bitmaps.front().first + " " + std::to_string(toolbarType) + "\nBEGIN\n    1, " +
               std::to_string(cell.width) + ", " + std::to_string(cell.height) + ", " +
               std::to_string(manifest.names.cells.size());
        for (const std::string& button : manifest.names.cells) {
            out += ",\n    " + commandName(button);
        }
        out += "\nEND\n\n";
    }
    return out;
}

std::string resourceHeader(const ToolbarManifest& manifest) {
    const std::string guard = manifest.names.prefix + "_RESOURCE_H_INCLUDED";
    std::string out =
        "/* The command IDs of the toolbar's buttons and the IDs of its bitmaps and toolbars, for\n"
        "   its resource script and the program's code. */\n";
    out += "#ifndef " + guard + "\n#define " + guard + "\n\n";
    // One counter runs through both loops: from 100, three cells take 100 to 102 and the bitmaps
    // go on from 103. These are macros because a resource compiler does not read a C enum.
    int id = manifest.idBase;
    for (const std::string& cell : manifest.names.cells) {
        out += "#define " + commandName(cell) + " " + std::to_string(id++) + "\n";
    }
    for (std::size_t s = 0; s < manifest.strips.size(); ++s) {
        for (const auto& bitmap : bitmapsOf(manifest, s)) {
            out += "#define " + bitmap.first + " " + std::to_string(id++) + "\n";
        }
    }
    return out + "\n#endif\n";
}

} // namespace glyphmason::exporting
