/*
 * Turns text into numbers, and floats into text, without consulting the locale. The parsers first
 * trim the blanks the caller allows. The integer ones then go through parseMagnitude, which adds
 * up digits in 64 bits under a limit; parseFloat has isDecimalFloat check the syntax before
 * from_chars converts. Text that does not qualify gives an empty optional.
 */
#include "session/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace glyphmason::session {

namespace {

bool isBlank(char c, Blanks blanks) {
    switch (blanks) {
    case Blanks::None:
        return false;
    case Blanks::SpacesAndTabs:
        return c == ' ' || c == '\t';
    case Blanks::WhiteSpace:
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }
    return false;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trim(std::string_view text, Blanks blanks) {
    while (!text.empty() && isBlank(text.front(), blanks)) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back(), blanks)) {
        text.remove_suffix(1);
    }
    return text;
}

// Digits only, up to `limit`.
std::optional<std::uint64_t> parseMagnitude(std::string_view digits, std::uint64_t limit) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    for (const char c : digits) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        // Checked after each digit so that the next step cannot overflow: the callers' limits fit
        // 32 bits, and 4294967295 * 10 + 9 is still far inside 64.
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return magnitude;
}

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && isDigit(text[at])) {
        ++at;
    }
    return at;
}

// True when the whole text is [sign] digits [. digits] [exponent] with at least one mantissa digit.
bool isDecimalFloat(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    const std::size_t integerEnd = skipDigits(text, at);
    std::size_t mantissaDigits = integerEnd - at;
    at = integerEnd;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionEnd = skipDigits(text, at + 1);
        // The minus 1 leaves out the point itself: in "1.25" it stands at 1 and the fraction ends
        // at 4, which adds 2 digits. "5." and ".5" pass, a lone "." does not.
        mantissaDigits += fractionEnd - at - 1;
        at = fractionEnd;
    }
    if (mantissaDigits == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        const std::size_t exponentEnd = skipDigits(text, at);
        if (exponentEnd == at) {
            return false;
        }
        at = exponentEnd;
    }
    return at == text.size();
}

} // namespace

std::optional<std::int32_t> parseSigned(std::string_view text, Blanks blanks) {
    text = trim(text, blanks);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    // The limit is one above the largest positive value because -2147483648 has that magnitude;
    // the next test refuses it without a minus sign.
    const std::optional<std::uint64_t> magnitude = parseMagnitude(text, largest + 1);
    if (!magnitude || (!negative && *magnitude > largest)) {
        return std::nullopt;
    }
    const auto value = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<std::uint32_t> parseUnsigned(std::string_view text, Blanks blanks) {
    const std::optional<std::uint64_t> magnitude =
        parseMagnitude(trim(text, blanks), std::numeric_limits<std::uint32_t>::max());
    if (!magnitude) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*magnitude);
}

std::optional<float> parseFloat(std::string_view text, Blanks blanks) {
    text = trim(text, blanks);
    // from_chars alone would also accept "inf" and "nan", and "+-5" once its plus is dropped.
    // Passing this check also means the text is not empty, which front() below relies on.
    if (!isDecimalFloat(text)) {
        return std::nullopt;
    }
    // Looked at before the plus is dropped, so a sign counts as the first character: "0.0" gives
    // 0, while "+0", "-0" and ".0" are refused below.
    const bool startsWithZero = text.front() == '0';
    // from_chars takes a minus sign but no plus sign.
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if (number == 0.0 && !startsWithZero) {
        return std::nullopt;
    }
    const auto value = static_cast<float>(number);
    // A double reaches further than a float: 1e39 converts above without error and is caught only
    // here.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string formatFloat(float value) {
    std::array<char, 32> buffer{};
    // Three significant digits make 0.12345 into 0.123 and 1234 into 1.23e+03, so a result stays
    // well within the 32 characters.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      static_cast<double>(value), std::chars_format::general, 3);
    return std::string(buffer.data(), result.ptr);
}

} // namespace glyphmason::session
