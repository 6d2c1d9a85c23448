/*
 * Answers each dialog request at once with a fixed reply, and stores messages, rejected controls
 * and unwritten files in the order they arrive. The run reads these lists afterwards through the
 * accessors.
 */
#include "cli/BatchDialogs.h"

namespace glyphmason::cli {

session::MessageAnswer BatchDialogs::showMessage(const std::string& text, const std::string& caption,
                                                 session::MessageIcon icon, session::MessageButtons buttons) {
    messages_.push_back({text, caption, icon});
    // The answer must be one the buttons offer. Cancel is given for SaveDiscardCancel, so a run
    // neither saves nor discards by itself.
    switch (buttons) {
    case session::MessageButtons::YesNo:
        return session::MessageAnswer::No;
    case session::MessageButtons::SaveDiscardCancel:
        return session::MessageAnswer::Cancel;
    case session::MessageButtons::Ok:
        break;
    }
    return session::MessageAnswer::Ok;
}

std::optional<std::string> BatchDialogs::chooseSaveFile(const session::FileChooser&) {
    return std::nullopt;
}

std::vector<std::string> BatchDialogs::chooseOpenFiles(const session::FileChooser&) {
    return {};
}

std::optional<imaging::Rgb> BatchDialogs::chooseColour(imaging::Rgb) {
    return std::nullopt;
}

void BatchDialogs::beepAndFocus(int controlId) {
    rejectedControls_.push_back(controlId);
}

void BatchDialogs::setWaitCursor(bool) {}

void BatchDialogs::openWithDefaultApplication(const std::string&) {}

void BatchDialogs::fileNotWritten(const std::string& path, const std::string& cause) {
    unwrittenFiles_.push_back({path, cause});
}

std::vector<std::string> BatchDialogs::errors() const {
    std::vector<std::string> texts;
    for (const auto& message : messages_) {
        // Errors are told by their caption, not by the icon; a message with another caption stays
        // in messages_ but is not returned.
        if (message.caption == session::errorCaption) {
            texts.push_back(message.text);
        }
    }
    return texts;
}

} // namespace glyphmason::cli
