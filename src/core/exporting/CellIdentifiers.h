#pragma once

#include <string>

namespace glyphmason::exporting {

// The text made into a C and C++ identifier: a Latin letter beyond ASCII becomes its base letter ("\u00E9"
// "e", "\u00DF" "ss"; in capitals when the text has no small ASCII letter), any other character beyond
// ASCII "U" and its code point in hexadecimal ("U6587"), every other character that is not a letter,
// a digit or "_" becomes "_", runs of "_" become one, a name that would start with a digit or "_" (or
// is empty) gets "ID_" in front, and a keyword of either language gets "_" behind.
[[nodiscard]] std::string identifierFrom(const std::string& text);

} // namespace glyphmason::exporting
