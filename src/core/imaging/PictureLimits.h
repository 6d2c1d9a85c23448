#pragma once

#include <cstdint>

namespace glyphmason::imaging {

// The largest pictures our own PNG and BMP codecs read or write: wide enough for any strip, small
// enough that a hostile file cannot make us allocate without bound.
inline constexpr int maxPictureSide = 65535;
inline constexpr std::uint64_t maxPictureArea = 64ull * 1024 * 1024;

inline bool withinPictureLimits(std::uint64_t width, std::uint64_t height) {
    return width >= 1 && height >= 1 && width <= std::uint64_t(maxPictureSide) &&
           height <= std::uint64_t(maxPictureSide) && width * height <= maxPictureArea;
}

} // namespace glyphmason::imaging
