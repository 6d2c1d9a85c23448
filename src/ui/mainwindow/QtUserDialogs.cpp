/*
 * Turns the session's requests to the user into modal Qt dialogs and hands the answers back in
 * session types, UTF-8 strings included. Each dialog takes its parent from one helper, so a
 * question raised during another modal dialog sits on top of it. File choosers share one
 * preparation step, which starts them in a remembered folder. An opened file's folder is
 * remembered at once, whereas a save choice stays pending until the command reports the file as
 * written.
 */
#include "mainwindow/QtUserDialogs.h"

#include "mainwindow/NameOnlyIconProvider.h"
#include "mainwindow/RunSettings.h"
#include "widgets/ControlId.h"
#include "widgets/ProgressTask.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace glyphmason::mainwindow {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

QMessageBox::Icon qtIcon(session::MessageIcon icon) {
    switch (icon) {
    case session::MessageIcon::Error:
        return QMessageBox::Critical;
    case session::MessageIcon::Information:
        return QMessageBox::Information;
    case session::MessageIcon::Question:
        return QMessageBox::Question;
    case session::MessageIcon::Warning:
        return QMessageBox::Warning;
    }
    // Reached only by a value outside the four enumerators; the switch has no default, so
    // compilers can warn when one is added.
    return QMessageBox::NoIcon;
}

// One for every chooser of the run: a file dialog does not own the provider it is given.
NameOnlyIconProvider& iconProvider() {
    static NameOnlyIconProvider provider;
    return provider;
}

void prepareChooser(QFileDialog& dialog, const session::FileChooser& chooser, bool forSaving) {
    dialog.setWindowTitle(fromUtf8(chooser.title));
    dialog.setNameFilters(qtNameFilters(chooser.filters));
    // The entries read as their display texts alone, patterns included in the text already.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    if (!chooser.defaultExtension.empty()) {
        dialog.setDefaultSuffix(fromUtf8(chooser.defaultExtension));
    }
    dialog.setSizeGripEnabled(true);
    dialog.setIconProvider(&iconProvider());
    // Always a folder of ours: left alone, Qt's dialog would start where any dialog of the user's
    // was last, which may be a folder a chooser must not open.
    const QString folder = runsettings::chooserFolder(chooser, forSaving);
    // An empty answer means that no usable folder is remembered, and the home folder stands in.
    dialog.setDirectory(folder.isEmpty() ? QDir::homePath() : folder);
    // Has to follow setDirectory: a suggestion with an absolute path moves the dialog to its own
    // folder, which setDirectory would otherwise undo.
    if (!chooser.suggestedPath.empty()) {
        dialog.selectFile(fromUtf8(chooser.suggestedPath));
    }
}

// Qt keeps the custom colours for the whole process, not per dialog. They are whitened on the
// first call only, so colours the user defines later survive the next opening.
void ensureCustomColoursWhite() {
    static bool done = false;
    if (!done) {
        for (int i = 0; i < QColorDialog::customCount(); ++i) {
            QColorDialog::setCustomColor(i, QColor(Qt::white));
        }
        done = true;
    }
}

} // namespace

QStringList qtNameFilters(const std::vector<model::FileFilter>& filters) {
    QStringList result;
    for (const auto& filter : filters) {
        QString patterns = fromUtf8(filter.patterns);
        // Qt separates patterns by spaces, so text "Pictures" with patterns "*.png;*.bmp" becomes
        // "Pictures (*.png *.bmp)".
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        result << fromUtf8(filter.text) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return result;
}

QWidget* QtUserDialogs::dialogParent() const {
    if (QWidget* active = QApplication::activeModalWidget()) {
        return active;
    }
    // The QPointer turns null when the owner is destroyed or was never set; dialogs then open
    // without a parent.
    return owner_.data();
}

session::MessageAnswer QtUserDialogs::showMessage(const std::string& text, const std::string& caption,
                                                  session::MessageIcon icon,
                                                  session::MessageButtons buttons) {
    QMessageBox box(qtIcon(icon), fromUtf8(caption), fromUtf8(text), QMessageBox::NoButton, dialogParent());
    switch (buttons) {
    case session::MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return session::MessageAnswer::Ok;
    case session::MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Any result other than Yes counts as No.
        return box.exec() == QMessageBox::Yes ? session::MessageAnswer::Yes : session::MessageAnswer::No;
    case session::MessageButtons::SaveDiscardCancel:
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // Enter saves, while Escape or closing the box cancels, so work is discarded only by an
        // explicit choice.
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Save:
            return session::MessageAnswer::Save;
        case QMessageBox::Discard:
            return session::MessageAnswer::Discard;
        default:
            return session::MessageAnswer::Cancel;
        }
    }
    return session::MessageAnswer::Cancel;
}

