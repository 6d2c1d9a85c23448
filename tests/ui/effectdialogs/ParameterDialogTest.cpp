/*
 * Tests the effect parameter dialogs in two ways: shown without blocking, to check layout, fields
 * and colour choosers, and run modally, with a DialogDriver acting on the dialog while
 * runParameterDialog waits. Each dialog works on the fixture's values, defaults and fake user
 * dialogs. A test queues the chooser's answers in dialogs.colours beforehand and afterwards reads
 * the outcome from the values, the defaults and the fake's records. Within one test this state
 * carries over from dialog to dialog unless the test resets it.
 */
#include "ControlActions.h"
#include "DialogDriver.h"

#include "effectdialogs/ParameterDialogs.h"
#include "imaging/Hls.h"
#include "support/FakeUserDialogs.h"
#include "widgets/ControlId.h"
#include "widgets/DialogUnits.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace glyphmason::effectdialogs {
namespace {

using model::EffectKind;
using testing::click;
using testing::type;
using widgets::findControl;

constexpr imaging::Rgb black{0, 0, 0};
constexpr imaging::Rgb red{255, 0, 0};
constexpr imaging::Rgb blue{0, 0, 255};

// The number by which the driver finds the dialog of a kind. Light falls under the default case,
// so a kind without a dialog, such as Negative, would get 208 as well; the result means something
// only for the four kinds that have parameters.
int dialogNumber(EffectKind kind) {
    switch (kind) {
    case EffectKind::Rotate:
        return 205;
    case EffectKind::ShiftRgb:
        return 206;
    case EffectKind::Colorize:
        return 207;
    default:
        return 208;
    }
}

QLineEdit* field(const QWidget& dialog, int id) {
    return findControl<QLineEdit>(&dialog, id);
}

// Leaves out the numbers for which the dialog has no field, so Rotate gives one text, Light two
// and the other kinds three. Comparing the whole vector therefore checks the number of fields too.
std::vector<QString> fieldTexts(const QWidget& dialog) {
    std::vector<QString> texts;
    for (const int id : {firstField, secondField, thirdField}) {
        if (const QLineEdit* edit = field(dialog, id)) {
            texts.push_back(edit->text());
        }
    }
    return texts;
}

class ParameterDialogTest : public ::testing::Test {
protected:
    // Opens the dialog without waiting for it to close, so the test can go on clicking and
    // reading. Its buttons still use the fixture's defaults and dialogs after this returns, so the
    // dialog must not outlive the fixture.
    std::unique_ptr<ParameterDialog> show(EffectKind kind) {
        std::unique_ptr<ParameterDialog> dialog =
            makeParameterDialog(kind, values, defaults, dialogs, nullptr);
        dialog->show();
        return dialog;
    }

    // Runs the dialog modally, types the texts into the fields and clicks the button.
    ParameterDialogResult run(EffectKind kind, const std::map<int, QString>& texts,
                              int button = applyButton) {
        // The driver has to exist before the blocking call below and live until it returns,
        // because its watch ends with the object. Capturing by reference works since the texts and
        // the button outlive that call.
        const testing::DialogDriver driver(dialogNumber(kind), [&](QDialog& dialog) {
            // Fields are filled in ascending order of their numbers; a field that is not in the
            // map keeps the text the dialog started with.
            for (const auto& [id, text] : texts) {
                type(dialog, id, text);
            }
            click(dialog, button);
        });
        const ParameterDialogResult result = runParameterDialog(kind, values, defaults, dialogs, nullptr);
        // Confirms that the typing and the click took place, so the result is the answer to them.
        EXPECT_TRUE(driver.ran());
        return result;
    }

