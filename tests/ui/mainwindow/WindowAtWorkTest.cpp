/*
 * Drives a shown MainDialog with synthetic drops, keys, clicks and menu events, then checks the
 * rows, the window title, the focus and the dialogs that were asked for. The fixture gives the
 * window a working set and a fake for user dialogs, both of which the tests also hold, so a test
 * can fill the list directly and read the result back without going through the window. Answers
 * and paths have to be queued in the fake before the click or drop that uses them. Where a real
 * modal dialog opens, a timer started beforehand answers it from inside its event loop. The last
 * test runs without the fixture and exercises QtUserDialogs with Qt's file chooser.
 */
#include "commands/SaveCommand.h"
#include "commands/UnsavedWork.h"
#include "mainwindow/MainDialog.h"

#include "mainwindow/QtUserDialogs.h"
#include "mainwindow/RunSettings.h"

#include "colorpicker/ColorPicker.h"
#include "effectdialogs/EffectDialog.h"
#include "listview/ImgListCtrl.h"
#include "support/ExportFixtures.h"
#include "support/FakeUserDialogs.h"
#include "support/TempDir.h"
#include "support/WorkspaceTestData.h"
#include "widgets/ControlId.h"
#include "workspace/WorkspaceFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace glyphmason::mainwindow {
namespace {

// A fresh fixture is built for each test, so rows, queued answers and the window do not carry
// over. What the window writes to QSettings does, which is why some tests remove a settings group
// at their end.
class WindowAtWork : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainDialog>(workingSet, dialogs);
        window->show();
        // A fatal failure here keeps the test body from running, so no test goes on to use the
        // list pointer while it is still null.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        list = window->imageList();
    }

    // Puts checked rows straight into the model, without a chooser or a picture: "CMD_A" gets the
    // path "/nowhere/CMD_A.png" and a null image. The ASSERT leaves only this helper, so a failed
    // add is reported but the calling test continues.
    void addRows(std::initializer_list<const char*> ids) {
        for (const char* id : ids) {
            ASSERT_NE(workingSet.list.addItem(true, id, std::string("/nowhere/") + id + ".png", nullptr), -1);
        }
    }
    // The IDs come in row order, so one comparison with a vector checks which rows are there,
    // their order and any duplicates.
    std::vector<std::string> ids() const {
        std::vector<std::string> result;
        for (const model::ImageItem& item : workingSet.list.items()) {
            result.push_back(item.id);
        }
        return result;
    }
    // Writes a 2 x 2 red picture into the test's folder and returns its path. Tests that add it
    // expect an ID made from the file name, "first.png" giving CMD_FIRST.
    std::string picture(const std::string& name) const {
        return testing::writePicture(folder, name, testing::solidPicture(2, 2, testing::red));
    }
    // The middle of a cell of the list, in its client area.
    QPoint cellPoint(int row, int position) const {
        // The result is dereferenced unchecked, so the row and position must name a cell that
        // exists.
        const QRect cell = *list->cellRect(row, position);
        return cell.center();
    }
    // The caller owns the returned object. Drop events only point to it, so it has to outlive
    // dropOn and can serve for several drops.
    static QMimeData* filesData(const std::vector<std::string>& paths) {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const std::string& path : paths) {
            urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
        }
        data->setUrls(urls);
        return data;
    }
    // A file manager's drag entering `target` at `point`, moving there and dropped; the drop's answer.
    static Qt::DropAction dropOn(QWidget* target, const QPoint& point, QMimeData* data,
                                 Qt::KeyboardModifiers keys = Qt::NoModifier) {
        // All three actions are offered, so a CopyAction coming back is the target's own choice
        // and not the only one it had.
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(point, offered, data, Qt::LeftButton, keys);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(point, offered, data, Qt::LeftButton, keys);
        QApplication::sendEvent(target, &move);
        // As in a real drag, a target that refuses the move gets a leave event and no drop, so the
        // drop handler is not reached at all.
        if (!move.isAccepted()) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(target, &leave);
            return Qt::IgnoreAction;
        }
        // No button is given because the release of the button is what makes the drop.
        QDropEvent drop(point, offered, data, Qt::NoButton, keys);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }

    testing::TempDir folder;
    // Declared before the window, which refers to them.
    session::WorkingSet workingSet;
    // Tests fill answers, openPaths and savePaths in advance; messages and choosers record what
    // was asked, so a test can also check that nothing was.
    testing::FakeUserDialogs dialogs;
    std::unique_ptr<MainDialog> window;
    // Belongs to the window and is borrowed here; set once SetUp has the window on screen.
    listview::ImgListCtrl* list = nullptr;
};

