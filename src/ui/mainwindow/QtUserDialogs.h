#pragma once

#include "session/UserDialogs.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace glyphmason::mainwindow {

// The user seam on the desktop: message boxes, file and colour choosers, beeps, the wait cursor and
// the progress of long commands.
// Message boxes and choosers are owned by the owner window; the colour chooser keeps the program's
// 16 custom colours, white at start, for the whole run.
class QtUserDialogs : public session::UserDialogs {
public:
    // The seam is made before the window it serves, which is given here once it exists.
    void setOwner(QWidget* owner) { owner_ = owner; }

    session::MessageAnswer showMessage(const std::string& text, const std::string& caption,
                                       session::MessageIcon icon, session::MessageButtons buttons) override;
    [[nodiscard]] std::optional<std::string> chooseSaveFile(const session::FileChooser& chooser) override;
    [[nodiscard]] std::vector<std::string> chooseOpenFiles(const session::FileChooser& chooser) override;
    [[nodiscard]] std::optional<imaging::Rgb> chooseColour(imaging::Rgb start) override;
    // A question whose Enter answers No: a command started by a stray Enter writes nothing by another.
    void chosenFileWritten(const std::string& path) override;
    [[nodiscard]] bool confirmWriting(const std::string& question) override;
    void tellWritten(const std::string& text) override;
    void beepAndFocus(int controlId) override;
    void setWaitCursor(bool on) override;
    void openWithDefaultApplication(const std::string& path) override;
    // Off the window's thread, with a progress dialog and Cancel after half a second.
    void runTask(const std::string& label, const std::function<void(session::TaskProgress&)>& work) override;

private:
    // The active window when there is one (a modal dialog asks through it), else the owner.
    [[nodiscard]] QWidget* dialogParent() const;

    QPointer<QWidget> owner_;
    // The file chosen last in a save chooser, until it is written.
    struct ChosenFile {
        session::FileChooser chooser;
        QString path;
    };
    std::optional<ChosenFile> chosenForSaving_;
};

// "Text (*.a *.b)" filter strings for a Qt file dialog, in order.
[[nodiscard]] QStringList qtNameFilters(const std::vector<model::FileFilter>& filters);

} // namespace glyphmason::mainwindow
