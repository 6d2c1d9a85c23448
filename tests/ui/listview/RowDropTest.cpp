/*
 * Tests dragging onto and out of the list: its own rows, files from outside, and the mouse presses
 * that start a drag or a rectangle selection. Most tests send drag events straight to the client
 * area and then compare the answer, the drop mark, the row order and the selection. The
 * RealDragTest cases run a real drag loop instead, with a timer playing the user's part. Two
 * further tests cover clicks on the check header and the reuse of converted thumbnails.
 */
#include "InteractionFixture.h"

#include "listview/DroppedFiles.h"
#include "listview/RowDropTarget.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <fstream>
#include <functional>

namespace glyphmason::listview::testing {
namespace {

// Sends hand-made drag events to a list of five rows. The rows end at 33 + 5 * 33 = 198, which
// leaves empty client area below them for drops at the end.
class RowDropTest : public InteractionFixture {
protected:
    RowDropTest() { addRows(5); }

    // The first row is selected without a modifier and so replaces the old selection; the later
    // ones are added with Ctrl. An empty list leaves the selection as it was.
    void select(std::initializer_list<int> rows) {
        int modifiers = itemlist::NoModifier;
        for (const int row : rows) {
            ASSERT_TRUE(model.selectAt(row, -1, modifiers));
            modifiers = itemlist::CtrlModifier;
        }
    }
    std::vector<std::string> ids() const {
        std::vector<std::string> result;
        for (const model::ImageItem& item : model.items()) {
            result.push_back(item.id);
        }
        return result;
    }
    // Inside row `row`: in its upper half (the drop goes before it) or its lower half (after it).
    QPoint upperHalf(int row) const { return QPoint(pathLeft + 40, rowTop(row) + 6); }
    // Six pixels from the border is well clear of the row's middle. Row 3 starts at 132, so its
    // two points lie at y 138 and 159.
    QPoint lowerHalf(int row) const { return QPoint(pathLeft + 40, rowTop(row) + fixedRowHeight - 6); }

    // The data carries the source list's identity, by which a list can tell its own rows from
    // another's. Drop events do not own their data, so the fixture keeps it until the test ends.
    QMimeData* rowsOf(const ImgListCtrl& source) {
        auto* data = new QMimeData;
        data->setData(rowFormat(), source.dragIdentity());
        owned_.emplace_back(data);
        return data;
    }
    QMimeData* files(const QList<QUrl>& urls) {
        auto* data = new QMimeData;
        data->setUrls(urls);
        owned_.emplace_back(data);
        return data;
    }

