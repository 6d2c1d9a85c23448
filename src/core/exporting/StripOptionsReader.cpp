#include "exporting/StripOptionsReader.h"

#include "session/FieldReader.h"

namespace glyphmason::exporting {

namespace {

// Stores what the box holds; false, after the beep and the focus move, when it is not acceptable.
bool readNumber(session::OptionControls& controls, session::UserDialogs& dialogs, int controlId,
                unsigned lowest, unsigned highest, std::uint32_t& stored) {
    if (session::storeField(controls.unsignedNumber(controlId), stored, lowest, highest)) {
        return true;
    }
    dialogs.beepAndFocus(controlId);
    return false;
}

} // namespace

bool readStripOptions(session::OptionControls& controls, session::UserDialogs& dialogs,
                      session::StripOptions& options) {
    options.autoCenter = controls.checkState(session::autoCenterBox);
    options.autoResize = controls.checkState(session::autoResizeBox);
    if (readNumber(controls, dialogs, session::cellWidthBox, minCellSize, maxCellSize, options.cellWidth) &&
        readNumber(controls, dialogs, session::cellHeightBox, minCellSize, maxCellSize, options.cellHeight) &&
        readNumber(controls, dialogs, session::bitsPerPixelBox, minBitsPerPixel, maxBitsPerPixel,
                   options.bitsPerPixel)) {
        options.transparent = controls.checkState(session::transparentBox);
        return true;
    }
    return false;
}

} // namespace glyphmason::exporting
