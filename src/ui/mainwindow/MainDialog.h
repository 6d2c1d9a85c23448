#pragma once

#include "mainwindow/MainControl.h"
#include "mainwindow/QtOptionControls.h"
#include "mainwindow/QtUserDialogs.h"
#include "mainwindow/ResizeLayout.h"
#include "session/WorkingSet.h"
#include "widgets/ControlId.h"

#include <QDialog>

#include <functional>
#include <map>
#include <memory>

class QPushButton;

namespace glyphmason::colorpicker {
class ColorPicker;
}
namespace glyphmason::listview {
class ImgListCtrl;
}

namespace glyphmason::mainwindow {

// The program's only top-level window: the item list, the commands and the strip options. It owns the
// working set of the run.
class MainDialog : public QDialog {
    Q_OBJECT

public:
    MainDialog();
    ~MainDialog() override;

    // The main window, or null when no window can be made (there is no screen to show it on).
    static std::unique_ptr<MainDialog> create();

    session::WorkingSet& workingSet() { return workingSet_; }
    listview::ImgListCtrl* imageList() const { return list_; }
    colorpicker::ColorPicker* colourButton() const { return colourButton_; }
    QPushButton* button(MainControl id) const;

    // Where commands show messages and choosers; the desktop's by default, a fake in tests.
    void setUserDialogs(session::UserDialogs* dialogs);
    session::UserDialogs& userDialogs() { return *dialogs_; }

    // Runs the command bound to a button, as its click does.
    void runCommand(MainControl id);

    // Sets the column at position 2 to the list's client width minus the other three columns' 209.
    void fitPathColumn();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Escape and the close box arrive here; both are Exit.
    void reject() override;

private:
    void buildControls();
    void initialise();
    void bindCommands();
    void writeOptions();
    void exitCommand();
    void repaintList();
    template <typename T> T* control(MainControl id) const {
        return widgets::findControl<T>(this, controlNumber(id));
    }

    session::WorkingSet workingSet_;
    QtUserDialogs desktopDialogs_;
    session::UserDialogs* dialogs_;
    ResizeLayout layout_;
    listview::ImgListCtrl* list_ = nullptr;
    colorpicker::ColorPicker* colourButton_ = nullptr;
    std::unique_ptr<QtOptionControls> optionControls_;
    std::map<MainControl, std::function<void()>> commands_;
};

} // namespace glyphmason::mainwindow
