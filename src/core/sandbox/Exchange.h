#pragma once

#include <cstdint>
#include <vector>

namespace glyphmason::sandbox {

// How one request to a helper process ended.
enum class Ending {
    // The helper answered; the reply holds its answer.
    Replied,
    // The wall deadline passed, or the helper used up its CPU time, and it was ended.
    OverTime,
    // The helper ran out of its address space (or, in a sanitizer's build, its resident memory).
    OutOfMemory,
    // The helper ended without an answer for another reason (a crash on a damaged document).
    Crashed,
    // No helper could be started: the program is missing or the system refused a process.
    NotStarted,
};

struct Exchange {
    Ending ending = Ending::NotStarted;
    std::vector<std::uint8_t> reply;
};

} // namespace glyphmason::sandbox
