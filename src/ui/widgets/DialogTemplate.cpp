/*
 * Turns positions given in dialog units into child widgets of one dialog. The constructor sets the
 * font and measures the units from it, so later calls convert with one scale. Labels and buttons
 * made here go through the same placing step as controls the caller made.
 */
#include "widgets/DialogTemplate.h"

#include "widgets/ControlId.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace glyphmason::widgets {

namespace {

// The base units come from the font the dialog really resolves, so the font is set before measuring.
QFont applyTemplateFont(QDialog* dialog) {
    dialog->setFont(dialogFont());
    return dialog->font();
}

} // namespace

DialogTemplate::DialogTemplate(QDialog* dialog, int dialogNumber, const QString& caption, int width,
                               int height)
    : dialog_(dialog), units_(applyTemplateFont(dialog)) {
    setControlId(dialog, dialogNumber);
    dialog->setWindowTitle(caption);
    dialog->setFixedSize(units_.size(width, height));
}

void DialogTemplate::place(QWidget* control, int controlId, DialogPlace at) const {
    control->setParent(dialog_);
    control->setGeometry(units_.rect(at.left, at.top, at.width, at.height));
    // Below 0 the object name stays as it was, so a control without a number cannot shadow a
    // numbered one.
    if (controlId >= 0) {
        setControlId(control, controlId);
    }
}

void DialogTemplate::placeCombo(QComboBox* combo, int controlId, DialogPlace at) const {
    place(combo, controlId, at);
    // Read before the resize, while the height still covers box and list. With 100 pixels in all,
    // a size hint of 22 and lines of 13, the list gets (100 - 22) / 13 = 6 entries.
    const int withList = combo->height();
    combo->resize(combo->width(), std::min(combo->sizeHint().height(), withList));
    combo->setMaxVisibleItems(std::max(1, (withList - combo->height()) / combo->fontMetrics().height()));
}

QLabel* DialogTemplate::addText(const QString& text, DialogPlace at, Qt::Alignment alignment,
                                int controlId) const {
    auto* label = new QLabel(text, dialog_);
    label->setAlignment(alignment | Qt::AlignTop);
    place(label, controlId, at);
    return label;
}

QPushButton* DialogTemplate::addButton(int controlId, const QString& text, DialogPlace at) const {
    auto* button = new QPushButton(text, dialog_);
    place(button, controlId, at);
    return button;
}

} // namespace glyphmason::widgets