    // Must stay declared before the values, which are initialised from it: members are built in
    // order of declaration.
    effects::EffectDefaults defaults;
    ParameterValues values = ParameterValues::from(defaults);
    glyphmason::testing::FakeUserDialogs dialogs;
};

// One expected control or label, its place in dialog units. Labels are found by their text, so
// they carry the id -1 and only the left and top of their place, the rest not being compared.
struct Place {
    int id;
    QString text;
    widgets::DialogPlace place;
};

struct Layout {
    EffectKind kind;
    QString caption;
    // Width and height are in dialog units too; the test turns them into pixels with the dialog's
    // own font.
    int width;
    int height;
    std::vector<Place> controls;
    // Texts beside the fields: text and top-left corner.
    std::vector<Place> texts;
};

// The expected layout of each kind that has a dialog. Fields have an empty text here because only
// the text of push buttons is compared. Apply, Cancel and the caption label are not listed, as the
// test checks them by their position relative to the edges.
std::vector<Layout> layouts() {
    return {
        {EffectKind::Rotate,
         QStringLiteral("Effect - Rotate"),
         184,
         45,
         {{firstField, {}, {91, 4, 40, 14}}},
         {{-1, QStringLiteral("&Angle:"), {51, 7}}}},
        {EffectKind::ShiftRgb,
         QStringLiteral("Effect - ShiftRGB"),
         184,
         57,
         {{firstField, {}, {44, 4, 24, 14}},
          {secondField, {}, {94, 4, 24, 14}},
          {thirdField, {}, {144, 4, 24, 14}},
          {firstColourButton, QStringLiteral("Color 1"), {26, 25, 50, 14}},
          {secondColourButton, QStringLiteral("Color 2"), {114, 25, 50, 14}}},
         {{-1, QStringLiteral("R:"), {19, 6}},
          {-1, QStringLiteral("G:"), {69, 6}},
          {-1, QStringLiteral("B:"), {119, 6}},
          {-1, QStringLiteral("To"), {79, 27}}}},
        {EffectKind::Colorize,
         QStringLiteral("Effect - Colorize"),
         197,
         49,
         {{firstField, {}, {29, 4, 24, 14}},
          {secondField, {}, {79, 4, 24, 14}},
          {thirdField, {}, {129, 4, 24, 14}},
          {firstColourButton, QStringLiteral("Color"), {160, 4, 33, 14}}},
         {{-1, QStringLiteral("Hue:"), {4, 6}},
          {-1, QStringLiteral("Sat:"), {54, 6}},
          {-1, QStringLiteral("Blend:"), {104, 6}}}},
        {EffectKind::Light,
         QStringLiteral("Effect - Light"),
         184,
         45,
         {{firstField, {}, {60, 4, 24, 14}}, {secondField, {}, {138, 4, 24, 14}}},
         {{-1, QStringLiteral("Brightness:"), {11, 6}}, {-1, QStringLiteral("Contrast:"), {89, 6}}}},
    };
}

// Compares the whole text, mnemonic mark included, so the angle label is found only as "&Angle:".
// Gives the first match, or null when no label has the text.
const QLabel* labelWithText(const QWidget& dialog, const QString& text) {
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        if (label->text() == text) {
            return label;
        }
    }
    return nullptr;
}

