/*
 * Checks that hasUnsavedChanges judges a working set by what it holds now against what it held at
 * markSaved. One test runs a table of single changes, each on a newly filled and marked set;
 * another takes a change back and expects the set to count as saved again.
 */
#include "workspace/UnsavedChanges.h"

#include "support/WorkspaceTestData.h"

#include <gtest/gtest.h>

#include <functional>

namespace glyphmason::workspace {
namespace {

using namespace testdata;

TEST(UnsavedChanges, AFreshWorkingSetHasNone) {
    const session::WorkingSet workingSet;
    EXPECT_FALSE(hasUnsavedChanges(workingSet));
}

TEST(UnsavedChanges, EveryChangeOfWhatAWorkspaceHoldsCountsUntilMarkedSaved) {
    struct Case {
        const char* name;
        std::function<void(session::WorkingSet&)> change;
    };
    // The ASSERT macros need a function returning void, which these lambdas are. A failing one
    // leaves only its lambda, and the loop goes on. The set starts with two items, so the added
    // one gets index 2.
    const std::vector<Case> cases{
        {"item added", [](auto& ws) { ASSERT_EQ(ws.list.appendItem(makeItem("NEW", "/new.png")), 2); }},
        {"item removed", [](auto& ws) { ASSERT_TRUE(ws.list.removeItem(0)); }},
        {"order",
         [](auto& ws) {
             ASSERT_TRUE(ws.list.selectAt(1, 0, itemlist::NoModifier));
             ws.list.moveSelectedTop();
         }},
        {"check mark", [](auto& ws) { ws.list.items()[1].checked = false; }},
        {"ID", [](auto& ws) { ASSERT_TRUE(ws.list.setCellText(0, 1, "CMD_OTHER")); }},
        {"effect",
         [](auto& ws) {
             ws.list.items()[1].effects.push_back(makeEffect(model::EffectKind::GrayScale, {}, 30));
         }},
        {"history", [](auto& ws) { ws.histories.undo.clear(); }},
        {"a text too long to store", [](auto& ws) { ws.list.items()[0].id = std::string(300, 'x'); }},
    };
    for (const auto& c : cases) {
        session::WorkingSet workingSet;
        fillTwoRecordSet(workingSet);
        ASSERT_EQ(workingSet.list.appendItem(makeItem("CMD_B", "/b.png")), 1);
        // Filled but not yet marked, the set already counts as changed, so the later false must
        // come from markSaved.
        EXPECT_TRUE(hasUnsavedChanges(workingSet)) << c.name;
        markSaved(workingSet);
        EXPECT_FALSE(hasUnsavedChanges(workingSet)) << c.name;
        c.change(workingSet);
        EXPECT_TRUE(hasUnsavedChanges(workingSet)) << c.name;
    }
}

TEST(UnsavedChanges, UndoingAChangeByHandLeavesNone) {
    session::WorkingSet workingSet;
    fillTwoRecordSet(workingSet);
    markSaved(workingSet);
    ASSERT_EQ(workingSet.list.appendItem(makeItem("NEW", "/new.png")), 1);
    EXPECT_TRUE(hasUnsavedChanges(workingSet));
    ASSERT_TRUE(workingSet.list.removeItem(1));
    // A flag set by each edit would still report a change here; the content is what counts.
    EXPECT_FALSE(hasUnsavedChanges(workingSet));
}

} // namespace
} // namespace glyphmason::workspace
