/*
 * Tests the small window that a list lays over a cut-off text, first alone and then inside the
 * list. The first fixture puts a tip over a plain scroll area, sends events straight to it, and
 * lets two recorders show which widget the tip passed them on to. The second moves the mouse over
 * a working list and checks when the tip appears and which cell the list remembers. A visible tip
 * holds the mouse grab, so a move off it goes to the tip and not to what lies beneath.
 */
#include "InteractionFixture.h"

#include "listview/CellText.h"
#include "listview/TitleTip.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <vector>

namespace glyphmason::listview::testing {
namespace {

// Records the mouse events a widget receives.
class MouseRecorder : public QObject {
public:
    struct Seen {
        QEvent::Type type;
        QPoint position;
        Qt::MouseButton button;
    };
    std::vector<Seen> seen;

protected:
    // Returning true stops each recorded event here, so the widget never acts on it: a press on
    // the scroll bar is noted without scrolling. Other events pass through, which the widgets need
    // for painting and layout.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            seen.push_back({event->type(), mouse->position().toPoint(), mouse->button()});
            return true;
        }
        case QEvent::Wheel:
            seen.push_back(
                {event->type(), static_cast<QWheelEvent*>(event)->position().toPoint(), Qt::NoButton});
            return true;
        default:
            return false;
        }
    }
};

// A shown scroll area with both scroll bars, and a hidden tip over it.
class TitleTipTest : public ::testing::Test {
protected:
    // The bars are forced on because the area has no content that would call for them. EXPECT is
    // used since the ASSERT macros return from the function, which a constructor does not allow.
    TitleTipTest() {
        owner.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        owner.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        owner.resize(300, 200);
        owner.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&owner));
        tip = new TitleTip(&owner, false);
        owner.viewport()->installEventFilter(&viewportEvents);
        owner.verticalScrollBar()->installEventFilter(&barEvents);
    }

    QRect textRectOnScreen(const QRect& clientRect) const {
        return QRect(owner.viewport()->mapToGlobal(clientRect.topLeft()), clientRect.size());
    }

    // A release reports no held button, while a press reports its own. sendEvent reaches the tip
    // even when it is hidden, and processEvents then delivers whatever was posted in response, so
    // the recorders are complete on return.
    void send(QEvent::Type type, const QPoint& tipPoint, Qt::MouseButton button = Qt::LeftButton) {
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, tipPoint, tip->mapToGlobal(tipPoint), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(tip, &event);
        QApplication::processEvents();
    }

    QScrollArea owner;
    TitleTip* tip;
    MouseRecorder viewportEvents;
    MouseRecorder barEvents;
    const QString longText = QStringLiteral("C:\\Pictures\\a rather long folder name\\toolbar.png");
};

