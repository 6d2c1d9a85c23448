#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glyphmason::effectdialogs {

// A float field is read from at most this many characters of its text.
inline constexpr std::size_t floatFieldLength = 32;

// A decimal integer, optionally signed, between blanks and tabs; nothing when the text is not one or does
// not fit 32 bits.
std::optional<std::int32_t> parseSignedField(std::string_view text);
// Decimal digits only, between blanks and tabs.
std::optional<std::uint32_t> parseUnsignedField(std::string_view text);
// A decimal floating-point number read from the first floatFieldLength characters, between blanks and
// tabs. A value of 0 counts only when the number starts with the digit 0, and a value beyond the range
// of a float is no number either.
std::optional<float> parseFloatField(std::string_view text);

// The value as "%.*g" with 3 significant digits writes it, whatever the locale.
std::string formatFloatField(float value);

// Reads the edit boxes of a dialog in order and stops at the first field it rejects: a field that holds
// no number (an integer then becomes 0, a float keeps its value) or a number outside its range (kept as
// read). Once a field is rejected the later reads leave their values alone.
class FieldReader {
public:
    using TextOf = std::function<std::string(int controlId)>;

    explicit FieldReader(TextOf textOf);

    void readSigned(int controlId, std::int32_t& value, std::int32_t minimum, std::int32_t maximum);
    void readUnsigned(int controlId, std::uint32_t& value, std::uint32_t minimum, std::uint32_t maximum);
    void readFloat(int controlId, float& value, float minimum, float maximum);

    // The number of the field that stopped the reading; nothing when every field was accepted.
    std::optional<int> rejectedField() const { return rejected_; }

private:
    template <typename T, typename Parse>
    void read(int controlId, T& value, T minimum, T maximum, Parse parse, std::optional<T> valueWhenNoNumber);

    TextOf textOf_;
    std::optional<int> rejected_;
};

} // namespace glyphmason::effectdialogs