TEST_F(WindowAtWork, FilesDroppedOnTheListGoInAtTheDropRowByTheAddRules) {
    addRows({"CMD_A", "CMD_B", "CMD_C"});
    // Narrowed first, so that the width checked after the drop shows that the drop itself widened
    // the column.
    ASSERT_TRUE(workingSet.list.resizeColumn(2, 50));
    const std::string first = picture("first.png");
    const std::string second = picture("second.bmp");
    const std::string notes = folder.file("notes.txt");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the drop reads the folder's files.
    std::ofstream(notes) << "not a picture";
    // The text file stands between the pictures to show that passing over it does not stop the
    // files after it.
    std::unique_ptr<QMimeData> data(filesData({first, notes, second}));

    // The upper half of row 1: the files go in before it, in their order; the text file is passed over.
    const QPoint upperHalf = cellPoint(1, 2) - QPoint(0, list->rowHeight() / 4);
    EXPECT_EQ(dropOn(list->viewport(), upperHalf, data.get()), Qt::CopyAction);
    // Both pictures land between CMD_A and CMD_B, first before second, as they were listed in the
    // drag.
    EXPECT_EQ(ids(), (std::vector<std::string>{"CMD_A", "CMD_FIRST", "CMD_SECOND", "CMD_B", "CMD_C"}));
    EXPECT_EQ(workingSet.list.columnWidth(2), list->clientWidth() - 209);
    EXPECT_EQ(list->gesture().dropRow, -1) << "the mark goes with the drop";

    // The lower half of the last row: at the end.
    std::unique_ptr<QMimeData> again(filesData({first}));
    const QPoint lowerHalf = cellPoint(4, 1) + QPoint(0, list->rowHeight() / 4);
    EXPECT_EQ(dropOn(list->viewport(), lowerHalf, again.get()), Qt::CopyAction);
    // The same file was already added by the first drop: a duplicate is taken again and gets the
    // same ID.
    EXPECT_EQ(ids().back(), "CMD_FIRST");

    // A move would let the file manager delete the files: Shift is refused, and nothing is added.
    EXPECT_EQ(dropOn(list->viewport(), upperHalf, again.get(), Qt::ShiftModifier), Qt::IgnoreAction);
    // Three rows at the start, two from the first drop and one from the second make six; the
    // refused drop adds none.
    EXPECT_EQ(workingSet.list.itemCount(), 6);
    // Neither the text file nor the refused move brings up a message.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(WindowAtWork, ADroppedWorkspaceIsLoaded) {
    // This row makes the working set unsaved, which is what brings up the question before the
    // load.
    addRows({"CMD_OLD"});
    const std::string workspaceFile = folder.file("work.jex");
    workspace::testdata::writeFileBytes(workspaceFile, workspace::testdata::twoRecordWorkspaceFile());
    std::unique_ptr<QMimeData> data(filesData({workspaceFile}));
    // The unsaved row is given up when asked.
    dialogs.answers = {session::MessageAnswer::Discard};

    EXPECT_EQ(dropOn(list->viewport(), cellPoint(0, 1), data.get()), Qt::CopyAction);

    // The loaded rows replace the old one. The drop was over row 0, but for a workspace the drop
    // row plays no part in the result.
    EXPECT_EQ(ids(), std::vector<std::string>{"AB"});
    // The order matters too: the question has to come before the message of success.
    EXPECT_EQ(dialogs.messageTexts(),
              (std::vector<std::string>{commands::unsavedWorkQuestion, "Load workspace successfully!"}));
}

