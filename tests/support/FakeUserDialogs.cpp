/*
 * Stands in for a user at the dialogs: calls append their arguments to public vectors, and those
 * that need an answer take the next one from a queue the test filled beforehand. An empty queue
 * gives a fixed fallback, so a question never waits. Tasks run synchronously, with a progress
 * object that writes each step straight into the record and cancels by counting steps.
 */
#include "support/FakeUserDialogs.h"

namespace glyphmason::testing {

namespace {

// Runs the work where it is called and cancels it after the scripted number of steps.
class ScriptedProgress : public session::TaskProgress {
public:
    ScriptedProgress(std::optional<int> cancelAfter, std::pair<int, int>& last)
        : cancelAfter_(cancelAfter), last_(last) {}
    void step(int done, int total) override {
        ++steps_;
        last_ = {done, total};
    }
    // With a limit of 2 this is false after the first step and true from the second on; with 0 it
    // is true before any step, and without a limit it stays false.
    bool cancelled() override { return cancelAfter_ && steps_ >= *cancelAfter_; }
    void apply(const std::function<void()>& change) override { change(); }

private:
    std::optional<int> cancelAfter_;
    std::pair<int, int>& last_;
    int steps_ = 0;
};

} // namespace

// The value is moved out before pop_front destroys its element. Callers whose fallback is nullopt
// or {} must name T, which cannot be deduced from those.
template <typename T> static T takeFront(std::deque<T>& queue, T fallback) {
    if (queue.empty()) {
        return fallback;
    }
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

session::MessageAnswer FakeUserDialogs::showMessage(const std::string& text, const std::string& caption,
                                                    session::MessageIcon icon,
                                                    session::MessageButtons buttons) {
    messages.push_back({text, caption, icon, buttons});
    // Returns before the queue is touched, so a plain message uses up no scripted answer.
    if (buttons == session::MessageButtons::Ok) {
        return session::MessageAnswer::Ok;
    }
    return takeFront(answers, buttons == session::MessageButtons::SaveDiscardCancel
                                  ? session::MessageAnswer::Cancel
                                  : session::MessageAnswer::No);
}

std::optional<std::string> FakeUserDialogs::chooseSaveFile(const session::FileChooser& chooser) {
    choosers.push_back(chooser);
    return takeFront<std::optional<std::string>>(savePaths, std::nullopt);
}

std::vector<std::string> FakeUserDialogs::chooseOpenFiles(const session::FileChooser& chooser) {
    choosers.push_back(chooser);
    return takeFront<std::vector<std::string>>(openPaths, {});
}

std::optional<imaging::Rgb> FakeUserDialogs::chooseColour(imaging::Rgb start) {
    colourStarts.push_back(start);
    return takeFront<std::optional<imaging::Rgb>>(colours, std::nullopt);
}

void FakeUserDialogs::beepAndFocus(int controlId) {
    focusedControls.push_back(controlId);
}

void FakeUserDialogs::setWaitCursor(bool on) {
    waitCursorChanges.push_back(on);
}

void FakeUserDialogs::openWithDefaultApplication(const std::string& path) {
    openedFiles.push_back(path);
}

void FakeUserDialogs::fileNotWritten(const std::string& path, const std::string& cause) {
    unwrittenFiles.emplace_back(path, cause);
}

bool FakeUserDialogs::confirmWriting(const std::string& question) {
    writeQuestions.push_back(question);
    return takeFront(writeAnswers, true);
}

void FakeUserDialogs::tellWritten(const std::string& text) {
    writtenReports.push_back(text);
}

std::vector<std::string> FakeUserDialogs::messageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : messages) {
        texts.push_back(message.text);
    }
    return texts;
}

void FakeUserDialogs::runTask(const std::string& label,
                              const std::function<void(session::TaskProgress&)>& work) {
    taskLabels.push_back(label);
    // Added before the work starts, so a task that reports no step still leaves (0, 0) and entries
    // match taskLabels by index. The progress object refers to this entry, so lastSteps must not
    // grow until the work returns.
    lastSteps.emplace_back(0, 0);
    ScriptedProgress progress(cancelAfterSteps, lastSteps.back());
    work(progress);
}

} // namespace glyphmason::testing
