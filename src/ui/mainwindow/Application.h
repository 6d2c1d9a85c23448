#pragma once

#include "mainwindow/QtUserDialogs.h"
#include "mainwindow/StartupArguments.h"
#include "session/WorkingSet.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace glyphmason::mainwindow {

// The exit code after Exit (and Escape and the close box, which reach it).
inline constexpr int exitCodeAfterExit = 2;
// The exit code when the main window cannot be created.
inline constexpr int exitCodeNoWindow = 0;

// One run of the desktop program. It owns what the main window and its controls refer to, the working
// set and the desktop's user seam, so that both outlive the window and its controls.
class Application {
public:
    Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    Application(Application&&) = delete;
    Application& operator=(Application&&) = delete;

    // Creates the main window over the working set, shows it and runs the event loop until Exit, as
    // runApplication does. The files the program was started with are opened once the loop runs, so
    // that their messages stand over the shown window.
    [[nodiscard]] int run(const StartupArguments& arguments = {});

    [[nodiscard]] session::WorkingSet& workingSet() { return workingSet_; }

private:
    session::WorkingSet workingSet_;
    QtUserDialogs dialogs_;
};

// Creates the main window with `createWindow`, shows it and runs the event loop until Exit. A window
// that cannot be created (null) ends the run at once with exitCodeNoWindow and no message.
[[nodiscard]] int runApplication(const std::function<std::unique_ptr<QWidget>()>& createWindow);

} // namespace glyphmason::mainwindow
