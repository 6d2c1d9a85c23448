/*
 * Checks saving, loading and clearing a workspace as the user meets them: which choosers and
 * messages appear, what reaches the file and what the working set holds afterwards. Tests queue
 * paths and answers in the fake dialogs first, call the command, then compare the recorded
 * choosers and messages in order. Unsaved changes steer the flow, because a load asks about them
 * before its chooser; tests that want no such question call markSaved first. The path of the open
 * workspace is shared state too: load and save-as set it, save uses it and clear all drops it.
 */
#include "commands/ClearAllCommand.h"
#include "commands/LoadCommand.h"
#include "commands/SaveCommand.h"
#include "commands/UnsavedWork.h"

#include "support/ExportFixtures.h"
#include "support/FakeUserDialogs.h"
#include "support/TempDir.h"
#include "support/WorkspaceTestData.h"
#include "workspace/UnsavedChanges.h"
#include "workspace/WorkspaceFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>

namespace glyphmason::commands {
namespace {

using namespace workspace::testdata;
using session::MessageIcon;
using workspace::LoadStatus;
using workspace::SaveStatus;

// Save and load choosers share everything but the title. A failed ASSERT leaves just this helper,
// so the calling test runs on.
void expectChooser(const session::FileChooser& chooser, const std::string& title) {
    EXPECT_EQ(chooser.title, title);
    ASSERT_EQ(chooser.filters.size(), 1u);
    EXPECT_EQ(chooser.filters[0].text, "Glyphmason Workspace(*.jex)");
    EXPECT_EQ(chooser.filters[0].patterns, "*.jex");
    EXPECT_EQ(chooser.defaultExtension, "JEX");
    EXPECT_FALSE(chooser.multipleSelection);
}

// Expects one message in the whole life of the dialogs object, so it does not fit after a call
// that has already shown another.
void expectOneMessage(const testing::FakeUserDialogs& dialogs, const std::string& text, bool error) {
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, text);
    EXPECT_EQ(dialogs.messages[0].caption, error ? "Error" : "Information");
    EXPECT_EQ(dialogs.messages[0].icon, error ? MessageIcon::Error : MessageIcon::Information);
    EXPECT_EQ(dialogs.messages[0].buttons, session::MessageButtons::Ok);
}

TEST(SaveWorkspace, WritesTheChosenFileReplacingAnyWithoutAsking) {
    testing::TempDir dir;
    const auto path = dir.file("work.jex");
    // Old content that has to vanish completely; the comparison of the whole file below would show
    // a byte left over.
    writeFileBytes(path, Bytes(100, 0x55));
    session::WorkingSet workingSet;
    fillTwoRecordSet(workingSet);
    testing::FakeUserDialogs dialogs;
    dialogs.savePaths.push_back(path);

    EXPECT_EQ(saveCommand(workingSet, dialogs), SaveStatus::Success);
    ASSERT_EQ(dialogs.choosers.size(), 1u);
    expectChooser(dialogs.choosers[0], "Save Current Workspace As ...");
    expectOneMessage(dialogs, "Save workspace successfully!", false);
    EXPECT_EQ(readFileBytes(path), twoRecordWorkspaceFile());
    // Saving leaves the working set itself as it was, with its one item and one undo step.
    EXPECT_EQ(workingSet.list.itemCount(), 1);
    EXPECT_EQ(workingSet.histories.undo.size(), 1u);
}

TEST(SaveWorkspace, AWorkingSetThatCannotBeStoredFailsBeforeAnyChooser) {
    // An effect kind that the workspace format has no way to store; it spoils one of the histories
    // below.
    const auto unknown = makeEffect(static_cast<model::EffectKind>(10), {}, 1);
    struct Case {
        const char* message;
        // A plain function pointer, which a lambda converts to only without captures; the unknown
        // effect is therefore passed in as an argument.
        void (*spoil)(session::WorkingSet&, const model::Effect&);
    };
    // Each case spoils one part, and the number in the message tells which: 01 an item, here with
    // an id of 300 characters, 02 the redo history, 03 the undo history.
    const Case cases[] = {
        {"Save workspace failed (01)!",
         [](session::WorkingSet& ws, const model::Effect&) {
             ws.list.items()[0].id = std::string(300, 'X');
         }},
        {"Save workspace failed (02)!",
         [](session::WorkingSet& ws, const model::Effect& e) { ws.histories.redo.push_back(e); }},
        {"Save workspace failed (03)!",
         [](session::WorkingSet& ws, const model::Effect& e) { ws.histories.undo.push_back(e); }},
    };
    for (const auto& c : cases) {
        testing::TempDir dir;
        session::WorkingSet workingSet;
        fillTwoRecordSet(workingSet);
        c.spoil(workingSet, unknown);
        testing::FakeUserDialogs dialogs;
        dialogs.savePaths.push_back(dir.file("never.jex"));
        EXPECT_NE(saveCommand(workingSet, dialogs), SaveStatus::Success);
        // A path was queued but not asked for: the set is checked before the user has to choose a
        // file.
        EXPECT_TRUE(dialogs.choosers.empty()) << c.message;
        expectOneMessage(dialogs, c.message, true);
        EXPECT_FALSE(std::filesystem::exists(dir.file("never.jex")));
    }
}

TEST(SaveWorkspace, ACancelledChooserOrAnUnwritableFileIsSilent) {
    testing::TempDir dir;
    session::WorkingSet workingSet;
    fillTwoRecordSet(workingSet);
    testing::FakeUserDialogs dialogs;
    // With no path queued the fake acts like a cancelled chooser.
    EXPECT_EQ(saveCommand(workingSet, dialogs), SaveStatus::NotWritten);
    // The folders in this path do not exist, and saving does not create them.
    dialogs.savePaths.push_back(dir.file("missing/folder/work.jex"));
    EXPECT_EQ(saveCommand(workingSet, dialogs), SaveStatus::NotWritten);
    // An existing directory, which cannot be written as a file.
    dialogs.savePaths.push_back(dir.path().string());
    EXPECT_EQ(saveCommand(workingSet, dialogs), SaveStatus::NotWritten);
    // A chooser for each of the three calls: a failed save does not make its path the open
    // workspace, or the next save would have gone there without asking.
    EXPECT_EQ(dialogs.choosers.size(), 3u);
    EXPECT_TRUE(dialogs.messages.empty());
    // No partial or temporary file stays behind either.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(SaveWorkspace, SaveWritesTheOpenWorkspaceAndSaveAsOffersIt) {
    testing::TempDir dir;
    const auto loaded = dir.file("loaded.jex");
    const auto other = dir.file("other.jex");
    writeFileBytes(loaded, twoRecordWorkspaceFile());
    session::WorkingSet workingSet;
    testing::FakeUserDialogs dialogs;
    dialogs.openPaths.push_back({loaded});
    ASSERT_EQ(loadCommand(workingSet, dialogs), LoadStatus::Success);
    // An edit after the load, so that a real save can be told from one that leaves the file alone.
    workingSet.list.items()[0].id = "CMD_CHANGED";

    // The loaded file, without a chooser.
    EXPECT_EQ(saveCommand(workingSet, dialogs), SaveStatus::Success);
    // Still the one chooser from the load.
    ASSERT_EQ(dialogs.choosers.size(), 1u);
    EXPECT_NE(readFileBytes(loaded), twoRecordWorkspaceFile());
    EXPECT_FALSE(workspace::hasUnsavedChanges(workingSet));

    // Another file, chosen with the open one offered; it is the open one from then on.
    dialogs.savePaths.push_back(other);
    EXPECT_EQ(saveAsCommand(workingSet, dialogs), SaveStatus::Success);
    ASSERT_EQ(dialogs.choosers.size(), 2u);
    expectChooser(dialogs.choosers[1], "Save Current Workspace As ...");
    EXPECT_EQ(dialogs.choosers[1].suggestedPath, loaded);
    // Save-as moves the open workspace to the new file, so a later plain save would go to
    // other.jex and leave loaded.jex alone.
    EXPECT_EQ(workingSet.workspacePath, other);
    // Equal bytes under two names: the file does not record its own path.
    EXPECT_EQ(readFileBytes(other), readFileBytes(loaded));

    // Clear all leaves no workspace open: Save asks again, offering none.
    dialogs.answers.push_back(session::MessageAnswer::Discard);
    clearAllCommand(workingSet, dialogs);
    // No path is left in the queue, so this chooser counts as cancelled; what matters is that it
    // opens at all.
    EXPECT_EQ(saveCommand(workingSet, dialogs), SaveStatus::NotWritten);
    ASSERT_EQ(dialogs.choosers.size(), 3u);
    EXPECT_TRUE(dialogs.choosers[2].suggestedPath.empty());
}

TEST(LoadWorkspace, ReplacesTheWorkingSetAndReports) {
    testing::TempDir dir;
    const auto path = dir.file("work.jex");
    writeFileBytes(path, twoRecordWorkspaceFile());
    session::WorkingSet workingSet;
    ASSERT_EQ(workingSet.list.appendItem(makeItem("OLD1", "/old/1.png")), 0);
    ASSERT_EQ(workingSet.list.appendItem(makeItem("OLD2", "/old/2.png")), 1);
    // Selects rows 0 and 1. The loaded list has one row, so a selection carried over would point
    // past its end.
    workingSet.list.selectAll();
    // A redo step of the old set, which must not outlive it: it belongs to items that are gone.
    workingSet.histories.redo.push_back(makeEffect(model::EffectKind::GrayScale, {}, 77));
    // Without this the load would first ask about unsaved work, and the check for a single message
    // would fail.
    workspace::markSaved(workingSet);
    testing::FakeUserDialogs dialogs;
    dialogs.openPaths.push_back({path});

    EXPECT_EQ(loadCommand(workingSet, dialogs), LoadStatus::Success);
    ASSERT_EQ(dialogs.choosers.size(), 1u);
    expectChooser(dialogs.choosers[0], "Load Workspace From ...");
    expectOneMessage(dialogs, "Load workspace successfully!", false);
    ASSERT_EQ(workingSet.list.itemCount(), 1);
    EXPECT_EQ(workingSet.list.items()[0].id, "AB");
    EXPECT_TRUE(workingSet.list.selection().empty());
    EXPECT_TRUE(workingSet.histories.redo.empty());
    ASSERT_EQ(workingSet.histories.undo.size(), 1u);
    // The undo step comes from the file, recognisable by its id 9.
    EXPECT_EQ(workingSet.histories.undo[0].id, 9);
    EXPECT_FALSE(workspace::hasUnsavedChanges(workingSet)) << "the loaded file is the saved state";
}

TEST(LoadWorkspace, NothingChangesWithoutAReadableFile) {
    testing::TempDir dir;
    const auto empty = dir.file("empty.jex");
    writeFileBytes(empty, {});
    session::WorkingSet workingSet;
    fillTwoRecordSet(workingSet);
    workingSet.list.selectAll();
    workspace::markSaved(workingSet);
    testing::FakeUserDialogs dialogs;
    // Four picks that yield nothing to read, in this order: no path at all, an empty file, a file
    // that does not exist and a directory. They share one status and show no message, unlike a
    // file whose content is wrong.
    dialogs.openPaths.push_back({});
    dialogs.openPaths.push_back({empty});
    dialogs.openPaths.push_back({dir.file("absent.jex")});
    dialogs.openPaths.push_back({dir.path().string()});
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(loadCommand(workingSet, dialogs), LoadStatus::NotRead);
    }
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(workingSet.list.itemCount(), 1);
    // The selection made before the loads is still there, so the list was not cleared and refilled
    // on the way.
    EXPECT_EQ(workingSet.list.selection().size(), 1u);
    EXPECT_EQ(workingSet.histories.undo.size(), 1u);
}

