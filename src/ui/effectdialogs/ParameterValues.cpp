/*
 * Carries effect parameters between the remembered defaults, the values a dialog edits and the
 * parameter list of an effect. Values enter through from() and leave through storeInto() and
 * writeParameters(). Both exits reduce hue and saturation to a byte, so the defaults and the
 * effect receive the same numbers.
 */
#include "effectdialogs/ParameterValues.h"

namespace glyphmason::effectdialogs {

ParameterValues ParameterValues::from(const effects::EffectDefaults& defaults) {
    ParameterValues values;
    values.angle = defaults.rotateAngle;
    values.red = defaults.shiftRed;
    values.green = defaults.shiftGreen;
    values.blue = defaults.shiftBlue;
    values.hue = defaults.colorizeHue;
    values.saturation = defaults.colorizeSaturation;
    values.blend = defaults.colorizeBlend;
    values.brightness = defaults.lightBrightness;
    values.contrast = defaults.lightContrast;
    return values;
}

void ParameterValues::storeInto(effects::EffectDefaults& defaults) const {
    defaults.rotateAngle = angle;
    defaults.shiftRed = red;
    defaults.shiftGreen = green;
    defaults.shiftBlue = blue;
    // Only the low byte is kept, so a hue of 300 is stored as 44 (300 - 256) rather than clamped
    // to 255.
    defaults.colorizeHue = storedHue();
    defaults.colorizeSaturation = storedSaturation();
    defaults.colorizeBlend = blend;
    defaults.lightBrightness = brightness;
    defaults.lightContrast = contrast;
}

void ParameterValues::writeParameters(model::Effect& effect) const {
    switch (effect.kind) {
    case model::EffectKind::Rotate:
        effect.parameters = {angle};
        break;
    case model::EffectKind::ShiftRgb:
        effect.parameters = {red, green, blue};
        break;
    case model::EffectKind::Colorize:
        effect.parameters = {storedHue(), storedSaturation(), blend};
        break;
    case model::EffectKind::Light:
        effect.parameters = {brightness, contrast};
        break;
    default:
        break;
    }
}

} // namespace glyphmason::effectdialogs