TEST_F(WindowAtWork, FilesDroppedOnTheWindowOutsideTheListGoAtTheEnd) {
    addRows({"CMD_A", "CMD_B"});
    auto* cellWidth = widgets::findControl<QLineEdit>(window.get(), controlNumber(MainControl::CellWidthBox));
    // The number boxes leave dropped files to the window instead of taking them as text.
    EXPECT_FALSE(cellWidth->acceptDrops());
    std::unique_ptr<QMimeData> data(filesData({picture("end.png")}));

    // geometry() is in the parent's coordinates, so this is a point of the window. The event is
    // sent to the window directly and Qt does not look for a child under it, which is why
    // acceptDrops is checked separately above.
    const QPoint overTheBox = cellWidth->geometry().center();
    EXPECT_EQ(dropOn(window.get(), overTheBox, data.get()), Qt::CopyAction);

    EXPECT_EQ(ids(), (std::vector<std::string>{"CMD_A", "CMD_B", "CMD_END"}));
    // The box keeps its text, so the path was not pasted into it.
    EXPECT_EQ(cellWidth->text(), QStringLiteral("24"));

    // Carries text but no file URLs, so the window has to refuse it during the move already.
    QMimeData text;
    text.setText(QStringLiteral("32"));
    EXPECT_EQ(dropOn(window.get(), overTheBox, &text), Qt::IgnoreAction);
}

TEST_F(WindowAtWork, TheRowMenuRunsTheCommandsOnTheSelection) {
    struct Case {
        const char* entry;
        std::vector<std::string> order;
        std::vector<bool> checks;
    };
    // Each entry runs with row 1, CMD_B, selected. Top and Up give the same order here, because
    // one step up from row 1 is already the top. The texts include the ampersand, since they are
    // compared with the action's full text.
    const Case cases[] = {
        {"&Remove", {"CMD_A", "CMD_C", "CMD_D"}, {true, true, true}},
        {"&Top", {"CMD_B", "CMD_A", "CMD_C", "CMD_D"}, {true, true, true, true}},
        {"&Up", {"CMD_B", "CMD_A", "CMD_C", "CMD_D"}, {true, true, true, true}},
        {"&Down", {"CMD_A", "CMD_C", "CMD_B", "CMD_D"}, {true, true, true, true}},
        {"&Bottom", {"CMD_A", "CMD_C", "CMD_D", "CMD_B"}, {true, true, true, true}},
        {"U&ncheck", {"CMD_A", "CMD_B", "CMD_C", "CMD_D"}, {true, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Starts each case from the same four checked rows, whatever the previous command moved,
        // removed or unchecked.
        workingSet.list.clearAll();
        addRows({"CMD_A", "CMD_B", "CMD_C", "CMD_D"});
        // The right press selects the row; the menu follows it.
        const QPoint point = cellPoint(1, 2);
        QTest::mousePress(list->viewport(), Qt::RightButton, Qt::NoModifier, point);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, point, list->viewport()->mapToGlobal(point));
        QApplication::sendEvent(list->viewport(), &menuEvent);
        // The menu is still open when sendEvent returns, so it does not run an event loop of its
        // own; one that did would block the test here.
        ASSERT_TRUE(window->rowMenu()->isVisible());
        QAction* entry = nullptr;
        for (QAction* action : window->rowMenu()->actions()) {
            if (action->text() == QString::fromUtf8(c.entry)) {
                entry = action;
            }
        }
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        // Triggering the action directly does not close the menu. Left open, it would let the next
        // case pass its visibility check without having opened anything.
        window->rowMenu()->hide();
        EXPECT_EQ(ids(), c.order);
        std::vector<bool> checks;
        for (const model::ImageItem& item : workingSet.list.items()) {
            checks.push_back(item.checked);
        }
        EXPECT_EQ(checks, c.checks);
    }

    // "&Check" checks the selection again; "E&ffect ..." opens the effect dialog on it.
    for (QAction* action : window->rowMenu()->actions()) {
        if (action->text() == QStringLiteral("&Check")) {
            action->trigger();
        }
    }
    EXPECT_TRUE(workingSet.list.items()[1].checked);
    bool effectDialogOpened = false;
    // A timer of its own rather than QTimer::singleShot, whose slot object the analyzer takes for a leak.
    QTimer closeDialog;
    closeDialog.setSingleShot(true);
    // Runs inside the modal dialog's event loop, because trigger() returns only after the dialog
    // is closed. The object name tells the effect dialog from some other modal window, and without
    // a modal window the flag stays false.
    QObject::connect(&closeDialog, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            effectDialogOpened = modal->objectName() == QStringLiteral("201");
            modal->close();
        }
    });
    // Has to start before the entry is triggered; with an interval of 0 it fires as soon as an
    // event loop runs.
    closeDialog.start(0);
    for (QAction* action : window->rowMenu()->actions()) {
        if (action->text() == QStringLiteral("E&ffect ...")) {
            action->trigger();
        }
    }
    EXPECT_TRUE(effectDialogOpened);
}

