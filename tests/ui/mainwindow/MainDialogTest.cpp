/*
 * Drives the main window as a user would, with clicks, keys and start arguments, and checks the
 * working set, the geometry and what the user was told or asked. The fixture shows a window
 * without running the application, which suits tests that need no exit code. The exit and
 * application tests run the real event loop instead and act from a timer, because the run call
 * returns only after the window has been left. A fake for the dialogs takes its answers and paths
 * before the action and records messages, choosers and wait cursor changes for checking
 * afterwards. The window refers to the working set and the fake, so both must outlive it.
 */
#include "mainwindow/MainDialog.h"
#include "colorpicker/ColorPicker.h"
#include "commands/UnsavedWork.h"
#include "listview/ImgListCtrl.h"
#include "mainwindow/Application.h"
#include "mainwindow/MainTemplate.h"
#include "support/FakeUserDialogs.h"
#include "support/TempDir.h"
#include "widgets/ControlId.h"
#include "widgets/DialogUnits.h"
#include "workspace/UnsavedChanges.h"
#include "workspace/WorkspaceFile.h"
#include "workspace/WorkspaceStatus.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace glyphmason::mainwindow {
namespace {

using widgets::findControl;

// Gives each test a fresh working set, fake and shown window, so no selection, queued answer or
// recorded message passes from one test to the next.
class MainDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainDialog>(workingSet, dialogs);
        window->show();
        // Focus and geometry are dependable once the window is on the screen; a failed wait ends
        // the test here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Looks a control up by its number, as the template does. Callers cast the plain widget to the
    // class the template makes for that entry, and that cast is unchecked.
    QWidget* control(MainControl id) const { return findControl(window.get(), controlNumber(id)); }

    // Declared before the window, which refers to them.
    session::WorkingSet workingSet;
    testing::FakeUserDialogs dialogs;
    std::unique_ptr<MainDialog> window;
};

// Pins the defaults a new window shows, both in its controls and in the list's columns.
TEST_F(MainDialogTest, StartsWithTheInitialOptionsAndColumns) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Glyphmason V1.01"));
    for (const MainControl id :
         {MainControl::CellWidthBox, MainControl::CellHeightBox, MainControl::BitsPerPixelBox}) {
        EXPECT_EQ(static_cast<QLineEdit*>(control(id))->text(), QStringLiteral("24")) << controlNumber(id);
    }
    for (const MainControl id :
         {MainControl::TransparentBox, MainControl::AutoResizeBox, MainControl::AutoCenterBox}) {
        EXPECT_TRUE(static_cast<QCheckBox*>(control(id))->isChecked()) << controlNumber(id);
    }
    EXPECT_EQ(window->colourButton()->currentColourOrDefault(), (imaging::Rgb{225, 222, 212}));
    const auto* interpolation = static_cast<QComboBox*>(control(MainControl::InterpolationBox));
    EXPECT_EQ(interpolation->count(), 8);
    EXPECT_EQ(interpolation->currentText(), QStringLiteral("Bicubic (hard)"));

    const itemlist::ListModel& list = window->workingSet().list;
    ASSERT_EQ(list.columnCount(), 4);
    EXPECT_EQ(list.columnWidth(0), 21);
    EXPECT_EQ(list.columnWidth(1), 150);
    // The other columns take 21 + 150 + 33 = 204, and 5 more pixels stay free: a client width of
    // 500 gives a path column of 291.
    EXPECT_EQ(list.columnWidth(2), window->imageList()->clientWidth() - 209);
    EXPECT_EQ(list.columnWidth(3), 33);
    EXPECT_TRUE(list.cellFocus);
    // As large as it starts, unless the screen is smaller (the test screen is): then the screen less a frame.
    const QSize screen = window->screen()->availableGeometry().size() - QSize(48, 48);
    EXPECT_EQ(window->minimumSize(), window->size().boundedTo(screen));
}

