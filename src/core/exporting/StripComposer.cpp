#include "exporting/StripComposer.h"

#include "effects/Effects.h"
#include "exporting/CellFileName.h"
#include "exporting/CellFitting.h"
#include "exporting/InterpolationTable.h"
#include "exporting/StripOptionsReader.h"
#include "exporting/StripPalette.h"
#include "imaging/Codec.h"
#include "imaging/Compose.h"
#include "imaging/PictureLimits.h"
#include "model/PictureFormats.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace glyphmason::exporting {

namespace {

using imaging::Raster;
using imaging::Rgb;

const std::string noItemText = "No item used to save to file!";
const std::string unknownFormatText = "Unknown format found!";
const std::string failedText = "Export failed!";
const std::string openQuestion = "Export successfully! Do you want open it?";

// Strips beyond this many pixels are refused rather than allocated: typed sizes are out of range then.
constexpr std::uint64_t maxStripPixels = imaging::maxPictureArea;

// The strip before any item is mixed in: every pixel the background colour, which is also its
// transparent colour, and an opaque alpha plane. It is composed in true colour; an indexed depth is
// made only when it is written, with a palette from what it then holds. Nothing when the sizes make
// no picture (a CX or CY of 0) or a picture too large to hold.
std::optional<Raster> createStrip(const session::StripOptions& options, std::uint64_t cellCount,
                                  Rgb background, imaging::ImageFormat format) {
    const std::uint64_t width = std::uint64_t(options.cellWidth) * cellCount;
    const std::uint64_t height = options.cellHeight;
    if (width == 0 || height == 0 || width > std::uint64_t(std::numeric_limits<int>::max()) ||
        width * height > maxStripPixels) {
        return std::nullopt;
    }
    Raster strip = Raster::create(int(width), int(height), 24, format);
    strip.setTransparentColour(background);
    imaging::fill(strip, background);
    strip.createOpaqueAlpha();
    return strip;
}

// With "Transparent" on, transparency is put in force on the colour the picture carries; off, the
// background becomes its transparent colour, transparency is switched off and the alpha is blended
// onto the background.
void finishTransparency(Raster& picture, bool transparent, Rgb background) {
    if (transparent) {
        picture.setTransparentIndex(0);
        return;
    }
    picture.setTransparentColour(background);
    picture.setTransparentIndex(-1);
    imaging::flattenAlpha(picture, background);
}

bool isIndexedDepth(std::uint32_t bitsPerPixel) {
    return bitsPerPixel <= 8;
}

void showError(session::UserDialogs& dialogs, const std::string& text, session::MessageIcon icon) {
    dialogs.showMessage(text, session::errorCaption, icon);
}

} // namespace

int composeStrip(session::WorkingSet& workingSet, session::OptionControls& controls,
                 session::UserDialogs& dialogs, const std::string& target, bool writeCellFiles) {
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
    const Rgb background = controls.backgroundColour();
    std::optional<Raster> strip = createStrip(options, std::uint64_t(checkedCount), background, format);
    if (!strip) {
        showError(dialogs, failedText, session::MessageIcon::Error);
        return 0;
    }
    const bool transparent = options.transparent != 0;
    const CellFit fit{int(options.cellWidth), int(options.cellHeight), options.autoResize != 0,
                      options.autoCenter != 0, resampleMethodFor(controls.interpolationIndex())};

    int composed = 0;
    int cell = 0;
    for (const model::ImageItem& item : items) {
        if (!item.checked) {
            continue;
        }
        const model::ImageItem copy = effects::copyItem(item);
        if (copy.hasValidImage()) {
            FittedCell fitted = fitToCell(*copy.image, fit);
            imaging::mix(fitted.image, *strip, cell * fit.width + fitted.left, fitted.top);
            if (writeCellFiles) {
                finishTransparency(fitted.image, transparent, background);
                if (const std::optional<std::string> name = cellFileName(targetParts, item.id)) {
                    // A cell file that cannot be written is passed over; the item still counts.
                    static_cast<void>(imaging::encodeFile(fitted.image, *name, format));
                }
            }
            ++composed;
        }
        ++cell;
    }
    if (composed == 0) {
        showError(dialogs, failedText, session::MessageIcon::Error);
        return 0;
    }

    finishTransparency(*strip, transparent, background);
    if (isIndexedDepth(options.bitsPerPixel)) {
        strip = indexedCopy(*strip, int(options.bitsPerPixel), background);
    }
    if (!imaging::encodeFile(*strip, target, format)) {
        showError(dialogs, failedText, session::MessageIcon::Error);
        return 0;
    }
    if (dialogs.showMessage(openQuestion, session::informationCaption, session::MessageIcon::Information,
                            session::MessageButtons::YesNo) != session::MessageAnswer::Yes) {
        return 0;
    }
    dialogs.openWithDefaultApplication(target);
    return 1;
}

} // namespace glyphmason::exporting