TEST_F(WindowAtWork, NoRowMenuBelowTheRows) {
    addRows({"CMD_A"});
    // Five pixels above the bottom of the client area, well under the single row.
    const QPoint below(20, list->clientHeight() - 5);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, below, list->viewport()->mapToGlobal(below));
    QApplication::sendEvent(list->viewport(), &menuEvent);
    EXPECT_FALSE(window->rowMenu()->isVisible());

    // From the keyboard it opens beside the focus row.
    ASSERT_TRUE(workingSet.list.selectAt(0, -1, itemlist::NoModifier));
    list->setFocus();
    // Sent to the list itself and not its viewport, as the list is the widget with the keyboard
    // focus.
    QContextMenuEvent keyMenu(QContextMenuEvent::Keyboard, QPoint(0, 0), list->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(list, &keyMenu);
    EXPECT_TRUE(window->rowMenu()->isVisible());
    window->rowMenu()->hide();
}

TEST_F(WindowAtWork, DeleteRemovesTheSelectionWhileTheListHasTheFocus) {
    addRows({"CMD_A", "CMD_B", "CMD_C"});
    // Rows 0 and 2 are selected with a gap between them, so removing the selection must leave
    // exactly the middle row.
    ASSERT_TRUE(workingSet.list.selectAt(0, -1, itemlist::NoModifier));
    ASSERT_TRUE(workingSet.list.selectAt(2, -1, itemlist::CtrlModifier));
    // keyClick sends the key to a widget but does not move the focus, so the focus is set as well;
    // the focus is what decides whether Delete reaches the rows.
    window->button(MainControl::RemoveButton)->setFocus();
    QTest::keyClick(window->button(MainControl::RemoveButton), Qt::Key_Delete);
    EXPECT_EQ(workingSet.list.itemCount(), 3) << "only while the list has the focus";

    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(ids(), std::vector<std::string>{"CMD_B"});

    // In the ID editor Delete edits the text.
    ASSERT_TRUE(workingSet.list.selectAt(0, 1, itemlist::NoModifier));
    ASSERT_TRUE(list->interaction.editing);
    QWidget* editor = QApplication::focusWidget();
    // The keys below must go to the editor. Sent to the list, Delete would remove the row and not
    // a letter.
    ASSERT_NE(editor, list);
    // Puts the cursor before the first letter, so that Delete turns CMD_B into MD_B.
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(workingSet.list.itemCount(), 1);
    EXPECT_EQ(static_cast<QLineEdit*>(editor)->text(), QStringLiteral("MD_B"));
}

