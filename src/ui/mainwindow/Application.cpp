/*
 * Builds the main window, shows it and turns the event loop's result into the program's exit code.
 * The window belongs to runApplication and is destroyed when that returns, before the working set
 * it refers to.
 */
#include "mainwindow/Application.h"

#include "mainwindow/MainDialog.h"

#include <QApplication>
#include <QTimer>

namespace glyphmason::mainwindow {

int Application::run(const StartupArguments& arguments) {
    MainDialog* shown = nullptr;
    QTimer openFiles;
    openFiles.setSingleShot(true);
    // The window does not exist yet when this is connected, so the pointer is captured by
    // reference and read when the timer fires, which needs the running event loop.
    QObject::connect(&openFiles, &QTimer::timeout, [&] { shown->openStartupFiles(arguments); });
    return runApplication([&]() -> std::unique_ptr<QWidget> {
        std::unique_ptr<MainDialog> window = MainDialog::create(workingSet_, dialogs_);
        dialogs_.setOwner(window.get());
        shown = window.get();
        if (shown != nullptr) {
            shown->keepOptionsAcrossRuns();
            shown->fitScreen();
        }
        if (shown != nullptr && (arguments.workspace || !arguments.pictures.empty())) {
            openFiles.start(0);
        }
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
