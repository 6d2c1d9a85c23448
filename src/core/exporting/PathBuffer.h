#pragma once

#include <cstddef>
#include <string>

namespace glyphmason::exporting {

// File names are built into buffers of this many characters, the terminator included.
inline constexpr std::size_t pathBufferLength = 260;

// True when the UTF-8 path, counted in UTF-16 characters as the buffers hold it, leaves room for the
// terminator. Longer names are refused rather than cut short, so a file never lands under a truncated
// name.
[[nodiscard]] bool fitsPathBuffer(const std::string& path);

// Why a file whose name does not fit is not written.
inline const std::string nameTooLongCause = "the name is longer than the 259 characters a path may have";

} // namespace glyphmason::exporting