TEST_F(ParameterDialogTest, EveryDialogHasItsTemplateLayout) {
    for (const Layout& layout : layouts()) {
        // The same assertions run for every layout, so a failure message needs the caption to tell
        // which dialog it belongs to.
        SCOPED_TRACE(layout.caption.toStdString());
        const std::unique_ptr<ParameterDialog> dialog = show(layout.kind);
        // Dialog units depend on the font, so the expected pixels are computed from the font this
        // dialog really has.
        const widgets::DialogUnits units(dialog->font());
        EXPECT_EQ(widgets::controlId(dialog.get()), dialogNumber(layout.kind));
        EXPECT_EQ(dialog->windowTitle(), layout.caption);
        EXPECT_EQ(dialog->size(), units.size(layout.width, layout.height));
        EXPECT_TRUE(dialog->isModal());
        for (const Place& control : layout.controls) {
            const QWidget* widget = findControl(dialog.get(), control.id);
            // The widget is dereferenced next, so a missing one has to stop here. That ends the
            // whole test, and the layouts after this one are not checked.
            ASSERT_NE(widget, nullptr) << control.id;
            EXPECT_EQ(widget->geometry(), units.rect(control.place.left, control.place.top,
                                                     control.place.width, control.place.height))
                << control.id;
            // The cast gives null for a line edit, which skips the text comparison for fields.
            if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
                EXPECT_EQ(button->text(), control.text);
            }
        }
        for (const Place& text : layout.texts) {
            const QLabel* label = labelWithText(*dialog, text.text);
            ASSERT_NE(label, nullptr) << text.text.toStdString();
            EXPECT_EQ(label->pos(), QPoint(units.x(text.place.left), units.y(text.place.top)));
        }

        const auto* apply = findControl<QPushButton>(dialog.get(), applyButton);
        const auto* cancel = findControl<QPushButton>(dialog.get(), cancelButton);
        ASSERT_NE(apply, nullptr);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(apply->text(), QStringLiteral("Apply"));
        EXPECT_TRUE(apply->isDefault());
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
        // Apply and Cancel sit at the bottom right, the caption repeated at the bottom left.
        EXPECT_LT(apply->geometry().right(), cancel->geometry().left());
        // These are margins, not exact places: Cancel must end less than 10 horizontal units from
        // the right edge, and Apply less than 6 vertical units from the bottom.
        EXPECT_GT(cancel->geometry().right(), dialog->width() - units.x(10));
        EXPECT_GT(apply->geometry().bottom(), dialog->height() - units.y(6));
        const QLabel* caption = labelWithText(*dialog, layout.caption);
        ASSERT_NE(caption, nullptr);
        EXPECT_LT(caption->x(), units.x(10));
        EXPECT_GT(caption->y(), dialog->height() / 2);

        // Every control lies inside the dialog and none covers another.
        const QList<QWidget*> children = dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // geometry() is relative to a widget's own parent, so only direct children can be compared
        // with each other and with the dialog's rectangle.
        for (qsizetype i = 0; i < children.size(); ++i) {
            EXPECT_TRUE(dialog->rect().contains(children[i]->geometry()))
                << children[i]->objectName().toStdString();
            // Starting at i + 1 takes each pair once and never compares a control with itself.
            // Controls that merely touch do not intersect.
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                EXPECT_FALSE(children[i]->geometry().intersects(children[j]->geometry()))
                    << children[i]->objectName().toStdString() << " and "
                    << children[j]->objectName().toStdString();
            }
        }
    }
}

TEST_F(ParameterDialogTest, DialogsStartFromTheRememberedValues) {
    const std::pair<EffectKind, std::vector<QString>> cases[] = {
        {EffectKind::Rotate, {QStringLiteral("90")}},
        {EffectKind::ShiftRgb, {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}},
        {EffectKind::Colorize, {QStringLiteral("85"), QStringLiteral("255"), QStringLiteral("0.5")}},
        {EffectKind::Light, {QStringLiteral("20"), QStringLiteral("0")}},
    };
    for (const auto& [kind, texts] : cases) {
        // The shown dialog is a temporary that is gone by the end of the statement; the texts are
        // copies and outlive it.
        EXPECT_EQ(fieldTexts(*show(kind)), texts) << dialogNumber(kind);
    }

    // Fractional values are shown with three significant digits, so 0.12345 becomes 0.123, and
    // 1234.5, too large for three digits, changes to exponent form.
    values.angle = 0.12345f;
    values.blend = 1234.5f;
    EXPECT_EQ(fieldTexts(*show(EffectKind::Rotate)), std::vector<QString>{QStringLiteral("0.123")});
    EXPECT_EQ(fieldTexts(*show(EffectKind::Colorize))[2], QStringLiteral("1.23e+03"));
}

struct ReadCase {
    EffectKind kind;
    std::map<int, QString> texts;
    // What the reading changes in the starting values.
    std::function<void(ParameterValues&)> expectedChange;
    // The fields expected in the fake's focusedControls, in order; empty when every text is
    // accepted.
    std::vector<int> beeps;
};

