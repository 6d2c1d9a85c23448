#pragma once

#include "model/Effect.h"
#include "model/ImageItem.h"
#include "session/UserDialogs.h"
#include "session/WorkingSet.h"
#include "widgets/DialogTemplate.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace glyphmason::effectdialogs {

// Control numbers of the effect dialog.
enum EffectDialogControl : int {
    resetButton = 1,
    closeButton = 2,
    effectGroup = 1014,
    usedFrameText = 1015,
    shiftRgbButton = 1022,
    colorizeButton = 1023,
    negativeButton = 1024,
    lightButton = 1025,
    rotateButton = 1026,
    horizontalMirrorButton = 1027,
    verticalMirrorButton = 1028,
    grayScaleButton = 1029,
    frameCombo = 1030,
    itemCombo = 1031,
    undoButton = 1032,
    redoButton = 1033,
    toAllBox = 1034,
};

// Dialog 201, "Image(s) Effect": applies effects to the items selected when it opened (the dialog items,
// list positions in ascending order), chooses frames, and undoes, redoes and resets effects. It holds no
// pictures: every change goes to the working set's items and histories, and `repaintList` is called after
// each one so that the main window's list shows it.
class EffectDialog : public QDialog {
public:
    EffectDialog(session::WorkingSet& workingSet, session::UserDialogs& dialogs, std::vector<int> dialogItems,
                 std::function<void()> repaintList, QWidget* owner = nullptr);

private:
    void addEffectButtons();
    void fillFrameCombo(int entry);
    void applyKind(model::EffectKind kind);
    void applyFrame(int index);
    void applyEffect(const model::Effect& effect);
    void undo();
    void redo();
    void reset();
    void refreshHistoryButtons();
    void showChange();
    [[nodiscard]] const model::ImageItem* dialogItem(int entry) const;

    session::WorkingSet& workingSet_;
    session::UserDialogs& dialogs_;
    std::vector<int> dialogItems_;
    std::function<void()> repaintList_;
    // The "To All" check state (0 unchecked, 1 checked), read back from the box at every applied effect.
    int toAllState_ = 1;
    widgets::DialogTemplate template_;
    QComboBox* itemCombo_ = nullptr;
    QComboBox* frameCombo_ = nullptr;
    QCheckBox* toAllBox_ = nullptr;
    QPushButton* undoButton_ = nullptr;
    QPushButton* redoButton_ = nullptr;
};

// The main window's "E&ffect" command: opens dialog 201 modally over `owner` (the active window when
// none is given) for the rows selected in the list. Does nothing when no row is selected; true when the
// dialog was shown.
bool runEffectDialog(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
                     std::function<void()> repaintList, QWidget* owner = nullptr);

} // namespace glyphmason::effectdialogs