// Builds its own window instead of using the fixture, which would already have shown it: the
// fitting has to come before show().
TEST(MainDialogScreen, AWindowLargerThanTheScreenIsMadeToFitIt) {
    session::WorkingSet workingSet;
    testing::FakeUserDialogs dialogs;
    MainDialog window(workingSet, dialogs);
    const QRect area = window.screen()->availableGeometry();
    // The test screen is smaller than the template, as a screen at a large scale factor is.
    ASSERT_GT(window.width(), area.width() - 48);

    window.fitScreen();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // frameGeometry includes the title bar and borders the window system adds, which width() does
    // not; the 48 pixels taken off the screen's width leave room for them.
    EXPECT_TRUE(area.contains(window.frameGeometry()));
    EXPECT_EQ(window.width(), area.width() - 48);
    // The controls on the right edge come along, inside the window.
    EXPECT_LT(window.button(MainControl::ExitButton)->geometry().right(), window.width());
}

TEST_F(MainDialogTest, PlacesEveryControlOfTheTemplateInDialogUnits) {
    // Dialog units are measured in the font, so the window's own font must be used to convert them
    // or the expected rectangles would be off.
    const widgets::DialogUnits units(window->font());
    EXPECT_EQ(window->size(), units.size(mainDialogWidth, mainDialogHeight));
    for (const TemplateControl& entry : mainTemplate) {
        QWidget* widget = control(entry.id);
        ASSERT_NE(widget, nullptr) << controlNumber(entry.id);
        const QRect expected = units.rect(entry.x, entry.y, entry.width, entry.height);
        EXPECT_EQ(widget->pos(), expected.topLeft()) << controlNumber(entry.id);
        EXPECT_EQ(widget->width(), expected.width()) << controlNumber(entry.id);
        // A combo box is checked for its place and width; its height is left out of the
        // comparison.
        if (entry.kind != ControlKind::ComboBox) {
            EXPECT_EQ(widget->height(), expected.height()) << controlNumber(entry.id);
        }
        if (entry.kind == ControlKind::PushButton && entry.id != MainControl::ColourButton) {
            EXPECT_EQ(static_cast<QPushButton*>(widget)->text(), QString::fromUtf8(entry.text))
                << controlNumber(entry.id);
        }
    }
    // As the default button, To PNG is the one Enter triggers when no other button has the focus.
    EXPECT_TRUE(window->button(MainControl::ToPngButton)->isDefault());
}

// Takes the template's entries that Tab can reach, in their order, and checks that each is
// followed by the next one in Qt's focus chain.
TEST_F(MainDialogTest, TabOrderFollowsTheTemplate) {
    std::vector<MainControl> focusable;
    for (const TemplateControl& entry : mainTemplate) {
        if (control(entry.id)->focusPolicy() & Qt::TabFocus) {
            focusable.push_back(entry.id);
        }
    }
    // With hardly any focusable controls the loop below would pass without comparing much.
    ASSERT_GT(focusable.size(), 10u);
    for (std::size_t i = 0; i + 1 < focusable.size(); ++i) {
        QWidget* current = control(focusable[i]);
        QWidget* next = current->nextInFocusChain();
        // Skip the control's own parts (the editable box's line edit).
        while (next != nullptr &&
               (!(next->focusPolicy() & Qt::TabFocus) || next->parentWidget() == current)) {
            next = next->nextInFocusChain();
        }
        ASSERT_NE(next, nullptr);
        // A composite control (the editable box) may put its own child first.
        EXPECT_TRUE(next == control(focusable[i + 1]) || next->parentWidget() == control(focusable[i + 1]))
            << controlNumber(focusable[i]) << " -> " << controlNumber(focusable[i + 1]);
    }
}

