#pragma once

#include "session/UserDialogs.h"

#include <string>
#include <vector>

namespace glyphmason::cli {

// The user seam of a run without a window: it never waits for anyone. Every question is answered No
// (no "open it?"), every chooser is cancelled, nothing is opened; what the core shows is kept for the
// run to report.
class BatchDialogs : public session::UserDialogs {
public:
    struct Message {
        std::string text;
        std::string caption;
        session::MessageIcon icon;
    };

    session::MessageAnswer showMessage(const std::string& text, const std::string& caption,
                                       session::MessageIcon icon, session::MessageButtons buttons) override;
    [[nodiscard]] std::optional<std::string> chooseSaveFile(const session::FileChooser& chooser) override;
    [[nodiscard]] std::vector<std::string> chooseOpenFiles(const session::FileChooser& chooser) override;
    [[nodiscard]] std::optional<imaging::Rgb> chooseColour(imaging::Rgb start) override;
    void beepAndFocus(int controlId) override;
    void setWaitCursor(bool on) override;
    void openWithDefaultApplication(const std::string& path) override;
    void fileNotWritten(const std::string& path, const std::string& cause) override;

    // The texts of the messages captioned "Error", in order.
    [[nodiscard]] std::vector<std::string> errors() const;
    // The controls whose value was rejected, one entry per rejection.
    [[nodiscard]] const std::vector<int>& rejectedControls() const { return rejectedControls_; }
    // The files the core was to write and did not, in order.
    [[nodiscard]] const std::vector<session::UnwrittenFile>& unwrittenFiles() const {
        return unwrittenFiles_;
    }

private:
    std::vector<Message> messages_;
    std::vector<int> rejectedControls_;
    std::vector<session::UnwrittenFile> unwrittenFiles_;
};

} // namespace glyphmason::cli