    struct Answer {
        // The list took the entry, so that it follows the moves.
        bool followed = false;
        // The action the move would drop with; IgnoreAction refuses.
        Qt::DropAction action = Qt::IgnoreAction;
    };
    // Sends an enter and then a move at the same point, as Qt does when a drag comes in. All three
    // actions are offered, so the action in the answer is the list's own choice. Qt creates these
    // events ignored; one that comes back accepted was taken by the list.
    Answer dragOver(QMimeData* data, const QPoint& point, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(point, offered, data, Qt::LeftButton, keys);
        QApplication::sendEvent(client(), &enter);
        QDragMoveEvent move(point, offered, data, Qt::LeftButton, keys);
        QApplication::sendEvent(client(), &move);
        return {enter.isAccepted(), move.isAccepted() ? move.dropAction() : Qt::IgnoreAction};
    }
    // Sends just the drop, without an enter or a move, so call dragOver first where the mark
    // matters. The default offers a move alone, which suits the list's own rows; the tests with
    // files pass what a file manager would offer.
    Qt::DropAction drop(QMimeData* data, const QPoint& point, Qt::DropActions offered = Qt::MoveAction,
                        Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QDropEvent event(point, offered, data, Qt::NoButton, keys);
        QApplication::sendEvent(client(), &event);
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }
    void leave() {
        QDragLeaveEvent event;
        QApplication::sendEvent(client(), &event);
    }

private:
    std::vector<std::unique_ptr<QMimeData>> owned_;
};

TEST_F(RowDropTest, DraggedRowsShowWhereTheyGoAndMoveThereAsABlock) {
    select({0, 1});
    QMimeData* rows = rowsOf(*list);

    const Answer answer = dragOver(rows, upperHalf(3));
    EXPECT_TRUE(answer.followed);
    EXPECT_EQ(answer.action, Qt::MoveAction);
    // dropRow is the row the block goes in before: the upper half of row 3 gives 3, its lower half
    // gives 4.
    EXPECT_EQ(list->gesture().dropRow, 3);
    // The mark: a bar two pixels high on the border above row 3, across the columns.
    const QImage picture = grabClient();
    // One sample lies in the first column, one in the path column and one near the right end of
    // the last column, at 401.
    for (const int x : {2, pathLeft + 40, standardTotalWidth - 3}) {
        EXPECT_EQ(colourAt(picture, x, rowTop(3) - 1), text) << x;
        EXPECT_EQ(colourAt(picture, x, rowTop(3)), text) << x;
    }
    EXPECT_NE(colourAt(picture, pathLeft + 40, rowTop(3) + 2), text);

    EXPECT_EQ(dragOver(rows, lowerHalf(3)).action, Qt::MoveAction);
    EXPECT_EQ(list->gesture().dropRow, 4);
    EXPECT_EQ(drop(rows, lowerHalf(3)), Qt::MoveAction);
    // The target 4 counts the rows before the move. Taking out rows 0 and 1 shifts it to 2, so the
    // block lands on rows 2 and 3 and stays selected there.
    EXPECT_EQ(ids(), (std::vector<std::string>{"CMD_ROW2", "CMD_ROW3", "CMD_ROW0", "CMD_ROW1", "CMD_ROW4"}));
    EXPECT_EQ(selected(), (std::vector<int>{2, 3}));
    EXPECT_EQ(list->gesture().dropRow, -1);
    EXPECT_NE(colourAt(grabClient(), pathLeft + 40, rowTop(4) - 1), text) << "the mark is gone";
}

TEST_F(RowDropTest, RefusesPlacesThatMoveNothingCopiesAndOtherListsRows) {
    // With rows 1 and 2 selected, the three points below mean going in before row 1, 2 or 3, and
    // each of these gives the order that is already there.
    select({1, 2});
    QMimeData* rows = rowsOf(*list);
    struct Case {
        const char* where;
        QPoint point;
    };
    // Right above, inside and right below the block the order stays as it is.
    for (const Case& c :
         {Case{"above", upperHalf(1)}, Case{"inside", lowerHalf(1)}, Case{"below", upperHalf(3)}}) {
        SCOPED_TRACE(c.where);
        const Answer answer = dragOver(rows, c.point);
        // The enter is accepted even where the drop is refused. Qt sends no moves to a widget that
        // turned down the enter, so the list could not answer when the drag goes on to a better
        // row.
        EXPECT_TRUE(answer.followed);
        EXPECT_EQ(answer.action, Qt::IgnoreAction);
        EXPECT_EQ(list->gesture().dropRow, -1);
    }
    // Without Ctrl this place would be a real move to the end, so the refusal comes from the
    // modifier.
    EXPECT_EQ(dragOver(rows, lowerHalf(4), Qt::ControlModifier).action, Qt::IgnoreAction)
        << "Ctrl asks a copy";
    leave();
    EXPECT_EQ(list->gesture().dropRow, -1) << "leaving takes the mark away";

    // This list has a model and an identity of its own. Its rows are turned down at the enter, and
    // a drop sent anyway must change nothing.
    itemlist::ListModel otherModel;
    ImgListCtrl other(otherModel);
    const Answer foreign = dragOver(rowsOf(other), lowerHalf(4));
    EXPECT_FALSE(foreign.followed);
    EXPECT_EQ(drop(rowsOf(other), lowerHalf(4)), Qt::IgnoreAction);
    EXPECT_EQ(ids(), (std::vector<std::string>{"CMD_ROW0", "CMD_ROW1", "CMD_ROW2", "CMD_ROW3", "CMD_ROW4"}));
}

TEST_F(RowDropTest, DroppedFilesAreHandedOnWithTheRowTheyGoInBefore) {
    glyphmason::testing::TempDir folder;
    const QString a = QString::fromStdString(folder.file("a.png"));
    const QString b = QString::fromStdString(folder.file("b b.png"));
    std::vector<std::pair<QStringList, int>> dropped;
    QObject::connect(list, &ImgListCtrl::filesDropped,
                     [&](const QStringList& paths, int row) { dropped.emplace_back(paths, row); });
    // The web address stands between the two files to show that leaving it out keeps their order.
    // The space in the second name has to survive the way through a URL.
    QMimeData* data = files(
        {QUrl::fromLocalFile(a), QUrl(QStringLiteral("https://example.org/c.png")), QUrl::fromLocalFile(b)});
    const Qt::DropActions fromFileManager = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

    EXPECT_EQ(dragOver(data, lowerHalf(1)).action, Qt::CopyAction);
    EXPECT_EQ(list->gesture().dropRow, 2);
    EXPECT_EQ(drop(data, lowerHalf(1), fromFileManager), Qt::CopyAction);
    // Three pixels above the lower edge is far below the last row's end at 198, so the files go in
    // before row 5, which is the end of the list.
    EXPECT_EQ(dragOver(data, QPoint(20, list->clientHeight() - 3)).action, Qt::CopyAction);
    EXPECT_EQ(drop(data, QPoint(20, list->clientHeight() - 3), fromFileManager), Qt::CopyAction);

    ASSERT_EQ(dropped.size(), 2u);
    EXPECT_EQ(dropped[0].first, (QStringList{a, b})) << "the web address is left out";
    EXPECT_EQ(dropped[0].second, 2);
    EXPECT_EQ(dropped[1].second, 5) << "below the last row: at the end";

    // A move would have the file manager delete what it dragged.
    EXPECT_EQ(dragOver(data, lowerHalf(1), Qt::ShiftModifier).action, Qt::IgnoreAction);
    EXPECT_EQ(drop(data, lowerHalf(1), fromFileManager, Qt::ShiftModifier), Qt::IgnoreAction);
    // With no local file in the data there is nothing to take, so the enter itself is refused.
    const Answer webOnly = dragOver(files({QUrl(QStringLiteral("https://example.org/c.png"))}), lowerHalf(1));
    EXPECT_FALSE(webOnly.followed);
    EXPECT_EQ(dropped.size(), 2u);
}

TEST(DroppedFiles, ReadsTheLocalFilesOfAUriList) {
    // The list mixes a comment line, an empty line, both kinds of line end and an http address.
    // The two file addresses remain, with %20 decoded to a space.
    const QByteArray list =
        "# from a file manager\r\nfile:///tmp/a%20b.png\r\n\r\nhttp://host/x.png\nfile:///c.gif\n";
    EXPECT_EQ(localFilesOf(list), (QStringList{QStringLiteral("/tmp/a b.png"), QStringLiteral("/c.gif")}));
    EXPECT_TRUE(localFilesOf("").isEmpty());
}

TEST_F(RowDropTest, APressOnTheSelectionDragsItWhereElsewhereItStartsADragSelection) {
    focusList();
    select({1, 2});
    // Off screen the drag ends at once; what matters is that no rectangle selects instead.
    const QPoint start = cellPoint(2, 2);
    // Row 2 is part of the selection, so the press must leave the selection alone until it is
    // clear whether a drag follows.
    QTest::mousePress(client(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(client(), start + QPoint(0, 4));
    EXPECT_FALSE(list->interaction.marqueeActive);
    // A drag loop takes the mouse release for itself, so the list must have let go of the press
    // once the drag has begun.
    EXPECT_FALSE(list->gesture().buttonDown);
    QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 4));
    EXPECT_EQ(selected(), (std::vector<int>{1, 2})) << "the drag keeps the selection";

    // Row 4 is not selected. The same four pixels of movement start a rectangle here, which also
    // shows that they are far enough to count as a drag above.
    const QPoint unselected = cellPoint(4, 2);
    QTest::mousePress(client(), Qt::LeftButton, Qt::NoModifier, unselected);
    QTest::mouseMove(client(), unselected + QPoint(0, 4));
    EXPECT_TRUE(list->interaction.marqueeActive);
    QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, unselected + QPoint(0, 4));
}

TEST_F(RowDropTest, AClickOnTheCheckHeaderChecksAllOrUnchecksAllWhenAllAreChecked) {
    // Takes the check state of all rows at once, in row order, so that one comparison covers the
    // list.
    const auto checks = [this] {
        std::vector<bool> states(static_cast<std::size_t>(model.itemCount()));
        for (int row = 0; row < model.itemCount(); ++row) {
            states[static_cast<std::size_t>(row)] = isChecked(row);
        }
        return states;
    };
    ASSERT_EQ(checks(), (std::vector<bool>{true, false, true, false, true}));
    // Row -1 is the header. The first click meets a mixed state and checks all rows; the second
    // finds all checked and clears them.
    QTest::mouseClick(client(), Qt::LeftButton, Qt::NoModifier, cellPoint(-1, 0));
    EXPECT_EQ(checks(), std::vector<bool>(5, true));
    QTest::mouseClick(client(), Qt::LeftButton, Qt::NoModifier, cellPoint(-1, 0));
    EXPECT_EQ(checks(), std::vector<bool>(5, false));

    // The ID header only presses; a press on the check header released elsewhere does nothing.
    QTest::mouseClick(client(), Qt::LeftButton, Qt::NoModifier, cellPoint(-1, 1));
    // All rows are unchecked at this point, so a press wrongly taken for a click would show as
    // five checked rows.
    QTest::mousePress(client(), Qt::LeftButton, Qt::NoModifier, cellPoint(-1, 0));
    QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, cellPoint(2, 0));
    EXPECT_EQ(checks(), std::vector<bool>(5, false));
}

