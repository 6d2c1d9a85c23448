#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyphmason::session {

// What may stand around a number in its text; the callers differ here, and only here.
enum class Blanks {
    // The text is the number alone, as a command-line value is.
    None,
    // Spaces and tabs, as in a parameter dialog's field.
    SpacesAndTabs,
    // Any white space (spaces, tabs, line ends, vertical tabs, form feeds), as a number box trims it.
    WhiteSpace,
};

// A decimal integer with an optional sign; nothing when the text is not one or it does not fit 32 bits.
[[nodiscard]] std::optional<std::int32_t> parseSigned(std::string_view text, Blanks blanks);
// Decimal digits only, no sign; nothing when they do not fit 32 bits.
[[nodiscard]] std::optional<std::uint32_t> parseUnsigned(std::string_view text, Blanks blanks);
// A decimal floating-point number: [sign] digits [. digits] [exponent], with at least one digit before
// the exponent. A value of 0 counts only when the number starts with the digit 0, and a value beyond the
// range of a float is no number either.
[[nodiscard]] std::optional<float> parseFloat(std::string_view text, Blanks blanks);

// The value as "%.*g" with 3 significant digits writes it, whatever the locale.
[[nodiscard]] std::string formatFloat(float value);

} // namespace glyphmason::session
