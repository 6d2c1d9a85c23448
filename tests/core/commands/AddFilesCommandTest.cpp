#include "commands/AddFilesCommand.h"

#include "support/ExportFixtures.h"
#include "support/FakeUserDialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphmason::commands {
namespace {

// A picture in the folder whose full path is `length` bytes long, its name made of `letter`.
std::string pictureWithPathLength(const testing::TempDir& folder, std::size_t length, char letter) {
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
    const std::string longest = pictureWithPathLength(folder, 259, 'a');
    const std::string tooLong = pictureWithPathLength(folder, 260, 'b');
    const std::string last =
        testing::writePicture(folder, "last.bmp", testing::solidPicture(2, 2, testing::red));
    session::WorkingSet workingSet;
    testing::FakeUserDialogs dialogs;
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
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(AddFilesCommand, ACancelledChooserAddsNothing) {
    session::WorkingSet workingSet;
    testing::FakeUserDialogs dialogs;

    EXPECT_EQ(addFilesCommand(workingSet, dialogs), 0);

    EXPECT_EQ(dialogs.choosers.size(), 1u);
    EXPECT_EQ(workingSet.list.itemCount(), 0);
}

} // namespace
} // namespace glyphmason::commands
