#include "cli/BatchDialogs.h"

namespace glyphmason::cli {

session::MessageAnswer BatchDialogs::showMessage(const std::string& text, const std::string& caption,
                                                 session::MessageIcon icon, session::MessageButtons buttons) {
    messages_.push_back({text, caption, icon});
    return buttons == session::MessageButtons::YesNo ? session::MessageAnswer::No
                                                     : session::MessageAnswer::Ok;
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

std::vector<std::string> BatchDialogs::errors() const {
    std::vector<std::string> texts;
    for (const auto& message : messages_) {
        if (message.caption == session::errorCaption) {
            texts.push_back(message.text);
        }
    }
    return texts;
}

} // namespace glyphmason::cli
