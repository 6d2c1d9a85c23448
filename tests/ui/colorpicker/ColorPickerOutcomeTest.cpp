/*
 * Runs the colour picker from click to close and checks what the user's action leads to: the
 * notifications in order, the final colour and the colours the chooser was started with. A table
 * of cases feeds one parameterised test, which sets the start colour, queues the chooser's answers
 * and lets clickWith perform the action on the open popup. The single tests after it cover the
 * keyboard ring, the default marker, a picker with no chooser and a popup hidden from outside. An
 * empty PickerColour stands for the default marker throughout.
 */
#include "PickerFixture.h"
#include "support/CaseNames.h"

#include <deque>
#include <ostream>
#include <string>

namespace glyphmason::colorpicker::testing {
namespace {

using enum PickerCode;

// One row of the table. The action must lead to the popup closing, because clickWith does not
// return before that.
struct OutcomeCase {
    std::string name;
    PickerColour start;
    std::function<void(ColorPickerPopup&)> action;
    // Answers for the colour chooser; an empty optional stands for a cancelled chooser, and an
    // empty queue belongs to cases that must not open it.
    std::deque<std::optional<imaging::Rgb>> chooserAnswers;
    std::vector<PickerCode> expectedCodes;
    PickerColour expectedColour;
    // Compared with the recorded starts as a whole, so an empty list also proves that the chooser
    // stayed shut.
    std::vector<imaging::Rgb> expectedChooserStarts;

    friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }
};

// The three possible sequences. Closing is reported before the verdict, and a colour change before
// the closing. Choosing the colour that is already current still counts as accepted, just without
// the change notification.
const std::vector<PickerCode> cancelled{PickerOpened, PickerClosed, PickerCancelled};
const std::vector<PickerCode> changed{PickerOpened, PickerColourChanged, PickerClosed, PickerAccepted};
const std::vector<PickerCode> unchanged{PickerOpened, PickerClosed, PickerAccepted};

class PickerOutcome : public PickerFixture, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(PickerOutcome, SendsTheNotificationsInOrderAndKeepsOrTakesTheColour) {
    const OutcomeCase& c = GetParam();
    // Setting the colour from code must not notify: the expected codes start with PickerOpened,
    // and the list is compared whole.
    picker->setCurrentColour(c.start);
    dialogs.colours = c.chooserAnswers;

    clickWith(c.action);

