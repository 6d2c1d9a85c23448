/*
 * Checks how pictures enter the working set, both through the file chooser (addFilesCommand) and
 * from a list of paths (addFiles). Each test writes real files to a temporary folder, queues the
 * answers of the fake dialogs, runs one call and then compares the returned count, the list and
 * the messages. The tests pin down which problems pass over one file and which end the loop: a
 * missing file is skipped, while a path that is too long, a full memory budget or a failed
 * allocation stops the files behind it from being added.
 */
#include "commands/AddFilesCommand.h"

#include "imaging/DecodeProblem.h"
#include "support/AllocationFailure.h"
#include "support/BudgetsInForce.h"
#include "support/ExportFixtures.h"
#include "support/FakeUserDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace glyphmason::commands {
namespace {

// A picture in the folder whose full path is `length` bytes long, its name made of `letter`.
std::string pictureWithPathLength(const testing::TempDir& folder, std::size_t length, char letter) {
    // The 1 is for the separator and the 4 below for ".bmp": in a folder whose path has 20 bytes,
    // a length of 259 leaves 259 - 21 - 4 = 234 letters. The subtraction is unsigned, so `length`
    // must not be smaller than folder, separator and extension together.
    const std::size_t folderPart = folder.path().string().size() + 1;
    const std::string name = std::string(length - folderPart - 4, letter) + ".bmp";
    std::string path = testing::writePicture(folder, name, testing::solidPicture(2, 2, testing::red));
    EXPECT_EQ(path.size(), length);
    return path;
}

TEST(AddFilesCommand, AddsTheChosenFilesInOrderUntilAPathTooLongForTheBuffer) {
    testing::TempDir folder;
    const std::string first =
        testing::writePicture(folder, "first.bmp", testing::solidPicture(2, 2, testing::red));
    // These two lengths lie on either side of the limit: 259 bytes are still accepted, 260 are
    // not.
    const std::string longest = pictureWithPathLength(folder, 259, 'a');
    const std::string tooLong = pictureWithPathLength(folder, 260, 'b');
    const std::string last =
        testing::writePicture(folder, "last.bmp", testing::solidPicture(2, 2, testing::red));
    session::WorkingSet workingSet;
    testing::FakeUserDialogs dialogs;
    // The outer list holds one entry for each time the chooser opens, the inner one the files
    // picked there. The good file at the end shows whether the loop went on after the path that is
    // too long.
    dialogs.openPaths = {{first, folder.file("missing.bmp"), longest, tooLong, last}};

    EXPECT_EQ(addFilesCommand(workingSet, dialogs), 2);

    ASSERT_EQ(dialogs.choosers.size(), 1u);
    EXPECT_TRUE(dialogs.choosers[0].multipleSelection);
    EXPECT_EQ(dialogs.choosers[0].filters, model::pictureFileFilters());
    // The missing file is passed over; the 260-byte path ends the loop before the last file.
    ASSERT_EQ(workingSet.list.itemCount(), 2);
    EXPECT_EQ(workingSet.list.items()[0].path, first);
    EXPECT_EQ(workingSet.list.items()[1].path, longest);
    EXPECT_TRUE(workingSet.list.items()[1].hasValidImage());
    // Neither the missing file nor the long path is reported by this command, unlike in addFiles
    // below.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(AddFiles, RefusesTheFilesNamedAtTheStartThatCannotBeReadAndListsThemInOneMessage) {
    testing::TempDir folder;
    const std::string good =
        testing::writePicture(folder, "good.png", testing::solidPicture(2, 2, testing::red));
    const std::string notes = folder.file("notes.txt");
    // The unnamed stream closes at the end of the statement, so the text is in the file before
    // addFiles reads it.
    std::ofstream(notes) << "not a picture";
    const std::string broken = folder.file("broken.png");
    std::ofstream(broken) << "not a picture";
    const std::string empty = folder.file("empty.png");
    const std::ofstream emptyFile(empty);
    const std::string folderNamedAsPicture = folder.file("folder.png");
    // A folder with a picture's extension passes a check of the name alone and is only caught when
    // it is looked at on disk.
    std::filesystem::create_directory(folderNamedAsPicture);
    const std::string missing = folder.file("missing.png");
    session::WorkingSet workingSet;
    testing::FakeUserDialogs dialogs;

    // Good and bad paths are mixed, so the good file is reached only if a refusal does not end the
    // loop. The count of 2 covers `good` and `broken`, as an item without a picture is still an
    // item.
    EXPECT_EQ(addFiles(workingSet, dialogs, {missing, notes, good, folderNamedAsPicture, empty, broken}), 2);

    ASSERT_EQ(workingSet.list.itemCount(), 2);
    EXPECT_EQ(workingSet.list.items()[0].path, good);
    EXPECT_TRUE(workingSet.list.items()[0].hasValidImage());
    // A file that reads but does not decode is added as Add adds it, and named too.
    EXPECT_EQ(workingSet.list.items()[1].path, broken);
    EXPECT_FALSE(workingSet.list.items()[1].hasValidImage());
    // The refused files keep the order in which they were passed, each with its own cause; the
    // item that was added without a picture comes in a second section.
    EXPECT_EQ(dialogs.messageTexts(),
              std::vector<std::string>{"These files are not added:\n" + missing +
                                       ": No such file or directory\n" + notes + ": is not a picture file\n" +
                                       folderNamedAsPicture + ": Is a directory\n" + empty +
                                       ": cannot be read (missing, empty, too large or not a regular file)\n"
                                       "These items have no picture:\n" +
                                       broken + ": cannot be decoded as a .png picture"});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Error");
    EXPECT_EQ(dialogs.messages[0].icon, session::MessageIcon::Warning);
}

TEST(AddFiles, PicturesThatAllReadSayNothing) {
    testing::TempDir folder;
    const std::string good =
        testing::writePicture(folder, "good.png", testing::solidPicture(2, 2, testing::red));
    session::WorkingSet workingSet;
    testing::FakeUserDialogs dialogs;

    // The same path twice gives two items: duplicates are neither merged nor reported.
    EXPECT_EQ(addFiles(workingSet, dialogs, {good, good}), 2);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(AddFilesCommand, ACancelledChooserAddsNothing) {
    session::WorkingSet workingSet;
    testing::FakeUserDialogs dialogs;

    // No paths are queued, which the fake chooser treats as a cancel.
    EXPECT_EQ(addFilesCommand(workingSet, dialogs), 0);

    EXPECT_EQ(dialogs.choosers.size(), 1u);
    EXPECT_EQ(workingSet.list.itemCount(), 0);
}

TEST(AddFilesCommand, RefusesThePictureThatWouldPassTheMemoryBudgetAndStopsThere) {
    testing::TempDir folder;
    std::vector<std::string> paths;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
        paths.push_back(testing::writePicture(folder, name, testing::solidPicture(20, 20, testing::red)));
    }
    // Adding one picture to a separate working set measures what an item takes, so the test does
    // not depend on how pictures are stored. It has to happen before the small budget comes into
    // force.
    session::WorkingSet probe;
    ASSERT_EQ(addPictureFile(probe, paths[0]), AddFileStatus::Added);
    const std::uint64_t oneBytes = model::pictureBytes(probe.list.items()[0]);
    ASSERT_GT(oneBytes, 0u);
    // Room for two and a half pictures: if one took 1600 bytes, the budget would be 4000, two
    // would use 3200 and a third would need 4800.
    const testing::BudgetsInForce budget(testing::withItemPictureBytes(2 * oneBytes + oneBytes / 2));
    session::WorkingSet workingSet;
    testing::FakeUserDialogs dialogs;
    dialogs.openPaths = {paths};

    EXPECT_EQ(addFilesCommand(workingSet, dialogs), 2);

    ASSERT_EQ(workingSet.list.itemCount(), 2);
    EXPECT_EQ(workingSet.list.items()[1].path, paths[1]);
    EXPECT_LE(model::pictureBytes(workingSet.list.items()), 2 * oneBytes + oneBytes / 2);
    // A single message, about the third file, shows that the fourth was not tried after it.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              paths[2] +
                  ": the pictures of the list would take more than the memory budget "
                  "of " +
                  std::to_string(2 * oneBytes + oneBytes / 2) + " bytes, so it is not added!");
    EXPECT_EQ(dialogs.messages[0].caption, session::errorCaption);
    EXPECT_EQ(dialogs.messages[0].icon, session::MessageIcon::Error);
}