// The fields are read in order up to the first one rejected, and the dialog still answers Apply. A
// number out of range is stored all the same: hue 300 is kept, while saturation stays 255 instead
// of 17 and blend 0.5 instead of 0.9. Text that is no number leaves the angle unchanged but stores
// 0 in a whole-number field, as brightness shows by going from 20 to 0.
TEST_F(ParameterDialogTest, ApplyReadsTheFieldsAndAlwaysCloses) {
    const ReadCase cases[] = {
        {EffectKind::Rotate,
         {{firstField, QStringLiteral("45")}},
         [](ParameterValues& v) { v.angle = 45; },
         {}},
        {EffectKind::Rotate,
         {{firstField, QStringLiteral("400")}},
         [](ParameterValues& v) { v.angle = 400; },
         {firstField}},
        {EffectKind::Rotate, {{firstField, QStringLiteral("abc")}}, [](ParameterValues&) {}, {firstField}},
        {EffectKind::ShiftRgb,
         {{firstField, QStringLiteral("-5")},
          {secondField, QStringLiteral("6")},
          {thirdField, QStringLiteral("255")}},
         [](ParameterValues& v) {
             v.red = -5;
             v.green = 6;
             v.blue = 255;
         },
         {}},
        {EffectKind::ShiftRgb,
         {{firstField, QStringLiteral("1")},
          {secondField, QStringLiteral("x")},
          {thirdField, QStringLiteral("3")}},
         [](ParameterValues& v) {
             // Blue is not listed as changed: the reading ends at the rejected green, so the 3 is
             // never stored.
             v.red = 1;
             v.green = 0;
         },
         {secondField}},
        {EffectKind::Colorize,
         {{firstField, QStringLiteral("10")},
          {secondField, QStringLiteral("20")},
          {thirdField, QStringLiteral("0.12345")}},
         [](ParameterValues& v) {
             // The typed blend is stored with all its digits, although a field filled by the
             // dialog would show 0.123.
             v.hue = 10;
             v.saturation = 20;
             v.blend = 0.12345f;
         },
         {}},
        {EffectKind::Colorize,
         {{firstField, QStringLiteral("300")},
          {secondField, QStringLiteral("17")},
          {thirdField, QStringLiteral("0.9")}},
         [](ParameterValues& v) { v.hue = 300; },
         {firstField}},
        {EffectKind::Colorize,
         {{thirdField, QStringLiteral("2")}},
         [](ParameterValues& v) { v.blend = 2; },
         {thirdField}},
        {EffectKind::Light,
         {{firstField, QStringLiteral("-30")}, {secondField, QStringLiteral("127")}},
         [](ParameterValues& v) {
             v.brightness = -30;
             v.contrast = 127;
         },
         {}},
        {EffectKind::Light,
         {{firstField, QStringLiteral("abc")}, {secondField, QStringLiteral("5")}},
         [](ParameterValues& v) { v.brightness = 0; },
         {firstField}},
        {EffectKind::Light,
         {{firstField, QStringLiteral("10")}, {secondField, QStringLiteral("-128")}},
         [](ParameterValues& v) {
             // The rejected -128 is stored too, whereas 127 as contrast is accepted in the case
             // before last.
             v.brightness = 10;
             v.contrast = -128;
         },
         {secondField}},
    };
    for (const ReadCase& c : cases) {
        const int number = dialogNumber(c.kind);
        // The previous case wrote its readings into the values and perhaps a field into the fake's
        // record, so both are reset before the next run.
        values = ParameterValues::from(defaults);
        dialogs.focusedControls.clear();
        // Starts as a full copy and takes only the listed change, so the comparison also fails
        // when a run alters a value it should have left alone.
        ParameterValues expected = values;
        c.expectedChange(expected);

        EXPECT_EQ(run(c.kind, c.texts), ParameterDialogResult::Apply) << number;
        EXPECT_EQ(values, expected) << number;
        EXPECT_EQ(dialogs.focusedControls, c.beeps) << number;
    }
}

// Applying "abc" would reject the field and record it, as the test above shows. An empty record
// therefore proves that Cancel does not even look at the text.
TEST_F(ParameterDialogTest, CancelReadsNothing) {
    const ParameterValues before = values;
    EXPECT_EQ(run(EffectKind::Rotate, {{firstField, QStringLiteral("abc")}}, cancelButton),
              ParameterDialogResult::Cancel);
    EXPECT_EQ(values, before);
    EXPECT_TRUE(dialogs.focusedControls.empty());
}

