/*
 * Checks saving and loading of workspaces by path, including what is left on disk and in the
 * working set when something fails. The budget and memory tests share a fixture that saves four
 * picture items and prepares a set with one other item. A guard object then limits picture memory
 * or makes large allocations fail during the load, and the tests compare the status, the reported
 * item and the resulting list.
 */
#include "workspace/WorkspaceFile.h"

#include "imaging/Codec.h"
#include "support/AllocationFailure.h"
#include "support/BudgetsInForce.h"
#include "support/Pictures.h"
#include "support/TempDir.h"
#include "support/WorkspaceTestData.h"

#include <gtest/gtest.h>

namespace glyphmason::workspace {
namespace {

using namespace testdata;

TEST(WorkspaceWithoutChoosers, SavesToAndLoadsFromAPath) {
    testing::TempDir dir;
    const auto path = dir.file("cli.jex");
    session::WorkingSet workingSet;
    fillTwoRecordSet(workingSet);
    EXPECT_EQ(saveWorkspaceTo(workingSet, path), SaveStatus::Success);
    EXPECT_EQ(readFileBytes(path), twoRecordWorkspaceFile());
    // The folder does not exist, and saving reports that instead of creating it.
    EXPECT_EQ(saveWorkspaceTo(workingSet, dir.file("no/such/folder.jex")), SaveStatus::NotWritten);

    session::WorkingSet loaded;
    EXPECT_EQ(loadWorkspaceFrom(loaded, path), LoadStatus::Success);
    EXPECT_EQ(loaded.list.itemCount(), 1);
    EXPECT_EQ(loadWorkspaceFrom(loaded, dir.file("absent.jex")), LoadStatus::NotRead);
    // A file that cannot be read leaves the earlier content in place.
    EXPECT_EQ(loaded.list.itemCount(), 1);

    workingSet.list.items()[0].path = std::string(300, 'p');
    EXPECT_EQ(saveWorkspaceTo(workingSet, path), SaveStatus::ItemFailed);
    // The failed save must not touch the file: it still holds the bytes of the earlier save.
    EXPECT_EQ(readFileBytes(path), twoRecordWorkspaceFile());
}

// A workspace of four items, each a 100 x 100 true-colour PNG (30,000 bytes decoded), and a working
// set that holds one other item before it is loaded.
class WorkspaceWithinBudgets : public ::testing::Test {
protected:
    testing::TempDir dir;
    std::string workspace;
    session::WorkingSet workingSet;

    void SetUp() override {
        session::WorkingSet saved;
        for (const char* name : {"a", "b", "c", "d"}) {
            const std::string path = dir.file(std::string(name) + ".png");
            ASSERT_TRUE(imaging::encodeFile(imaging::testing::distinctColours(100, 100), path,
                                            imaging::ImageFormat::Png));
            ASSERT_TRUE(saved.list.addFile(path));
        }
        saved.list.items()[2].description = "as stored";
        workspace = dir.file("set.jex");
        ASSERT_EQ(saveWorkspaceTo(saved, workspace), SaveStatus::Success);
        ASSERT_TRUE(workingSet.list.addFile(dir.file("a.png")));
        // The new id tells this item from the loaded one that is made from the same a.png.
        workingSet.list.items()[0].id = "BEFORE";
    }
};

TEST_F(WorkspaceWithinBudgets, FromThePictureThatDoesNotFitOnItemsHaveNone) {
    // Two pictures take 60,000 bytes and a third would make 90,000, over the 65,000 allowed. The
    // item already in the set has a picture as well, but it does not count against the loaded
    // ones. The guard must outlive the message check, because the message quotes the limit in
    // force.
    const testing::BudgetsInForce budget(testing::withItemPictureBytes(65000));
    LoadDetails details;
    EXPECT_EQ(loadWorkspaceFrom(workingSet, workspace, &details), LoadStatus::OverMemoryBudget);
    const LoadStop& stop = details.stop;

    const auto& items = workingSet.list.items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(items[0].hasValidImage());
    EXPECT_TRUE(items[1].hasValidImage());
    EXPECT_FALSE(items[2].hasValidImage());
    EXPECT_FALSE(items[3].hasValidImage());
    EXPECT_EQ(items[2].description, "as stored");
    EXPECT_EQ(stop.itemId, "CMD_C");
    EXPECT_EQ(stop.itemPath, dir.file("c.png"));
    EXPECT_EQ(
        messageFor(LoadStatus::OverMemoryBudget),
        "Load workspace: the pictures take more than the memory budget of 65000 bytes, so some items have "
        "no picture!");
}

TEST_F(WorkspaceWithinBudgets, RunningOutOfMemoryLeavesTheWorkingSetAsItWas) {
    LoadDetails details;
    const LoadStop& stop = details.stop;
    {
        // Requests of 20,000 bytes or more fail, which a decoded picture of 30,000 bytes exceeds.
        // The block ends the guard before the remaining checks and the second load, which need
        // normal allocation.
        const testing::AllocationFailure failure(20000);
        EXPECT_EQ(loadWorkspaceFrom(workingSet, workspace, &details), LoadStatus::OutOfMemory);
        EXPECT_GT(failure.failures(), 0);
    }
    ASSERT_EQ(workingSet.list.itemCount(), 1);
    EXPECT_EQ(workingSet.list.items()[0].id, "BEFORE");
    EXPECT_TRUE(workingSet.list.items()[0].hasValidImage());
    EXPECT_EQ(stop.itemId, "CMD_A");
    EXPECT_EQ(messageFor(LoadStatus::OutOfMemory), "Load workspace failed: not enough memory!");

    // The same file loads once memory is back, so the failure left nothing behind that blocks a
    // later load.
    EXPECT_EQ(loadWorkspaceFrom(workingSet, workspace), LoadStatus::Success);
    EXPECT_EQ(workingSet.list.itemCount(), 4);
}

} // namespace
} // namespace glyphmason::workspace
