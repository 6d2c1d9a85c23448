#pragma once

#include "widgets/DialogUnits.h"

#include <QString>
#include <Qt>

class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace glyphmason::widgets {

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
    // A combo box's place gives the height of the box with its open list: the box keeps the height of one
    // line, and the list shows as many entries, one line of the font each, as the rest of the height holds.
    void placeCombo(QComboBox* combo, int controlId, DialogPlace at) const;

    QLabel* addText(const QString& text, DialogPlace at, Qt::Alignment alignment = Qt::AlignLeft,
                    int controlId = -1) const;
    QPushButton* addButton(int controlId, const QString& text, DialogPlace at) const;

private:
    QDialog* dialog_;
    DialogUnits units_;
};

} // namespace glyphmason::widgets
