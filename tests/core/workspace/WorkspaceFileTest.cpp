#include "workspace/WorkspaceFile.h"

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
    EXPECT_EQ(saveWorkspaceTo(workingSet, dir.file("no/such/folder.jex")), SaveStatus::NotWritten);

    session::WorkingSet loaded;
    EXPECT_EQ(loadWorkspaceFrom(loaded, path), LoadStatus::Success);
    EXPECT_EQ(loaded.list.itemCount(), 1);
    EXPECT_EQ(loadWorkspaceFrom(loaded, dir.file("absent.jex")), LoadStatus::NotRead);
    EXPECT_EQ(loaded.list.itemCount(), 1);

    workingSet.list.items()[0].path = std::string(300, 'p');
    EXPECT_EQ(saveWorkspaceTo(workingSet, path), SaveStatus::ItemFailed);
    EXPECT_EQ(readFileBytes(path), twoRecordWorkspaceFile());
}

} // namespace
} // namespace glyphmason::workspace