TEST_F(ParameterDialogTest, TypingAtOnceReplacesTheShownValue) {
    const std::pair<EffectKind, std::function<float(const ParameterValues&)>> cases[] = {
        {EffectKind::Rotate, [](const ParameterValues& v) { return v.angle; }},
        {EffectKind::ShiftRgb, [](const ParameterValues& v) { return static_cast<float>(v.red); }},
        {EffectKind::Colorize, [](const ParameterValues& v) { return static_cast<float>(v.hue); }},
        {EffectKind::Light, [](const ParameterValues& v) { return static_cast<float>(v.brightness); }},
    };
    // A start that typing after it would not hide.
    values.red = 7;
    // Red starts at 7 because typing behind the default 0 would give 045, which still reads as 45,
    // while typing behind 7 gives 745 and fails the check.
    for (const auto& [kind, firstValue] : cases) {
        const testing::DialogDriver driver(dialogNumber(kind), [](QDialog& dialog) {
            // A failed ASSERT leaves only this lambda, not the test. The dialog is then still open
            // and the driver cancels it, so the run below returns and reports the failure.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            ASSERT_EQ(dialog.focusWidget(), field(dialog, firstField));
            // Sent to the focused widget without the clear() that type() does first, so the old
            // value disappears only if the dialog opened with it selected.
            QTest::keyClicks(dialog.focusWidget(), QStringLiteral("45"));
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        });
        EXPECT_EQ(runParameterDialog(kind, values, defaults, dialogs, nullptr), ParameterDialogResult::Apply);
        EXPECT_TRUE(driver.ran());
        EXPECT_EQ(firstValue(values), 45.0f) << dialogNumber(kind);
    }
}

TEST_F(ParameterDialogTest, EnterAppliesAndAKindWithoutParametersAsksNothing) {
    // 205 is the Rotate dialog. The driver lives to the end of the test, but the Negative calls
    // below open no dialog for it to find.
    const testing::DialogDriver driver(205, [](QDialog& dialog) {
        type(dialog, firstField, QStringLiteral("30"));
        QTest::keyClick(field(dialog, firstField), Qt::Key_Return);
    });
    EXPECT_EQ(runParameterDialog(EffectKind::Rotate, values, defaults, dialogs, nullptr),
              ParameterDialogResult::Apply);
    EXPECT_EQ(values.angle, 30.0f);

    // Without parameters there is no dialog to make, and the run answers Apply at once, so the
    // angle keeps the 30 typed before.
    EXPECT_EQ(makeParameterDialog(EffectKind::Negative, values, defaults, dialogs, nullptr), nullptr);
    EXPECT_EQ(runParameterDialog(EffectKind::Negative, values, defaults, dialogs, nullptr),
              ParameterDialogResult::Apply);
    EXPECT_EQ(values.angle, 30.0f);
}

TEST_F(ParameterDialogTest, ShiftColoursGiveTheShiftsFromColour1ToColour2) {
    const std::unique_ptr<ParameterDialog> dialog = show(EffectKind::ShiftRgb);
    // The fake chooser gives these out one per click, in order. Once they are used up, the next
    // chooser counts as cancelled, which the later clicks rely on.
    dialogs.colours = {red, blue};
    click(*dialog, firstColourButton);
    click(*dialog, secondColourButton);
    // Each shift is colour 2 minus colour 1: from red to blue that is 0 - 255, 0 - 0 and 255 - 0.
    EXPECT_EQ(fieldTexts(*dialog),
              (std::vector<QString>{QStringLiteral("-255"), QStringLiteral("0"), QStringLiteral("255")}));
    EXPECT_EQ(dialogs.colourStarts, (std::vector<imaging::Rgb>{black, black}));
    // The colours are the run's remembered ones, kept whatever the dialog's answer.
    EXPECT_EQ(defaults.shiftColour1, red);
    EXPECT_EQ(defaults.shiftColour2, blue);

    // A cancelled chooser changes nothing.
    type(*dialog, firstField, QStringLiteral("7"));
    // The 7 typed just before is a marker: if a cancelled chooser worked the shifts out again, the
    // field would go back to -255.
    click(*dialog, secondColourButton);
    EXPECT_EQ(dialogs.colourStarts.back(), blue);
    EXPECT_EQ(defaults.shiftColour2, blue);
    EXPECT_EQ(field(*dialog, firstField)->text(), QStringLiteral("7"));

    // The next dialog starts its choosers from the remembered colours.
    const std::unique_ptr<ParameterDialog> next = show(EffectKind::ShiftRgb);
    dialogs.colours = {imaging::Rgb{10, 20, 30}};
    // One pick is enough to renew all three shifts, because colour 2 is still the remembered blue.
    click(*next, firstColourButton);
    EXPECT_EQ(dialogs.colourStarts.back(), red);
    // From (10, 20, 30) to (0, 0, 255) the shifts are 0 - 10, 0 - 20 and 255 - 30 = 225.
    EXPECT_EQ(fieldTexts(*next),
              (std::vector<QString>{QStringLiteral("-10"), QStringLiteral("-20"), QStringLiteral("225")}));
}

