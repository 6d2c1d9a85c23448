/*
 * Checks the toolbar set dialog from three sides: a choice passed in must come back unchanged,
 * changes to the controls must show up in choice(), and the main window must keep what the user
 * chose. The first two tests use the dialog without running it. The third runs it through
 * exportToolbarSet(), which does not return until the dialog is finished, so a timer started
 * beforehand plays the user. Controls are found by object name.
 */
#include "mainwindow/ToolbarSetDialog.h"
#include "mainwindow/MainDialog.h"
#include "support/FakeUserDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace glyphmason::mainwindow {
namespace {

// Uses EXPECT_NE because the ASSERT macros can only stand in functions that return void; a control
// that is not found is reported by its name.
template <typename T> T* child(const QWidget& dialog, const char* name) {
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST(ToolbarSetDialogTest, ShowsTheChoiceItWasGivenAndGivesItBack) {
    // The flags are shared out between the two choices, so a flag of one that is stored or read as
    // a flag of the other breaks the comparison. The default choice joins them in the loop.
    commands::ToolbarSetChoice grid;
    grid.sizes = "16,24x32";
    grid.layout = {3, 2, false};
    grid.cellFiles = true;
    grid.hot = true;
    grid.header = true;
    commands::ToolbarSetChoice vertical;
    vertical.layout.vertical = true;
    vertical.disabled = true;
    vertical.manifest = true;
    vertical.resource = true;
    for (const commands::ToolbarSetChoice& choice : {commands::ToolbarSetChoice{}, grid, vertical}) {
        const ToolbarSetDialog dialog(nullptr, choice);
        EXPECT_EQ(dialog.choice(), choice) << choice.sizes;
    }
}

TEST(ToolbarSetDialogTest, TheControlsMakeTheChoice) {
    ToolbarSetDialog dialog(nullptr, {});
    EXPECT_FALSE(child<QSpinBox>(dialog, "columns")->isEnabled()) << "one row has no columns";

    // The spaces around the sizes are there on purpose: choice() has to give "16,24,32" without
    // them.
    child<QLineEdit>(dialog, "sizes")->setText(QStringLiteral(" 16, 24 ,32 "));
    // The enumerator serves as the index of the entry, so the entries of the combo box must keep
    // the order of the enumeration. Choosing the grid is also what enables the columns.
    child<QComboBox>(dialog, "arrangement")->setCurrentIndex(ToolbarSetDialog::Grid);
    EXPECT_TRUE(child<QSpinBox>(dialog, "columns")->isEnabled());
    child<QSpinBox>(dialog, "columns")->setValue(4);
    child<QSpinBox>(dialog, "padding")->setValue(1);
    child<QCheckBox>(dialog, "disabled")->setChecked(true);
    child<QCheckBox>(dialog, "manifest")->setChecked(true);

    const commands::ToolbarSetChoice choice = dialog.choice();
    EXPECT_EQ(choice.sizes, "16,24,32");
    EXPECT_EQ(choice.layout.columns, 4);
    EXPECT_EQ(choice.layout.padding, 1);
    EXPECT_FALSE(choice.layout.vertical);
    EXPECT_TRUE(choice.disabled);
    EXPECT_TRUE(choice.manifest);
    // The flags that were not touched must stay off, so no check box sets a neighbour's flag.
    EXPECT_FALSE(choice.hot || choice.header || choice.resource || choice.cellFiles);
}

TEST(ToolbarSetDialogTest, TheWindowKeepsTheChoiceAndAsksForTheStrip) {
    session::WorkingSet workingSet;
    testing::FakeUserDialogs dialogs;
    MainDialog window(workingSet, dialogs);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint exportCentre = window.button(MainControl::ExportButton)->geometry().center();

    // A timer of its own rather than QTimer::singleShot, whose slot object the analyzer takes for a leak.
    QTimer act;
    act.setSingleShot(true);
    // ASSERT_NE is allowed here because the lambda returns void. On failure it leaves only the
    // lambda, not the test.
    QObject::connect(&act, &QTimer::timeout, [] {
        auto* dialog = qobject_cast<ToolbarSetDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        child<QLineEdit>(*dialog, "sizes")->setText(QStringLiteral("16,48"));
        child<QCheckBox>(*dialog, "hot")->setChecked(true);
        child<QPushButton>(*dialog, "export")->click();
    });
    // Must start before exportToolbarSet(), which blocks in the dialog; the timer then fires from
    // the dialog's own event loop.
    act.start(0);
    window.exportToolbarSet();

    // The choice is kept although the file chooser that follows is cancelled.
    EXPECT_EQ(window.toolbarSetChoice().sizes, "16,48");
    EXPECT_TRUE(window.toolbarSetChoice().hot);
    ASSERT_EQ(dialogs.choosers.size(), 1u) << "the export's chooser, cancelled";
    EXPECT_EQ(dialogs.choosers[0].title, "Export Image List as ...");
    EXPECT_EQ(window.button(MainControl::ExportButton)->geometry().center(), exportCentre);
}

} // namespace
} // namespace glyphmason::mainwindow
