#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace glyphmason::imaging {

// Every limit and budget of the program, in one place.

inline constexpr std::uint64_t mebibyte = 1024ull * 1024;

// Files larger than this are refused before any decoder sees them.
inline constexpr std::uintmax_t maxPictureFileBytes = std::uintmax_t{64} * 1024 * 1024;

// The largest pictures our own codecs read or write: a side may be as long as the pixel budget allows,
// so that a strip of 50,000 small cells fits.
inline constexpr int maxPictureSide = 1 << 24;
// The default pixel budget of one picture (a quarter of a gigabyte of colour and alpha): a 65,535 x
// 1,024 strip fits, and a hostile file cannot make us allocate without bound. ImageMagick gets the same
// area.
inline constexpr std::uint64_t maxPictureArea = 64ull * 1024 * 1024;

// What ImageMagick may spend on one file, so that a hostile one cannot exhaust the machine: sides far
// beyond any toolbar picture are refused (the system's policy may lower this, never raise it), memory
// and memory-mapped pixels are bounded, a pixel cache on disk is never made, and a file holds at most
// so many frames (a 4,000-frame GIF of icons fits).
inline constexpr std::uint64_t maxMagickPictureSide = 16384;
inline constexpr std::uint64_t maxMagickMemoryBytes = 256ull * 1024 * 1024;
inline constexpr std::uint64_t maxMagickDiskBytes = 0;
inline constexpr std::uint64_t maxMagickFrames = 4096;

// What one run may spend, chosen so that every real toolbar and icon set fits: a 4,000-frame GIF of
// icons, a 65,535 x 1,024 PNG, 10,000 items of 256 x 256 with alpha (2.5 GiB).
struct Budgets {
    // Pixels of one picture, whether a decoder delivers it or an effect makes it.
    std::uint64_t picturePixels = maxPictureArea;
    // Time one decode of a file may take.
    std::chrono::milliseconds decodeTime{5000};
    // Bytes the decoded pictures of all items of the list may hold together.
    std::uint64_t itemPictureBytes = 3072 * mebibyte;
};

inline constexpr Budgets defaultBudgets{};

// The budgets in force, the defaults unless the command line raised them. They are set once, before
// any picture is decoded.
[[nodiscard]] const Budgets& budgets();
void setBudgets(const Budgets& budgets);

// The memory budget in force in words: "3072 MiB", or in bytes when it is no whole number of MiB.
[[nodiscard]] std::string memoryBudgetText();

// A size within the side limit and the picture pixel budget in force.
[[nodiscard]] bool withinPictureLimits(std::uint64_t width, std::uint64_t height);

} // namespace glyphmason::imaging
