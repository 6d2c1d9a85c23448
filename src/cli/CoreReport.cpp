#include "cli/CoreReport.h"

#include "cli/ExitStatus.h"
#include "exporting/StripOptionsReader.h"
#include "session/OptionControls.h"

namespace glyphmason::cli {

int reportCoreErrors(const BatchDialogs& dialogs, const std::string& file, Console& console) {
    const auto errors = dialogs.errors();
    for (const auto& text : errors) {
        console.error(file, text);
    }
    return errors.empty() ? exitSuccess : exitFailure;
}

void reportRejectedOptions(const BatchDialogs& dialogs, const session::StripOptions& options,
                           Console& console) {
    const auto cellRange =
        std::to_string(exporting::minCellSize) + " to " + std::to_string(exporting::maxCellSize);
    const auto depthRange = "1, 4 or " + std::to_string(exporting::minBitsPerPixel) + " to " +
                            std::to_string(exporting::maxBitsPerPixel);
    for (const int control : dialogs.rejectedControls()) {
        switch (control) {
        case session::cellWidthBox:
            console.warning("--cx", std::to_string(options.cellWidth) + " is outside " + cellRange);
            break;
        case session::cellHeightBox:
            console.warning("--cy", std::to_string(options.cellHeight) + " is outside " + cellRange);
            break;
        case session::bitsPerPixelBox:
            console.warning("--bpp", std::to_string(options.bitsPerPixel) + " is outside " + depthRange);
            break;
        default:
            break;
        }
    }
}

} // namespace glyphmason::cli
