#pragma once

#include <optional>
#include <string_view>

namespace glyphmason::parallel {

// The environment variable that bounds the jobs of every run that sets no bound of its own.
inline constexpr const char* jobsVariable = "GLYPHMASON_JOBS";

// How many jobs the work of one run is spread over: the machine's processors, bounded by setJobLimit
// or, without one, by the environment variable GLYPHMASON_JOBS; never fewer than 1. One job runs
// everything on the calling thread.
[[nodiscard]] unsigned jobCount();

// The machine's processors, at least 1.
[[nodiscard]] unsigned machineJobCount();

// Bounds jobCount for the rest of the run; 0 lifts the bound. The command line's --jobs sets it.
void setJobLimit(unsigned jobs);

// A job count as written in GLYPHMASON_JOBS or --jobs: a whole number from 1 on.
[[nodiscard]] std::optional<unsigned> parseJobCount(std::string_view text);

} // namespace glyphmason::parallel
