/*
 * Parses the typed list of cell sizes, stopping at the first entry that is wrong or repeated.
 */
#include "exporting/SizeList.h"

#include "exporting/StripOptionsReader.h"
#include "session/NumberText.h"

#include <algorithm>
#include <optional>

namespace glyphmason::exporting {

namespace {

std::optional<CellSize> parseSize(std::string_view entry) {
    const auto cross = entry.find('x');
    // Without an "x", find gives npos and substr takes the whole entry, so "24" becomes 24 x 24.
    const auto width = session::parseUnsigned(entry.substr(0, cross), session::Blanks::None);
    const auto height = cross == std::string_view::npos
                            ? width
                            : session::parseUnsigned(entry.substr(cross + 1), session::Blanks::None);
    const auto inRange = [](const std::optional<std::uint32_t>& side) {
        return side && *side >= minCellSize && *side <= maxCellSize;
    };
    if (!inRange(width) || !inRange(height)) {
        return std::nullopt;
    }
    return CellSize{int(*width), int(*height)};
}

} // namespace

SizeList parseSizeList(std::string_view text) {
    SizeList list;
    std::size_t start = 0;
    // The equal sign lets the empty entry after a closing comma be examined: in "16," start
    // becomes 3, the length of the text.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view entry = text.substr(start, comma - start);
        const std::optional<CellSize> size = parseSize(entry);
        // Sizes are compared, not spellings, so "16,16x16" is a repeat. Sizes read before the
        // wrong entry stay in the list, so callers have to look at valid.
        if (!size || std::find(list.sizes.begin(), list.sizes.end(), *size) != list.sizes.end()) {
            list.valid = false;
            list.wrongEntry = entry;
            list.repeated = size.has_value();
            return list;
        }
        list.sizes.push_back(*size);
        start = comma + 1;
    }
    return list;
}

} // namespace glyphmason::exporting
