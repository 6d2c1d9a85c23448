/*
 * Asks for hue, saturation and blend, and lets the first two come from a colour picker instead of
 * typing. The constructor creates the fields before it fills them, and the base class gets them
 * read back through readFieldsWith, both on Apply and before the picker opens.
 */
#include "effectdialogs/ColorizeDialog.h"

#include "imaging/Hls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace glyphmason::effectdialogs {

namespace {

// The colour a hue and saturation stand for at middle lightness.
constexpr std::uint8_t middleLightness = 128;

} // namespace

ColorizeDialog::ColorizeDialog(const ParameterValues& values, session::UserDialogs& dialogs, QWidget* owner)
    : ParameterDialog(207, QStringLiteral("Effect - Colorize"), 197, 49, values, dialogs, owner) {
    auto* digitsOnly = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // The pattern also accepts empty text and numbers of any length, so the limit of 255 is left
    // to readFieldsWith.
    addField(firstField, {29, 4, 24, 14}, QStringLiteral("Hue:"), {4, 6, 23, 8})->setValidator(digitsOnly);
    addField(secondField, {79, 4, 24, 14}, QStringLiteral("Sat:"), {54, 6, 23, 8})->setValidator(digitsOnly);
    addField(thirdField, {129, 4, 24, 14}, QStringLiteral("Blend:"), {104, 6, 23, 8});
    QPushButton* colour =
        dialogTemplate().addButton(firstColourButton, QStringLiteral("Color"), {160, 4, 33, 14});
    addCaptionAndButtons();
    connect(colour, &QPushButton::clicked, this, &ColorizeDialog::chooseColour);
    showUnsigned(firstField, values.hue);
    showUnsigned(secondField, values.saturation);
    showFloat(thirdField, values.blend);
}

void ColorizeDialog::readFieldsWith(session::FieldReader& reader) {
    reader.readUnsigned(firstField, currentValues().hue, 0, 255);
    reader.readUnsigned(secondField, currentValues().saturation, 0, 255);
    reader.readFloat(thirdField, currentValues().blend, 0.0f, 1.0f);
}

void ColorizeDialog::chooseColour() {
    // Reading first makes the picker start from what is typed now, not from the values the dialog
    // opened with.
    readFields();
    const ParameterValues& read = currentValues();
    const imaging::Rgb start = imaging::hlsToRgb(
        {.hue = read.storedHue(), .lightness = middleLightness, .saturation = read.storedSaturation()});
    const std::optional<imaging::Rgb> chosen = userDialogs().chooseColour(start);
    if (!chosen) {
        return;
    }
    const imaging::Hls hls = imaging::rgbToHls(*chosen);
    // Only hue and saturation are taken over; the lightness of the chosen colour is dropped. The
    // new numbers go to the fields alone and reach the current values at the next reading.
    showUnsigned(firstField, hls.hue);
    showUnsigned(secondField, hls.saturation);
    showFloat(thirdField, read.blend);
}

} // namespace glyphmason::effectdialogs
