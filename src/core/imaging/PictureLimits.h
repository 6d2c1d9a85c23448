#pragma once

#include <cstdint>

namespace glyphmason::imaging {

// Files larger than this are refused before any decoder sees them.
inline constexpr std::uintmax_t maxPictureFileBytes = std::uintmax_t{64} * 1024 * 1024;

// The largest pictures our own codecs read or write: the area is the memory budget (a quarter of a
// gigabyte of colour and alpha), small enough that a hostile file cannot make us allocate without
// bound; a side may be as long as the area allows, so that a strip of 50,000 small cells fits.
// ImageMagick gets the same area.
inline constexpr int maxPictureSide = 1 << 24;
inline constexpr std::uint64_t maxPictureArea = 64ull * 1024 * 1024;

// What ImageMagick may spend on one file, so that a hostile one cannot exhaust the machine: sides far
// beyond any toolbar picture are refused (the system's policy may lower this, never raise it), memory
// and memory-mapped pixels are bounded, a pixel cache on disk is never made, and a file holds at most
// so many frames.
inline constexpr std::uint64_t maxMagickPictureSide = 16384;
inline constexpr std::uint64_t maxMagickMemoryBytes = 256ull * 1024 * 1024;
inline constexpr std::uint64_t maxMagickDiskBytes = 0;
inline constexpr std::uint64_t maxMagickFrames = 4096;

[[nodiscard]] inline bool withinPictureLimits(std::uint64_t width, std::uint64_t height) {
    return width >= 1 && height >= 1 && width <= std::uint64_t(maxPictureSide) &&
           height <= std::uint64_t(maxPictureSide) && width * height <= maxPictureArea;
}

} // namespace glyphmason::imaging
