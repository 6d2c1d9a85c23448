#pragma once

#include "controls/common/DialogUnits.h"

#include <QString>
#include <Qt>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace glyphmason::effects::dialogs {

// A control's place in dialog units: left, top, width, height.
struct DialogPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Builds a dialog in code as its template describes it: the template's font, a fixed size in dialog units
// measured from that font, and every control at its place carrying its number.
class DialogTemplate {
public:
    DialogTemplate(QDialog* dialog, int dialogNumber, const QString& caption, int width, int height);

    // Makes the control a child of the dialog at its place, with its number (none when below 0).
    void place(QWidget* control, int controlId, DialogPlace at) const;
    // A combo box's place gives its drop-down height; the box itself keeps the height of one line.
    void placeCombo(QWidget* combo, int controlId, DialogPlace at) const;

    QLabel* addText(const QString& text, DialogPlace at, Qt::Alignment alignment = Qt::AlignLeft,
                    int controlId = -1) const;
    QPushButton* addButton(int controlId, const QString& text, DialogPlace at) const;

private:
    QDialog* dialog_;
    controls::DialogUnits units_;
};

} // namespace glyphmason::effects::dialogs
