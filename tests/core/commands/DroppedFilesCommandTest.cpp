/*
 * Tests dropping files on the list, where pictures are inserted at a row and a workspace file
 * replaces the list instead. The fixture starts with two saved items, so a question about unsaved
 * work appears only after a test has changed the list. The outcome tells the first row, the number
 * added and whether the drop was treated as a workspace. The last test checks the file-name rule
 * for pictures by itself.
 */
#include "commands/DroppedFilesCommand.h"
#include "commands/UnsavedWork.h"

#include "support/ExportFixtures.h"
#include "support/FakeUserDialogs.h"
#include "support/TempDir.h"
#include "support/WorkspaceTestData.h"
#include "workspace/UnsavedChanges.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace glyphmason::commands {
namespace {

using namespace workspace::testdata;

class DroppedFiles : public ::testing::Test {
protected:
    DroppedFiles() {
        for (const char* name : {"one.bmp", "two.bmp"}) {
            // No files are written for these two names; the tests use the items for their paths
            // and their places in the list.
            EXPECT_EQ(workingSet.list.appendItem(model::ImageItem(true, name, folder.file(name), nullptr)),
                      workingSet.list.itemCount());
        }
        // Saved: a dropped workspace replaces them without a question.
        workspace::markSaved(workingSet);
    }

    std::string picture(const std::string& name) const {
        return testing::writePicture(folder, name, testing::solidPicture(2, 2, testing::red));
    }

    std::vector<std::string> paths() const {
        std::vector<std::string> result;
        for (const model::ImageItem& item : workingSet.list.items()) {
            result.push_back(item.path);
        }
        return result;
    }

    testing::TempDir folder;
    session::WorkingSet workingSet;
    testing::FakeUserDialogs dialogs;
};

TEST_F(DroppedFiles, PicturesGoInAtTheRowInTheirOrderByTheAddRules) {
    const std::string a = picture("a.bmp");
    // The capital extension has to pass as well, and the id is still made from the name without
    // it.
    const std::string b = picture("B.PNG");
    const std::string text = folder.file("notes.txt");
    writeFileBytes(text, {'h', 'i'});
    // A folder whose name ends like a picture passes a check of the name alone, so it has to be
    // turned away for not being a file.
    std::filesystem::create_directory(folder.file("pictures.png"));
    // With 260 letters in the name the path is too long wherever the temporary folder lies. It is
    // never written to disk.
    const std::string tooLong = folder.path().string() + "/" + std::string(260, 'x') + ".bmp";
    const std::string after = picture("after.bmp");

    const DropOutcome outcome = droppedFilesCommand(
        workingSet, dialogs,
        {a, text, folder.file("pictures.png"), folder.file("missing.bmp"), b, tooLong, after}, 1);

    // Row 1 lies between the two starting items, so they end up as the first and last of four.
    EXPECT_EQ(outcome.firstRow, 1);
    EXPECT_EQ(outcome.added, 2);
    EXPECT_FALSE(outcome.loadedWorkspace);
    // The text file, the folder and the missing file are passed over; the long path ends the drop.
    EXPECT_EQ(paths(), (std::vector<std::string>{folder.file("one.bmp"), a, b, folder.file("two.bmp")}));
    EXPECT_EQ(workingSet.list.items()[2].id, "CMD_B");
    EXPECT_TRUE(workingSet.list.items()[1].hasValidImage());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DroppedFiles, WithoutARowTheyGoAtTheEnd) {
    const std::string a = picture("a.gif");
    // -1 means no row. The list has two items in the first round, three in the second and four in
    // the third, so 3 is exactly the end and 40 lies beyond it; each time the picture goes last.
    for (const int before : {-1, 3, 40}) {
        SCOPED_TRACE(before);
        const DropOutcome outcome = droppedFilesCommand(workingSet, dialogs, {a}, before);
        EXPECT_EQ(outcome.firstRow, workingSet.list.itemCount() - 1);
        EXPECT_EQ(paths().back(), a);
    }
    // Two starting items and three rounds make five: the same file may be in the list more than
    // once.
    EXPECT_EQ(workingSet.list.itemCount(), 5);
}

TEST_F(DroppedFiles, AWorkspaceAmongThemIsLoadedAndNothingElseAdded) {
    const std::string workspaceFile = folder.file("work.JEX");
    writeFileBytes(workspaceFile, twoRecordWorkspaceFile());

    // The picture stands before the workspace in the drop and is still not added, so the order of
    // the files does not matter here.
    const DropOutcome outcome =
        droppedFilesCommand(workingSet, dialogs, {picture("a.bmp"), workspaceFile}, 0);

    EXPECT_TRUE(outcome.loadedWorkspace);
    EXPECT_EQ(outcome.added, 0);
    ASSERT_EQ(workingSet.list.itemCount(), 1);
    EXPECT_EQ(workingSet.list.items()[0].id, "AB");
    EXPECT_EQ(dialogs.messageTexts(), std::vector<std::string>{"Load workspace successfully!"});
}

TEST_F(DroppedFiles, AWorkspaceDroppedOnUnsavedWorkAsksFirst) {
    const std::string workspaceFile = folder.file("work.jex");
    writeFileBytes(workspaceFile, twoRecordWorkspaceFile());
    // Adding a picture makes the work unsaved, which is what brings up the question in the drops
    // below.
    static_cast<void>(droppedFilesCommand(workingSet, dialogs, {picture("a.bmp")}, 0));
    // Used in order: Cancel answers the first workspace drop and keeps the three items, Discard
    // answers the second and lets the load replace them.
    dialogs.answers = {session::MessageAnswer::Cancel, session::MessageAnswer::Discard};

    static_cast<void>(droppedFilesCommand(workingSet, dialogs, {workspaceFile}, 0));
    ASSERT_EQ(workingSet.list.itemCount(), 3) << "Cancel keeps the list";
    EXPECT_EQ(workingSet.list.items()[0].id, "CMD_A");

    static_cast<void>(droppedFilesCommand(workingSet, dialogs, {workspaceFile}, 0));
    ASSERT_EQ(workingSet.list.itemCount(), 1);
    EXPECT_EQ(workingSet.list.items()[0].id, "AB");
    EXPECT_EQ(dialogs.messageTexts(), (std::vector<std::string>{unsavedWorkQuestion, unsavedWorkQuestion,
                                                                "Load workspace successfully!"}));
}

TEST_F(DroppedFiles, ABrokenWorkspaceSaysSo) {
    const std::string workspaceFile = folder.file("broken.jex");
    writeFileBytes(workspaceFile, {'J', 'E', 'X'});

    const DropOutcome outcome = droppedFilesCommand(workingSet, dialogs, {workspaceFile}, 0);

    // True even though the load failed: it tells that the drop was handled as a workspace, not
    // that the list was replaced.
    EXPECT_TRUE(outcome.loadedWorkspace);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Error");
}

TEST(PictureFileName, FollowsTheAddChoosersFilter) {
    // Letter case is ignored, and with several dots the last one starts the extension.
    for (const char* name : {"a.bmp", "A.JPEG", "x.y.tif", "/d/e.pgm", "f.mng"}) {
        EXPECT_TRUE(isPictureFileName(name)) << name;
    }
    // A name without a dot, an empty or shortened extension and a dot in the folder part do not
    // count: "/d.png/e" has no extension of its own.
    for (const char* name : {"a.txt", "bmp", "a.", "a.bm", "a.jex", "/d.png/e"}) {
        EXPECT_FALSE(isPictureFileName(name)) << name;
    }
}

} // namespace
} // namespace glyphmason::commands