TEST(LoadWorkspace, FailuresShowTheirNumberedMessageAndKeepTheWorkingSet) {
    auto wrongMagic = twoRecordWorkspaceFile();
    // Flipping bits changes the byte whatever it held. The case table shows where each change is
    // noticed: byte 1 at the length check, byte 5 at the magic, byte 9 at the version, byte 58 in
    // the history.
    wrongMagic[5] ^= 0x80;
    auto truncatedItem = twoRecordWorkspaceFile();
    // Cut within the item's record, so the checks on the start of the file pass and reading the
    // item fails.
    truncatedItem.resize(30);
    auto wrongLength = twoRecordWorkspaceFile();
    wrongLength[1] = 0x80;
    auto wrongVersion = twoRecordWorkspaceFile();
    wrongVersion[9] ^= 0x30;
    auto badUndo = twoRecordWorkspaceFile();
    badUndo[58] ^= 0x10;
    struct Case {
        Bytes file;
        LoadStatus status;
        std::string message;
        // The second line of the message, after the file's name.
        std::string cause;
        // Whether the loaded content has taken the place of the old despite the failure; true for
        // a damaged history alone.
        bool replaced;
    };
    for (const auto& c : {Case{wrongLength, LoadStatus::BadMagicLength, "Load workspace failed (01)!",
                               "is not a workspace file", false},
                          Case{wrongMagic, LoadStatus::BadMagic, "Load workspace failed (02)!",
                               "is not a workspace file", false},
                          Case{wrongVersion, LoadStatus::BadVersion, "Load workspace failed (03)!",
                               "is a workspace of a version this program does not read", false},
                          Case{truncatedItem, LoadStatus::ItemFailed, "Load workspace failed (04)!",
                               "an item's record is damaged or cut short", false},
                          Case{badUndo, LoadStatus::HistoryFailed, "", "", true}}) {
        testing::TempDir dir;
        const auto path = dir.file("bad.jex");
        writeFileBytes(path, c.file);
        session::WorkingSet workingSet;
        fillTwoRecordSet(workingSet);
        // A second item, a redo step and a selection that the file does not contain, so that kept
        // and replaced sets differ in each respect.
        ASSERT_EQ(workingSet.list.appendItem(makeItem("MORE", "/more.png")), 1);
        workingSet.histories.redo.push_back(makeEffect(model::EffectKind::GrayScale, {}, 21));
        // Selects the second row alone; a set that is kept must still have exactly this selection.
        ASSERT_TRUE(workingSet.list.selectAt(1, 0, itemlist::NoModifier));
        // Nothing unsaved, so nothing is asked before the load.
        workspace::markSaved(workingSet);
        testing::FakeUserDialogs dialogs;
        dialogs.openPaths.push_back({path});
        EXPECT_EQ(loadCommand(workingSet, dialogs), c.status) << c.message;
        // An empty text stands for a load that shows nothing, not for an empty message box.
        if (c.message.empty()) {
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            expectOneMessage(dialogs, c.message + "\n" + path + ": " + c.cause, true);
        }
        // By the time the history turns out damaged, the items have been read. The list then holds
        // the file's one item instead of the two from before, the selection is empty and both
        // histories are cleared, the old redo step included.
        if (c.replaced) {
            EXPECT_EQ(workingSet.list.itemCount(), 1);
            EXPECT_TRUE(workingSet.list.selection().empty());
            EXPECT_TRUE(workingSet.histories.undo.empty());
            EXPECT_TRUE(workingSet.histories.redo.empty());
            continue;
        }
        // The first four failures leave both items, the selection and one step in each history
        // untouched, and the set still counts as saved.
        ASSERT_EQ(workingSet.list.itemCount(), 2) << c.message;
        EXPECT_EQ(workingSet.list.items()[0].id, "AB");
        EXPECT_EQ(workingSet.list.items()[1].id, "MORE");
        EXPECT_EQ(workingSet.list.selection(), (std::set<int>{1})) << c.message;
        EXPECT_EQ(workingSet.histories.undo.size(), 1u) << c.message;
        EXPECT_EQ(workingSet.histories.redo.size(), 1u) << c.message;
        EXPECT_FALSE(workspace::hasUnsavedChanges(workingSet)) << c.message;
    }
}

