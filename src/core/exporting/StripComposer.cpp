#include "exporting/StripComposer.h"

#include "exporting/CellFileName.h"
#include "exporting/StripComposition.h"
#include "exporting/StripOptionsReader.h"
#include "imaging/Codec.h"
#include "imaging/FormatLimits.h"
#include "model/PictureFormats.h"

#include <algorithm>
#include <optional>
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
    const StripSettings settings =
        stripSettings(options, controls.backgroundColour(), controls.interpolationIndex(), format);
    // A strip the format cannot hold is refused before any item is copied, which may decode it.
    if (stripSizeRefusal(settings, std::uint64_t(checkedCount))) {
        showError(dialogs, failedText, session::MessageIcon::Error);
        return 0;
    }
    const auto total = int(checkedCount);
    bool written = false;
    bool cancelled = false;
    dialogs.runTask("Exporting the strip ...", [&](session::TaskProgress& progress) {
        int done = 0;
        const CellSink writeCell = [&](const model::ImageItem& item, FittedCell& cell) {
            // Once cancelled no further cell file is written; those written stay.
            if (writeCellFiles && !progress.cancelled()) {
                finishTransparency(cell.image, settings.transparent, settings.background,
                                   imaging::keepsTransparency(format));
                if (const std::optional<std::string> name = cellFileName(targetParts, item.id)) {
                    // A cell file that cannot be written is passed over; the item still counts.
                    static_cast<void>(imaging::encodeFile(cell.image, *name, format));
                }
            }
            progress.step(++done, total);
        };
        ComposedStrip composed = composeCheckedItems(items, settings, writeCell);
        cancelled = progress.cancelled();
        if (cancelled || !composed.strip || composed.composed == 0) {
            return;
        }
        written = imaging::encodeFile(finishStrip(std::move(*composed.strip), settings), target, format,
                                      stripLayout(settings));
    });
    // A cancelled export writes no strip and says nothing more.
    if (cancelled) {
        return 0;
    }
    if (!written) {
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
