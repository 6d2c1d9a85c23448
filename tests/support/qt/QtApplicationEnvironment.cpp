#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The widget tests need one application object for the whole run of the test program. The wheel
// setting is fixed so that wheel tests do not depend on the desktop, and the settings live apart.
class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "glyphmason_widget_tests";
        static char* argv[] = {name, nullptr};
        // Off screen unless the caller chose a platform (the real-drag run under Xvfb chooses xcb).
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // Settings the windows store go to a test folder, never the user's own.
        QStandardPaths::setTestModeEnabled(true);
        application_ = std::make_unique<QApplication>(argc, argv);
        QApplication::setWheelScrollLines(3);
        // What the program remembers between runs goes to a folder of this run, not the user's.
        settingsFolder_ = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder_->path());
    }
    void TearDown() override {
        application_.reset();
        settingsFolder_.reset();
    }

private:
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<QTemporaryDir> settingsFolder_;
};

const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace
