#pragma once

#include "exporting/StripComposition.h"
#include "model/ImageItem.h"
#include "session/OptionControls.h"
#include "session/WorkingSet.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glyphmason::exporting {

// The settings an export started now would compose with: the options read from the controls as the
// export reads them, into a copy of the stored ones, without a beep or a focus move and without
// changing what is stored. The preview stands for a target of `format`, by default PNG, the export
// chooser's default type.
[[nodiscard]] StripSettings previewSettings(session::OptionControls& controls,
                                            const session::StripOptions& stored,
                                            imaging::ImageFormat format = imaging::ImageFormat::Png);

// What the picture of a preview depends on, cheap to take on every change of the window: the settings
// and, for every item, what marks a change of its part in the strip. An effect is always recorded in
// the item's effect list, so a picture never changes while its marks stay.
struct PreviewItemMark {
    const imaging::Raster* image = nullptr;
    int width = 0;
    int height = 0;
    bool checked = false;
    int frame = 0;
    std::size_t effectCount = 0;
    std::int32_t lastEffectId = 0;
    std::string id;
    std::string path;

    friend bool operator==(const PreviewItemMark&, const PreviewItemMark&) = default;
};

struct PreviewInputs {
    StripSettings settings;
    std::vector<PreviewItemMark> items;

    friend bool operator==(const PreviewInputs&, const PreviewInputs&) = default;
};

[[nodiscard]] PreviewInputs previewInputs(const std::vector<model::ImageItem>& items,
                                          const StripSettings& settings);

// One composition to run: deep copies of the checked items, so it may run while the list changes.
struct PreviewJob {
    std::vector<model::ImageItem> checkedItems;
    StripSettings settings;
};

[[nodiscard]] PreviewJob previewJob(const std::vector<model::ImageItem>& items,
                                    const StripSettings& settings);

enum class PreviewOutcome {
    Composed,
    // An export would stop with "No item used to save to file!".
    NoCheckedItem,
    // An export would stop with "Export failed!": no strip can be made of these sizes, or no checked
    // item has a picture.
    NothingComposed,
};

// The strip exactly as an export would write it, with the ID of every cell in order.
struct PreviewStrip {
    PreviewOutcome outcome = PreviewOutcome::NoCheckedItem;
    std::optional<imaging::Raster> strip;
    std::vector<std::string> cellIds;
    int cellWidth = 0;
    int cellHeight = 0;
    // The target's format keeps no transparency: its file shows the colour key itself.
    bool keyShown = false;
    // The cells, in order, of the checked items without a picture: the export leaves them background.
    std::vector<std::size_t> blankCells;
};

[[nodiscard]] PreviewStrip composePreview(const PreviewJob& job);

// The ID of the cell that holds strip column `x`; empty outside the strip.
[[nodiscard]] std::string cellIdAt(const PreviewStrip& preview, int x);

// The strip's pixels as a PNG export writes them, row by row from the top, four bytes each (red,
// green, blue, alpha): the palette colour of an indexed pixel, alpha 0 where transparency is in force
// and the pixel is the transparent one.
[[nodiscard]] std::vector<std::uint8_t> writtenRgba(const imaging::Raster& strip);

} // namespace glyphmason::exporting