// Enlarges the window by 100 in both directions and checks each control against its anchor: it
// stays, moves by 100 along one or both axes, or keeps its corner and grows.
TEST_F(MainDialogTest, GrowingTheWindowMovesAndGrowsTheAnchoredControls) {
    std::map<MainControl, QRect> before;
    for (const TemplateControl& entry : mainTemplate) {
        // Taken before the resize, as a copy, since the controls' own geometry changes with the
        // window.
        before[entry.id] = control(entry.id)->geometry();
    }
    const int pathWidth = window->workingSet().list.columnWidth(2);
    window->resize(window->size() + QSize(100, 100));
    // Lets pending layout and resize events be handled before the new geometry is read.
    QApplication::processEvents();

    for (const TemplateControl& entry : mainTemplate) {
        const QRect now = control(entry.id)->geometry();
        const QRect was = before[entry.id];
        switch (entry.anchor) {
        case Anchor::Fixed:
            EXPECT_EQ(now, was) << controlNumber(entry.id);
            break;
        case Anchor::RightEdge:
            EXPECT_EQ(now, was.translated(100, 0)) << controlNumber(entry.id);
            break;
        case Anchor::BottomEdge:
            EXPECT_EQ(now, was.translated(0, 100)) << controlNumber(entry.id);
            break;
        case Anchor::RightAndBottom:
            EXPECT_EQ(now, was.translated(100, 100)) << controlNumber(entry.id);
            break;
        case Anchor::Grow:
            EXPECT_EQ(now, QRect(was.topLeft(), was.size() + QSize(100, 100))) << controlNumber(entry.id);
            break;
        }
    }
    // The list is 100 wider and the other columns keep their widths, so the path column takes the
    // whole gain.
    EXPECT_EQ(window->workingSet().list.columnWidth(2), pathWidth + 100);
}

// The list holds an item, but none is selected: this separates the missing selection from an empty
// list.
TEST_F(MainDialogTest, EffectWithNothingSelectedOpensNothingAndRenameDoesNothing) {
    ASSERT_NE(window->workingSet().list.addItem(true, "CMD_A", "/nowhere/a.png", nullptr), -1);
    QTest::mouseClick(window->button(MainControl::EffectButton), Qt::LeftButton);
    // The click has been handled by the time mouseClick returns, so a modal dialog left open would
    // be seen here.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    QTest::mouseClick(window->button(MainControl::RenameButton), Qt::LeftButton);
    EXPECT_EQ(window->workingSet().list.itemCount(), 1);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.choosers.empty());
}