TEST_F(WindowAtWork, DeleteAfterDeleteRemovesTheNextRow) {
    addRows({"CMD_A", "CMD_B", "CMD_C", "CMD_D"});
    list->setFocus();
    ASSERT_TRUE(workingSet.list.selectAt(1, -1, itemlist::NoModifier));
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(ids(), (std::vector<std::string>{"CMD_A", "CMD_C", "CMD_D"}));
    // Index 1 stays selected and now holds CMD_C, which moved up into the gap; the next Delete
    // therefore takes CMD_C without a new selection.
    EXPECT_EQ(workingSet.list.selectedItems(), std::vector<int>{1});
    QTest::keyClick(list, Qt::Key_Delete);
    // The second Delete left CMD_A and CMD_D with index 1 selected. Removing CMD_D leaves no row
    // at index 1, so the selection falls back to 0.
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(ids(), std::vector<std::string>{"CMD_A"}) << "the last row removed, the one before it is next";
    EXPECT_EQ(workingSet.list.selectedItems(), std::vector<int>{0});
}

TEST_F(WindowAtWork, CtrlUpAndDownMoveTheSelectionWhileTheListHasTheFocus) {
    addRows({"CMD_A", "CMD_B", "CMD_C"});
    ASSERT_TRUE(workingSet.list.selectAt(0, -1, itemlist::NoModifier));
    list->setFocus();
    // CMD_A goes from row 0 to 1 and then to 2. The second key works only because the selection
    // travels with the moved row.
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(ids(), (std::vector<std::string>{"CMD_B", "CMD_C", "CMD_A"}));
    QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(ids(), (std::vector<std::string>{"CMD_B", "CMD_A", "CMD_C"}));
    EXPECT_EQ(workingSet.list.selectedItems(), std::vector<int>{1});
}

TEST_F(WindowAtWork, CtrlTabLeavesTheListWhereTabKeepsToItsCells) {
    addRows({"CMD_A"});
    ASSERT_TRUE(workingSet.list.selectAt(0, 2, itemlist::NoModifier));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), list);
    // Tab went from position 2 to 3 in the same row while the list kept the focus.
    EXPECT_EQ(workingSet.list.focusSubItem, 3);

    QTest::keyClick(list, Qt::Key_Tab, Qt::ControlModifier);
    QWidget* next = QApplication::focusWidget();
    EXPECT_EQ(widgets::controlId(next), controlNumber(MainControl::ColourButton));

    // Ctrl+Tab took the focus away, so it is put back before the opposite direction is tried.
    list->setFocus();
    // Qt reports Shift+Tab as Key_Backtab, with Shift still among the modifiers.
    QTest::keyClick(list, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->button(MainControl::AboutButton));
}

TEST_F(WindowAtWork, AddedRowsAreScrolledIntoView) {
    // Forty rows, numbered 0 to 39, so the picture added by the button becomes row 40 and the
    // dropped one row 41.
    for (int row = 0; row < 40; ++row) {
        addRows({"CMD_OLD"});
    }
    const std::string added = picture("added.png");
    dialogs.openPaths.push_back({added});
    QTest::mouseClick(window->button(MainControl::AddButton), Qt::LeftButton);
    EXPECT_TRUE(list->isCellInView(40, -1));
    // Shows that the list really had to scroll; if all rows fitted, the check above would hold by
    // itself.
    EXPECT_GT(list->scrollY(), 0);

    // Back to the top, so that the last row can come into view only through the drop.
    list->setScrollPosition(listview::ScrollBars::Vertical, 0);
    std::unique_ptr<QMimeData> data(filesData({added}));
    EXPECT_EQ(dropOn(window.get(), QPoint(5, window->height() - 5), data.get()), Qt::CopyAction);
    EXPECT_TRUE(list->isCellInView(41, -1));
}