TEST_F(ParameterDialogTest, ColorizeColourStartsFromHueAndSaturationAndGivesThemBack) {
    const std::unique_ptr<ParameterDialog> dialog = show(EffectKind::Colorize);
    type(*dialog, thirdField, QStringLiteral("0.12345"));
    dialogs.colours = {red};
    click(*dialog, firstColourButton);
    ASSERT_EQ(dialogs.colourStarts.size(), 1u);
    // The default hue 85 and saturation 255 come out as an almost pure green.
    EXPECT_EQ(dialogs.colourStarts[0], (imaging::Rgb{1, 255, 1}));
    // Red has hue 0 and full saturation. The blend is no part of the colour, yet its field is
    // written back as well, which shortens the typed 0.12345 to three digits.
    EXPECT_EQ(fieldTexts(*dialog),
              (std::vector<QString>{QStringLiteral("0"), QStringLiteral("255"), QStringLiteral("0.123")}));

    // Hue 300 stands for its low 8 bits; a cancelled chooser writes nothing back.
    type(*dialog, firstField, QStringLiteral("300"));
    type(*dialog, secondField, QStringLiteral("100"));
    type(*dialog, thirdField, QStringLiteral("0.75"));
    click(*dialog, firstColourButton);
    // 300 is 256 + 44, hence hue 44. The saturation is 255 and not the typed 100 because the
    // reading stops at the rejected hue, so the saturation from the first pick still holds.
    EXPECT_EQ(dialogs.colourStarts.back(),
              imaging::hlsToRgb({.hue = 44, .lightness = 128, .saturation = 255}));
    EXPECT_EQ(fieldTexts(*dialog),
              (std::vector<QString>{QStringLiteral("300"), QStringLiteral("100"), QStringLiteral("0.75")}));
    // A single entry for two clicks: the first click rejected nothing, the second only the hue.
    EXPECT_EQ(dialogs.focusedControls, std::vector<int>{firstField});
}

TEST_F(ParameterDialogTest, ARejectedFieldTakesTheFocus) {
    const std::unique_ptr<ParameterDialog> dialog = show(EffectKind::Colorize);
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    field(*dialog, thirdField)->setText(QStringLiteral("abc"));
    // Puts the focus on another field first, so that finding it on the third one afterwards shows
    // that it was moved.
    field(*dialog, firstField)->setFocus();
    click(*dialog, firstColourButton);
    // The fake's record and the dialog's real focus are checked separately. Blend is read last, so
    // hue and saturation were already accepted when it was rejected, and the chooser below still
    // starts from their colour.
    EXPECT_EQ(dialogs.focusedControls, std::vector<int>{thirdField});
    EXPECT_EQ(dialog->focusWidget(), field(*dialog, thirdField));
    // The chooser opens all the same, from the values read.
    EXPECT_EQ(dialogs.colourStarts, (std::vector<imaging::Rgb>{imaging::Rgb{1, 255, 1}}));
}

TEST_F(ParameterDialogTest, HueAndSaturationTakeDigitsOnly) {
    const std::unique_ptr<ParameterDialog> dialog = show(EffectKind::Colorize);
    for (const int id : {firstField, secondField}) {
        // The letter and the minus sign are dropped as they are typed, which leaves 1 and 2. The
        // filter does not limit the size of the number: 300 can still be typed, and is rejected
        // only when the field is read.
        type(*dialog, id, QStringLiteral("1a-2"));
        EXPECT_EQ(field(*dialog, id)->text(), QStringLiteral("12"));
    }
}

} // namespace
} // namespace glyphmason::effectdialogs
