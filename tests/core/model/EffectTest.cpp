/*
 * Pins the parameter lists of effect kinds 0 to 9 from two sides: one function gives the number,
 * the other builds a zeroed list, and both must agree. The expected lists also fix the type of
 * each slot, since two variants are equal only when they hold the same alternative.
 */
#include "model/Effect.h"

#include <gtest/gtest.h>

#include <array>
#include <variant>

namespace glyphmason::model {
namespace {

TEST(EffectTest, EachKindHasItsParametersInNumberAndType) {
    // Indexed by the numeric value of the kind, so inserting or renumbering kinds shifts the
    // table: code 7 takes three parameters, code 8 two.
    const std::array<int, 10> counts{0, 0, 0, 0, 0, 1, 3, 3, 2, 1};
    for (std::uint32_t code = 0; code < counts.size(); ++code) {
        const auto kind = static_cast<EffectKind>(code);
        EXPECT_EQ(parameterCount(kind), counts[code]) << code;
        EXPECT_EQ(zeroParameters(kind).size(), std::size_t(counts[code])) << code;
    }
    // 10 is the first value past the table; codes outside it count as taking no parameters.
    EXPECT_EQ(parameterCount(static_cast<EffectKind>(10)), 0);
    EXPECT_EQ(parameterCount(static_cast<EffectKind>(0xFFFFFFFFu)), 0);

    EXPECT_EQ(zeroParameters(EffectKind::Rotate), (std::vector<EffectParameter>{0.0f}));
    EXPECT_EQ(zeroParameters(EffectKind::ShiftRgb),
              (std::vector<EffectParameter>{std::int32_t{0}, std::int32_t{0}, std::int32_t{0}}));
    EXPECT_EQ(zeroParameters(EffectKind::Colorize),
              (std::vector<EffectParameter>{std::uint8_t{0}, std::uint8_t{0}, 0.0f}));
    EXPECT_EQ(zeroParameters(EffectKind::Light),
              (std::vector<EffectParameter>{std::int32_t{0}, std::int32_t{0}}));
    EXPECT_EQ(zeroParameters(EffectKind::UsedFrame), (std::vector<EffectParameter>{std::int32_t{0}}));
}

} // namespace
} // namespace glyphmason::model
