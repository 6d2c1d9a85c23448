#pragma once

#include "commands/ToolbarSetCommand.h"
#include "mainwindow/MainControl.h"
#include "mainwindow/QtOptionControls.h"
#include "mainwindow/ResizeLayout.h"
#include "mainwindow/StartupArguments.h"
#include "session/UserDialogs.h"
#include "session/WorkingSet.h"
#include "widgets/ControlId.h"

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMenu;
class QPushButton;

namespace glyphmason::colorpicker {
class ColorPicker;
}
namespace glyphmason::listview {
class ImgListCtrl;
}
namespace glyphmason::preview {
class StripPreviewWindow;
}

namespace glyphmason::mainwindow {

// The program's only top-level window: the item list, the commands and the strip options, over the
// working set of the run.
class MainDialog : public QDialog {
    Q_OBJECT

public:
    // The working set and the dialogs must outlive the window: its controls refer to them. Commands
    // show their messages and choosers through `dialogs`.
    MainDialog(session::WorkingSet& workingSet, session::UserDialogs& dialogs);

    // The main window, or null when no window can be made (there is no screen to show it on).
    [[nodiscard]] static std::unique_ptr<MainDialog> create(session::WorkingSet& workingSet,
                                                            session::UserDialogs& dialogs);

    [[nodiscard]] session::WorkingSet& workingSet() { return workingSet_; }
    [[nodiscard]] listview::ImgListCtrl* imageList() const { return list_; }
    [[nodiscard]] colorpicker::ColorPicker* colourButton() const { return colourButton_; }
    [[nodiscard]] QPushButton* button(MainControl id) const;
    [[nodiscard]] preview::StripPreviewWindow* stripPreview() const { return preview_; }

    // Runs the command bound to a button, as its click does.
    void runCommand(MainControl id);
    // Runs a command that reaches the working set; one that runs out of memory is reported.
    void runGuarded(const std::function<void()>& command);

    // "Export toolbar set ...", offered by the Export button's context menu: asks what to write in
    // `ToolbarSetDialog`, keeps the answer for the run and runs the export it asks for.
    void exportToolbarSet();
    // "Save As ...", offered by the Save button's context menu and Ctrl+Shift+S: Save to a file chosen anew.
    void saveAs();
    // The title names the open workspace and starts with "*" while the work has unsaved changes.
    void updateTitle();
    [[nodiscard]] const commands::ToolbarSetChoice& toolbarSetChoice() const { return toolbarSetChoice_; }

    // From now on the strip options are kept: the last run's are shown now, Exit keeps them for the
    // next run, Save keeps them with the workspace and Load brings back those it was saved with. The
    // program's own run asks for it; a window made alone starts and ends with the initial options.
    void keepOptionsAcrossRuns();
    // A window larger than the screen (large scale factors, small screens) is made as large as the
    // screen holds, less room for a frame, and centred; the program's run asks for it before showing.
    void fitScreen();
    // The options the controls show (and the toolbar set's choice), and the reverse; entries missing
    // from `options` leave their control as it is.
    [[nodiscard]] QVariantMap shownOptions() const;
    void showOptions(const QVariantMap& options);

    // Opens what the program was started with: the workspace as Load does, then the pictures as Add.
    void openStartupFiles(const StartupArguments& arguments);

    // Sets the column at position 2 to the list's client width minus the other three columns' 209.
    void fitPathColumn();

    // Adds dropped files before `row` (at the end for -1), or loads a dropped workspace.
    void dropFiles(const QStringList& paths, int row);
    // The menu of the commands on the selected rows, as the list's context menu shows it.
    [[nodiscard]] QMenu* rowMenu() const { return rowMenu_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Escape and the close box arrive here; both are Exit. The close box closes only when Exit ends
    // the run (QDialog keeps a window that is still shown).
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildPreview();
    void showPreview(bool shown);
    void placePreview();
    void initialise();
    void bindCommands();
    void buildRowMenu();
    // After rows were added at the end (there were `countBefore`), the last of them is brought into view.
    void showAddedRows(int countBefore);
    void writeOptions();
    void exitCommand();
    // With options kept: after a Save, they are the workspace's; after a Load, the workspace's come back.
    void keepWorkspaceOptions();
    void restoreWorkspaceOptions();
    // "&Remove": the selected rows go; the row that takes the first one's place is selected.
    void removeSelectedRows();
    void repaintList();
    template <typename T> [[nodiscard]] T* control(MainControl id) const {
        return widgets::findControl<T>(this, controlNumber(id));
    }

    session::WorkingSet& workingSet_;
    session::UserDialogs& dialogs_;
    ResizeLayout layout_;
    listview::ImgListCtrl* list_ = nullptr;
    colorpicker::ColorPicker* colourButton_ = nullptr;
    std::unique_ptr<QtOptionControls> optionControls_;
    preview::StripPreviewWindow* preview_ = nullptr;
    // Shows a remembered preview once the window manager has framed this window, so that the preview
    // is placed beside the frame; after a few looks without a frame, beside the window as it is.
    QTimer previewPlacement_;
    int placementLooks_ = 0;
    bool keepOptions_ = false;
    QTimer titleRefresh_;
    std::map<MainControl, std::function<void()>> commands_;
    commands::ToolbarSetChoice toolbarSetChoice_;
    QMenu* rowMenu_ = nullptr;
};

} // namespace glyphmason::mainwindow
