/*
 * Puts a colour picker in a shown host window, records its notifications and drives its popup from
 * code. Clicking the picker does not return while the popup is open, so clickWith arranges
 * beforehand for the test's action to run once the popup is up, with a watchdog to close a popup
 * left open. The free helpers send mouse and key events straight to the popup, in its own
 * coordinates.
 */
#include "PickerFixture.h"

#include "widgets/ControlId.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace glyphmason::colorpicker::testing {

PickerFixture::PickerFixture() : picker(new ColorPicker(&host)) {
    widgets::setControlId(picker, 1010);
    // The pixel tests rely on this size of 70 x 23.
    picker->setGeometry(10, 10, 70, 23);
    picker->setDefaultColour(mainWindowDefault);
    picker->setDefaultText(QStringLiteral("Default"));
    picker->setUserDialogs(&dialogs);
    host.setGeometry(100, 100, 200, 60);
    host.show();

    // One recorder serves all five signals, so the list keeps the order in which they arrived
    // across signals.
    const auto record = [this](const PickerNotify& notify) { notifications.push_back(notify); };
    QObject::connect(picker, &ColorPicker::pickerColourChanged, &host, record);
    QObject::connect(picker, &ColorPicker::pickerOpened, &host, record);
    QObject::connect(picker, &ColorPicker::pickerClosed, &host, record);
    QObject::connect(picker, &ColorPicker::pickerAccepted, &host, record);
    QObject::connect(picker, &ColorPicker::pickerCancelled, &host, record);

    // A popup that a broken test leaves open must not hang the run.
    watchdog_.setSingleShot(true);
    watchdog_.setInterval(5000);
    QObject::connect(&watchdog_, &QTimer::timeout, &host, [this] {
        if (ColorPickerPopup* popup = picker->activePopup()) {
            ADD_FAILURE() << "the popup was still open";
            popup->hide();
        }
    });
}

// The action has to close the popup, by a choice, a cancel or hiding it; otherwise the watchdog
// reports a failure after five seconds.
void PickerFixture::clickWith(const std::function<void(ColorPickerPopup&)>& action) {
    // A timer of its own rather than QTimer::singleShot, whose slot object the analyzer takes for a leak.
    QTimer act;
    act.setSingleShot(true);
    QObject::connect(&act, &QTimer::timeout, &host, [this, action] {
        ColorPickerPopup* popup = picker->activePopup();
        // A failed assertion leaves just this lambda, and the click goes on waiting until the
        // watchdog hides the popup.
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->isVisible());
        action(*popup);
    });
    // The opened signal starts a timer of zero length instead of calling the action, which
    // therefore runs from the event loop after the signal's handlers have returned.
    const QMetaObject::Connection opened = QObject::connect(picker, &ColorPicker::pickerOpened, &host,
                                                            [&act](const PickerNotify&) { act.start(0); });
    watchdog_.start();
    picker->click();
    watchdog_.stop();
    // The connection refers to the local timer. Left in place, it would reach a destroyed timer at
    // the next clickWith in the same test.
    QObject::disconnect(opened);
    EXPECT_EQ(picker->activePopup(), nullptr);
    EXPECT_FALSE(picker->isPopupOpen());
}

// clickWith does not clear the list, so several clicks in one test add up.
std::vector<PickerCode> PickerFixture::codes() const {
    std::vector<PickerCode> result;
    for (const PickerNotify& notify : notifications) {
        result.push_back(notify.code);
    }
    return result;
}

void moveTo(ColorPickerPopup& popup, QPoint point) {
    QMouseEvent move(QEvent::MouseMove, point, popup.mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&popup, &move);
}

// The point may lie outside the popup, as (-10, -10) does for a click elsewhere.
void leftClick(ColorPickerPopup& popup, QPoint point) {
    QTest::mouseClick(&popup, Qt::LeftButton, Qt::NoModifier, point);
}

void rightClick(ColorPickerPopup& popup, QPoint point) {
    QTest::mousePress(&popup, Qt::RightButton, Qt::NoModifier, point);
    QTest::mouseRelease(&popup, Qt::RightButton, Qt::NoModifier, point);
}

void press(ColorPickerPopup& popup, Qt::Key key) {
    QTest::keyClick(&popup, key);
}

// Takes a colour cell's number as well as defaultCell or customCell.
QPoint centreOf(const ColorPickerPopup& popup, int cell) {
    return cellRect(popup.layout(), cell).center();
}

} // namespace glyphmason::colorpicker::testing