TEST(LoadWorkspace, UnsavedWorkIsAskedAboutBeforeTheChooser) {
    using session::MessageAnswer;
    // One way to answer the question about unsaved work, and whether the load then goes on.
    struct Case {
        const char* name;
        MessageAnswer answer;
        // The path given to the save chooser; no value means that the chooser is cancelled. It
        // plays a part after the answer Save alone.
        std::optional<std::string> savePath;
        bool loaded;
    };
    testing::TempDir dir;
    const auto source = dir.file("source.jex");
    writeFileBytes(source, twoRecordWorkspaceFile());
    for (const auto& c : {Case{"discard", MessageAnswer::Discard, std::nullopt, true},
                          Case{"cancel", MessageAnswer::Cancel, std::nullopt, false},
                          Case{"save", MessageAnswer::Save, dir.file("kept.jex"), true},
                          Case{"save cancelled", MessageAnswer::Save, std::nullopt, false}}) {
        session::WorkingSet workingSet;
        // One added item without markSaved is enough to count as unsaved work.
        ASSERT_EQ(workingSet.list.appendItem(makeItem("MINE", "/mine.png")), 0);
        testing::FakeUserDialogs dialogs;
        dialogs.answers.push_back(c.answer);
        // Queued for discard and cancel as well, where no save chooser takes it.
        dialogs.savePaths.push_back(c.savePath);
        dialogs.openPaths.push_back({source});

        const LoadStatus status = loadCommand(workingSet, dialogs);
        // Only the first message is examined, because the later ones differ from case to case: a
        // save and a load report their own success.
        ASSERT_FALSE(dialogs.messages.empty()) << c.name;
        EXPECT_EQ(dialogs.messages[0].text, unsavedWorkQuestion);
        EXPECT_EQ(dialogs.messages[0].caption, "Confirm");
        EXPECT_EQ(dialogs.messages[0].buttons, session::MessageButtons::SaveDiscardCancel);
        // Choosing Save and then cancelling its chooser stops the load as well; going on would
        // lose the work the user wanted to keep.
        EXPECT_EQ(status, c.loaded ? LoadStatus::Success : LoadStatus::NotRead) << c.name;
        // There is one item in either outcome, so the count says nothing about which set is
        // present; the id below does.
        ASSERT_EQ(workingSet.list.itemCount(), 1) << c.name;
        EXPECT_EQ(workingSet.list.items()[0].id, c.loaded ? "AB" : "MINE") << c.name;
        EXPECT_EQ(workspace::hasUnsavedChanges(workingSet), !c.loaded) << c.name;
        // The old work must have reached its file before the load replaced it, so that file is
        // read into a second working set.
        if (c.savePath) {
            session::WorkingSet kept;
            ASSERT_EQ(workspace::loadWorkspaceFrom(kept, *c.savePath), LoadStatus::Success);
            ASSERT_EQ(kept.list.itemCount(), 1);
            EXPECT_EQ(kept.list.items()[0].id, "MINE");
        }
    }
}

