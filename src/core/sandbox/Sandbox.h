#pragma once

#include "sandbox/Exchange.h"

#include <chrono>
#include <cstdint>
#include <span>

namespace glyphmason::sandbox {

// The address space one helper process may use: a rendering at the picture budget with its copies,
// and the libraries' own needs, with room to spare; far below what a hostile document would take.
inline constexpr std::uint64_t helperAddressSpaceBytes = 3ull * 1024 * 1024 * 1024;

// Runs one request in a helper process (helperProgramPath) under the limits, within `wall`. Helpers
// are kept between requests, one per thread that asks at a time, so a run of many icons pays for the
// start of a process a few times, not once an icon; a helper that did not answer, or ended after its
// answer, is never used again.
[[nodiscard]] Exchange runInSandbox(std::span<const std::uint8_t> request, std::chrono::milliseconds wall);

} // namespace glyphmason::sandbox
