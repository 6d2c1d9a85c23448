#include <QApplication>

#include <gtest/gtest.h>

namespace {

// One application object serves every widget test of the program; the wheel setting is fixed so
// that wheel tests do not depend on the desktop.
class ListViewApplication : public ::testing::Environment {
public:
    void SetUp() override {
        application_ = new QApplication(argumentCount_, arguments_);
        QApplication::setWheelScrollLines(3);
    }
    void TearDown() override {
        delete application_;
        application_ = nullptr;
    }

private:
    int argumentCount_ = 1;
    char programName_[16] = "listview_tests";
    char* arguments_[2] = {programName_, nullptr};
    QApplication* application_ = nullptr;
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new ListViewApplication);

} // namespace
