#pragma once

// Names of the cases of parameterised suites. Test names must stay readable and stable (a filter or a
// CTest name keeps meaning the same case), so cases are named, never numbered or printed byte by byte.

#include <cstdint>
#include <string>

namespace glyphmason::testing {

// Names a case after its `name` field.
inline constexpr auto caseName = [](const auto& testCase) { return std::string(testCase.param.name); };

// A whole number as a test name may hold it: "Minus" in front of a negative one.
inline std::string numberName(std::int64_t value) {
    const std::string digits = std::to_string(value);
    return value < 0 ? "Minus" + digits.substr(1) : digits;
}

} // namespace glyphmason::testing
