/*
 * Builds the text of a C header as one string from a manifest that is already filled in, and
 * writes no file itself. The names come unique from manifestNames and are put in as they are, the
 * enumerators counting from 0 in their order.
 */
#include "exporting/ManifestHeader.h"

namespace glyphmason::exporting {

namespace {

std::string define(const std::string& name, std::uint64_t value) {
    return "#define " + name + " " + std::to_string(value) + "\n";
}

} // namespace

std::string manifestHeader(const ToolbarManifest& manifest) {
    const std::string& prefix = manifest.names.prefix;
    const std::vector<std::string>& names = manifest.names.cells;
    const std::string guard = prefix + "_H_INCLUDED";
    std::string out = "/* The cells of the toolbar strip, in the order of the strip. */\n";
    out += "#ifndef " + guard + "\n#define " + guard + "\n\n";
    // C has no enum without enumerators, so with no cells it is left out, while the count is still
    // defined, as 0.
    if (!names.empty()) {
        // No comma after the last enumerator: C89 and C++98 have none.
        out += "enum " + prefix + "_CELL {\n";
        for (std::size_t i = 0; i < names.size(); ++i) {
            out += "    " + names[i] + " = " + std::to_string(i) + (i + 1 < names.size() ? ",\n" : "\n");
        }
        out += "};\n\n";
    }
    out += define(prefix + "_CELL_COUNT", names.size());
    if (!manifest.strips.empty()) {
        out += define(prefix + "_CELL_WIDTH", std::uint64_t(manifest.strips.front().cell.width));
        out += define(prefix + "_CELL_HEIGHT", std::uint64_t(manifest.strips.front().cell.height));
    }
    // Indices start at 0, so _CELL_WIDTH_0 repeats _CELL_WIDTH. fixedNames reserves these same
    // names: a macro added here has to be added there, or a cell could take its name.
    if (manifest.strips.size() > 1) {
        out += define(prefix + "_SIZE_COUNT", manifest.strips.size());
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
