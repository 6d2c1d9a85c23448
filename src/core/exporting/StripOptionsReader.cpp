/*
 * Copies the option controls into the stored options and stops at the first number box whose value
 * is refused. Both public overloads run the same reading and differ in what happens to the refused
 * box's number. Values are written as they are read, so a refusal leaves the options partly
 * updated.
 */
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

// BPP takes 1 and 4 besides its range.
bool readBitsPerPixel(session::OptionControls& controls, const std::function<void(int)>& rejected,
                      std::uint32_t& stored) {
    const std::optional<std::uint32_t> number = controls.unsignedNumber(session::bitsPerPixelBox);
    // storeField stores an out-of-range number even though it returns false, so 1 and 4 only need
    // accepting here. An empty box fails both tests.
    if (session::storeField(number, stored, minBitsPerPixel, maxBitsPerPixel) ||
        (number && isAcceptedBitsPerPixel(*number))) {
        return true;
    }
    rejected(session::bitsPerPixelBox);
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
    // The && chain fixes the order and reports at most one box: with a CX of 8, CY and BPP are not
    // read.
    if (readNumber(controls, rejected, session::cellWidthBox, minCellSize, maxCellSize, options.cellWidth) &&
        readNumber(controls, rejected, session::cellHeightBox, minCellSize, maxCellSize,
                   options.cellHeight) &&
        readBitsPerPixel(controls, rejected, options.bitsPerPixel)) {
        options.transparent = controls.checkState(session::transparentBox);
        return true;
    }
    return false;
}

} // namespace glyphmason::exporting
