#pragma once

#include "effects/EffectDefaults.h"
#include "model/Effect.h"

#include <cstdint>

namespace glyphmason::effectdialogs {

// The values the four parameter dialogs exchange with their edit boxes, as read: hue and saturation are
// read as unsigned 32-bit numbers and only stored as their low 8 bits.
struct ParameterValues {
    float angle = 0.0f;
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    std::uint32_t hue = 0;
    std::uint32_t saturation = 0;
    float blend = 0.0f;
    std::int32_t brightness = 0;
    std::int32_t contrast = 0;

    [[nodiscard]] static ParameterValues from(const effects::EffectDefaults& defaults);

    [[nodiscard]] std::uint8_t storedHue() const { return static_cast<std::uint8_t>(hue & 0xFFu); }
    [[nodiscard]] std::uint8_t storedSaturation() const {
        return static_cast<std::uint8_t>(saturation & 0xFFu);
    }

    // Makes these the starting values of the next dialogs.
    void storeInto(effects::EffectDefaults& defaults) const;

    // Sets the parameters of a rotate, shift RGB, colorize or light effect, in its kind's order; an effect
    // of another kind is left as it is.
    void writeParameters(model::Effect& effect) const;

    friend bool operator==(const ParameterValues&, const ParameterValues&) = default;
};

} // namespace glyphmason::effectdialogs
