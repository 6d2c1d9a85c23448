#include "exporting/StripOptionsReader.h"

#include "session/FieldReader.h"

namespace glyphmason::exporting {

namespace {

// Stores what the box holds; false, after telling `rejected`, when it is not acceptable.
bool readNumber(session::OptionControls& controls, const std::function<void(int)>& rejected, int controlId,
                unsigned lowest, unsigned highest, std::uint32_t& stored) {
    if (session::storeField(controls.unsignedNumber(controlId), stored, lowest, highest)) {
        return true;
    }
    rejected(controlId);
    return false;
}

} // namespace

bool readStripOptions(session::OptionControls& controls, session::UserDialogs& dialogs,
                      session::StripOptions& options) {
    return readStripOptions(controls, options,
                            [&dialogs](int controlId) { dialogs.beepAndFocus(controlId); });
}

bool readStripOptions(session::OptionControls& controls, session::StripOptions& options,
                      const std::function<void(int controlId)>& rejected) {
    options.autoCenter = controls.checkState(session::autoCenterBox);
    options.autoResize = controls.checkState(session::autoResizeBox);
    if (readNumber(controls, rejected, session::cellWidthBox, minCellSize, maxCellSize, options.cellWidth) &&
        readNumber(controls, rejected, session::cellHeightBox, minCellSize, maxCellSize,
                   options.cellHeight) &&
        readNumber(controls, rejected, session::bitsPerPixelBox, minBitsPerPixel, maxBitsPerPixel,
                   options.bitsPerPixel)) {
        options.transparent = controls.checkState(session::transparentBox);
        return true;
    }
    return false;
}

} // namespace glyphmason::exporting
