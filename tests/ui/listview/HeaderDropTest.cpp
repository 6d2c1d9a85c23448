/*
 * Checks the rules of a header column drag without showing a window: which column boundary the
 * pointer marks, which drop action the held keys leave, what data the drag carries, and how a drop
 * target passes from entry through moves to a drop or a leave. The first tests call free functions
 * and a data object with plain values. The later ones drive a ListDropTarget through its public
 * calls while a recording subclass answers its handlers, so that a test can compare the action
 * returned with the handlers that ran.
 */
#include "listview/HeaderDropLogic.h"
#include "listview/HeaderMimeData.h"
#include "listview/ListDropTarget.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <vector>

namespace glyphmason::listview::testing {
namespace {

// The edges of the main window's columns, 21, 150, 200 and 33 pixels wide.
const int edges[] = {0, 21, 171, 371, 404};

// The drop column is a boundary counted with the dragged column still in place, or -1 where the
// order would not change, as at either edge of the dragged column. insertionIndex then allows for
// taking the column out: column 0 dropped at boundary 2 goes in at 1, because column 1 has moved
// down to 0, while column 3 dropped at boundary 0 goes in at 0.
TEST(HeaderDropLogic, DropColumnFollowsTheHalfOfTheColumnUnderThePointer) {
    struct Case {
        const char* what;
        int dragged;
        int x;
        int hot;
        int dropColumn;
        int insertedAt;
    };
    // Column 2 spans 171 to 371, so its middle is (171 + 371) / 2 = 271. At x = 271 column 1 gets
    // boundary 3 and goes in at 2; at 270 the boundary would be 2, its own right edge, so the
    // answer is -1.
    const Case cases[] = {
        {"column 0 onto its own left half", 0, 5, 0, -1, -1},
        {"column 0 onto its own right half", 0, 15, 0, -1, -1},
        {"column 0 onto the left half of its neighbour", 0, 50, 1, -1, -1},
        {"column 0 onto the right half of column 1", 0, 100, 1, 2, 1},
        {"column 0 onto the right half of the last column", 0, 400, 3, 4, 3},
        {"the last column onto the left half of column 0", 3, 3, 0, 0, 0},
        {"the last column onto the right half of column 2", 3, 300, 2, -1, -1},
        {"the last column onto its own right half", 3, 400, 3, -1, -1},
        {"column 1 onto the middle of column 2, which counts as its right half", 1, 271, 2, 3, 2},
        {"column 1 one pixel left of the middle of column 2", 1, 270, 2, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The right edge of a column is the left edge of the next, so edges holds one entry more
        // than there are columns and hot + 1 stays in range for column 3.
        const int dropColumn = dropColumnAt(c.x, c.hot, edges[c.hot], edges[c.hot + 1], c.dragged);
        EXPECT_EQ(dropColumn, c.dropColumn);
        // Only a real move has a place to insert at; the -1 in insertedAt of the other cases is
        // not compared.
        if (dropColumn != -1) {
            EXPECT_EQ(insertionIndex(c.dragged, dropColumn), c.insertedAt);
        }
    }
}

// Held keys name one action, which is granted only if it is offered: Ctrl with nothing but a move
// on offer gives IgnoreAction and does not fall back to the move. Without keys a copy wins over a
// move. Qt::IgnoreAction is zero, so as an offer it is the empty set.
TEST(HeaderDropLogic, KeysChooseAmongTheOfferedActions) {
    struct Case {
        const char* what;
        bool accepted;
        Qt::KeyboardModifiers keys;
        Qt::DropActions offered;
        Qt::DropAction expected;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Case cases[] = {
        {"a drag the target does not accept", false, none, Qt::MoveAction, Qt::IgnoreAction},
        {"no key and a move", true, none, Qt::MoveAction, Qt::MoveAction},
        {"no key prefers a copy", true, none, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction},
        {"no key and only a link", true, none, Qt::LinkAction, Qt::LinkAction},
        {"no key and nothing offered", true, none, Qt::IgnoreAction, Qt::IgnoreAction},
        {"Ctrl asks for a copy that is not offered", true, ctrl, Qt::MoveAction, Qt::IgnoreAction},
        {"Ctrl and a copy", true, ctrl, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction},
        {"Shift asks for a move", true, shift, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction},
        {"Ctrl and Shift ask for a link", true, ctrl | shift, Qt::MoveAction, Qt::IgnoreAction},
        {"Ctrl and Shift and a link", true, ctrl | shift, Qt::LinkAction, Qt::LinkAction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(filterDropAction(c.accepted, c.keys, c.offered), c.expected);
    }
}

TEST(HeaderMimeData, OffersOnlyTheHeaderFormatAndMakesItsDataWhenAsked) {
    const QByteArray identity("\x01\x02\x03\x04", 4);
    HeaderMimeData data(identity);
    EXPECT_EQ(data.formats(), QStringList{QStringLiteral("HEADERCLIPBOARDFORMAT")});
    EXPECT_TRUE(data.hasFormat(QStringLiteral("HEADERCLIPBOARDFORMAT")));
    EXPECT_FALSE(data.hasFormat(QStringLiteral("text/plain")));
    EXPECT_EQ(data.data(QStringLiteral("HEADERCLIPBOARDFORMAT")), identity);
    // A format the object does not carry yields an empty array.
    EXPECT_TRUE(data.data(QStringLiteral("text/plain")).isEmpty());
}

// A target that offers what it is told and records what its handlers were given.
class RecordingTarget : public ListDropTarget {
public:
    // Both the enter and the over handler return this. The base class still filters it by the
    // keys, so a caller can get IgnoreAction although the handler offered a move.
    Qt::DropActions offer = Qt::MoveAction;
    bool dropSucceeds = true;
    // The handlers that ran, in order; a call the base class refuses by itself leaves no entry.
    std::vector<QString> calls;
    // The format and data of the last enter, over or drop. A leave brings neither, so the earlier
    // values stay.
    QString lastFormat;
    QByteArray lastData;

protected:
    Qt::DropActions onDragEnter(const QString& format, const QByteArray& data, Qt::KeyboardModifiers,
                                const QPoint&) override {
        record(QStringLiteral("enter"), format, data);
        return offer;
    }
    Qt::DropActions onDragOver(const QString& format, const QByteArray& data, Qt::KeyboardModifiers,
                               const QPoint&) override {
        record(QStringLiteral("over"), format, data);
        return offer;
    }
    bool onDrop(const QString& format, const QByteArray& data, Qt::DropAction, const QPoint&) override {
        record(QStringLiteral("drop"), format, data);
        return dropSucceeds;
    }
    void onDragLeave() override { calls.push_back(QStringLiteral("leave")); }

private:
    void record(const QString& call, const QString& format, const QByteArray& data) {
        calls.push_back(call);
        lastFormat = format;
        lastData = data;
    }
};

class ListDropTargetTest : public ::testing::Test {
protected:
    ListDropTargetTest() {
        // The order of registration is the order of preference when the data carries both formats.
        target.addFormat(QStringLiteral("first"));
        target.addFormat(QStringLiteral("second"));
    }

    RecordingTarget target;
    const QPoint point{10, 10};
};

TEST_F(ListDropTargetTest, RefusesDataWithoutAnAcceptedFormatAndAsksNoHandler) {
    QMimeData data;
    data.setData(QStringLiteral("other"), "x");
    EXPECT_EQ(target.dragEnter(&data, Qt::NoModifier, point), Qt::IgnoreAction);
    EXPECT_FALSE(target.isAccepted());
    // dragOver is given no data, so its answer rests on what dragEnter decided.
    EXPECT_EQ(target.dragOver(Qt::NoModifier, point), Qt::IgnoreAction);
    EXPECT_EQ(target.drop(&data, Qt::NoModifier, Qt::MoveAction, point), Qt::IgnoreAction);
    EXPECT_TRUE(target.calls.empty());
    EXPECT_EQ(target.dragEnter(nullptr, Qt::NoModifier, point), Qt::IgnoreAction);
}

TEST_F(ListDropTargetTest, TakesTheFirstAcceptedFormatAndKeepsItsDataForTheMoves) {
    QMimeData data;
    // The data lists "second" ahead of "first", so the choice of "first" below must come from the
    // target's order.
    data.setData(QStringLiteral("second"), "two");
    data.setData(QStringLiteral("first"), "one");
    EXPECT_EQ(target.dragEnter(&data, Qt::NoModifier, point), Qt::MoveAction);
    EXPECT_TRUE(target.isAccepted());
    EXPECT_EQ(target.lastFormat, QStringLiteral("first"));

    data.setData(QStringLiteral("first"), "changed");
    EXPECT_EQ(target.dragOver(Qt::ShiftModifier, point), Qt::MoveAction);
    EXPECT_EQ(target.lastData, QByteArray("one")) << "the moves use the data read on entry";

    EXPECT_EQ(target.drop(&data, Qt::NoModifier, Qt::MoveAction, point), Qt::MoveAction);
    EXPECT_EQ(target.lastData, QByteArray("changed")) << "the drop reads the data afresh";
    EXPECT_FALSE(target.isAccepted());
    EXPECT_EQ(target.calls, (std::vector<QString>{QStringLiteral("enter"), QStringLiteral("over"),
                                                  QStringLiteral("drop")}));
}

TEST_F(ListDropTargetTest, CtrlRefusesAMoveAndTheDropIsNotMade) {
    QMimeData data;
    data.setData(QStringLiteral("second"), "two");
    ASSERT_EQ(target.dragEnter(&data, Qt::NoModifier, point), Qt::MoveAction);
    // The handler is asked before the keys are applied, which is why "over" is recorded although
    // the move is refused. In the drop the keys are applied first, and no "drop" is recorded.
    EXPECT_EQ(target.dragOver(Qt::ControlModifier, point), Qt::IgnoreAction);
    EXPECT_EQ(target.drop(&data, Qt::ControlModifier, Qt::MoveAction, point), Qt::IgnoreAction);
    EXPECT_EQ(target.calls, (std::vector<QString>{QStringLiteral("enter"), QStringLiteral("over")}));
}

TEST_F(ListDropTargetTest, AFailedDropOrALeaveEndsTheDrag) {
    QMimeData data;
    data.setData(QStringLiteral("first"), "one");
    target.dropSucceeds = false;
    ASSERT_EQ(target.dragEnter(&data, Qt::NoModifier, point), Qt::MoveAction);
    EXPECT_EQ(target.drop(&data, Qt::NoModifier, Qt::MoveAction, point), Qt::IgnoreAction);

    // A new entry starts a second drag, so the leave is tested apart from the failed drop.
    ASSERT_EQ(target.dragEnter(&data, Qt::NoModifier, point), Qt::MoveAction);
    target.dragLeave();
    EXPECT_FALSE(target.isAccepted());
    EXPECT_EQ(target.dragOver(Qt::NoModifier, point), Qt::IgnoreAction);
    // The refused move after the leave reached no handler, or "over" would be the last entry.
    EXPECT_EQ(target.calls.back(), QStringLiteral("leave"));
}

} // namespace
} // namespace glyphmason::listview::testing
