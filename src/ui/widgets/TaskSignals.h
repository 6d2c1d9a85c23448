#pragma once

#include <QObject>

#include <functional>

namespace glyphmason::widgets {

// What the work of a task running on its own thread tells the window's thread, through queued
// connections made on the window's side.
class TaskSignals : public QObject {
    Q_OBJECT

signals:
    // Run `*request` on the window's thread; the work waits until it has run.
    void applyRequested(const std::function<void()>* request);
    void workEnded();
};

} // namespace glyphmason::widgets
