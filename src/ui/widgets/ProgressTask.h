#pragma once

#include "session/TaskProgress.h"

#include <QString>

#include <chrono>
#include <functional>

class QWidget;

namespace glyphmason::widgets {

using TaskClock = std::function<std::chrono::steady_clock::time_point()>;

// How long a task runs before its progress dialog appears.
inline constexpr std::chrono::milliseconds progressDelay{500};

// Runs `work` on a thread of its own and returns when it ends. Meanwhile the windows keep repainting
// and timers run, but no input reaches them; once the work has taken `progressDelay` by `clock`, a
// modal progress dialog owned by `owner` shows its steps and offers Cancel, which the work sees through
// `cancelled()`. What the work applies runs here, on the window's thread, while the work waits.
void runWithProgress(QWidget* owner, const QString& label,
                     const std::function<void(session::TaskProgress&)>& work,
                     const TaskClock& clock = std::chrono::steady_clock::now);

} // namespace glyphmason::widgets