TEST_F(RowDropTest, EachThumbnailIsConvertedOncePerChangeOfItsPicture) {
    for (model::ImageItem& item : model.items()) {
        item.image = std::make_unique<imaging::Raster>(imaging::Raster::create(4, 4, 24));
    }
    // All five rows fit in the view, so the first grab converts five pictures and the second must
    // reuse them.
    static_cast<void>(grabClient());
    static_cast<void>(grabClient());
    EXPECT_EQ(list->thumbnails().conversions(), 5);

    // Changes one picture and then moves row 0 to the end. The order becomes 1, 2, 3, 4, 0, which
    // puts the changed picture on row 2, and one conversion is added to the five.
    model.items()[3].image->setPixel(0, 0, imaging::Rgb{255, 0, 0});
    select({0});
    model.moveSelectedTo(5);
    const QImage picture = grabClient();
    EXPECT_EQ(list->thumbnails().conversions(), 6) << "a move keeps the picture; a change converts it anew";
    // Row 2 now holds the changed picture: its top-left pixel is red in the thumbnail.
    const QRect thumbnail = *list->cellRect(2, 3);
    EXPECT_EQ(colourAt(picture, thumbnail.x() + 1, thumbnail.y() + 1), QColor(255, 0, 0));

    // The counter adds up over the list's life: with no rows left to paint it stays at 6 and does
    // not go back to 0.
    model.clearAll();
    static_cast<void>(grabClient());
    EXPECT_EQ(list->thumbnails().conversions(), 6);
}

