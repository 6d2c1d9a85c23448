/*
 * Checks the question asked before unsaved work would be lost, first by itself and then through
 * the clear command. The answers are queued in the fake dialogs before the call, and a save path
 * is queued only if the chooser is to return one. A true result lets the caller go on; the tests
 * compare it with the messages shown, the file written and the unsaved state left behind.
 */
#include "commands/UnsavedWork.h"
#include "commands/ClearAllCommand.h"

#include "support/FakeUserDialogs.h"
#include "support/TempDir.h"
#include "support/WorkspaceTestData.h"
#include "workspace/UnsavedChanges.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace glyphmason::commands {
namespace {

using namespace workspace::testdata;
using session::MessageAnswer;

// Covers both ways of having nothing to lose: a new empty set, and a filled one that has been
// marked as saved.
TEST(AskAboutUnsavedWork, NothingIsAskedWithoutChanges) {
    session::WorkingSet workingSet;
    testing::FakeUserDialogs dialogs;
    EXPECT_TRUE(askAboutUnsavedWork(workingSet, dialogs));
    fillTwoRecordSet(workingSet);
    workspace::markSaved(workingSet);
    EXPECT_TRUE(askAboutUnsavedWork(workingSet, dialogs));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.choosers.empty());
}

TEST(AskAboutUnsavedWork, EachAnswer) {
    struct Case {
        const char* name;
        MessageAnswer answer;
        // Without a name no path is queued, and the save chooser counts as cancelled.
        std::optional<std::string> saveName;
        bool goesOn;
        // A save that fails to write adds no message of its own, so the question is then the only
        // text.
        std::vector<std::string> texts;
    };
    // Turned into a string once, for use in the expected texts of each case.
    const std::string question = unsavedWorkQuestion;
    for (const auto& c : {
             Case{"discard", MessageAnswer::Discard, std::nullopt, true, {question}},
             Case{"cancel", MessageAnswer::Cancel, std::nullopt, false, {question}},
             Case{"save", MessageAnswer::Save, "kept.jex", true, {question, "Save workspace successfully!"}},
             Case{"save, chooser cancelled", MessageAnswer::Save, std::nullopt, false, {question}},
             Case{"save, not writable", MessageAnswer::Save, "no/such/folder/kept.jex", false, {question}},
         }) {
        testing::TempDir dir;
        session::WorkingSet workingSet;
        fillTwoRecordSet(workingSet);
        testing::FakeUserDialogs dialogs;
        dialogs.answers.push_back(c.answer);
        if (c.saveName) {
            dialogs.savePaths.emplace_back(dir.file(*c.saveName));
        }
        EXPECT_EQ(askAboutUnsavedWork(workingSet, dialogs), c.goesOn) << c.name;
        EXPECT_EQ(dialogs.messageTexts(), c.texts) << c.name;
        ASSERT_FALSE(dialogs.messages.empty());
        EXPECT_EQ(dialogs.messages[0].caption, "Confirm");
        EXPECT_EQ(dialogs.messages[0].icon, session::MessageIcon::Question);
        EXPECT_EQ(dialogs.messages[0].buttons, session::MessageButtons::SaveDiscardCancel);
        // Choosing Save is not enough: with a cancelled chooser or an unwritable path goesOn is
        // false and the changes must still count as unsaved.
        const bool saved = c.answer == MessageAnswer::Save && c.goesOn;
        if (saved) {
            EXPECT_EQ(readFileBytes(dir.file(*c.saveName)), twoRecordWorkspaceFile());
        }
        // Only a save that wrote the file makes the changes saved; the working set itself is untouched.
        EXPECT_EQ(workspace::hasUnsavedChanges(workingSet), !saved) << c.name;
        EXPECT_EQ(workingSet.list.itemCount(), 1) << c.name;
    }
}

// Cancel has to leave the item and its selection alone, while Discard empties both.
TEST(ClearAllCommand, AsksFirstAndClearsOnlyWhenAllowed) {
    for (const auto answer : {MessageAnswer::Cancel, MessageAnswer::Discard}) {
        session::WorkingSet workingSet;
        fillTwoRecordSet(workingSet);
        // Something must be selected first, or the check of the selection after clearing would
        // prove nothing.
        ASSERT_TRUE(workingSet.list.selectAt(0, 0, itemlist::NoModifier));
        testing::FakeUserDialogs dialogs;
        dialogs.answers.push_back(answer);
        clearAllCommand(workingSet, dialogs);
        EXPECT_EQ(dialogs.messageTexts(), std::vector<std::string>{unsavedWorkQuestion});
        const bool cleared = answer == MessageAnswer::Discard;
        EXPECT_EQ(workingSet.list.itemCount(), cleared ? 0 : 1);
        EXPECT_EQ(workingSet.list.selection().size(), cleared ? 0u : 1u);
        // A cleared set has no unsaved changes, so the next command would not ask again.
        EXPECT_EQ(workspace::hasUnsavedChanges(workingSet), !cleared);
    }
}

} // namespace
} // namespace glyphmason::commands
