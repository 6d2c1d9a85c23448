/*
 * Polls the top-level widgets from a timer, which keeps firing inside the event loop of exec(),
 * until the wanted dialog is visible, then acts on it once.
 */
#include "DialogDriver.h"

#include "widgets/ControlId.h"

#include <QApplication>

#include <utility>

namespace glyphmason::effectdialogs::testing {

DialogDriver::DialogDriver(int dialogNumber, std::function<void(QDialog&)> action)
    : dialogNumber_(dialogNumber), action_(std::move(action)), timer_(std::make_unique<QTimer>()) {
    timer_->setInterval(1);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { poll(); });
    timer_->start();
}

void DialogDriver::poll() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog != nullptr && dialog->isVisible() && widgets::controlId(dialog) == dialogNumber_) {
            // Stopped before the action, which may run an event loop of its own and would
            // otherwise start a second poll.
            timer_->stop();
            ran_ = true;
            action_(*dialog);
            if (dialog->isVisible()) {
                dialog->reject();
            }
            // The action may have destroyed windows in the list, so the loop must not go on.
            return;
        }
    }
}

} // namespace glyphmason::effectdialogs::testing
