/*
 * Checks that runWithProgress() runs the work on a thread of its own while the window goes on
 * painting, and that a modal progress dialog comes up only after half a second. The work moves a
 * fake clock to cross that limit, and uses apply() to look at widgets on the window's thread.
 * Where a user is needed, a timer on the window's thread plays one and presses Cancel or Escape.
 * Results land in local variables, which are compared after the call has returned.
 */
#include "widgets/ProgressTask.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace glyphmason::widgets {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A window that counts its paints.
class CountingWindow : public QWidget {
public:
    std::atomic<int> paints{0};

protected:
    void paintEvent(QPaintEvent* /*event*/) override { ++paints; }
};

// A clock the test moves: it stands still until told to jump.
struct FakeClock {
    // Atomic because the work's thread moves the clock while the window's thread may be reading
    // it; `start` never changes after construction.
    std::atomic<Clock::rep> offset{0};
    Clock::time_point start = Clock::now();

    TaskClock function() {
        // The function keeps a pointer to this clock, so the clock has to outlive the task it is
        // given to.
        return [this] { return start + Clock::duration(offset.load()); };
    }
    void advance(Clock::duration by) { offset += by.count(); }
};

// Gives null while no dialog exists. It searches the window's children, so the tests call it on
// the window's thread: from a timer, inside apply() or after the task.
QProgressDialog* progressDialogOf(const QWidget& owner) {
    return owner.findChild<QProgressDialog*>(QStringLiteral("progress"));
}

// Waits on the work's thread until `done` holds, at most five seconds.
template <typename Done> bool waitFor(Done done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
        QThread::msleep(1);
    }
    return done();
}

class ProgressTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    CountingWindow window;
    FakeClock clock;
};

TEST_F(ProgressTaskTest, WorkRunsOffTheWindowThreadAndAppliesOnIt) {
    const QThread* windowThread = QThread::currentThread();
    const QThread* workThread = nullptr;
    const QThread* applyThread = nullptr;
    bool repainted = false;
    // Showing the window has painted it already, so only paints beyond this count tell anything.
    const int paintsBefore = window.paints;

    runWithProgress(
        &window, QStringLiteral("Working ..."),
        [&](session::TaskProgress& progress) {
            workThread = QThread::currentThread();
            progress.apply([&] {
                applyThread = QThread::currentThread();
                // update() only queues a paint, which comes once the window's thread is back at
                // its events. That is why the wait stands outside apply().
                window.update();
            });
            // The window paints while the work is still running.
            repainted = waitFor([&] { return window.paints > paintsBefore; });
        },
        clock.function());

    EXPECT_NE(workThread, windowThread);
    EXPECT_EQ(applyThread, windowThread);
    EXPECT_TRUE(repainted);
    // The clock never reached half a second: no dialog.
    EXPECT_EQ(progressDialogOf(window), nullptr);
}

TEST_F(ProgressTaskTest, AfterHalfASecondTheDialogShowsTheStepsAndCancelStopsTheWork) {
    bool cancelSeen = false;
    // Starts at the value that fails, so the test cannot pass if the check in apply() is never
    // reached.
    bool dialogEarly = true;
    int shownMaximum = -1;
    int shownValue = -1;
    bool wasModal = false;

    // Once the dialog shows the third step, the user presses Cancel.
    QTimer user;
    user.setInterval(5);
    QObject::connect(&user, &QTimer::timeout, [&] {
        QProgressDialog* dialog = progressDialogOf(window);
        if (dialog == nullptr || !dialog->isVisible() || dialog->value() < 3) {
            return;
        }
        shownMaximum = dialog->maximum();
        shownValue = dialog->value();
        wasModal = QApplication::activeModalWidget() == dialog;
        QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
        user.stop();
    });
    user.start();

    runWithProgress(
        &window, QStringLiteral("Working ..."),
        [&](session::TaskProgress& progress) {
            progress.step(1, 100);
            clock.advance(499ms);
            // Real time spent at 499 ms on the test's clock, in which a dialog that comes too
            // early would show up. The 1 ms added below makes 500, the limit itself.
            QThread::msleep(60);
            progress.apply([&] { dialogEarly = progressDialogOf(window) != nullptr; });
            clock.advance(1ms);
            progress.step(3, 100);
            // The work goes on until the user cancels it.
            for (int i = 0; i < 5000 && !progress.cancelled(); ++i) {
                QThread::msleep(1);
            }
            // Without a cancel the loop ends after 5000 rounds and this stays false, so the test
            // fails rather than hangs.
            cancelSeen = progress.cancelled();
        },
        clock.function());

    EXPECT_FALSE(dialogEarly) << "not before half a second";
    EXPECT_TRUE(cancelSeen);
    EXPECT_EQ(shownMaximum, 100);
    EXPECT_EQ(shownValue, 3);
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(progressDialogOf(window), nullptr) << "the dialog goes with the task";
}

