/*
 * Puts texts into a number box of a real main window and checks that unsignedNumber gives their
 * value, or nothing when the text is not a plain number.
 */
#include "mainwindow/QtOptionControls.h"
#include "mainwindow/MainControl.h"
#include "mainwindow/MainDialog.h"
#include "support/FakeUserDialogs.h"
#include "widgets/ControlId.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <optional>

namespace glyphmason::mainwindow {
namespace {

TEST(QtOptionControlsTest, NumberBoxesHoldDigitsWithinThirtyTwoBitsBetweenWhiteSpace) {
    session::WorkingSet workingSet;
    testing::FakeUserDialogs dialogs;
    MainDialog window(workingSet, dialogs);
    QtOptionControls controls(&window, window.colourButton());
    auto* box = widgets::findControl<QLineEdit>(&window, controlNumber(MainControl::CellHeightBox));
    ASSERT_NE(box, nullptr);

    struct Case {
        const char* text;
        std::optional<unsigned> expected;
    };
    // The largest value that fits is 4294967295, which is 2^32 - 1; one more gives nothing rather
    // than wrapping round to 0. White space is dropped at the ends but not between digits, so "2
    // 4" is refused, and so is a sign, even a plus.
    const Case cases[] = {
        {"24", 24u},
        {"007", 7u},
        {" \t24\r\n", 24u},
        {"4294967295", 4294967295u},
        {"4294967296", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"2 4", std::nullopt},
        {"+24", std::nullopt},
        {"-1", std::nullopt},
        {"24px", std::nullopt},
    };
    for (const Case& c : cases) {
        box->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(controls.unsignedNumber(session::cellHeightBox), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(controls.unsignedNumber(controlNumber(MainControl::RenameButton)), std::nullopt)
        << "a control that is no number box holds no number";
}

} // namespace
} // namespace glyphmason::mainwindow