TEST_F(WindowAtWork, TheWindowComesBackWhereItStoodButTheOptionsStartAfresh) {
    auto* cellWidth = widgets::findControl<QLineEdit>(window.get(), controlNumber(MainControl::CellWidthBox));
    cellWidth->setText(QStringLiteral("32"));
    // Position and size both differ from what the window opened with, so a next window that simply
    // took its defaults would not match.
    const QRect place(window->x() + 30, window->y() + 20, window->width() + 80, window->height() + 40);
    window->setGeometry(place);
    QApplication::processEvents();
    // Read back after the events are handled, because the window system may not grant the exact
    // rectangle asked for.
    const QRect left = window->geometry();
    // As Exit does; Exit itself would also end every event loop still to come in this test run.
    window->hide();

    // The second window has its own working set, so what it shares with the first comes through
    // the settings and not through the rows.
    session::WorkingSet nextRun;
    MainDialog next(nextRun, dialogs);
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    EXPECT_EQ(next.geometry(), left);
    EXPECT_EQ(widgets::findControl<QLineEdit>(&next, controlNumber(MainControl::CellWidthBox))->text(),
              QStringLiteral("24"));
    // Later windows of this test run start where a first run would.
    QSettings().remove(QStringLiteral("window"));
}

TEST_F(WindowAtWork, TheTitleNamesTheOpenWorkspaceAndMarksUnsavedWork) {
    const std::string workspaceFile = folder.file("icons.jex");
    // The queued path answers the chooser that the Add button opens.
    dialogs.openPaths.push_back({picture("open.png")});
    QTest::mouseClick(window->button(MainControl::AddButton), Qt::LeftButton);
    // No workspace file is open yet, so the star stands directly before the program's name.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("*Glyphmason V1.01"));

    dialogs.savePaths.push_back(workspaceFile);
    QTest::mouseClick(window->button(MainControl::SaveButton), Qt::LeftButton);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("icons.jex - Glyphmason V1.01"));

    // A check mark clicked off: unsaved again, told once the list has settled.
    const QRect check = *list->cellRect(0, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, check.center());
    ASSERT_FALSE(workingSet.list.items()[0].checked);
    // The title changes later, from the event loop, so it is waited for and not read at once. The
    // text after the check is the title found when the wait gave up.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return window->windowTitle() == QStringLiteral("*icons.jex - Glyphmason V1.01");
    })) << window->windowTitle().toStdString();

    // Ctrl+S writes the open workspace without a chooser.
    const std::size_t choosers = dialogs.choosers.size();
    QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.choosers.size(), choosers);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("icons.jex - Glyphmason V1.01"));
    // Reading the file into a second working set proves that the cleared check mark was written,
    // which the title alone would not show.
    session::WorkingSet reloaded;
    ASSERT_EQ(workspace::loadWorkspaceFrom(reloaded, workspaceFile), workspace::LoadStatus::Success);
    EXPECT_FALSE(reloaded.list.items()[0].checked);
}

TEST_F(WindowAtWork, AfterLoadThePathColumnFillsTheListAsAfterAdd) {
    const std::string workspaceFile = folder.file("icons.jex");
    session::WorkingSet saved;
    ASSERT_TRUE(saved.list.addFile(picture("open.png")));
    // A workspace saved from a narrower window.
    static_cast<void>(saved.list.resizeColumn(2, 60));
    // A separate fake keeps this preparatory save out of the records and queues of the window's
    // own dialogs.
    testing::FakeUserDialogs quiet;
    quiet.savePaths.push_back(workspaceFile);
    ASSERT_EQ(commands::saveCommand(saved, quiet), workspace::SaveStatus::Success);
    // The open list is narrowed as well, so neither the width before the load nor the one saved
    // with the workspace can pass for the expected one.
    static_cast<void>(workingSet.list.resizeColumn(2, 60));

    dialogs.openPaths.push_back({workspaceFile});
    QTest::mouseClick(window->button(MainControl::LoadButton), Qt::LeftButton);

    ASSERT_EQ(workingSet.list.itemCount(), 1);
    EXPECT_EQ(workingSet.list.columnWidth(2), list->clientWidth() - 209);
}

