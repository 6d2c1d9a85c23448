/*
 * Supplies the two workspace file choosers and shows the outcome of a save or load. Both
 * showOutcome overloads look up the text for their status and pass it to one helper, which picks
 * caption and icon by success.
 */
#include "commands/WorkspaceDialogs.h"

#include "model/PictureFormats.h"

#include <string>

namespace glyphmason::commands {

namespace {

const model::FileFilter workspaceFilter{"Glyphmason Workspace(*.jex)", "*.jex"};
const std::string workspaceDefaultExtension = "JEX";

void show(session::UserDialogs& dialogs, const std::string& text, bool success) {
    // A status without text stays silent, whether it is a success or not.
    if (text.empty()) {
        return;
    }
    if (success) {
        dialogs.showMessage(text, session::informationCaption, session::MessageIcon::Information);
    } else {
        dialogs.showMessage(text, session::errorCaption, session::MessageIcon::Error);
    }
}

} // namespace

const session::FileChooser& saveWorkspaceChooser() {
    // Built once, on the first call, and shared by reference from then on; a caller wanting a
    // suggested path changes its own copy.
    static const session::FileChooser chooser{
        "Save Current Workspace As ...", {workspaceFilter}, workspaceDefaultExtension, false, ""};
    return chooser;
}

const session::FileChooser& loadWorkspaceChooser() {
    static const session::FileChooser chooser{
        "Load Workspace From ...", {workspaceFilter}, workspaceDefaultExtension, false, ""};
    return chooser;
}

void showOutcome(session::UserDialogs& dialogs, workspace::SaveStatus status) {
    show(dialogs, workspace::messageFor(status), status == workspace::SaveStatus::Success);
}

void showOutcome(session::UserDialogs& dialogs, workspace::LoadStatus status) {
    show(dialogs, workspace::messageFor(status), status == workspace::LoadStatus::Success);
}

} // namespace glyphmason::commands
