/*
 * Works out the names of a kit in one go, so that its writers look them up or derive them with
 * commandName and iconName. manifestNames fills in the resource names first, has fixedNames list
 * what is then in use, and names the cells last. Cells are named in the order of the IDs, so on a
 * clash the earlier one keeps the plain name, and reordering can change names.
 */
#include "exporting/ManifestNames.h"

#include "exporting/CellIdentifiers.h"
#include "exporting/ToolbarFileNames.h"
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

std::string stateName(CellState state) {
    switch (state) {
    case CellState::Disabled:
        return "_DISABLED";
    case CellState::Hot:
        return "_HOT";
    case CellState::Normal:
        break;
    }
    return {};
}

} // namespace

std::string prefixOfPath(const std::string& path) {
    return upperCased(identifierFrom(model::splitPath(path).title));
}

std::string namePrefix(const ToolbarOutputs& outputs, const std::string& target) {
    if (!outputs.prefix.empty()) {
        return outputs.prefix;
    }
    for (const std::string* path : {&outputs.headerPath, &outputs.resourcePath}) {
        if (!path->empty()) {
            return prefixOfPath(*path);
        }
    }
    return prefixOfPath(target);
}

std::vector<std::string> fixedNames(const ManifestNames& names, std::size_t sizeCount) {
    const std::string& prefix = names.prefix;
    std::vector<std::string> fixed{prefix + "_H_INCLUDED", prefix + "_RESOURCE_H_INCLUDED",
                                   prefix + "_CELL",       prefix + "_CELL_COUNT",
                                   prefix + "_CELL_WIDTH", prefix + "_CELL_HEIGHT",
                                   prefix + "_SIZE_COUNT"};
    for (std::size_t i = 0; i < sizeCount; ++i) {
        fixed.push_back(prefix + "_CELL_WIDTH_" + std::to_string(i));
        fixed.push_back(prefix + "_CELL_HEIGHT_" + std::to_string(i));
    }
    // The resource names must be filled in before this call; the cells are not listed, as
    // manifestNames has not named them yet.
    for (const std::vector<std::string>& ofSize : names.resources) {
        fixed.insert(fixed.end(), ofSize.begin(), ofSize.end());
    }
    return fixed;
}

ManifestNames manifestNames(const std::string& prefix, const std::vector<std::string>& ids,
                            const std::vector<CellSize>& sizes, const std::vector<CellState>& states) {
    ManifestNames names{prefix, {}, {}};
    // With no sizes one round is still made; sizes[s] is read only when there are two or more, so
    // an empty list is not indexed.
    const std::size_t sizeCount = std::max<std::size_t>(sizes.size(), 1);
    for (std::size_t s = 0; s < sizeCount; ++s) {
        std::string base = "IDR_" + prefix;
        if (sizes.size() > 1) {
            base += "_" + upperCased(sizeLabel(sizes[s]));
        }
        std::vector<std::string> ofSize;
        ofSize.reserve(states.size());
        for (const CellState state : states) {
            ofSize.push_back(base + stateName(state));
        }
        names.resources.push_back(std::move(ofSize));
    }
    // A cell that would be called TB_CELL_COUNT clashes with the macro of that name; it is found
    // taken here and becomes TB_CELL_COUNT_2.
    const std::vector<std::string> fixed = fixedNames(names, sizeCount);
    std::set<std::string> taken(fixed.begin(), fixed.end());
    std::set<std::string> icons;
    const auto isFree = [&](const std::string& name) {
        // Icon names need a set of their own: TB_Open and TB_OPEN are different macros, but both
        // give the icon tb-open. Command names share the set of cell names, because under the
        // prefix "ID" the command of the cell ID_A is ID_ID_A, which another cell could have as
        // its name.
        return !taken.contains(name) && !taken.contains(commandName(name)) && !icons.contains(iconName(name));
    };
    for (const std::string& id : ids) {
        const std::string base = prefix + "_" + identifierFrom(id);
        std::string name = base;
        for (int repeat = 2; !isFree(name); ++repeat) {
            // Two cells of the base TB_open become TB_open and TB_open_2. A base that ends in an
            // underscore gets the number alone, as C++ reserves names with two underscores in a
            // row.
            name = base + (base.back() == '_' ? "" : "_") + std::to_string(repeat);
        }
        taken.insert(name);
        taken.insert(commandName(name));
        icons.insert(iconName(name));
        names.cells.push_back(std::move(name));
    }
    return names;
}

std::string commandName(const std::string& cellName) {
    return "ID_" + cellName;
}

std::string iconName(const std::string& cellName) {
    std::string name = cellName;
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        } else if (c == '_') {
            c = '-';
        }
    }
    return name;
}

} // namespace glyphmason::exporting
