#pragma once

#include "imaging/Colour.h"
#include "model/PictureFormats.h"
#include "session/TaskProgress.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glyphmason::session {

enum class MessageIcon { Error, Information, Question, Warning };
enum class MessageButtons { Ok, YesNo, SaveDiscardCancel };
// Closing a Save / Discard / Cancel question any other way answers Cancel.
enum class MessageAnswer { Ok, Yes, No, Save, Discard, Cancel };

struct FileChooser {
    std::string title;
    std::vector<model::FileFilter> filters;
    // Appended to a name typed without an extension (save choosers); empty for none.
    std::string defaultExtension;
    bool multipleSelection = false;
    // The file a save chooser offers at first (the open workspace); empty for none.
    std::string suggestedPath;
};

// A file a command was to write and did not, with the cause. Gathered where the work runs, which may be
// off the window's thread, and told through UserDialogs::fileNotWritten once it is over.
struct UnwrittenFile {
    std::string path;
    std::string cause;
};

// Everything a command shows to the user or asks of the user goes through here: message boxes, file
// and colour choosers, the beep and focus move of a rejected field, the wait cursor and opening a file
// with the desktop's default application. The window implements it with Qt; tests with a scripted fake.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    virtual MessageAnswer showMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                                      MessageButtons buttons = MessageButtons::Ok) = 0;
    // The chosen path, or nothing when cancelled. The chooser asks before a file is replaced.
    [[nodiscard]] virtual std::optional<std::string> chooseSaveFile(const FileChooser& chooser) = 0;
    // The chosen existing files in the order the chooser reports them; empty when cancelled.
    [[nodiscard]] virtual std::vector<std::string> chooseOpenFiles(const FileChooser& chooser) = 0;
    // The colour chooser, fully open, with the program's shared custom colours; nothing when cancelled.
    [[nodiscard]] virtual std::optional<imaging::Rgb> chooseColour(imaging::Rgb start) = 0;
    // A rejected field: beep and move the focus to the control with that number.
    virtual void beepAndFocus(int controlId) = 0;
    virtual void setWaitCursor(bool on) = 0;
    virtual void openWithDefaultApplication(const std::string& path) = 0;
    // A file the command was to write and did not, with the cause ("Permission denied"), told before
    // the command's own message, if it has one. The window's messages stay as they are, so it shows
    // nothing more; a run without a window reports each one.
    virtual void fileNotWritten(const std::string& path, const std::string& cause);
    // A file chosen in a save chooser has been written: the window's chooser starts in its folder next
    // time. A folder where writing failed is never remembered.
    virtual void chosenFileWritten(const std::string& /*path*/) {}
    // Asks before a command writes files the user did not name one by one; `question` lists them and
    // those it would replace. The window asks with No as the answer Enter gives; a run without a window
    // writes what it was told to write.
    [[nodiscard]] virtual bool confirmWriting(const std::string& /*question*/) { return true; }
    // Tells what a command wrote once it is over; a run without a window tells its own way.
    virtual void tellWritten(const std::string& /*text*/) {}
    // Tells each of the files in turn.
    void filesNotWritten(const std::vector<UnwrittenFile>& files) {
        for (const UnwrittenFile& file : files) {
            fileNotWritten(file.path, file.cause);
        }
    }
    // Runs the long part of a command, `label` telling what it does. The window runs it off its thread,
    // keeps repainting and offers progress and Cancel once it takes longer than half a second; by
    // default it runs here and now.
    virtual void runTask(const std::string& /*label*/, const std::function<void(TaskProgress&)>& work) {
        ImmediateProgress progress;
        work(progress);
    }
};

// Shows the wait cursor for its lifetime.
class WaitCursor {
public:
    explicit WaitCursor(UserDialogs& dialogs) : dialogs_(dialogs) { dialogs_.setWaitCursor(true); }
    ~WaitCursor() { dialogs_.setWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    UserDialogs& dialogs_;
};

// Message captions.
inline const std::string errorCaption = "Error";
inline const std::string informationCaption = "Information";
inline const std::string confirmCaption = "Confirm";

} // namespace glyphmason::session
