#pragma once

#include <set>
#include <string>
#include <vector>

namespace glyphmason::exporting {

// The text made into a C and C++ identifier: every character other than a letter, a digit or "_"
// becomes "_", runs of "_" become one, a name that would start with a digit or "_" (or is empty) gets
// "ID_" in front, and a keyword of either language gets "_" behind.
[[nodiscard]] std::string identifierFrom(const std::string& text);

// The IDs made into identifiers, in order, each different from every other and from the names already
// `taken`: a repeated one gets "_2", "_3", ... behind
// (without a second "_" after one it ends with).
[[nodiscard]] std::vector<std::string> uniqueIdentifiers(const std::vector<std::string>& ids,
                                                         std::set<std::string> taken);

} // namespace glyphmason::exporting