// Returns nothing when the user cancels, which leaves an earlier pending choice as it was; a new
// choice replaces it.
std::optional<std::string> QtUserDialogs::chooseSaveFile(const session::FileChooser& chooser) {
    QFileDialog dialog(dialogParent());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    prepareChooser(dialog, chooser, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // Its folder is remembered once the command has written the file there.
    chosenForSaving_ = ChosenFile{chooser, dialog.selectedFiles().front()};
    return dialog.selectedFiles().front().toStdString();
}

std::vector<std::string> QtUserDialogs::chooseOpenFiles(const session::FileChooser& chooser) {
    QFileDialog dialog(dialogParent());
    prepareChooser(dialog, chooser, false);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(chooser.multipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    std::vector<std::string> paths;
    if (dialog.exec() == QDialog::Accepted) {
        const QStringList files = dialog.selectedFiles();
        for (const QString& file : files) {
            paths.push_back(file.toStdString());
        }
        // The chosen files are taken to share a folder, so the first one is enough to remember it.
        if (!files.isEmpty()) {
            runsettings::rememberChosenFile(chooser, files.front(), false);
        }
    }
    return paths;
}

std::optional<imaging::Rgb> QtUserDialogs::chooseColour(imaging::Rgb start) {
    ensureCustomColoursWhite();
    const QColor chosen =
        QColorDialog::getColor(QColor(start.red, start.green, start.blue), dialogParent(), QString());
    // getColor reports a cancelled dialog by an invalid colour. This must be tested before the
    // channels are read, or cancelling would pass for choosing black.
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return imaging::Rgb{static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
                        static_cast<std::uint8_t>(chosen.blue())};
}

void QtUserDialogs::chosenFileWritten(const std::string& path) {
    // Only the exact path the chooser returned counts: after choosing "/a/x.png", a report for
    // "/a/y.png" changes nothing and the choice stays pending. A match stores the folder "/a" and
    // clears the choice, so a second report of the same file does nothing.
    if (chosenForSaving_ && chosenForSaving_->path == fromUtf8(path)) {
        runsettings::rememberChosenFile(chosenForSaving_->chooser, chosenForSaving_->path, true);
        chosenForSaving_.reset();
    }
}

bool QtUserDialogs::confirmWriting(const std::string& question) {
    QMessageBox box(QMessageBox::Question, fromUtf8(session::confirmCaption), fromUtf8(question),
                    QMessageBox::Yes | QMessageBox::No, dialogParent());
    box.setDefaultButton(QMessageBox::No);
    // Closing the box counts as No as well, so only a deliberate Yes allows the writing.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtUserDialogs::tellWritten(const std::string& text) {
    QMessageBox box(QMessageBox::Information, fromUtf8(session::informationCaption), fromUtf8(text),
                    QMessageBox::Ok, dialogParent());
    box.exec();
}

void QtUserDialogs::beepAndFocus(int controlId) {
    QApplication::beep();
    // The control number is looked up in the active modal dialog if there is one, otherwise in the
    // owner. The beep sounds even when neither exists or the control isn't found.
    QWidget* parent = dialogParent();
    if (parent == nullptr) {
        return;
    }
    if (QWidget* control = widgets::findControl(parent, controlId)) {
        control->setFocus(Qt::OtherFocusReason);
    }
}

// Qt stacks override cursors, so every call with true needs one with false; a missing one leaves
// the wait cursor showing.
void QtUserDialogs::setWaitCursor(bool on) {
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void QtUserDialogs::openWithDefaultApplication(const std::string& path) {
    // fromLocalFile escapes characters such as "#" and "%", which would otherwise be read as URL
    // syntax.
    QDesktopServices::openUrl(QUrl::fromLocalFile(fromUtf8(path)));
}

void QtUserDialogs::runTask(const std::string& label,
                            const std::function<void(session::TaskProgress&)>& work) {
    widgets::runWithProgress(dialogParent(), QString::fromStdString(label), work);
}

} // namespace glyphmason::mainwindow
