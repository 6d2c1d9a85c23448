#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace glyphmason::session {

// A float field is read from at most this many characters of its text.
inline constexpr std::size_t floatFieldLength = 32;

// The syntax of a parameter dialog's fields: the number between spaces and tabs, a float read from the
// first floatFieldLength characters.
[[nodiscard]] std::optional<std::int32_t> parseSignedField(std::string_view text);
[[nodiscard]] std::optional<std::uint32_t> parseUnsignedField(std::string_view text);
[[nodiscard]] std::optional<float> parseFloatField(std::string_view text);

// How every number field is taken, in a dialog as in the main window: the number is stored as read, also
// outside its range; a field that holds no number stores 0 into an integer and leaves a float alone.
// True when the field held a number from `minimum` to `maximum`.
template <typename T>
[[nodiscard]] bool storeField(const std::optional<T>& number, T& value, T minimum, T maximum) {
    if (!number) {
        if constexpr (std::is_integral_v<T>) {
            value = 0;
        }
        return false;
    }
    value = *number;
    return value >= minimum && value <= maximum;
}

// Reads the edit boxes of a dialog in order and stops at the first field it rejects (storeField); once a
// field is rejected the later reads leave their values alone and do not ask for their texts.
class FieldReader {
public:
    using TextOf = std::function<std::string(int controlId)>;

    explicit FieldReader(TextOf textOf);

    void readSigned(int controlId, std::int32_t& value, std::int32_t minimum, std::int32_t maximum);
    void readUnsigned(int controlId, std::uint32_t& value, std::uint32_t minimum, std::uint32_t maximum);
    void readFloat(int controlId, float& value, float minimum, float maximum);

    // The number of the field that stopped the reading; nothing when every field was accepted.
    [[nodiscard]] std::optional<int> rejectedField() const { return rejected_; }

private:
    template <typename T, typename Parse>
    void read(int controlId, T& value, T minimum, T maximum, Parse parse);

    TextOf textOf_;
    std::optional<int> rejected_;
};

} // namespace glyphmason::session
