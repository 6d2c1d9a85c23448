/*
 * Checks how dialog texts become numbers and how FieldReader works through a row of fields. Tables
 * first pin down what the three parse functions accept and how formatFloat writes a value.
 * ThreeFields then runs a reader over a signed, an unsigned and a float field. The reader fetches
 * each text through a callback, stores the number and checks its range; the first rejected field
 * ends the reading, and its id is what rejectedField returns.
 */
#include "session/FieldReader.h"
#include "session/NumberText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace glyphmason::session {
namespace {

// An expected nullopt means the text must be refused.
template <typename T> struct ParseCase {
    std::string text;
    std::optional<T> expected;
};

// The quotes make leading and trailing blanks visible in a failure message.
template <typename T> std::string describe(const ParseCase<T>& c) {
    return "\"" + c.text + "\"";
}

TEST(FieldParsing, SignedIntegers) {
    // Both ends of the 32-bit range are accepted and one step beyond is refused. The minimum is
    // written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    const ParseCase<std::int32_t> cases[] = {
        {"12", 12},
        {" \t-255\t ", -255},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseSignedField(c.text), c.expected) << describe(c);
    }
}

TEST(FieldParsing, UnsignedIntegers) {
    // Unlike the signed form, a plus sign is refused here as well as a minus.
    const ParseCase<std::uint32_t> cases[] = {
        {"300", 300u},
        {" 42\t", 42u},
        {"0", 0u},
        {"4294967295", 4294967295u},
        {"4294967296", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseUnsignedField(c.text), c.expected) << describe(c);
    }
}

TEST(FieldParsing, Floats) {
    const std::string thirtyOneBlanks(31, ' ');
    // The digit and 31 blanks fill the 32 characters that are read, so the x behind them goes
    // unseen; with 30 blanks the x is the 32nd and spoils the number. Of the 35 digits in the last
    // case 32 count, which gives about 1.23e31. 1e39 exceeds a float, 1e400 even a double.
    const ParseCase<float> cases[] = {
        {"45", 45.0f},
        {" \t0.5\t ", 0.5f},
        {"0.12345", 0.12345f},
        {"-360", -360.0f},
        {"+2.5", 2.5f},
        {"1e3", 1000.0f},
        {"-1.5E-1", -0.15f},
        {"5.", 5.0f},
        {".5", 0.5f},
        // A zero counts only when the number starts with the digit 0.
        {"0", 0.0f},
        {"  0.000", 0.0f},
        {"0e5", 0.0f},
        {"-0", std::nullopt},
        {"+0.0", std::nullopt},
        {".0", std::nullopt},
        // Only decimal numbers, with nothing after them.
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1.5x", std::nullopt},
        {"1 5", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e", std::nullopt},
        {".", std::nullopt},
        // Beyond a float's range there is no number to keep.
        {"1e39", std::nullopt},
        {"1e400", std::nullopt},
        // Only the first 32 characters are read.
        {"1" + thirtyOneBlanks + "x", 1.0f},
        {"1" + std::string(30, ' ') + "x", std::nullopt},
        {"12345678901234567890123456789012345", 1.23456789e31f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseFloatField(c.text), c.expected) << describe(c);
    }
}

TEST(FieldParsing, FloatsShowThreeSignificantDigits) {
    // Trailing zeros are dropped, and a value of 1000 or more needs an exponent: 1234 becomes
    // 1.23e+03, while 400 stays plain.
    const std::pair<float, std::string> cases[] = {
        {90.0f, "90"},     {0.5f, "0.5"}, {0.12345f, "0.123"},   {400.0f, "400"},
        {-360.0f, "-360"}, {45.0f, "45"}, {1234.0f, "1.23e+03"}, {0.0f, "0"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(formatFloat(value), text) << value;
    }
}

// Three fields as a dialog reads them: a signed integer, an unsigned one and a float.
struct ThreeFields {
    explicit ThreeFields(std::map<int, std::string> fieldTexts) : texts(std::move(fieldTexts)) {}

    std::map<int, std::string> texts;
    // The ids in the order the reader asked for them, which shows where it stopped.
    std::vector<int> asked;
    // The three start values differ from what the tests enter, so an untouched field can be told
    // from a written one.
    std::int32_t first = 7;
    std::uint32_t second = 8;
    float third = 9.0f;

    std::optional<int> read() {
        FieldReader reader([this](int id) {
            asked.push_back(id);
            return texts[id];
        });
        // The results are not checked one by one: after a rejection the remaining calls do
        // nothing, and rejectedField tells the outcome at the end.
        reader.readSigned(1, first, -10, 10);
        reader.readUnsigned(2, second, 0, 255);
        reader.readFloat(3, third, 0.0f, 1.0f);
        return reader.rejectedField();
    }
};

TEST(FieldReader, ReadsEveryFieldWhenAllAreAccepted) {
    // -10 and 255 are the limits themselves, so the ranges include their ends.
    ThreeFields fields({{1, "-10"}, {2, "255"}, {3, "0.25"}});
    EXPECT_EQ(fields.read(), std::nullopt);
    EXPECT_EQ(fields.first, -10);
    EXPECT_EQ(fields.second, 255u);
    EXPECT_EQ(fields.third, 0.25f);
}

TEST(FieldReader, AnIntegerThatIsNoNumberBecomesZeroAndStopsTheReading) {
    ThreeFields fields({{1, "abc"}, {2, "5"}, {3, "0.25"}});
    EXPECT_EQ(fields.read(), 1);
    // The start value 7 is overwritten with 0, while the later fields keep theirs and their texts
    // are not even asked for.
    EXPECT_EQ(fields.first, 0);
    EXPECT_EQ(fields.second, 8u);
    EXPECT_EQ(fields.third, 9.0f);
    EXPECT_EQ(fields.asked, std::vector<int>{1});
}

TEST(FieldReader, AFloatThatIsNoNumberKeepsItsValue) {
    ThreeFields fields({{1, "3"}, {2, "4"}, {3, "abc"}});
    EXPECT_EQ(fields.read(), 3);
    EXPECT_EQ(fields.first, 3);
    EXPECT_EQ(fields.second, 4u);
    // Here a float differs from an integer, which would have become 0.
    EXPECT_EQ(fields.third, 9.0f);
}

TEST(FieldReader, ANumberOutOfRangeIsKeptAsReadAndStopsTheReading) {
    ThreeFields fields({{1, "-3"}, {2, "300"}, {3, "0.5"}});
    EXPECT_EQ(fields.read(), 2);
    EXPECT_EQ(fields.first, -3);
    // 300 lies above the limit of 255 but is stored all the same, so a caller must look at
    // rejectedField before using the values.
    EXPECT_EQ(fields.second, 300u);
    EXPECT_EQ(fields.third, 9.0f);
    EXPECT_EQ(fields.asked, (std::vector<int>{1, 2}));

    ThreeFields floatOutside({{1, "0"}, {2, "0"}, {3, "1.5"}});
    EXPECT_EQ(floatOutside.read(), 3);
    EXPECT_EQ(floatOutside.third, 1.5f);
}

} // namespace
} // namespace glyphmason::session