// Pixels of the lower two thirds of the list, below its first rows, that differ from its background.
int inkBelowTheFirstRows(listview::ImgListCtrl& list) {
    const QImage shot = list.viewport()->grab().toImage();
    // The background is sampled 3 pixels in from the bottom right corner, so the count is right
    // only while nothing is drawn at that spot.
    const QRgb background = shot.pixel(shot.width() - 3, shot.height() - 3);
    int ink = 0;
    for (int y = shot.height() / 3; y < shot.height() - 3; ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            ink += shot.pixel(x, y) != background ? 1 : 0;
        }
    }
    return ink;
}

TEST_F(WindowAtWork, AnEmptyListSaysHowToStart) {
    EXPECT_GT(inkBelowTheFirstRows(*list), 0);
    // A single row ends within the top third, so it adds no ink of its own to the count below.
    addRows({"CMD_A"});
    list->viewport()->repaint();
    EXPECT_EQ(inkBelowTheFirstRows(*list), 0) << "the hint goes with the first row";
}

TEST_F(WindowAtWork, TheToolbarSetIsOneClickAwayBelowThePreviewBox) {
    auto* toolbarSet =
        widgets::findControl<QPushButton>(window.get(), controlNumber(MainControl::ToolbarSetButton));
    ASSERT_NE(toolbarSet, nullptr);
    EXPECT_TRUE(toolbarSet->isVisible());
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // toInt() gives 0 for a name that is not a number, so only visible children with a
        // positive number as their name are compared.
        if (control != toolbarSet && control->isVisible() && control->objectName().toInt() > 0) {
            EXPECT_FALSE(control->geometry().intersects(toolbarSet->geometry()))
                << control->objectName().toStdString();
        }
    }
    QString opened;
    QTimer answer;
    // Repeats until the modal dialog is there, as the click below does not return before that
    // dialog is closed.
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->windowTitle();
            // Stopped before Escape is sent, so that a later tick cannot send a second Escape to
            // another window.
            answer.stop();
            QTest::keyClick(modal, Qt::Key_Escape);
        }
    });
    answer.start();
    QTest::mouseClick(toolbarSet, Qt::LeftButton);
    EXPECT_FALSE(opened.isEmpty()) << "the toolbar set's dialog opened";
    EXPECT_TRUE(dialogs.choosers.empty()) << "cancelled before any chooser";
}

TEST_F(WindowAtWork, KeptOptionsComeBackWithTheirWorkspaceAndInTheNextRun) {
    const auto box = [this](MainControl id) {
        return widgets::findControl<QLineEdit>(window.get(), controlNumber(id));
    };
    const auto check = [this](MainControl id) {
        return widgets::findControl<QCheckBox>(window.get(), controlNumber(id));
    };
    auto* interpolation =
        widgets::findControl<QComboBox>(window.get(), controlNumber(MainControl::InterpolationBox));
    // Keeping options is something a window is told to do; the window named fresh at the end is
    // not told and starts with the initial ones.
    window->keepOptionsAcrossRuns();
    addRows({"CMD_A"});
    box(MainControl::CellWidthBox)->setText(QStringLiteral("32"));
    box(MainControl::BitsPerPixelBox)->setText(QStringLiteral("8"));
    check(MainControl::TransparentBox)->setChecked(false);
    interpolation->setCurrentIndex(5);
    window->colourButton()->setCurrentColour(imaging::Rgb{10, 20, 30});
    const std::string workspaceFile = folder.file("icons.jex");
    dialogs.savePaths.push_back(workspaceFile);
    QTest::mouseClick(window->button(MainControl::SaveButton), Qt::LeftButton);

    // Changed after the Save, then the workspace loaded again: its options come back.
    box(MainControl::CellWidthBox)->setText(QStringLiteral("48"));
    check(MainControl::TransparentBox)->setChecked(true);
    interpolation->setCurrentIndex(0);
    window->colourButton()->setCurrentColour(std::nullopt);
    // Queued for the question about unsaved work, as the row was saved but the options have been
    // changed since.
    dialogs.answers.push_back(session::MessageAnswer::Discard);
    dialogs.openPaths.push_back({workspaceFile});
    QTest::mouseClick(window->button(MainControl::LoadButton), Qt::LeftButton);
    EXPECT_EQ(box(MainControl::CellWidthBox)->text(), QStringLiteral("32"));
    EXPECT_EQ(box(MainControl::BitsPerPixelBox)->text(), QStringLiteral("8"));
    EXPECT_FALSE(check(MainControl::TransparentBox)->isChecked());
    EXPECT_EQ(interpolation->currentIndex(), 5);
    EXPECT_EQ(window->colourButton()->currentColour(), colorpicker::PickerColour(imaging::Rgb{10, 20, 30}));

    // What a run leaves (Exit keeps it) starts the next.
    runsettings::setLastOptions(window->shownOptions());
    // Empty, so the options the next window shows cannot have come from a loaded workspace.
    session::WorkingSet nextRun;
    MainDialog next(nextRun, dialogs);
    next.keepOptionsAcrossRuns();
    // Compares the whole set of options, not just the boxes changed above.
    EXPECT_EQ(next.shownOptions(), window->shownOptions());
    // A window made alone still starts with the initial options.
    session::WorkingSet alone;
    MainDialog fresh(alone, dialogs);
    EXPECT_EQ(widgets::findControl<QLineEdit>(&fresh, controlNumber(MainControl::CellWidthBox))->text(),
              QStringLiteral("24"));
    // The stored options would otherwise greet later windows in this test process that keep their
    // options.
    QSettings().remove(QStringLiteral("options"));
}