TEST(LoadWorkspace, AWorkspaceMovedWithItsPicturesFindsThemUnderItsFolder) {
    testing::TempDir dir;
    std::filesystem::create_directories(dir.path() / "proj" / "icons");
    // The picture's real place, below the folder proj that will also hold the workspace file.
    const auto found =
        testing::writePicture(dir, "proj/icons/open.bmp", testing::solidPicture(4, 3, testing::red));
    session::WorkingSet saved;
    // A path from the old place, which does not exist here. Its ending icons/open.bmp is found
    // below the workspace's folder.
    ASSERT_EQ(saved.list.appendItem(makeItem("CMD_OPEN", "/elsewhere/old/proj/icons/open.bmp")), 0);
    // The same picture as a Windows path: drive letter and backslashes must not keep the ending
    // from being recognised.
    ASSERT_EQ(saved.list.appendItem(makeItem("CMD_WIN", "C:\\art\\proj\\icons\\open.bmp")), 1);
    // Nothing in the workspace's folder matches this one.
    ASSERT_EQ(saved.list.appendItem(makeItem("CMD_GONE", "/elsewhere/gone.bmp")), 2);
    const auto workspaceFile = dir.file("proj/set.jex");
    // Saved and loaded by the workspace functions directly, without dialogs, because the details
    // of the load are wanted.
    ASSERT_EQ(workspace::saveWorkspaceTo(saved, workspaceFile), SaveStatus::Success);
    const Bytes stored = readFileBytes(workspaceFile);

    session::WorkingSet loaded;
    workspace::LoadDetails details;
    ASSERT_EQ(workspace::loadWorkspaceFrom(loaded, workspaceFile, &details), LoadStatus::Success);
    const std::vector<workspace::Relocation>& relocations = details.relocations;
    // Two of the three items were relocated; the one not found gets no entry.
    ASSERT_EQ(relocations.size(), 2u);
    EXPECT_EQ(relocations[0].storedPath, "/elsewhere/old/proj/icons/open.bmp");
    EXPECT_EQ(relocations[0].foundPath, found);
    EXPECT_EQ(relocations[1].foundPath, found);
    EXPECT_EQ(loaded.list.items()[0].path, found);
    EXPECT_TRUE(loaded.list.items()[0].hasValidImage());
    EXPECT_TRUE(loaded.list.items()[1].hasValidImage());
    // The stored path is kept as it was, so the item stays in the list and merely lacks a picture.
    EXPECT_EQ(loaded.list.items()[2].path, "/elsewhere/gone.bmp");
    EXPECT_FALSE(loaded.list.items()[2].hasValidImage());
    // The file itself is not touched by the load.
    EXPECT_EQ(readFileBytes(workspaceFile), stored);
}