TEST_F(TitleTipTest, ShowsOnlyATextThatDoesNotFitAndLiesOverItWithRoomAround) {
    // The rule is strict: a text of width w fits a rectangle of w + 1 pixels, but a rectangle
    // exactly as wide as the text still gets a tip.
    const int width = QFontMetrics(owner.font()).horizontalAdvance(longText);
    EXPECT_FALSE(tip->show(textRectOnScreen(QRect(10, 20, width + 1, 13)), longText, QString()))
        << "a text one pixel narrower than its rectangle fits";
    EXPECT_FALSE(tip->show(textRectOnScreen(QRect(10, 20, 40, 13)), QString(), QString()));
    EXPECT_FALSE(tip->isVisible());

    const QRect textRect = textRectOnScreen(QRect(10, 20, width, 13));
    ASSERT_TRUE(tip->show(textRect, longText, QString()));
    EXPECT_TRUE(tip->isVisible());
    // The tip starts 4 pixels left of the text and is 11 wider, which leaves 7 pixels on the
    // right. With the text at client x = 10 it starts at x = 6.
    EXPECT_EQ(tip->geometry(), QRect(textRect.x() - 4, textRect.y(), width + 11, 13));
    EXPECT_EQ(QWidget::mouseGrabber(), tip);
    EXPECT_FALSE(tip->isActiveWindow());
    EXPECT_TRUE(tip->toolTip().isEmpty()) << "an empty tip shows no tooltip";

    tip->hideTip();
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(TitleTipTest, HoveringShowsTheRowsTipText) {
    ASSERT_TRUE(tip->show(textRectOnScreen(QRect(10, 20, 40, 13)), longText, QStringLiteral("row tip")));
    // A help event is what Qt sends once the mouse has rested on a widget; sending one directly
    // avoids the wait.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), tip->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(tip, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("row tip"));
    QToolTip::hideText();
}

TEST_F(TitleTipTest, HidesItselfWhenTheMouseLeavesIt) {
    ASSERT_TRUE(tip->show(textRectOnScreen(QRect(10, 20, 40, 13)), longText, QString()));
    send(QEvent::MouseMove, QPoint(tip->width() - 1, tip->height() - 1), Qt::NoButton);
    EXPECT_TRUE(tip->isVisible());
    // The move before went to the last pixel inside the tip, and x = width() is the first column
    // outside, so the pair pins the edge exactly.
    send(QEvent::MouseMove, QPoint(tip->width(), 5), Qt::NoButton);
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(TitleTipTest, PassesClicksOnToTheClientAreaAtTheSamePlace) {
    ASSERT_TRUE(tip->show(textRectOnScreen(QRect(10, 20, 40, 13)), longText, QString()));
    send(QEvent::MouseButtonPress, QPoint(7, 3));
    send(QEvent::MouseButtonRelease, QPoint(7, 3));
    // The other button and the shift by one pixel show that both are taken from each event. Client
    // x becomes 10 - 4 + 8 = 14.
    send(QEvent::MouseButtonDblClick, QPoint(8, 3), Qt::RightButton);
    QWheelEvent wheel(QPointF(7, 3), tip->mapToGlobal(QPointF(7, 3)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(tip, &wheel);
    QApplication::processEvents();

    // The tip's (7, 3) is the client's (10 - 4 + 7, 20 + 3).
    ASSERT_EQ(viewportEvents.seen.size(), 4U);
    EXPECT_EQ(viewportEvents.seen[0].type, QEvent::MouseButtonPress);
    EXPECT_EQ(viewportEvents.seen[0].position, QPoint(13, 23));
    EXPECT_EQ(viewportEvents.seen[1].type, QEvent::MouseButtonRelease);
    EXPECT_EQ(viewportEvents.seen[2].type, QEvent::MouseButtonDblClick);
    EXPECT_EQ(viewportEvents.seen[2].button, Qt::RightButton);
    EXPECT_EQ(viewportEvents.seen[2].position, QPoint(14, 23));
    EXPECT_EQ(viewportEvents.seen[3].type, QEvent::Wheel);
    EXPECT_TRUE(barEvents.seen.empty());
}

TEST_F(TitleTipTest, PassesClicksOverAScrollBarToTheBarButNoWheel) {
    QScrollBar* bar = owner.verticalScrollBar();
    const QPoint barPoint = bar->mapTo(&owner, QPoint(3, 30));
    // In viewport coordinates this point lies past the right edge. The text rectangle starts 30
    // pixels left of it and is only 20 wide, but the tip is as wide as the long text plus 11, so
    // it reaches over the bar. The later check of contains() guards this.
    const QPoint clientPoint = owner.viewport()->mapFrom(&owner, barPoint);
    // A tip reaching from the client area over the vertical bar.
    ASSERT_TRUE(tip->show(textRectOnScreen(QRect(clientPoint.x() - 30, clientPoint.y() - 5, 20, 13)),
                          longText, QString()));
    const QPoint tipPoint = tip->mapFromGlobal(bar->mapToGlobal(QPoint(3, 30)));
    ASSERT_TRUE(tip->rect().contains(tipPoint));

    send(QEvent::MouseButtonPress, tipPoint);
    // Of the three events the bar may see just the left press: the extra mouse button and the
    // wheel reach neither the bar nor the viewport.
    send(QEvent::MouseButtonPress, tipPoint, Qt::XButton1);
    QWheelEvent wheel(tipPoint, tip->mapToGlobal(QPointF(tipPoint)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(tip, &wheel);
    QApplication::processEvents();

    ASSERT_EQ(barEvents.seen.size(), 1U);
    EXPECT_EQ(barEvents.seen[0].type, QEvent::MouseButtonPress);
    EXPECT_EQ(barEvents.seen[0].position, QPoint(3, 30));
    EXPECT_TRUE(viewportEvents.seen.empty());
}

TEST_F(TitleTipTest, PlainAndThemedLooks) {
    const QRect textRect = textRectOnScreen(QRect(10, 20, 40, 33));
    ASSERT_TRUE(tip->show(textRect, longText, QString()));
    // The checks read device pixels, so their coordinates hold at a device pixel ratio of 1. The
    // plain frame takes one pixel: column 0 has the text colour, and row 1 already shows the
    // background at x = 2.
    QImage plain = tip->grab().toImage();
    const QPalette& palette = owner.palette();
    EXPECT_EQ(QColor(plain.pixel(0, 10)), palette.color(QPalette::ToolTipText)) << "the frame";
    EXPECT_EQ(QColor(plain.pixel(2, 1)), palette.color(QPalette::ToolTipBase));
    tip->hideTip();

    auto* themed = new TitleTip(&owner, true);
    ASSERT_TRUE(themed->show(textRect, longText, QString()));
    const QImage look = themed->grab().toImage();
    EXPECT_EQ(QColor(look.pixel(0, 10)), QColor(220, 220, 220)) << "the outer frame";
    EXPECT_EQ(QColor(look.pixel(1, 10)), QColor(245, 245, 245)) << "the inner frame";
    // The themed frame takes two pixels, so in a tip 33 high the gradient runs from row 2 down to
    // row 30.
    EXPECT_EQ(QColor(look.pixel(2, 2)), QColor(250, 250, 250)) << "the gradient's top";
    EXPECT_EQ(QColor(look.pixel(2, 30)), QColor(235, 235, 235)) << "the gradient's bottom";
    themed->hideTip();
}

// Both rectangles end 4 pixels before the cell does: 100 + 150 - 4 = 246, which is 108 + 138 and
// also 107 + 139. The larger left inset narrows the text and leaves its right end in place.
TEST(CellTextRect, StartsOnePixelFurtherRightInTheFirstColumn) {
    const QRect cell(100, 33, 150, 33);
    EXPECT_EQ(cellTextRect(cell, 0), QRect(108, 33, 138, 33));
    EXPECT_EQ(cellTextRect(cell, 2), QRect(107, 33, 139, 33));
}

// The list's rule for showing its title tip.
class ListTitleTipTest : public InteractionFixture {
protected:
    ListTitleTipTest() {
        EXPECT_NE(model.addItem(true, "CMD_LONG", longPath.toStdString(), nullptr), -1);
        EXPECT_NE(model.addItem(true, "CMD_SHORT", "a.png", nullptr), -1);
        model.items()[0].description = "a toolbar picture";
        focusList();
    }

    // A point on the text of a cell.
    QPoint onText(int row, int position) const {
        const QRect text = cellTextRect(*list->cellRect(row, position), position);
        return QPoint(text.x() + 5, text.center().y());
    }

    // Moves the mouse with no button held, as the window system reports it. The window system
    // reports a move only when the mouse goes somewhere else.
    void hover(const QPoint& clientPoint) {
        const QPoint onScreen = client()->mapToGlobal(clientPoint);
        if (QCursor::pos() == onScreen) {
            QCursor::setPos(onScreen + QPoint(0, 1));
            QApplication::processEvents();
        }
        QTest::mouseMove(client(), clientPoint);
    }

    TitleTip* tip() const { return list->titleTip(); }

    const QString longPath = QStringLiteral("/home/someone/Pictures/a rather long folder name/toolbar.png");
};

TEST_F(ListTitleTipTest, ACutOffPathGetsATitleTipOverItsTextAndAFittingOneDoesNot) {
    hover(onText(0, 2));
    ASSERT_TRUE(tip()->isVisible());
    const QRect text = cellTextRect(*list->cellRect(0, 2), 2);
    const int width = QFontMetrics(list->listFont()).horizontalAdvance(longPath);
    EXPECT_EQ(tip()->geometry(),
              QRect(client()->mapToGlobal(text.topLeft()) - QPoint(4, 0), QSize(width + 11, fixedRowHeight)));
    EXPECT_EQ(tip()->text(), longPath);
    EXPECT_EQ(tip()->toolTip(), QStringLiteral("a toolbar picture")) << "the row's tip";
    EXPECT_EQ(list->interaction.tipItem, 0);
    EXPECT_EQ(list->interaction.tipSubItem, 2);

    // The tip holds the mouse: the first move off it hides it, the next reaches the list.
    hover(onText(1, 2));
    EXPECT_FALSE(tip()->isVisible());
    EXPECT_EQ(list->interaction.tipItem, 0);
    hover(onText(1, 2) + QPoint(1, 0));
    EXPECT_FALSE(tip()->isVisible()) << "a.png fits";
    EXPECT_EQ(list->interaction.tipItem, -1);
}

TEST_F(ListTitleTipTest, TheSameCellShowsItAgainOnlyAfterTheMouseWasOverAnother) {
    hover(onText(0, 2));
    ASSERT_TRUE(tip()->isVisible());
    // The point is just below the tip and already over row 1, yet the list does not learn of it:
    // the tip takes the move, hides, and leaves the list remembering the old cell.
    const QPoint offTheTip(onText(0, 2).x(), list->cellRect(0, 2)->bottom() + 3);
    hover(offTheTip);
    ASSERT_FALSE(tip()->isVisible());
    hover(onText(0, 2));
    EXPECT_FALSE(tip()->isVisible()) << "still the remembered cell";
    hover(onText(0, 1));
    hover(onText(0, 2));
    EXPECT_TRUE(tip()->isVisible());
}

TEST_F(ListTitleTipTest, AClickOnTheTitleTipSelectsTheCellUnderneath) {
    hover(onText(0, 2));
    ASSERT_TRUE(tip()->isVisible());
    const QPoint onTip = tip()->mapFromGlobal(client()->mapToGlobal(onText(0, 2)));
    QTest::mouseClick(tip(), Qt::LeftButton, Qt::NoModifier, onTip);
    QApplication::processEvents();
    EXPECT_EQ(selected(), std::vector<int>{0});
    EXPECT_EQ(model.focusSubItem, 2);
    EXPECT_FALSE(tip()->isVisible());
    EXPECT_EQ(count(ListNotifyButtonUp), 1) << "the release came through too";
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(ListTitleTipTest, CheckCellsAndOpenEditorsShowNoTitleTip) {
    hover(cellPoint(0, 0));
    EXPECT_FALSE(tip()->isVisible());
    EXPECT_EQ(list->interaction.hotSubItem, 0);

    // The editor is open in row 1 while the mouse goes to the long path of row 0, so an editor in
    // another cell is enough to keep the tip away.
    ASSERT_TRUE(list->beginEdit(1, 1));
    hover(onText(0, 2));
    EXPECT_FALSE(tip()->isVisible());
}

} // namespace
} // namespace glyphmason::listview::testing