// The same key release is sent twice, and the focus decides: at a focused button it leaves the
// order alone, at the window it moves the selected CMD_B above CMD_A.
TEST_F(MainDialogTest, CtrlArrowReleaseMovesTheSelectionOnlyWhileTheWindowHasTheFocus) {
    itemlist::ListModel& list = window->workingSet().list;
    ASSERT_NE(list.addItem(true, "CMD_A", "/nowhere/a.png", nullptr), -1);
    ASSERT_NE(list.addItem(true, "CMD_B", "/nowhere/b.png", nullptr), -1);
    // The second item is selected because it has room to move up; the first one could not show a
    // difference.
    ASSERT_TRUE(list.selectAt(1, -1, itemlist::NoModifier));

    window->button(MainControl::RemoveButton)->setFocus();
    QTest::keyRelease(window->button(MainControl::RemoveButton), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(list.items()[0].id, "CMD_A");

    window->setFocus();
    QTest::keyRelease(window.get(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(list.items()[0].id, "CMD_B");
}

// The wait cursor serves as a trace of To PNG: one run switches it on and off again, which the
// fake records as true, false.
TEST_F(MainDialogTest, EnterRunsToPngFromTheListAndFromANumberBoxButAFocusedButtonRunsItself) {
    // To PNG shows the wait cursor for its whole run, even over an empty list.
    const std::vector<bool> toPngRan{true, false};
    for (QWidget* focused :
         {static_cast<QWidget*>(window->imageList()), control(MainControl::CellWidthBox)}) {
        // Cleared for each round, or the second control would be judged by the first one's record
        // as well.
        dialogs.waitCursorChanges.clear();
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_EQ(dialogs.waitCursorChanges, toPngRan) << focused->objectName().toStdString();
    }

    itemlist::ListModel& list = window->workingSet().list;
    ASSERT_NE(list.addItem(true, "CMD_A", "/nowhere/a.png", nullptr), -1);
    ASSERT_TRUE(list.selectAt(0, -1, itemlist::NoModifier));
    dialogs.waitCursorChanges.clear();
    window->button(MainControl::RemoveButton)->setFocus();
    QTest::keyClick(window->button(MainControl::RemoveButton), Qt::Key_Return);
    // Enter ran Remove on the selected item, and the empty record below shows that the default
    // button did not run too.
    EXPECT_EQ(list.itemCount(), 0);
    EXPECT_TRUE(dialogs.waitCursorChanges.empty());
}

// The chooser returns four paths, of which one is added: first.png is taken, missing.png skipped,
// the overlong path ends the loop and last.png is never reached. A file that is no picture still
// becomes an item, without a message.
TEST_F(MainDialogTest, AddAppendsTheChosenFilesUpToThePathLimitAndRefitsThePathColumn) {
    testing::TempDir folder;
    const std::string first = folder.file("first.png");
    const std::string last = folder.file("last.png");
    for (const std::string& path : {first, last}) {
        std::ofstream(path) << "not a picture";
    }
    std::string tooLong = folder.path().string() + "/";
    // Fills the name so that folder, slash, letters and extension make exactly 260 characters: a
    // 40 character prefix gets 216 letters. The folder's path must leave room for that.
    tooLong += std::string(260 - tooLong.size() - 4, 'x') + ".png";
    ASSERT_EQ(tooLong.size(), 260u);
    // One entry answers one chooser. The overlong file is not created on disk either, yet it stops
    // the loop where the missing one is skipped, so the length is judged before the existence.
    dialogs.openPaths.push_back({first, "/nowhere/missing.png", tooLong, last});
    // Sets the path column to a wrong width, so that the refit after adding becomes visible.
    ASSERT_TRUE(window->workingSet().list.resizeColumn(2, 50));

    QTest::mouseClick(window->button(MainControl::AddButton), Qt::LeftButton);

    ASSERT_EQ(dialogs.choosers.size(), 1u);
    EXPECT_TRUE(dialogs.choosers[0].multipleSelection);
    EXPECT_EQ(dialogs.choosers[0].filters, model::pictureFileFilters());
    // The missing file is passed over, the long path ends the loop before the last file.
    const itemlist::ListModel& list = window->workingSet().list;
    ASSERT_EQ(list.itemCount(), 1);
    EXPECT_EQ(list.items()[0].id, "CMD_FIRST");
    EXPECT_EQ(list.columnWidth(2), window->imageList()->clientWidth() - 209);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The picture is named before the workspace, yet the workspace is loaded first: its item leads the
// list and its message comes first. The other order would let the load replace the picture just
// added.
TEST_F(MainDialogTest, StartupFilesLoadTheWorkspaceWithItsMessageThenAddThePictures) {
    testing::TempDir folder;
    const std::string picture = folder.file("save.png");
    std::ofstream(picture) << "not a picture";
    session::WorkingSet stored;
    // This picture file is never written; the item is stored and loaded all the same, and the
    // message below names just the picture given at the start.
    ASSERT_NE(stored.list.addItem(true, "CMD_STORED", folder.file("stored.png"), nullptr), -1);
    const std::string workspace = folder.file("icons.jex");
    ASSERT_EQ(workspace::saveWorkspaceTo(stored, workspace), workspace::SaveStatus::Success);
    ASSERT_TRUE(window->workingSet().list.resizeColumn(2, 50));

    window->openStartupFiles(parseStartupArguments({picture, workspace}));

    const itemlist::ListModel& list = window->workingSet().list;
    ASSERT_EQ(list.itemCount(), 2);
    EXPECT_EQ(list.items()[0].id, "CMD_STORED");
    EXPECT_EQ(list.items()[1].id, "CMD_SAVE");
    EXPECT_EQ(dialogs.messageTexts(),
              (std::vector<std::string>{workspace::messageFor(workspace::LoadStatus::Success),
                                        "These items have no picture:\n" + picture +
                                            ": cannot be decoded as a .png picture"}));
    EXPECT_EQ(list.columnWidth(2), window->imageList()->clientWidth() - 209);
    EXPECT_TRUE(dialogs.choosers.empty());
}

// Sorts the files into two groups within a single message: those refused, because they are missing
// or not of a picture type, and those added without a picture, because their content cannot be
// decoded.
TEST_F(MainDialogTest, StartupPicturesThatCannotBeReadAreRefusedAndNamedInOneMessage) {
    testing::TempDir folder;
    const std::string missing = folder.file("missing.png");
    const std::string notes = folder.file("notes.txt");
    std::ofstream(notes) << "not a picture";
    const std::string broken = folder.file("broken.png");
    std::ofstream(broken) << "not a picture";

    window->openStartupFiles(parseStartupArguments({missing, notes, broken}));

    const itemlist::ListModel& list = window->workingSet().list;
    // Only the .png that exists becomes an item, named after its file: broken.png gives
    // CMD_BROKEN.
    ASSERT_EQ(list.itemCount(), 1);
    EXPECT_EQ(list.items()[0].id, "CMD_BROKEN");
    EXPECT_EQ(dialogs.messageTexts(),
              std::vector<std::string>{"These files are not added:\n" + missing +
                                       ": No such file or directory\n" + notes +
                                       ": is not a picture file\nThese items have no picture:\n" + broken +
                                       ": cannot be decoded as a .png picture"});
}

// A failed load leaves the list empty, and the message carries both the path and the system's
// reason.
TEST_F(MainDialogTest, AStartupWorkspaceThatCannotBeOpenedIsNamedWithTheReason) {
    window->openStartupFiles(parseStartupArguments({"/nowhere/icons.jex"}));
    EXPECT_EQ(dialogs.messageTexts(),
              std::vector<std::string>{"Cannot open /nowhere/icons.jex: No such file or directory"});
    EXPECT_EQ(window->workingSet().list.itemCount(), 0);
}

// Each way out is tried in a run of its own. With an empty list there is no unsaved work, so the
// window must close without a question and give the code 2.
TEST(MainDialogExitTest, ExitEscapeAndTheCloseBoxEndTheRunWithCodeTwo) {
    const std::vector<std::function<void(MainDialog&)>> ways{
        [](MainDialog& window) { QTest::mouseClick(window.button(MainControl::ExitButton), Qt::LeftButton); },
        [](MainDialog& window) { QTest::keyClick(&window, Qt::Key_Escape); },
        [](MainDialog& window) { window.close(); },
    };
    for (std::size_t way = 0; way < ways.size(); ++way) {
        session::WorkingSet workingSet;
        testing::FakeUserDialogs dialogs;
        // Filled in by the factory and read by the timer's slot, which captures it by reference;
        // the window itself belongs to runApplication once the factory has returned it.
        MainDialog* shown = nullptr;
        // A timer of its own rather than QTimer::singleShot, whose slot object the analyzer takes for a leak.
        QTimer act;
        act.setSingleShot(true);
        QObject::connect(&act, &QTimer::timeout, [&] { ways[way](*shown); });
        // A timer of 0 ms still waits for the event loop, which starts inside runApplication, so
        // it may be started before the window exists.
        act.start(0);
        const int code = runApplication([&] {
            auto window = std::make_unique<MainDialog>(workingSet, dialogs);
            shown = window.get();
            return std::unique_ptr<QWidget>(std::move(window));
        });
        EXPECT_EQ(code, 2) << way;
        EXPECT_TRUE(dialogs.messages.empty()) << "nothing to save, nothing asked";
    }
}

// Tries each way out three times in one run: Cancel keeps the window, Save without a path keeps it
// too, and Save with a path writes the workspace and ends the run.
TEST(MainDialogExitTest, UnsavedWorkIsAskedAboutByEveryWayOut) {
    using session::MessageAnswer;
    const std::vector<std::function<void(MainDialog&)>> ways{
        [](MainDialog& window) { QTest::mouseClick(window.button(MainControl::ExitButton), Qt::LeftButton); },
        [](MainDialog& window) { QTest::keyClick(window.imageList(), Qt::Key_Escape); },
        [](MainDialog& window) { window.close(); },
    };
    for (std::size_t way = 0; way < ways.size(); ++way) {
        // A new folder for each round, or kept.jex from an earlier way out would satisfy the
        // existence check.
        testing::TempDir folder;
        session::WorkingSet workingSet;
        ASSERT_NE(workingSet.list.addItem(true, "CMD_A", "/nowhere/a.png", nullptr), -1);
        testing::FakeUserDialogs dialogs;
        // Cancel, then Save with the chooser cancelled: both keep the window; then Save that writes.
        dialogs.answers = {MessageAnswer::Cancel, MessageAnswer::Save, MessageAnswer::Save};
        // Cancel opens no chooser, so two paths serve the two Save answers: the first chooser is
        // cancelled, the second names the file.
        dialogs.savePaths = {std::nullopt, folder.file("kept.jex")};
        MainDialog* shown = nullptr;
        std::vector<bool> visibleAfter;
        QTimer act;
        act.setSingleShot(true);
        QObject::connect(&act, &QTimer::timeout, [&] {
            for (int attempt = 0; attempt < 2; ++attempt) {
                ways[way](*shown);
                visibleAfter.push_back(shown->isVisible());
            }
            // The third attempt stands outside the loop because it ends the window, which must not
            // be asked for its visibility afterwards.
            ways[way](*shown);
        });
        act.start(0);
        const int code = runApplication([&] {
            auto window = std::make_unique<MainDialog>(workingSet, dialogs);
            shown = window.get();
            return std::unique_ptr<QWidget>(std::move(window));
        });
        EXPECT_EQ(code, 2) << way;
        EXPECT_EQ(visibleAfter, (std::vector<bool>{true, true})) << way;
        const auto texts = dialogs.messageTexts();
        // Three attempts ask one question each, and the successful save adds its own message: 3 +
        // 1 = 4.
        ASSERT_EQ(texts.size(), 4u) << way;
        EXPECT_EQ(texts[0], commands::unsavedWorkQuestion);
        EXPECT_EQ(dialogs.messages[0].buttons, session::MessageButtons::SaveDiscardCancel);
        EXPECT_EQ(texts[1], commands::unsavedWorkQuestion);
        EXPECT_EQ(texts[2], commands::unsavedWorkQuestion);
        EXPECT_EQ(texts[3], "Save workspace successfully!");
        EXPECT_TRUE(std::filesystem::exists(folder.file("kept.jex"))) << way;
        // Leaving saves the work but does not clear the working set, which belongs to the test.
        EXPECT_EQ(workingSet.list.itemCount(), 1) << way;
    }
}

TEST_F(MainDialogTest, ClearAllAsksAboutUnsavedWorkAndCancelKeepsTheList) {
    ASSERT_NE(workingSet.list.addItem(true, "CMD_A", "/nowhere/a.png", nullptr), -1);
    // Answers are used in order: the first click is cancelled and keeps the item, the second
    // discards it.
    dialogs.answers = {session::MessageAnswer::Cancel, session::MessageAnswer::Discard};
    QTest::mouseClick(window->button(MainControl::ClearAllButton), Qt::LeftButton);
    EXPECT_EQ(workingSet.list.itemCount(), 1);
    QTest::mouseClick(window->button(MainControl::ClearAllButton), Qt::LeftButton);
    EXPECT_EQ(workingSet.list.itemCount(), 0);
    EXPECT_EQ(dialogs.messageTexts(), (std::vector<std::string>(2, commands::unsavedWorkQuestion)));
    // The cleared list is where the run starts over: leaving asks nothing.
    EXPECT_FALSE(workspace::hasUnsavedChanges(workingSet));
}

// A factory that makes no window gives the code 0, which sets this case apart from a window that
// was left with 2.
TEST(MainDialogExitTest, NoWindowEndsTheRunWithCodeZero) {
    EXPECT_EQ(runApplication([] { return std::unique_ptr<QWidget>(); }), 0);
}

// Finds the window that Application makes itself and does not hand out. Hidden windows are passed
// over, and the result is null while none is shown, so callers must check it.
MainDialog* shownMainDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<MainDialog*>(widget); window != nullptr && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// Adds one item before the run and one through the window during it, then finds both in the
// application's working set after the window is gone.
TEST(ApplicationTest, TheWindowWorksOnTheApplicationsWorkingSetWhichOutlivesIt) {
    Application application;
    ASSERT_NE(application.workingSet().list.addItem(true, "CMD_A", "/nowhere/a.png", nullptr), -1);
    // A QPointer turns null when its object is destroyed, which lets the test check after the run
    // that the window no longer exists.
    QPointer<MainDialog> shown;
    bool sameWorkingSet = false;
    bool listShowsIt = false;
    QTimer once;
    once.setSingleShot(true);
    QObject::connect(&once, &QTimer::timeout, [&] {
        shown = shownMainDialog();
        if (shown.isNull()) {
            // Ends the event loop when no window is found, so the test fails on the exit code
            // instead of hanging.
            QCoreApplication::exit(-1);
        } else {
            // Addresses are compared, not contents: a copy of the working set would look the same
            // but lose changes made in the window.
            sameWorkingSet = &shown->workingSet() == &application.workingSet();
            listShowsIt = &shown->imageList()->model() == &application.workingSet().list;
            EXPECT_NE(shown->workingSet().list.addItem(true, "CMD_B", "/nowhere/b.png", nullptr), -1);
            // Saved, so Exit asks nothing of the desktop's dialogs.
            workspace::markSaved(shown->workingSet());
            QTest::mouseClick(shown->button(MainControl::ExitButton), Qt::LeftButton);
        }
    });
    once.start(0);

    EXPECT_EQ(application.run(), 2);
    EXPECT_TRUE(sameWorkingSet);
    EXPECT_TRUE(listShowsIt);
    EXPECT_TRUE(shown.isNull()) << "the window is gone after the run";
    ASSERT_EQ(application.workingSet().list.itemCount(), 2);
    EXPECT_EQ(application.workingSet().list.items()[1].id, "CMD_B");
}

// Passes one start file through Application::run and reads the item count from inside the run,
// while the window is still there.
TEST(ApplicationTest, StartsWithThePicturesItWasGiven) {
    testing::TempDir folder;
    const std::string picture = folder.file("open.png");
    std::ofstream(picture) << "not a picture";
    Application application;
    std::size_t itemsOnceShown = 0;
    // Polls until the window shows its items (or gives up), whatever the order the two timers fire in.
    int polls = 0;
    // Repeats every 10 ms until stopped, so 200 polls allow about two seconds for the window and
    // its items to appear.
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        MainDialog* shown = shownMainDialog();
        ++polls;
        if (shown == nullptr && polls < 200) {
            return;
        }
        // No window after the last poll: leaving with -1 makes the exit code check fail.
        if (shown == nullptr) {
            QCoreApplication::exit(-1);
            return;
        }
        itemsOnceShown = std::size_t(shown->workingSet().list.itemCount());
        // A window may be visible before its start files are added, so an empty list means waiting
        // on. After the last poll the count 0 is kept and fails the check below.
        if (itemsOnceShown == 0 && polls < 200) {
            return;
        }
        // Stopped before the click, so that no later tick acts on a window that is being closed.
        check.stop();
        // Saved, so Exit asks nothing of the desktop's dialogs.
        workspace::markSaved(shown->workingSet());
        QTest::mouseClick(shown->button(MainControl::ExitButton), Qt::LeftButton);
    });
    check.start(10);

    EXPECT_EQ(application.run(parseStartupArguments({picture})), 2);
    // The count was stored while the window was open, so it shows that the picture arrived during
    // the run and not just by its end.
    EXPECT_EQ(itemsOnceShown, 1u);
    EXPECT_EQ(application.workingSet().list.items()[0].id, "CMD_OPEN");
}

} // namespace
} // namespace glyphmason::mainwindow