TEST(AddFilesCommand, AFileWhosePictureRunsOutOfMemoryIsNotAddedAndReported) {
    testing::TempDir folder;
    const std::string small =
        testing::writePicture(folder, "small.png", testing::solidPicture(4, 4, testing::red));
    const std::string large =
        testing::writePicture(folder, "large.png", testing::solidPicture(300, 300, testing::green));
    session::WorkingSet workingSet;
    testing::FakeUserDialogs dialogs;
    // The small picture comes again after the large one. It would load, so a count of 1 means that
    // the loop ended at the large one.
    dialogs.openPaths = {{small, large, small}};
    {
        const testing::AllocationFailure failure(200000);
        EXPECT_EQ(addFilesCommand(workingSet, dialogs), 1);
        // Proves that an allocation did fail, so that the test cannot pass for some other reason.
        EXPECT_GT(failure.failures(), 0);
    }
    EXPECT_EQ(imaging::lastDecodeProblem(), imaging::DecodeProblem::OutOfMemory);
    ASSERT_EQ(workingSet.list.itemCount(), 1);
    EXPECT_EQ(workingSet.list.items()[0].path, small);
    EXPECT_EQ(dialogs.messageTexts(),
              std::vector<std::string>{large + ": not enough memory to add the picture!"});
}

} // namespace
} // namespace glyphmason::commands
