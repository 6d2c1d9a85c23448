/*
 * Checks parseUnsigned, parseSigned and parseFloat against the three settings for blanks around a
 * number. Tables pair a text with a setting and the expected value, often the same text under
 * several settings, so that only the trimming can make the difference.
 */
#include "session/NumberText.h"

#include <gtest/gtest.h>

#include <string>

namespace glyphmason::session {
namespace {

// Without a default label a compiler can warn when an enumerator is missing here.
const char* nameOf(Blanks blanks) {
    switch (blanks) {
    case Blanks::None:
        return "None";
    case Blanks::SpacesAndTabs:
        return "SpacesAndTabs";
    case Blanks::WhiteSpace:
        return "WhiteSpace";
    }
    // Reached only for a value that is none of the enumerators; without it the function would end
    // without a return value.
    return "?";
}

template <typename T> struct BlanksCase {
    std::string text;
    Blanks blanks;
    std::optional<T> expected;
};

// Names the setting too, because the same text appears with different results.
template <typename T> std::string describe(const BlanksCase<T>& c) {
    return "\"" + c.text + "\" with " + nameOf(c.blanks);
}

// The command line takes the value alone, a dialog field spaces and tabs around it, a number box any
// white space; the number itself reads alike in all three.
TEST(NumberText, UnsignedNumbersByWhatMayStandAroundThem) {
    // Carriage return, line feed, vertical tab and form feed are trimmed only as WhiteSpace.
    // Blanks inside the number refuse it under any setting, and leading zeros do not mean octal:
    // 007 is 7.
    const BlanksCase<std::uint32_t> cases[] = {
        {"24", Blanks::None, 24u},
        {"24", Blanks::SpacesAndTabs, 24u},
        {"24", Blanks::WhiteSpace, 24u},
        {"007", Blanks::None, 7u},
        {"4294967295", Blanks::None, 4294967295u},
        {"4294967296", Blanks::None, std::nullopt},
        {"99999999999999999999", Blanks::WhiteSpace, std::nullopt},
        {"", Blanks::None, std::nullopt},
        {"-3", Blanks::None, std::nullopt},
        {"+3", Blanks::None, std::nullopt},
        {"0x10", Blanks::None, std::nullopt},
        {" 24", Blanks::None, std::nullopt},
        {"24 ", Blanks::None, std::nullopt},
        {" \t24\t ", Blanks::SpacesAndTabs, 24u},
        {" \t24\t ", Blanks::WhiteSpace, 24u},
        {"\r\n24\v\f", Blanks::SpacesAndTabs, std::nullopt},
        {"\r\n24\v\f", Blanks::WhiteSpace, 24u},
        {" \t\n", Blanks::WhiteSpace, std::nullopt},
        {"2 4", Blanks::WhiteSpace, std::nullopt},
        {"24px", Blanks::WhiteSpace, std::nullopt},
        // Only the ASCII digits are digits: a full-width "24".
        {"\xef\xbc\x92\xef\xbc\x94", Blanks::WhiteSpace, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseUnsigned(c.text, c.blanks), c.expected) << describe(c);
    }
}

TEST(NumberText, SignedNumbersAndFloatsTrimTheSameBlanks) {
    // The blank in "- 255" stands between sign and digits, not around the number, so trimming does
    // not help.
    const BlanksCase<std::int32_t> signedCases[] = {
        {"-255", Blanks::None, -255},
        {" -255", Blanks::None, std::nullopt},
        {"\n-255\r", Blanks::SpacesAndTabs, std::nullopt},
        {"\n-255\r", Blanks::WhiteSpace, -255},
        {"- 255", Blanks::WhiteSpace, std::nullopt},
    };
    for (const auto& c : signedCases) {
        EXPECT_EQ(parseSigned(c.text, c.blanks), c.expected) << describe(c);
    }
    // In the last case the x is character 42. It is still seen here, whereas parseFloatField stops
    // reading after 32.
    const BlanksCase<float> floatCases[] = {
        {"0.5", Blanks::None, 0.5f},
        {"0.5\t", Blanks::None, std::nullopt},
        {"\t0.5 ", Blanks::SpacesAndTabs, 0.5f},
        {"\f0.5\n", Blanks::WhiteSpace, 0.5f},
        // No length limit of its own: a dialog field sets one.
        {"1" + std::string(40, ' ') + "x", Blanks::SpacesAndTabs, std::nullopt},
    };
    for (const auto& c : floatCases) {
        EXPECT_EQ(parseFloat(c.text, c.blanks), c.expected) << describe(c);
    }
}

} // namespace
} // namespace glyphmason::session
