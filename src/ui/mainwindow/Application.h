#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace glyphmason::mainwindow {

// The exit code after Exit (and Escape and the close box, which reach it).
inline constexpr int exitCodeAfterExit = 2;
// The exit code when the main window cannot be created.
inline constexpr int exitCodeNoWindow = 0;

// Creates the main window with `createWindow`, shows it and runs the event loop until Exit. A window
// that cannot be created (null) ends the run at once with exitCodeNoWindow and no message.
int runApplication(const std::function<std::unique_ptr<QWidget>()>& createWindow);

} // namespace glyphmason::mainwindow