    EXPECT_EQ(codes(), c.expectedCodes);
    EXPECT_EQ(picker->currentColour(), c.expectedColour);
    ASSERT_FALSE(notifications.empty());
    // The opening notification carries the colour from before the action, even in cases that
    // change it.
    EXPECT_EQ(notifications.front().colour, c.start);
    for (const PickerNotify& notify : notifications) {
        EXPECT_EQ(notify.controlId, 1010);
        EXPECT_TRUE(notify.colourValid);
        // Later notifications already carry the outcome. Going from the default to red,
        // PickerColourChanged, PickerClosed and PickerAccepted hold red, while a cancelled run
        // holds the start colour in all of them.
        if (notify.code != PickerOpened) {
            EXPECT_EQ(notify.colour, c.expectedColour);
        }
    }
    EXPECT_EQ(dialogs.colourStarts, c.expectedChooserStarts);
}

const imaging::Rgb black{0, 0, 0};
// Matches no cell of the grid, so the picker can reach it only through the chooser.
const imaging::Rgb custom{1, 2, 3};

INSTANTIATE_TEST_SUITE_P(
    Cases, PickerOutcome,
    ::testing::Values(
        OutcomeCase{
            "Escape", red, [](ColorPickerPopup& p) { press(p, Qt::Key_Escape); }, {}, cancelled, red, {}},
        OutcomeCase{"EscapeAfterHoveringAnotherColour",
                    red,
                    [](ColorPickerPopup& p) {
                        // Hovering makes cell 0, black, the hot cell. Escape must drop it, and the
                        // hover itself must not report a colour change.
                        moveTo(p, centreOf(p, 0));
                        press(p, Qt::Key_Escape);
                    },
                    {},
                    cancelled,
                    red,
                    {}},
        OutcomeCase{"RightClickOnAColour",
                    red,
                    [](ColorPickerPopup& p) { rightClick(p, centreOf(p, 0)); },
                    {},
                    cancelled,
                    red,
                    {}},
        OutcomeCase{"ClickOutside",
                    red,
                    [](ColorPickerPopup& p) { leftClick(p, QPoint(-10, -10)); },
                    {},
                    cancelled,
                    red,
                    {}},
        OutcomeCase{"EnterWithNothingHot",
                    red,
                    [](ColorPickerPopup& p) { press(p, Qt::Key_Return); },
                    {},
                    cancelled,
                    red,
                    {}},
        OutcomeCase{"ClickRedFromTheDefault",
                    std::nullopt,
                    [](ColorPickerPopup& p) { leftClick(p, centreOf(p, 16)); },
                    {},
                    changed,
                    red,
                    {}},
        OutcomeCase{"ClickTheCurrentColour",
                    red,
                    [](ColorPickerPopup& p) { leftClick(p, centreOf(p, 16)); },
                    {},
                    unchanged,
                    red,
                    {}},
        OutcomeCase{"ClickTheDefaultEntry",
                    red,
                    [](ColorPickerPopup& p) { leftClick(p, centreOf(p, defaultCell)); },
                    {},
                    changed,
                    std::nullopt,
                    {}},
        OutcomeCase{"KeysToTheFirstColour",
                    std::nullopt,
                    [](ColorPickerPopup& p) {
                        // Nothing is hot when the popup opens, so the first Down lands on the
                        // default entry and the second on cell 0, which is black.
                        press(p, Qt::Key_Down);
                        press(p, Qt::Key_Down);
                        // Space takes the hot cell just as a click would.
                        press(p, Qt::Key_Space);
                    },
                    {},
                    changed,
                    black,
                    {}},
        OutcomeCase{"MoreColorsCancelled",
                    red,
                    [](ColorPickerPopup& p) { leftClick(p, centreOf(p, customCell)); },
                    {std::nullopt},
                    cancelled,
                    red,
                    {red}},
        OutcomeCase{"MoreColorsChosen",
                    red,
                    [](ColorPickerPopup& p) { leftClick(p, centreOf(p, customCell)); },
                    {custom},
                    changed,
                    custom,
                    {red}},
        // The chooser starts from the marker's value when the current colour is the default marker.
        OutcomeCase{"MoreColorsByKeyboardFromTheDefault",
                    std::nullopt,
                    [](ColorPickerPopup& p) {
                        // With nothing hot, Up enters the ring from its far end, at the custom
                        // entry, and Enter then opens the chooser.
                        press(p, Qt::Key_Up);
                        press(p, Qt::Key_Enter);
                    },
                    {custom},
                    changed,
                    custom,
                    {defaultMarkerValue}},
        // A chosen colour equal to the marker's value is the marker: nothing changed.
        OutcomeCase{"MoreColorsGivesTheMarkerValue",
                    std::nullopt,
                    [](ColorPickerPopup& p) { leftClick(p, centreOf(p, customCell)); },
                    {defaultMarkerValue},
                    unchanged,
                    std::nullopt,
                    {defaultMarkerValue}},
        OutcomeCase{"MoreColorsGivesTheMarkerValueFromRed",
                    red,
                    [](ColorPickerPopup& p) { leftClick(p, centreOf(p, customCell)); },
                    {defaultMarkerValue},
                    changed,
                    std::nullopt,
                    {red}}),
    glyphmason::testing::caseName);

// The same ring as in the nextCell tests, here through real key events. Seven Downs go through the
// default entry and the first column to the custom entry; Right wraps to the default entry, Left
// returns to the custom entry, Left again gives the last colour, 39, and Up gives 39 - 8 = 31.
TEST_F(PickerFixture, ArrowKeysWalkTheRingOnTheOpenPopup) {
    std::vector<int> hot;
    clickWith([&](ColorPickerPopup& popup) {
        for (const Qt::Key key :
             {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
              Qt::Key_Down, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up}) {
            press(popup, key);
            // Key events are delivered before press returns, so the hot cell is already the new
            // one.
            hot.push_back(popup.hotCell());
        }
        // Cell 31 is still hot here; Escape cancels all the same, as the codes below confirm.
        press(popup, Qt::Key_Escape);
    });
    EXPECT_EQ(hot,
              (std::vector<int>{defaultCell, 0, 8, 16, 24, 32, customCell, defaultCell, customCell, 39, 31}));
    EXPECT_EQ(codes(), cancelled);
}

// currentColour() tells the marker apart from a real colour, while currentColourOrDefault()
// resolves it to the colour to show.
TEST_F(PickerFixture, TheDefaultMarkerReadsAsTheDefaultColour) {
    EXPECT_EQ(picker->currentColour(), std::nullopt);
    EXPECT_EQ(picker->currentColourOrDefault(), mainWindowDefault);
    picker->setCurrentColour(custom);
    EXPECT_EQ(picker->currentColourOrDefault(), custom);

    // The marker's value is the marker: the swatch shows the default colour for it.
    const imaging::Rgb otherDefault{9, 9, 9};
    // The fixture's default colour has the same value as the marker, 225, 222, 212. A different
    // default is needed to see that the marker is resolved to the default colour and not simply
    // returned as it was set.
    picker->setDefaultColour(otherDefault);
    picker->setCurrentColour(defaultMarkerValue);
    EXPECT_EQ(picker->currentColour(), std::nullopt);
    EXPECT_EQ(picker->currentColourOrDefault(), otherDefault);
}

// Without user dialogs the custom entry has nothing to ask, so choosing it ends like a cancelled
// chooser and the colour stays.
TEST_F(PickerFixture, MoreColorsWithoutAChooserCancels) {
    picker->setUserDialogs(nullptr);
    picker->setCurrentColour(red);
    clickWith([](ColorPickerPopup& p) { leftClick(p, centreOf(p, customCell)); });
    EXPECT_EQ(codes(), cancelled);
    EXPECT_EQ(picker->currentColour(), red);
}

// Hiding the popup directly goes through neither a key nor a click. The click on the button must
// still return, and the hot cell 0 must not be taken for a choice.
TEST_F(PickerFixture, APopupClosedByTheWindowSystemChoosesNothing) {
    picker->setCurrentColour(red);
    clickWith([](ColorPickerPopup& p) {
        moveTo(p, centreOf(p, 0));
        p.hide();
    });
    EXPECT_EQ(codes(), cancelled);
    EXPECT_EQ(picker->currentColour(), red);
}

} // namespace
} // namespace glyphmason::colorpicker::testing