// The two choosers differ only in their titles. Each is first left in its own folder by taking a
// file, then opened again and cancelled, and the folder it started in is compared.
TEST(QtUserDialogsTest, EachChooserStartsInTheFolderItWasLastLeftIn) {
    testing::TempDir loadFolder;
    testing::TempDir importFolder;
    const std::string workspaceFile = loadFolder.file("chosen.jex");
    const std::string toolbar = importFolder.file("toolbar.bmp");
    std::ofstream(workspaceFile) << "JEX";
    std::ofstream(toolbar) << "BM";
    QtUserDialogs userDialogs;
    session::FileChooser load;
    load.title = "Load Workspace From ...";
    session::FileChooser import;
    import.title = "Import toolbar bitmap ...";

    // Answers the next chooser: notes the folder it shows, then takes `select` or cancels.
    QString startedIn;
    QTimer chooserTimer;
    chooserTimer.setSingleShot(true);
    const auto answer = [&startedIn, &chooserTimer](const std::string& select) {
        // The timer is used for each answer, so the previous handler is removed first; otherwise
        // the old answer would be given as well.
        QObject::disconnect(&chooserTimer, &QTimer::timeout, nullptr, nullptr);
        // The path is captured by value, because the parameter is gone by the time the timer fires
        // inside the chooser.
        QObject::connect(&chooserTimer, &QTimer::timeout, [&startedIn, select] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Noted before selectFile, which may itself change the folder that the dialog shows.
            startedIn = dialog->directory().absolutePath();
            if (select.empty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(QString::fromStdString(select));
            // accept is protected in QFileDialog, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        chooserTimer.start(0);
    };
    answer(workspaceFile);
    EXPECT_EQ(userDialogs.chooseOpenFiles(load), std::vector<std::string>{workspaceFile});
    answer(toolbar);
    EXPECT_EQ(userDialogs.chooseOpenFiles(import), std::vector<std::string>{toolbar});

    // The import chooser was used last, in the other folder, so a single folder remembered for
    // both would fail here. An empty string makes the handler cancel.
    answer("");
    EXPECT_TRUE(userDialogs.chooseOpenFiles(load).empty());
    EXPECT_EQ(startedIn.toStdString(), loadFolder.path().string());
    answer("");
    // The same chooser was used for opening before: its folder also holds for saving, and
    // cancelling gives no path.
    EXPECT_FALSE(userDialogs.chooseSaveFile(import));
    EXPECT_EQ(startedIn.toStdString(), importFolder.path().string());
}

} // namespace
} // namespace glyphmason::mainwindow
