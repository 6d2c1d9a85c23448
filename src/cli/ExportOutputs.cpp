/*
 * Works out which files an export will write and which it reads, without writing any. Output names
 * come from the command's options and the checked items, through the naming functions of the
 * exporting code, so they follow the same rules. Inputs come from the command's source and the
 * working set, and depend on which pictures exist at the time of the call.
 */
#include "cli/ExportOutputs.h"

#include "cli/FileStamp.h"
#include "cli/Sources.h"
#include "exporting/CellFileName.h"
#include "exporting/CellState.h"
#include "exporting/ToolbarFileNames.h"
#include "model/PictureFormats.h"

#include <algorithm>
#include <optional>

namespace glyphmason::cli {

std::vector<std::string> exportOutputs(const CommandLine& command, const session::WorkingSet& workingSet) {
    const exporting::ToolbarOutputs& outputs = command.strip.outputs;
    const model::PathParts target = model::splitPath(command.target);
    std::vector<std::optional<exporting::CellSize>> sizes(outputs.sizes.begin(), outputs.sizes.end());
    if (sizes.empty()) {
        // An empty optional stands for the strip without a given size, so the loop below runs once
        // even when no sizes were asked for.
        sizes.emplace_back(std::nullopt);
    }
    std::vector<exporting::CellState> states{exporting::CellState::Normal};
    if (outputs.disabled) {
        states.push_back(exporting::CellState::Disabled);
    }
    if (outputs.hot) {
        states.push_back(exporting::CellState::Hot);
    }
    std::vector<std::string> paths;
    for (const auto& size : sizes) {
        for (const exporting::CellState state : states) {
            // Only the normal strip without a size keeps the target's name as typed. With two
            // sizes and both extra states, six names are asked of stripFileName; one that yields
            // nothing is left out.
            if (!size && state == exporting::CellState::Normal) {
                paths.push_back(command.target);
            } else if (auto name = exporting::stripFileName(target, size, state)) {
                paths.push_back(std::move(*name));
            }
        }
        if (!command.strip.writeCellFiles) {
            continue;
        }
        // Cell files are listed once per size and not per state, since this stands outside the
        // state loop.
        const model::PathParts cells = size ? exporting::cellFolderParts(target, *size) : target;
        for (const model::ImageItem& item : workingSet.list.items()) {
            if (item.checked) {
                if (auto name = exporting::cellFileName(cells, item.id)) {
                    paths.push_back(std::move(*name));
                }
            }
        }
    }
    for (const std::string* manifest : {&outputs.manifestPath, &outputs.headerPath, &outputs.resourcePath}) {
        if (!manifest->empty()) {
            paths.push_back(*manifest);
        }
    }
    return paths;
}

std::vector<std::string> exportInputs(const CommandLine& command, const session::WorkingSet& workingSet) {
    std::vector<std::string> paths;
    // Several sources, or a single picture, add no workspace here; the pictures come from the
    // items below.
    if (command.sources.size() == 1 && isWorkspacePath(command.sources.front())) {
        paths.push_back(absolutePath(command.sources.front()));
    }
    for (const model::ImageItem& item : workingSet.list.items()) {
        // Items may share a picture, so a path already in the list is skipped, while the first one
        // keeps its place.
        if (item.checked && stampOf(item.path).exists &&
            std::find(paths.begin(), paths.end(), item.path) == paths.end()) {
            paths.push_back(item.path);
        }
    }
    return paths;
}

} // namespace glyphmason::cli
