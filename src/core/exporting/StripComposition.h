#pragma once

#include "exporting/CellFitting.h"
#include "imaging/Colour.h"
#include "imaging/ImageFormat.h"
#include "imaging/Raster.h"
#include "model/ImageItem.h"
#include "session/WorkingSet.h"

#include <functional>
#include <optional>
#include <vector>

namespace glyphmason::exporting {

// Everything composing a strip depends on, read once from the options and the controls.
struct StripSettings {
    CellFit fit;
    imaging::Rgb background;
    bool transparent = true;
    unsigned bitsPerPixel = 24;
    imaging::ImageFormat format = imaging::ImageFormat::Png;

    friend bool operator==(const StripSettings&, const StripSettings&) = default;
};

[[nodiscard]] StripSettings stripSettings(const session::StripOptions& options, imaging::Rgb background,
                                          int interpolationIndex, imaging::ImageFormat format);

// The strip with every checked item mixed into its cell, before its transparency is finished. `strip`
// is empty when the sizes make no picture (a CX or CY of 0) or one too large to hold; then no item was
// read. `composed` counts the items that had a picture to put into their cell.
struct ComposedStrip {
    std::optional<imaging::Raster> strip;
    int composed = 0;
};

// Receives each composed cell in list order, before the cell's transparency is finished.
using CellSink = std::function<void(const model::ImageItem& item, FittedCell& cell)>;

[[nodiscard]] ComposedStrip composeCheckedItems(const std::vector<model::ImageItem>& items,
                                                const StripSettings& settings, const CellSink& sink = {});

// With "Transparent" on, transparency is put in force on the colour the picture carries; off, the
// background becomes its transparent colour, transparency is switched off and the alpha is blended
// onto the background.
void finishTransparency(imaging::Raster& picture, bool transparent, imaging::Rgb background);

// The composed strip as it is written: transparency finished and, for an indexed depth, a palette
// made from what it holds.
[[nodiscard]] imaging::Raster finishStrip(imaging::Raster strip, const StripSettings& settings);

} // namespace glyphmason::exporting
