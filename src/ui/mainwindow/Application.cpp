#include "mainwindow/Application.h"

#include "mainwindow/MainDialog.h"

#include <QApplication>

namespace glyphmason::mainwindow {

int Application::run() {
    return runApplication([this]() -> std::unique_ptr<QWidget> {
        std::unique_ptr<MainDialog> window = MainDialog::create(workingSet_, dialogs_);
        dialogs_.setOwner(window.get());
        return window;
    });
}

int runApplication(const std::function<std::unique_ptr<QWidget>()>& createWindow) {
    std::unique_ptr<QWidget> window = createWindow();
    if (!window) {
        return exitCodeNoWindow;
    }
    // Only Exit ends the run, with its own code; hiding the window must not quit with another.
    QApplication::setQuitOnLastWindowClosed(false);
    window->show();
    return QApplication::exec();
}

} // namespace glyphmason::mainwindow
