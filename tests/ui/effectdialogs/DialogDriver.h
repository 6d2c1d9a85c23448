#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

namespace glyphmason::effectdialogs::testing {

// Drives a dialog that the code under test runs with exec(): as soon as the top-level dialog with the
// number is shown, runs the action on it. A dialog the action leaves open is cancelled, so no test waits
// on it. The watch ends with the object.
class DialogDriver {
public:
    DialogDriver(int dialogNumber, std::function<void(QDialog&)> action);

    bool ran() const { return ran_; }

private:
    void poll();

    int dialogNumber_;
    std::function<void(QDialog&)> action_;
    std::unique_ptr<QTimer> timer_;
    bool ran_ = false;
};

} // namespace glyphmason::effectdialogs::testing
