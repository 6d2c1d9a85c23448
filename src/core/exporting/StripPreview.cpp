/*
 * Turns the option controls and the item list into a picture of the strip an export would write.
 * The settings come first; from them and the items come both a record of marks to compare with an
 * earlier one and a job that holds its own copies. The composition reads the job alone and keeps
 * the item IDs in cell order, so a column of the strip leads back to its item.
 */
#include "exporting/StripPreview.h"

#include "exporting/StripOptionsReader.h"
#include "imaging/FileColours.h"
#include "imaging/FormatLimits.h"

#include <utility>

namespace glyphmason::exporting {

StripSettings previewSettings(session::OptionControls& controls, const session::StripOptions& stored,
                              imaging::ImageFormat format) {
    session::StripOptions options = stored;
    // The preview shows what the values read so far give, whether or not one was rejected.
    static_cast<void>(readStripOptions(controls, options, [](int) {}));
    return stripSettings(options, controls.backgroundColour(), controls.interpolationIndex(), format);
}

PreviewInputs previewInputs(const std::vector<model::ImageItem>& items, const StripSettings& settings) {
    PreviewInputs inputs{settings, {}};
    inputs.items.reserve(items.size());
    for (const model::ImageItem& item : items) {
        PreviewItemMark mark;
        // Only the address is kept, as an identity to compare; the mark does not keep the picture
        // alive.
        mark.image = item.image.get();
        if (item.image) {
            mark.width = item.image->width();
            mark.height = item.image->height();
        }
        mark.checked = item.checked;
        mark.frame = item.frame;
        mark.effectCount = item.effects.size();
        // The count stays at 3 when the last of three effects gives way to another, so the last ID
        // is marked as well.
        mark.lastEffectId = item.effects.empty() ? 0 : item.effects.back().id;
        mark.id = item.id;
        mark.path = item.path;
        inputs.items.push_back(std::move(mark));
    }
    return inputs;
}

PreviewJob previewJob(const std::vector<model::ImageItem>& items, const StripSettings& settings) {
    PreviewJob job{{}, settings};
    for (const model::ImageItem& item : items) {
        if (item.checked) {
            job.checkedItems.push_back(item);
        }
    }
    return job;
}

PreviewStrip composePreview(const PreviewJob& job) {
    PreviewStrip preview;
    // Set before the early returns, so a preview without a strip still tells its cell size.
    preview.cellWidth = job.settings.fit.width;
    preview.cellHeight = job.settings.fit.height;
    if (job.checkedItems.empty()) {
        preview.outcome = PreviewOutcome::NoCheckedItem;
        return preview;
    }
    ComposedStrip composed = composeCheckedItems(job.checkedItems, job.settings);
    if (!composed.strip || composed.composed == 0) {
        preview.outcome = PreviewOutcome::NothingComposed;
        return preview;
    }
    preview.outcome = PreviewOutcome::Composed;
    preview.keyShown = !imaging::keepsTransparency(job.settings.format);
    preview.blankCells = composed.withoutPicture;
    // The raster is moved out here, so the composed strip must not be read after this line.
    preview.strip = finishStrip(std::move(*composed.strip), job.settings);
    preview.cellIds.reserve(job.checkedItems.size());
    // Items without a picture add their ID too, otherwise the IDs after a blank cell would shift
    // by one.
    for (const model::ImageItem& item : job.checkedItems) {
        preview.cellIds.push_back(item.id);
    }
    return preview;
}

std::string cellIdAt(const PreviewStrip& preview, int x) {
    // A negative x needs its own test: -1 / 16 is 0 in C++ and would name the first cell.
    if (x < 0 || preview.cellWidth <= 0) {
        return {};
    }
    // With cells 16 wide, x 15 gives cell 0 and x 16 cell 1; the division takes the cells as one
    // touching row.
    const auto cell = std::size_t(x / preview.cellWidth);
    return cell < preview.cellIds.size() ? preview.cellIds[cell] : std::string{};
}

std::vector<std::uint8_t> writtenRgba(const imaging::Raster& strip) {
    const std::vector<std::uint8_t> alpha = imaging::fileAlpha(strip);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(alpha.size() * 4);
    std::size_t at = 0;
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x) {
            const imaging::Rgb colour = strip.pixel(x, y);
            // The alpha values are taken in sequence, so the loops must go row by row; a 32x16
            // strip takes 512 of them and gives 2048 bytes.
            rgba.insert(rgba.end(), {colour.red, colour.green, colour.blue, alpha[at++]});
        }
    }
    return rgba;
}

} // namespace glyphmason::exporting
