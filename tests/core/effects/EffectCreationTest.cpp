/*
 * Checks how new effects get their ids and their starting parameters. An EffectIdCounter hands out
 * rising ids from a start that is either the clock or a set value, and createEffect draws one id
 * per effect while it fills in the parameters of the kind from the EffectDefaults.
 */
#include "effects/Effects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace glyphmason::effects {
namespace {

using model::EffectParameter;
using Parameters = std::vector<EffectParameter>;

TEST(EffectIdCounterTest, StartsFromTheClockAndCountsUpFromIt) {
    EffectIdCounter ids;
    const auto now = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    // Reading the clock on both sides gives bounds that hold even when a second ticks over during
    // the call.
    const auto before = now();
    ids.startFromClock();
    const auto after = now();
    EXPECT_GE(ids.value(), before);
    EXPECT_LE(ids.value(), after);

    // next() counts up first and then returns, so value() is the last id given out and not the
    // coming one.
    ids.setValue(1000);
    EXPECT_EQ(ids.next(), 1001);
    EXPECT_EQ(ids.next(), 1002);
    EXPECT_EQ(ids.value(), 1002);

    // Past the largest id the counter wraps to the smallest instead of overflowing, which would be
    // undefined for a signed integer.
    ids.setValue(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(ids.next(), std::numeric_limits<std::int32_t>::min());
}

// At 100, moving beyond 50 changes nothing and the next id is 101. Moving beyond 200 makes it 201.
// Moving beyond 201, the id just given out, still leads to 202, so an id already in use is not
// handed out twice.
TEST(EffectIdCounterTest, MoveBeyondOnlyEverRaisesTheNextId) {
    EffectIdCounter ids;
    ids.setValue(100);
    ids.moveBeyond(50);
    EXPECT_EQ(ids.next(), 101);
    ids.moveBeyond(200);
    EXPECT_EQ(ids.next(), 201);
    ids.moveBeyond(201);
    EXPECT_EQ(ids.next(), 202);
}

TEST(CreateEffectTest, FillsEachKindsParametersAndTakesTheNextId) {
    EffectDefaults defaults;
    defaults.rotateAngle = 45.5f;
    defaults.shiftRed = -3;
    defaults.shiftGreen = 4;
    defaults.shiftBlue = 255;
    defaults.colorizeHue = 10;
    defaults.colorizeSaturation = 20;
    defaults.colorizeBlend = 0.25f;
    // A new light effect never starts from the Light dialog's remembered values.
    defaults.lightBrightness = -70;
    defaults.lightContrast = 33;
    EffectIdCounter ids;
    ids.setValue(500);

    // Parameters are listed in the order the effect stores them. Light expects 20 and 0 although
    // the defaults say -70 and 33, and UsedFrame starts at frame 0.
    const struct {
        EffectKind kind;
        Parameters parameters;
    } cases[] = {
        {EffectKind::None, {}},
        {EffectKind::GrayScale, {}},
        {EffectKind::VerticalMirror, {}},
        {EffectKind::HorizontalMirror, {}},
        {EffectKind::Negative, {}},
        {EffectKind::Rotate, {45.5f}},
        {EffectKind::ShiftRgb, {std::int32_t{-3}, std::int32_t{4}, std::int32_t{255}}},
        {EffectKind::Colorize, {std::uint8_t{10}, std::uint8_t{20}, 0.25f}},
        {EffectKind::Light, {std::int32_t{20}, std::int32_t{0}}},
        {EffectKind::UsedFrame, {std::int32_t{0}}},
    };
    std::int32_t expectedId = 500;
    for (const auto& c : cases) {
        const Effect effect = createEffect(c.kind, defaults, ids);
        EXPECT_EQ(effect.kind, c.kind);
        EXPECT_EQ(effect.parameters, c.parameters) << int(c.kind);
        // Kinds without parameters use up an id too, so the ten cases get 501 to 510 without a
        // gap.
        EXPECT_EQ(effect.id, ++expectedId);
    }
}

} // namespace
} // namespace glyphmason::effects
