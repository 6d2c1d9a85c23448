#include "InteractionFixture.h"

#include "listview/DropArrows.h"
#include "listview/HeaderMimeData.h"

#include <QApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <functional>

namespace glyphmason::listview::testing {
namespace {

constexpr int arrowsLength = fixedRowHeight + DropArrows::overreach;

class HeaderDragTest : public InteractionFixture {
protected:
    HeaderDragTest() { addRows(3); }

    std::vector<int> subItemsInOrder() const {
        std::vector<int> order;
        for (const itemlist::ListColumn& column : model.columns()) {
            order.push_back(column.subItem);
        }
        return order;
    }

    // Where the arrows stand when they mark the client x in the header.
    QPoint arrowsMarking(int x) const {
        return client()->mapToGlobal(QPoint(x - 7, fixedRowHeight / 2 - arrowsLength / 2));
    }

    struct Answer {
        // The list took the drag's entry, so that it follows its moves.
        bool followed;
        // It would take the drop at the point.
        bool dropsHere;
    };

    // A drag of `data` entering the client area at `point`, then leaving it.
    Answer dragTo(QMimeData& data, const QPoint& point, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QDragEnterEvent enter(point, Qt::MoveAction, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(client(), &enter);
        QDragMoveEvent move(point, Qt::MoveAction, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(client(), &move);
        QDragLeaveEvent leave;
        QApplication::sendEvent(client(), &leave);
        if (move.isAccepted()) {
            EXPECT_EQ(move.dropAction(), Qt::MoveAction);
        }
        return {enter.isAccepted(), move.isAccepted()};
    }

    // Runs `during` once the drag loop runs, then whatever the test does in it.
    void whileDragging(std::function<void()> during) {
        duringDrag.setSingleShot(true);
        duringDrag.setInterval(50);
        QObject::disconnect(&duringDrag, &QTimer::timeout, nullptr, nullptr);
        QObject::connect(&duringDrag, &QTimer::timeout, std::move(during));
        duringDrag.start();
    }

    // Presses on a header column and moves the mouse 5 pixels: the drag starts and runs until the
    // button goes up or Escape is pressed.
    void dragHeader(int position) {
        const QPoint start = cellPoint(-1, position);
        QTest::mousePress(client(), Qt::LeftButton, Qt::NoModifier, start);
        QCursor::setPos(client()->mapToGlobal(start + QPoint(5, 0)));
        QTest::mouseMove(client(), start + QPoint(5, 0));
        QApplication::processEvents();
    }

    QTimer duringDrag;
};

TEST_F(HeaderDragTest, TheHeaderMarksWhereTheDraggedColumnWouldGo) {
    HeaderMimeData data(list->dragIdentity());
    struct Case {
        const char* where;
        QPoint point;
        int markX;
    };
    const Case cases[] = {
        {"the right half of column 1", QPoint(100, 10), pathLeft},
        {"the left half of column 2", QPoint(pathLeft + 20, 10), pathLeft},
        {"the right half of the last column", QPoint(thumbnailLeft + 25, 10), standardTotalWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(dragTo(data, c.point).dropsHere);
        EXPECT_TRUE(list->dropArrows()->isVisible());
        EXPECT_EQ(list->dropArrows()->pos(), arrowsMarking(c.markX));
        EXPECT_EQ(list->interaction.hotColumn, list->hitHeader(c.point.x(), c.point.y()).position);
    }

    const Answer belowTheHeader = dragTo(data, cellPoint(1, 2));
    EXPECT_TRUE(belowTheHeader.followed);
    EXPECT_FALSE(belowTheHeader.dropsHere) << "below the header nothing moves";
    EXPECT_FALSE(list->dropArrows()->isVisible());
}

TEST_F(HeaderDragTest, RefusesCtrlOtherListsAndOtherData) {
    HeaderMimeData mine(list->dragIdentity());
    const QPoint point(100, 10);
    EXPECT_FALSE(dragTo(mine, point, Qt::ControlModifier).dropsHere) << "Ctrl asks for a copy";
    EXPECT_TRUE(dragTo(mine, point, Qt::ShiftModifier).dropsHere) << "Shift asks for a move";

    list->dropArrows()->hide();
    itemlist::ListModel otherModel;
    ImgListCtrl other(otherModel);
    HeaderMimeData theirs(other.dragIdentity());
    EXPECT_NE(other.dragIdentity(), list->dragIdentity());
    const Answer another = dragTo(theirs, point);
    EXPECT_FALSE(another.followed);
    EXPECT_FALSE(another.dropsHere);
    EXPECT_FALSE(list->dropArrows()->isVisible());

    QMimeData text;
    text.setText(QStringLiteral("ID"));
    EXPECT_FALSE(dragTo(text, point).followed);

    // A drop that no drag of this list started moves nothing.
    ASSERT_TRUE(dragTo(mine, point).dropsHere);
    QDropEvent drop(point, Qt::MoveAction, &mine, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(client(), &drop);
    EXPECT_EQ(subItemsInOrder(), (std::vector<int>{0, 1, 2, 3}));
}

// Drags through the window system's own drag loop. The offscreen platform has none and ends a drag
// at once: there these tests are skipped. They run on X, for example with
//   QT_QPA_PLATFORM=xcb xvfb-run -a build/tests/listview_tests --gtest_filter='RealHeaderDrag*'
// (without a window manager only these; others need a window that can be made active).
class RealHeaderDragTest : public HeaderDragTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            GTEST_SKIP() << "the platform " << QGuiApplication::platformName().toStdString()
                         << " runs no drag loop";
        }
        focusList();
    }
};

TEST_F(RealHeaderDragTest, MovesColumn0ToTheEndAndTheLastColumnToTheFront) {
    const QPoint end(thumbnailLeft + 25, 10);
    int draggedDuringDrag = -1;
    bool arrowsShown = false;
    QPoint arrowsAt;
    whileDragging([&] {
        draggedDuringDrag = list->gesture().draggedColumn;
        QTest::mouseMove(client(), end);
        arrowsShown = QTest::qWaitFor([this] { return list->dropArrows()->isVisible(); }, 2000);
        arrowsAt = list->dropArrows()->pos();
        QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, end);
    });
    dragHeader(0);
    EXPECT_EQ(draggedDuringDrag, 0);
    EXPECT_TRUE(arrowsShown);
    EXPECT_EQ(arrowsAt, arrowsMarking(standardTotalWidth));
    EXPECT_EQ(subItemsInOrder(), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(list->gesture().draggedColumn, -1);
    EXPECT_EQ(list->interaction.pressedColumn, -1);
    EXPECT_FALSE(list->dropArrows()->isVisible());

    // The column now last (subItem 0, at position 3) onto the left half of column 0.
    whileDragging([&] {
        QTest::mouseMove(client(), QPoint(20, 10));
        QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    });
    dragHeader(3);
    EXPECT_EQ(subItemsInOrder(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RealHeaderDragTest, CtrlOrEscapeMovesNothing) {
    const QPoint end(thumbnailLeft + 25, 10);
    whileDragging([&] {
        QTest::mouseMove(client(), end, 0);
        QTest::keyPress(client(), Qt::Key_Control);
        QTest::mouseRelease(client(), Qt::LeftButton, Qt::ControlModifier, end);
        QTest::keyRelease(client(), Qt::Key_Control);
    });
    dragHeader(0);
    EXPECT_EQ(subItemsInOrder(), (std::vector<int>{0, 1, 2, 3}));

    whileDragging([&] {
        QTest::mouseMove(client(), end);
        QTest::keyClick(client(), Qt::Key_Escape);
    });
    dragHeader(0);
    QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, end);
    EXPECT_EQ(subItemsInOrder(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(list->dropArrows()->isVisible());
}

} // namespace
} // namespace glyphmason::listview::testing
