/*
 * Asks for brightness and contrast as signed numbers; the base class supplies the buttons and
 * calls readFieldsWith when Apply is clicked.
 */
#include "effectdialogs/LightDialog.h"

namespace glyphmason::effectdialogs {

LightDialog::LightDialog(const ParameterValues& values, session::UserDialogs& dialogs, QWidget* owner)
    : ParameterDialog(208, QStringLiteral("Effect - Light"), 184, 45, values, dialogs, owner) {
    addField(firstField, {60, 4, 24, 14}, QStringLiteral("Brightness:"), {11, 6, 47, 8});
    addField(secondField, {138, 4, 24, 14}, QStringLiteral("Contrast:"), {89, 6, 47, 8});
    addCaptionAndButtons();
    // Shown only after addField has created the boxes, since showText ignores a control number it
    // cannot find.
    showSigned(firstField, values.brightness);
    showSigned(secondField, values.contrast);
}

void LightDialog::readFieldsWith(session::FieldReader& reader) {
    reader.readSigned(firstField, currentValues().brightness, -255, 255);
    reader.readSigned(secondField, currentValues().contrast, -127, 127);
}

} // namespace glyphmason::effectdialogs
