/*
 * Tells how many parameters an effect kind takes and builds that many zeros of the right types.
 * The two switches must be changed together, so that zeroParameters returns exactly parameterCount
 * values.
 */
#include "model/Effect.h"

namespace glyphmason::model {

int parameterCount(EffectKind kind) {
    switch (kind) {
    case EffectKind::Rotate:
    case EffectKind::UsedFrame:
        return 1;
    case EffectKind::ShiftRgb:
    case EffectKind::Colorize:
        return 3;
    case EffectKind::Light:
        return 2;
    default:
        return 0;
    }
}

std::vector<EffectParameter> zeroParameters(EffectKind kind) {
    switch (kind) {
    case EffectKind::Rotate:
        return {0.0f};
    case EffectKind::ShiftRgb:
        return {std::int32_t{0}, std::int32_t{0}, std::int32_t{0}};
    case EffectKind::Colorize:
        // The written types choose which alternative each variant holds: here two bytes, then a
        // float.
        return {std::uint8_t{0}, std::uint8_t{0}, 0.0f};
    case EffectKind::Light:
        return {std::int32_t{0}, std::int32_t{0}};
    case EffectKind::UsedFrame:
        return {std::int32_t{0}};
    default:
        return {};
    }
}

} // namespace glyphmason::model
