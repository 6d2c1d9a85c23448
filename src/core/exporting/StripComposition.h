#pragma once

#include "exporting/CellFitting.h"
#include "exporting/CellState.h"
#include "exporting/StripLayout.h"
#include "imaging/Colour.h"
#include "imaging/FileLayout.h"
#include "imaging/ImageFormat.h"
#include "imaging/Raster.h"
#include "model/ImageItem.h"
#include "session/WorkingSet.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glyphmason::exporting {

// Everything composing a strip depends on, read once from the options and the controls.
struct StripSettings {
    CellFit fit;
    imaging::Rgb background;
    bool transparent = true;
    unsigned bitsPerPixel = 24;
    imaging::ImageFormat format = imaging::ImageFormat::Png;
    StripLayout layout;
    CellState state = CellState::Normal;

    friend bool operator==(const StripSettings&, const StripSettings&) = default;
};

// Why the format cannot hold the strip of so many cells, or nothing when it can (or when a size that
// is not positive makes no strip at all, which composing reports).
[[nodiscard]] std::optional<std::string> stripSizeRefusal(const StripSettings& settings,
                                                          std::uint64_t cellCount);

[[nodiscard]] StripSettings stripSettings(const session::StripOptions& options, imaging::Rgb background,
                                          int interpolationIndex, imaging::ImageFormat format);

// The strip with every checked item mixed into its cell, before its transparency is finished; its
// alpha plane is 0 where the background shows, a picture's own alpha where it has one. `strip`
// is empty when the sizes make no picture (a CX or CY of 0) or one too large to hold; then no item was
// read. `composed` counts the items that had a picture to put into their cell; `withoutPicture` holds
// the positions in the list of the checked items that had none.
struct ComposedStrip {
    std::optional<imaging::Raster> strip;
    int composed = 0;
    std::vector<std::size_t> withoutPicture;
};

// What composing does with a checked item that has no picture.
enum class MissingPicture {
    // Its cell stays the background colour and the others are composed, as the window does.
    LeaveBackground,
    // Composing stops there: nothing after it is mixed or handed to the sink. For the command line,
    // which was given every picture to use.
    Stop,
};

// Receives each composed cell in list order, in the strip's state, before the cell's transparency is
// finished. It runs on the thread that called composeCheckedItems.
using CellSink = std::function<void(const model::ImageItem& item, FittedCell& cell)>;

// The items are read, not changed, and are fitted on the jobs of the thread pool; the strip is the
// same whatever the number of jobs. An item without a picture is rebuilt from its file for its cell
// only, and that picture is dropped once the cell is mixed, so a list of items without pictures is
// composed in little more memory than the strip's. Safe to call from any thread while nothing changes
// the items.
[[nodiscard]] ComposedStrip composeCheckedItems(const std::vector<model::ImageItem>& items,
                                                const StripSettings& settings, const CellSink& sink = {},
                                                MissingPicture missing = MissingPicture::LeaveBackground);

// The depth that writes colour with an alpha channel.
inline constexpr unsigned alphaBitsPerPixel = 32;

// A cell's picture as its own file holds it. With "Transparent" on, a picture without transparency of
// its own has its transparency put in force on the colour it carries (black for a true-colour picture
// whose file gave none, entry 0 of an indexed one); a picture with its own keeps its alpha and no
// colour key. For a file that keeps no transparency the alpha is then blended onto the background, the
// colour key. Off, the background becomes its transparent colour, transparency is switched off and
// the alpha is blended onto the background.
void finishCellTransparency(FittedCell& cell, bool transparent, imaging::Rgb background,
                            bool formatKeepsTransparency);

// True when the strip's file keeps alpha or a transparent entry: the format's own, or a 32-bit BMP.
[[nodiscard]] bool keepsTransparency(const StripSettings& settings);

// How the strip is laid out in its file: with an alpha channel at 32 bits per pixel.
[[nodiscard]] imaging::FileLayout stripLayout(const StripSettings& settings);

// The composed strip as it is written: transparency finished and, for an indexed depth, a palette
// made from what it holds, whose entry 0 is the background where a pixel shows it (with
// "Transparent" on, the transparent entry).
[[nodiscard]] imaging::Raster finishStrip(imaging::Raster strip, const StripSettings& settings);

} // namespace glyphmason::exporting
