#pragma once

#include <string>
#include <string_view>

namespace glyphmason::cli {

// A field of info's tab-separated lines: a backslash, tab, line feed or carriage return becomes "\\",
// "\t", "\n" or "\r", so that every field is one and every item one line whatever its texts hold.
[[nodiscard]] std::string escapedField(std::string_view text);

// The text as a JSON string, quotes included: quote, backslash and control characters escaped, other
// bytes as they are.
[[nodiscard]] std::string jsonString(std::string_view text);

} // namespace glyphmason::cli
