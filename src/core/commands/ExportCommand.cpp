/*
 * Takes an export through two gates, the options check and the save chooser, before composeStrip
 * gets the target path and the answer about cell files. Failing either gate returns at once, with
 * no message from this code.
 */
#include "commands/ExportCommand.h"

#include "exporting/StripComposer.h"
#include "exporting/StripOptionsReader.h"

namespace glyphmason::commands {

namespace {

const std::string cellFilesQuestion = "Application can save every items as a image file.\nPress 'Yse' to "
                                      "perform this, 'No' to disable this";

} // namespace

// Built on the first call and shared by later ones; a caller that needs other settings has to copy
// it.
const session::FileChooser& exportChooser() {
    static const session::FileChooser chooser{"Export Image List as ...",
                                              {{"PNG File(*.png)", "*.png"},
                                               {"BMP File(*.bmp)", "*.bmp"},
                                               {"GIF File(*.gif)", "*.gif"},
                                               {"JPEG File(*.jpg)", "*.jpg"},
                                               {"ICON File(*.ico)", "*.ico"}},
                                              "png",
                                              false,
                                              ""};
    return chooser;
}

void exportCommand(session::WorkingSet& workingSet, session::OptionControls& controls,
                   session::UserDialogs& dialogs) {
    // An option that an export would refuse is told before the user has picked a file for nothing.
    if (!exporting::readStripOptions(controls, dialogs, workingSet.options)) {
        return;
    }
    const std::optional<std::string> target = dialogs.chooseSaveFile(exportChooser());
    if (!target) {
        return;
    }
    // Asked only once a target is chosen. Any answer but Yes still exports the strip, just without
    // the cell files.
    const bool writeCellFiles =
        dialogs.showMessage(cellFilesQuestion, session::confirmCaption, session::MessageIcon::Question,
                            session::MessageButtons::YesNo) == session::MessageAnswer::Yes;
    exporting::composeStrip(workingSet, controls, dialogs, *target, writeCellFiles);
}

} // namespace glyphmason::commands
