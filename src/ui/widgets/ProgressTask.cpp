#include "widgets/ProgressTask.h"

#include "widgets/TaskSignals.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace glyphmason::widgets {

namespace {

// How often the waiting window looks at the work's steps and the clock.
constexpr int pollInterval = 20;

class ThreadProgress : public session::TaskProgress {
public:
    // Made on the window's thread.
    explicit ThreadProgress(TaskSignals& taskSignals)
        : signals_(taskSignals), windowThread_(QThread::currentThread()) {
        QObject::connect(
            &signals_, &TaskSignals::applyRequested, &signals_,
            [this](const std::function<void()>* request) { applyRequested(*request); }, Qt::QueuedConnection);
    }

    void step(int done, int total) override {
        done_ = done;
        total_ = total;
    }
    bool cancelled() override { return cancelled_; }
    void apply(const std::function<void()>& change) override {
        if (QThread::currentThread() == windowThread_) {
            counted(change);
            return;
        }
        // The work waits on a lock of ours rather than on a blocking connection's, which a thread checker
        // cannot see: what the change did then comes before what the work does next, to it as well.
        bool applied = false;
        const std::function<void()> request = [&] {
            counted(change);
            applied = true;
        };
        std::unique_lock lock(handBack_);
        emit signals_.applyRequested(&request);
        appliedOne_.wait(lock, [&] { return applied; });
    }

    void cancel() { cancelled_ = true; }
    [[nodiscard]] int done() const { return done_; }
    [[nodiscard]] int total() const { return total_; }
    // A change is being applied: if the window is waiting now, it is for a question to the user.
    [[nodiscard]] bool applying() const { return applying_ > 0; }

private:
    // On the window's thread, while the work that asked waits for it.
    void applyRequested(const std::function<void()>& request) {
        const std::lock_guard lock(handBack_);
        request();
        appliedOne_.notify_all();
    }

    void counted(const std::function<void()>& change) {
        ++applying_;
        change();
        --applying_;
    }

    TaskSignals& signals_;
    const QThread* windowThread_;
    std::atomic<int> done_{0};
    std::atomic<int> total_{0};
    std::atomic<bool> cancelled_{false};
    int applying_ = 0;
    std::mutex handBack_;
    std::condition_variable appliedOne_;
};

// Cancel, Escape and the close box ask the work to stop; the dialog stays, modal, until it has stopped,
// so that no window takes input while the work may still use what the window shows.
class TaskProgressDialog : public QProgressDialog {
public:
    TaskProgressDialog(const QString& label, QWidget* owner)
        : QProgressDialog(label, QStringLiteral("Cancel"), 0, 0, owner) {
        // QProgressDialog hides itself on its own signal; made by name there, so undone by name.
        disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
    }

protected:
    void reject() override { emit canceled(); }
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        emit canceled();
    }
};

} // namespace

void runWithProgress(QWidget* owner, const QString& label,
                     const std::function<void(session::TaskProgress&)>& work, const TaskClock& clock) {
    TaskSignals taskSignals;
    ThreadProgress progress(taskSignals);
    QEventLoop loop;
    QObject::connect(&taskSignals, &TaskSignals::workEnded, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    // Read before the work starts, so that the delay counts all of its time: a work that moves the
    // clock at once would otherwise have moved the start with it.
    const auto started = clock();
    std::thread worker([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
        emit taskSignals.workEnded();
    });

    std::unique_ptr<TaskProgressDialog> dialog;
    QTimer poll;
    poll.setInterval(pollInterval);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished) {
            loop.quit();
            return;
        }
        // Never over a question the work asks: the dialog would take the input the question waits for.
        if (!dialog && !progress.applying() && clock() - started >= progressDelay) {
            dialog = std::make_unique<TaskProgressDialog>(label, owner);
            dialog->setObjectName(QStringLiteral("progress"));
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->setMinimumDuration(0);
            dialog->setAutoClose(false);
            dialog->setAutoReset(false);
            QObject::connect(dialog.get(), &QProgressDialog::canceled, &loop, [&] {
                progress.cancel();
                dialog->setLabelText(QStringLiteral("Cancelling ..."));
                if (QPushButton* cancel = dialog->findChild<QPushButton*>()) {
                    cancel->setEnabled(false);
                }
            });
            dialog->show();
            // Input goes to the dialog from now on; until now none reached the windows.
            loop.quit();
        }
        if (dialog && !progress.cancelled()) {
            dialog->setMaximum(progress.total());
            dialog->setValue(progress.done());
        }
    });
    poll.start();
    while (!finished) {
        loop.exec(dialog ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    worker.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace glyphmason::widgets