TEST(SaveThenLoad, TheWorkingSetComesBackThroughTheChoosers) {
    testing::TempDir dir;
    session::WorkingSet saved;
    const auto red = testing::writePicture(dir, "red.bmp", testing::solidPicture(4, 3, testing::red));
    ASSERT_EQ(
        saved.list.appendItem(makeItem("CMD_RED", red, {makeEffect(model::EffectKind::Negative, {}, 11)})),
        0);
    // The file behind this item is not created, so the load has to keep the record without a
    // picture.
    auto gone = makeItem("CMD_GONE", dir.file("gone.png"));
    gone.checked = false;
    // These fields must survive although there is no picture to read them from.
    gone.frame = 2;
    gone.description = "stored text";
    ASSERT_EQ(saved.list.appendItem(gone), 1);
    saved.histories.redo.push_back(makeEffect(model::EffectKind::GrayScale, {}, 12));
    // One step in each history, of different kind and id, so that swapping the two on the way
    // would show. The shift holds a negative amount, -20, which tests that the sign is kept.
    saved.histories.undo.push_back(
        makeEffect(model::EffectKind::ShiftRgb, {std::int32_t{10}, std::int32_t{-20}, std::int32_t{0}}, 9));
    testing::FakeUserDialogs dialogs;
    dialogs.savePaths.push_back(dir.file("round.jex"));
    dialogs.openPaths.push_back({dir.file("round.jex")});

    ASSERT_EQ(saveCommand(saved, dialogs), SaveStatus::Success);
    session::WorkingSet loaded;
    // Loading into a new, empty working set brings no question about unsaved work, which is why
    // two messages are expected below.
    ASSERT_EQ(loadCommand(loaded, dialogs), LoadStatus::Success);

    EXPECT_EQ(dialogs.messageTexts(),
              (std::vector<std::string>{"Save workspace successfully!", "Load workspace successfully!"}));
    ASSERT_EQ(loaded.list.itemCount(), 2);
    for (std::size_t i = 0; i < 2; ++i) {
        const model::ImageItem& before = saved.list.items()[i];
        const model::ImageItem& after = loaded.list.items()[i];
        EXPECT_EQ(after.checked, before.checked) << i;
        EXPECT_EQ(after.id, before.id) << i;
        EXPECT_EQ(after.path, before.path) << i;
        EXPECT_EQ(after.description, before.description) << i;
        EXPECT_EQ(after.frame, before.frame) << i;
        EXPECT_EQ(after.effects, before.effects) << i;
    }
    // The picture is rebuilt from its file with the negative applied again; the missing one has none.
    ASSERT_TRUE(loaded.list.items()[0].hasValidImage());
    // Red with each channel taken from 255: (255, 0, 0) becomes (0, 255, 255). Plain red here
    // would mean that the stored effect was not applied.
    EXPECT_EQ(loaded.list.items()[0].image->pixel(2, 1), (imaging::Rgb{0, 255, 255}));
    EXPECT_FALSE(loaded.list.items()[1].image);
    EXPECT_EQ(loaded.histories.redo, saved.histories.redo);
    EXPECT_EQ(loaded.histories.undo, saved.histories.undo);
}

} // namespace
} // namespace glyphmason::commands