TEST_F(ProgressTaskTest, AfterCancelOrEscapeTheDialogStaysModalUntilTheWorkHasStopped) {
    // The clock is not set back between the rounds: its offset goes from 0 to 1 s in the first and
    // from 1 s to 2 s in the second, so it jumps by one second in each task.
    for (const bool byEscape : {false, true}) {
        QTimer user;
        user.setInterval(5);
        QObject::connect(&user, &QTimer::timeout, [&] {
            QProgressDialog* dialog = progressDialogOf(window);
            if (dialog == nullptr || !dialog->isVisible()) {
                return;
            }
            if (byEscape) {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else {
                QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            }
            user.stop();
        });
        user.start();
        bool shownWhileStopping = false;
        bool modalWhileStopping = false;
        QString label;

        runWithProgress(
            &window, QStringLiteral("Working ..."),
            [&](session::TaskProgress& progress) {
                clock.advance(1s);
                static_cast<void>(waitFor([&] { return progress.cancelled(); }));
                // The work takes a while to stop; the window must not take input meanwhile.
                QThread::msleep(100);
                progress.apply([&] {
                    const QProgressDialog* dialog = progressDialogOf(window);
                    shownWhileStopping = dialog != nullptr && dialog->isVisible();
                    // With neither a dialog nor a modal window both sides are null and this holds,
                    // so it tells something only together with shownWhileStopping.
                    modalWhileStopping = QApplication::activeModalWidget() == dialog;
                    label = dialog != nullptr ? dialog->labelText() : QString();
                });
            },
            clock.function());

        EXPECT_TRUE(shownWhileStopping) << byEscape;
        EXPECT_TRUE(modalWhileStopping) << byEscape;
        EXPECT_EQ(label, QStringLiteral("Cancelling ...")) << byEscape;
        EXPECT_EQ(progressDialogOf(window), nullptr) << byEscape;
    }
}

TEST_F(ProgressTaskTest, TheDialogNeverComesOverAQuestionTheWorkAsks) {
    bool dialogDuringQuestion = true;
    bool dialogAfterQuestion = false;

    runWithProgress(
        &window, QStringLiteral("Working ..."),
        [&](session::TaskProgress& progress) {
            progress.apply([&] {
                clock.advance(1s);
                // The user takes a while over the question. A timer of its own rather than
                // QTimer::singleShot, whose slot object the analyzer takes for a leak.
                QEventLoop question;
                QTimer answer;
                answer.setSingleShot(true);
                QObject::connect(&answer, &QTimer::timeout, &question, &QEventLoop::quit);
                answer.start(150);
                // This inner loop goes on handling the window thread's events with the half second
                // already past, so a dialog could open during it. The check has to come before
                // apply() returns, while the question still counts as open.
                question.exec();
                dialogDuringQuestion = progressDialogOf(window) != nullptr;
            });
            // The dialog may come a little after the question has closed, so the work asks again
            // after each short sleep; if it never comes, 1000 rounds end the wait and the test
            // fails.
            for (int i = 0; i < 1000 && !dialogAfterQuestion; ++i) {
                progress.apply([&] { dialogAfterQuestion = progressDialogOf(window) != nullptr; });
                QThread::msleep(2);
            }
        },
        clock.function());

    EXPECT_FALSE(dialogDuringQuestion);
    EXPECT_TRUE(dialogAfterQuestion);
}

} // namespace
} // namespace glyphmason::widgets
