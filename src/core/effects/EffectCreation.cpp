/*
 * Builds a new effect by filling in the starting parameters for its kind and then drawing a fresh
 * id from the counter.
 */
#include "effects/Effects.h"

namespace glyphmason::effects {

Effect createEffect(EffectKind kind, const EffectDefaults& defaults, EffectIdCounter& ids) {
    Effect effect;
    effect.kind = kind;
    switch (kind) {
    case EffectKind::Rotate:
        effect.parameters = {defaults.rotateAngle};
        break;
    case EffectKind::ShiftRgb:
        effect.parameters = {defaults.shiftRed, defaults.shiftGreen, defaults.shiftBlue};
        break;
    case EffectKind::Colorize:
        // The order is fixed: applying the effect reads hue, saturation and blend by index 0, 1
        // and 2.
        effect.parameters = {defaults.colorizeHue, defaults.colorizeSaturation, defaults.colorizeBlend};
        break;
    case EffectKind::Light:
        // Not the remembered values: a new light effect always starts from these.
        effect.parameters = {std::int32_t{20}, std::int32_t{0}};
        break;
    default:
        effect.parameters = model::zeroParameters(kind);
        break;
    }
    // Each call uses up one id, even for a kind without a case above.
    effect.id = ids.next();
    return effect;
}

} // namespace glyphmason::effects
