/*
 * Fills three signed edit boxes with the red, green and blue shifts, and lets two colour buttons
 * compute them instead. A confirmed colour choice overwrites all three boxes, including typed
 * numbers; readFieldsWith() later reads whatever the boxes then hold. The two colours are
 * references to the caller's objects, which must therefore outlive the dialog.
 */
#include "effectdialogs/ShiftRgbDialog.h"

#include <QPushButton>

namespace glyphmason::effectdialogs {

ShiftRgbDialog::ShiftRgbDialog(const ParameterValues& values, imaging::Rgb& colour1, imaging::Rgb& colour2,
                               session::UserDialogs& dialogs, QWidget* owner)
    : ParameterDialog(206, QStringLiteral("Effect - ShiftRGB"), 184, 57, values, dialogs, owner),
      colour1_(colour1), colour2_(colour2) {
    addField(firstField, {44, 4, 24, 14}, QStringLiteral("R:"), {19, 6, 23, 8});
    addField(secondField, {94, 4, 24, 14}, QStringLiteral("G:"), {69, 6, 23, 8});
    addField(thirdField, {144, 4, 24, 14}, QStringLiteral("B:"), {119, 6, 23, 8});
    QPushButton* first =
        dialogTemplate().addButton(firstColourButton, QStringLiteral("Color 1"), {26, 25, 50, 14});
    dialogTemplate().addText(QStringLiteral("To"), {79, 27, 32, 8}, Qt::AlignHCenter);
    QPushButton* second =
        dialogTemplate().addButton(secondColourButton, QStringLiteral("Color 2"), {114, 25, 50, 14});
    addCaptionAndButtons();
    connect(first, &QPushButton::clicked, this, [this] { chooseColour(colour1_); });
    connect(second, &QPushButton::clicked, this, [this] { chooseColour(colour2_); });
    showSigned(firstField, values.red);
    showSigned(secondField, values.green);
    showSigned(thirdField, values.blue);
}

void ShiftRgbDialog::readFieldsWith(session::FieldReader& reader) {
    reader.readSigned(firstField, currentValues().red, -255, 255);
    reader.readSigned(secondField, currentValues().green, -255, 255);
    reader.readSigned(thirdField, currentValues().blue, -255, 255);
}

// The shifts turn colour 1 into colour 2.
void ShiftRgbDialog::chooseColour(imaging::Rgb& colour) {
    // An empty result leaves both colours and the boxes as they were.
    const std::optional<imaging::Rgb> chosen = userDialogs().chooseColour(colour);
    if (!chosen) {
        return;
    }
    // The parameter refers to colour1_ or colour2_ itself, so this must come before the
    // differences, which would otherwise use the previous colour. With red 200 in colour 1 and 50
    // in colour 2, the R box shows -150.
    colour = *chosen;
    showSigned(firstField, colour2_.red - colour1_.red);
    showSigned(secondField, colour2_.green - colour1_.green);
    showSigned(thirdField, colour2_.blue - colour1_.blue);
}

} // namespace glyphmason::effectdialogs
