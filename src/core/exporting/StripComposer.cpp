#include "exporting/StripComposer.h"

#include "exporting/CellFileName.h"
#include "exporting/ManifestHeader.h"
#include "exporting/ManifestJson.h"
#include "exporting/ManifestResource.h"
#include "exporting/StripComposition.h"
#include "exporting/StripOptionsReader.h"
#include "exporting/ToolbarFileNames.h"
#include "imaging/Codec.h"
#include "imaging/PictureFile.h"
#include "model/PictureFormats.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace glyphmason::exporting {

namespace {

const std::string noItemText = "No item used to save to file!";
const std::string unknownFormatText = "Unknown format found!";
const std::string failedText = "Export failed!";
const std::string openQuestion = "Export successfully! Do you want open it?";

void showError(session::UserDialogs& dialogs, const std::string& text, session::MessageIcon icon) {
    dialogs.showMessage(text, session::errorCaption, icon);
}

// The states drawn for every size, the normal one first.
std::vector<CellState> statesOf(const ToolbarOutputs& outputs) {
    std::vector<CellState> states{CellState::Normal};
    if (outputs.disabled) {
        states.push_back(CellState::Disabled);
    }
    if (outputs.hot) {
        states.push_back(CellState::Hot);
    }
    return states;
}

// The cells as the manifest lists them: every checked item in list order, at its place in the layout.
std::vector<ManifestCell> manifestCells(const std::vector<model::ImageItem>& items,
                                        const StripSettings& settings, int cellCount) {
    std::vector<ManifestCell> cells;
    for (const model::ImageItem& item : items) {
        if (!item.checked) {
            continue;
        }
        const int index = int(cells.size());
        cells.push_back(ManifestCell{
            index, item.id, item.path, item.frame,
            cellRectangle(settings.layout, settings.fit.width, settings.fit.height, cellCount, index)});
    }
    return cells;
}

std::string& fileOfState(ManifestStrip& strip, CellState state) {
    switch (state) {
    case CellState::Disabled:
        return strip.disabledFile;
    case CellState::Hot:
        return strip.hotFile;
    case CellState::Normal:
        break;
    }
    return strip.file;
}

bool writeText(const std::string& path, const std::string& text) {
    return imaging::replaceFileContent(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// Writes each manifest asked for; the path of the first that cannot be written, if any.
std::optional<std::string> writeManifests(const ToolbarManifest& manifest, const ToolbarOutputs& outputs) {
    if (!outputs.manifestPath.empty() &&
        !writeText(outputs.manifestPath, manifestJson(manifest, outputs.manifestPath))) {
        return outputs.manifestPath;
    }
    if (!outputs.headerPath.empty() &&
        !writeText(outputs.headerPath, manifestHeader(manifest, outputs.headerPath))) {
        return outputs.headerPath;
    }
    if (!outputs.resourcePath.empty() &&
        !writeText(outputs.resourcePath, manifestResource(manifest, outputs.resourcePath))) {
        return outputs.resourcePath;
    }
    return std::nullopt;
}

} // namespace

int composeStrip(session::WorkingSet& workingSet, session::OptionControls& controls,
                 session::UserDialogs& dialogs, const std::string& target, bool writeCellFiles,
                 const ToolbarOutputs& outputs) {
    session::StripOptions& options = workingSet.options;
    readStripOptions(controls, dialogs, options);

    const std::vector<model::ImageItem>& items = workingSet.list.items();
    const auto checkedCount =
        std::count_if(items.begin(), items.end(), [](const model::ImageItem& item) { return item.checked; });
    if (checkedCount == 0) {
        showError(dialogs, noItemText, session::MessageIcon::Information);
        return 0;
    }
    const imaging::ImageFormat format = model::formatFromPath(target);
    if (format == imaging::ImageFormat::None) {
        showError(dialogs, unknownFormatText, session::MessageIcon::Information);
        return 0;
    }
    const model::PathParts targetParts = model::splitPath(target);
    StripSettings settings =
        stripSettings(options, controls.backgroundColour(), controls.interpolationIndex(), format);
    settings.layout = outputs.layout;

    // No sizes asked for: the one size the options give, under the target's own name.
    std::vector<std::optional<CellSize>> sizes;
    for (const CellSize& size : outputs.sizes) {
        sizes.emplace_back(size);
    }
    if (sizes.empty()) {
        sizes.emplace_back(std::nullopt);
    }
    ToolbarManifest manifest{outputs.layout, gridOf(outputs.layout, std::uint64_t(checkedCount)), {}};
    std::string firstStrip;
    for (const std::optional<CellSize>& size : sizes) {
        if (size) {
            settings.fit.width = size->width;
            settings.fit.height = size->height;
        }
        const model::PathParts cellParts = size ? cellFolderParts(targetParts, *size) : targetParts;
        ManifestStrip written;
        written.cell = CellSize{settings.fit.width, settings.fit.height};
        for (const CellState state : statesOf(outputs)) {
            settings.state = state;
            const std::optional<std::string> name =
                size || state != CellState::Normal ? stripFileName(targetParts, size, state) : target;
            CellSink writeCell;
            if (writeCellFiles && state == CellState::Normal) {
                if (size) {
                    // A folder that cannot be made leaves its cell files unwritten, as any cell file.
                    std::error_code ignored;
                    std::filesystem::create_directory(cellParts.drive + cellParts.directory, ignored);
                }
                writeCell = [&](const model::ImageItem& item, FittedCell& cell) {
                    finishTransparency(cell.image, settings.transparent, settings.background);
                    if (const std::optional<std::string> cellName = cellFileName(cellParts, item.id)) {
                        // A cell file that cannot be written is passed over; the item still counts.
                        static_cast<void>(imaging::encodeFile(cell.image, *cellName, format));
                    }
                };
            }
            ComposedStrip composed = composeCheckedItems(items, settings, writeCell);
            if (!name || !composed.strip || composed.composed == 0) {
                showError(dialogs, failedText, session::MessageIcon::Error);
                return 0;
            }
            written.width = std::uint64_t(composed.strip->width());
            written.height = std::uint64_t(composed.strip->height());
            if (!imaging::encodeFile(finishStrip(std::move(*composed.strip), settings), *name, format)) {
                showError(dialogs, failedText, session::MessageIcon::Error);
                return 0;
            }
            fileOfState(written, state) = *name;
        }
        if (firstStrip.empty()) {
            firstStrip = written.file;
        }
        written.cells = manifestCells(items, settings, int(checkedCount));
        manifest.strips.push_back(std::move(written));
    }
    if (const std::optional<std::string> failed = writeManifests(manifest, outputs)) {
        showError(dialogs, "Could not write " + *failed + "!", session::MessageIcon::Error);
        return 0;
    }
    if (dialogs.showMessage(openQuestion, session::informationCaption, session::MessageIcon::Information,
                            session::MessageButtons::YesNo) != session::MessageAnswer::Yes) {
        return 0;
    }
    dialogs.openWithDefaultApplication(firstStrip);
    return 1;
}

} // namespace glyphmason::exporting