// Drags through the window system's own drag loop; off screen they are skipped (see HeaderDragTest).
class RealDragTest : public RowDropTest {
protected:
    // Skipping here keeps gtest from running the test body, which would otherwise start a drag
    // that this platform cannot carry out.
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            GTEST_SKIP() << "the platform " << QGuiApplication::platformName().toStdString()
                         << " runs no drag loop";
        }
        focusList();
    }

    // Call this before the drag starts: QDrag::exec blocks until the drop or the cancel, and the
    // timer fires inside its event loop. The callback must end the drag, or exec does not return.
    // The previous callback is disconnected first, since a test that drags twice would otherwise
    // run both.
    void whileDragging(std::function<void()> during) {
        duringDrag.setSingleShot(true);
        duringDrag.setInterval(50);
        QObject::disconnect(&duringDrag, &QTimer::timeout, nullptr, nullptr);
        QObject::connect(&duringDrag, &QTimer::timeout, std::move(during));
        duringDrag.start();
    }

    QTimer duringDrag;
};

TEST_F(RealDragTest, FilesFromAnotherWindowGoInAtTheRowTheyAreDroppedOn) {
    glyphmason::testing::TempDir folder;
    const QString picture = QString::fromStdString(folder.file("dropped.png"));
    std::ofstream(folder.file("dropped.png")) << "not a picture";
    std::vector<std::pair<QStringList, int>> dropped;
    QObject::connect(list, &ImgListCtrl::filesDropped,
                     [&](const QStringList& paths, int row) { dropped.emplace_back(paths, row); });

    int markDuringDrag = -1;
    whileDragging([&] {
        // The first move brings the drag over the list, and the wait lets the window system
        // deliver its events. The mark is read after a second, slightly shifted move and before
        // the release that drops the file.
        QTest::mouseMove(client(), upperHalf(2));
        QTest::qWait(100);
        QTest::mouseMove(client(), upperHalf(2) + QPoint(2, 0));
        markDuringDrag = list->gesture().dropRow;
        QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, upperHalf(2) + QPoint(2, 0));
    });
    // The drag starts from the line edit beside the list, as from a file manager's window.
    QCursor::setPos(elsewhere->mapToGlobal(QPoint(5, 5)));
    auto* drag = new QDrag(elsewhere);
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(picture)});
    // The drag takes over the data, so this one does not go into owned_.
    drag->setMimeData(data);
    // Returns after the timer's callback has released the button. Both actions are offered, and
    // the list must answer with a copy.
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction);

    EXPECT_EQ(markDuringDrag, 2);
    EXPECT_EQ(action, Qt::CopyAction);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].first, QStringList{picture});
    EXPECT_EQ(dropped[0].second, 2);
    EXPECT_EQ(list->gesture().dropRow, -1);
}

