/*
 * Checks how FlatButton paints itself by grabbing it and reading single pixels. The fixture gives
 * each palette role its own colour, so a pixel tells which role was painted, and fixes the
 * button's size, so edge coordinates are known. Each test starts with the mouse off the button and
 * the focus on a neighbouring line edit; the tests then change mouse, default or focus state and
 * grab again.
 */
#include "widgets/FlatButton.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace glyphmason::widgets {
namespace {

const QColor face{212, 208, 200};
const QColor light{255, 255, 255};
const QColor mid{160, 160, 160};
const QColor dark{128, 128, 128};
const QColor shadow{0, 0, 0};
const QColor caption{10, 20, 30};

class FlatButtonTest : public ::testing::Test {
protected:
    // Expectations here are non-fatal because GoogleTest's ASSERT macros cannot be used in a
    // constructor. The host must be active before setFocus, or the line edit would not really hold
    // the focus.
    FlatButtonTest()
        : button(new FlatButton(QStringLiteral("&Add ..."), &host)), other(new QLineEdit(&host)) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, face);
        palette.setColor(QPalette::Light, light);
        palette.setColor(QPalette::Mid, mid);
        palette.setColor(QPalette::Dark, dark);
        palette.setColor(QPalette::Shadow, shadow);
        palette.setColor(QPalette::ButtonText, caption);
        button->setPalette(palette);
        // At 68 by 22 the frame lies on columns 0 and 67 and rows 0 and 21, which the tests use as
        // literal coordinates.
        button->setGeometry(10, 10, 68, 22);
        other->setGeometry(10, 60, 68, 22);
        host.resize(200, 120);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        host.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
        other->setFocus();
        // Away from the button, wherever an earlier test left the mouse.
        QTest::mouseMove(&host, QPoint(150, 100));
    }

    // RGB32 has no alpha channel, so the pixels compare equal to the opaque palette colours.
    QImage picture() const { return button->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static QColor at(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }
    // Whether any pixel of the row between the frame's edges has the colour.
    static bool rowHas(const QImage& image, int y, const QColor& colour) {
        for (int x = 1; x < image.width() - 1; ++x) {
            if (at(image, x, y) == colour) {
                return true;
            }
        }
        return false;
    }

    // Owns both child widgets as their parent, and is declared first because the constructor
    // passes its address to them.
    QWidget host;
    FlatButton* button;
    QLineEdit* other;
};

TEST_F(FlatButtonTest, AThinFrameAtRestRaisedUnderTheMouseSunkenWhilePressed) {
    struct Case {
        const char* state;
        std::function<void()> enter;
        QColor topLeft;
        QColor bottomRight;
    };
    // The cases build on each other and must keep this order: the press happens with the mouse
    // already over the button, and the button stays held after the loop.
    const Case cases[] = {
        {"at rest", [] {}, mid, mid},
        {"under the mouse", [this] { QTest::mouseMove(button, QPoint(30, 10)); }, light, dark},
        {"pressed", [this] { QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10)); },
         dark, light},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.enter();
        const QImage image = picture();
        // The four probes take the left, top, right and bottom edges in turn, away from the
        // corners where two colours meet.
        EXPECT_EQ(at(image, 0, 11), c.topLeft);
        EXPECT_EQ(at(image, 30, 0), c.topLeft);
        EXPECT_EQ(at(image, 67, 11), c.bottomRight);
        EXPECT_EQ(at(image, 30, 21), c.bottomRight);
        EXPECT_EQ(at(image, 1, 11), face) << "one pixel wide";
    }
    // The release comes before the move, so that the button is up again and the last check sees
    // the resting frame.
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    QTest::mouseMove(&host, QPoint(150, 100));
    EXPECT_EQ(at(picture(), 0, 11), mid) << "the mouse has left";
}

TEST_F(FlatButtonTest, TheDefaultButtonHasADarkFrameAndTheFocusedOneADottedMark) {
    // A button under the mouse has a light left edge, which would hide what the default state
    // changes.
    ASSERT_FALSE(button->underMouse());
    button->setDefault(true);
    EXPECT_EQ(at(picture(), 0, 11), shadow);
    button->setDefault(false);

    // The focus mark runs three pixels inside the frame, dotted in the caption's colour.
    EXPECT_FALSE(rowHas(picture(), 3, caption));
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = picture();
    EXPECT_TRUE(rowHas(focused, 3, caption));
    // Row 18 is the mirror of row 3, since the bottom frame is row 21.
    EXPECT_TRUE(rowHas(focused, 18, caption));
    EXPECT_EQ(at(focused, 2, 11), face);
}

} // namespace
} // namespace glyphmason::widgets
