#pragma once

#include "session/UserDialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glyphmason::testing {

// Records every message, chooser and beep, and answers from scripted queues. An unscripted question
// is answered No (Cancel when it offers Save / Discard / Cancel), an unscripted chooser is cancelled.
class FakeUserDialogs : public session::UserDialogs {
public:
    struct Message {
        std::string text;
        std::string caption;
        session::MessageIcon icon;
        session::MessageButtons buttons;
    };

    std::vector<Message> messages;
    std::vector<session::FileChooser> choosers;
    std::vector<imaging::Rgb> colourStarts;
    std::vector<int> focusedControls; // one entry per beep
    std::vector<bool> waitCursorChanges;
    std::vector<std::string> openedFiles;
    // Each file the command did not write, with its cause.
    std::vector<std::pair<std::string, std::string>> unwrittenFiles;

    std::deque<session::MessageAnswer> answers;
    std::deque<std::optional<std::string>> savePaths;
    std::deque<std::vector<std::string>> openPaths;
    std::deque<std::optional<imaging::Rgb>> colours;

    // The questions asked before writing and the answers to give, Yes when unscripted (as a run without
    // a window writes); what the commands told they wrote.
    std::vector<std::string> writeQuestions;
    std::deque<bool> writeAnswers;
    std::vector<std::string> writtenReports;

    // Tasks run here and now, as the default runs them; the labels of those run, in order, and the last
    // step each reported (done, total).
    std::vector<std::string> taskLabels;
    std::vector<std::pair<int, int>> lastSteps;
    // The user presses Cancel once a task has reported this many steps.
    std::optional<int> cancelAfterSteps;

    session::MessageAnswer showMessage(const std::string& text, const std::string& caption,
                                       session::MessageIcon icon, session::MessageButtons buttons) override;
    std::optional<std::string> chooseSaveFile(const session::FileChooser& chooser) override;
    std::vector<std::string> chooseOpenFiles(const session::FileChooser& chooser) override;
    std::optional<imaging::Rgb> chooseColour(imaging::Rgb start) override;
    void beepAndFocus(int controlId) override;
    void setWaitCursor(bool on) override;
    void openWithDefaultApplication(const std::string& path) override;
    void fileNotWritten(const std::string& path, const std::string& cause) override;
    bool confirmWriting(const std::string& question) override;
    void tellWritten(const std::string& text) override;
    void runTask(const std::string& label, const std::function<void(session::TaskProgress&)>& work) override;

    // The texts of the messages shown, in order.
    std::vector<std::string> messageTexts() const;
};

} // namespace glyphmason::testing