TEST_F(RealDragTest, SelectedRowsDraggedWithTheMouseMoveOrStayWithEscape) {
    select({0});
    const QPoint start = cellPoint(0, 2);
    // Presses on the row and moves four pixels to start the drag. The real cursor is moved too,
    // because the window system's drag follows it and not the test's events.
    const auto dragRow = [&] {
        QTest::mousePress(client(), Qt::LeftButton, Qt::NoModifier, start);
        QCursor::setPos(client()->mapToGlobal(start + QPoint(0, 4)));
        QTest::mouseMove(client(), start + QPoint(0, 4));
        QApplication::processEvents();
    };
    // Dropping below row 3 means going in before row 4; with row 0 taken out, the block lands on
    // row 3.
    whileDragging([&] {
        QTest::mouseMove(client(), lowerHalf(3));
        QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, lowerHalf(3));
    });
    dragRow();
    EXPECT_EQ(ids(), (std::vector<std::string>{"CMD_ROW1", "CMD_ROW2", "CMD_ROW3", "CMD_ROW0", "CMD_ROW4"}));
    EXPECT_EQ(selected(), std::vector<int>{3});

    // Row 1 dropped below row 4 would change the order, so an unchanged order shows that Escape
    // cancelled the drag.
    select({1});
    whileDragging([&] {
        QTest::mouseMove(client(), lowerHalf(4));
        QTest::keyClick(client(), Qt::Key_Escape);
    });
    dragRow();
    // Escape ended the drag with the button still down. Letting it go over another row must not
    // drop anything.
    QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, lowerHalf(4));
    EXPECT_EQ(ids(), (std::vector<std::string>{"CMD_ROW1", "CMD_ROW2", "CMD_ROW3", "CMD_ROW0", "CMD_ROW4"}));
    EXPECT_EQ(list->gesture().dropRow, -1);
}

} // namespace
} // namespace glyphmason::listview::testing
