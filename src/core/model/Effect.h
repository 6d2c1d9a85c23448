#pragma once

#include <cstdint>
#include <variant>
#include <vector>

namespace glyphmason::model {

enum class EffectKind : std::uint32_t {
    None = 0,
    GrayScale = 1,
    VerticalMirror = 2,
    HorizontalMirror = 3,
    Negative = 4,
    Rotate = 5,
    ShiftRgb = 6,
    Colorize = 7,
    Light = 8,
    UsedFrame = 9,
    // The kind stored as -1: never a real effect.
    Invalid = 0xFFFFFFFFu,
};

// One parameter value: a 32-bit float, a signed 32-bit integer or an unsigned 8-bit integer.
using EffectParameter = std::variant<float, std::int32_t, std::uint8_t>;

// One recorded application of an effect. Every copy keeps the id, so one undo finds all of them.
struct Effect {
    EffectKind kind = EffectKind::None;
    std::vector<EffectParameter> parameters;
    std::int32_t id = 0;

    friend bool operator==(const Effect&, const Effect&) = default;
};

// Number of parameters of each kind: 0 0 0 0 0 1 3 3 2 1 for kinds 0 to 9; 0 for anything else.
[[nodiscard]] int parameterCount(EffectKind kind);

// The kind's parameters, in number and type, all zero.
[[nodiscard]] std::vector<EffectParameter> zeroParameters(EffectKind kind);

} // namespace glyphmason::model
