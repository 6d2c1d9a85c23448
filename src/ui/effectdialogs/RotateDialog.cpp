/*
 * Shows the starting angle in a single edit box and, when asked to read, passes the box and its
 * range to the reader, with currentValues().angle as the destination.
 */
#include "effectdialogs/RotateDialog.h"

namespace glyphmason::effectdialogs {

RotateDialog::RotateDialog(const ParameterValues& values, session::UserDialogs& dialogs, QWidget* owner)
    : ParameterDialog(205, QStringLiteral("Effect - Rotate"), 184, 45, values, dialogs, owner) {
    addField(firstField, {91, 4, 40, 14}, QStringLiteral("&Angle:"), {51, 7, 36, 8}, Qt::AlignRight);
    addCaptionAndButtons();
    showFloat(firstField, values.angle);
}

void RotateDialog::readFieldsWith(session::FieldReader& reader) {
    reader.readFloat(firstField, currentValues().angle, -360.0f, 360.0f);
}

} // namespace glyphmason::effectdialogs
