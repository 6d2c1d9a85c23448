#include "parallel/JobCount.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <thread>

namespace glyphmason::parallel {

namespace {

// A larger count than any machine has is still a bound, not an error.
constexpr unsigned maxJobs = 1024;

std::atomic<unsigned> jobLimit{0};

// Read once: the environment does not change during a run.
unsigned environmentLimit() {
    static const unsigned limit = [] {
        const char* text = std::getenv(jobsVariable);
        return text == nullptr ? 0u : parseJobCount(text).value_or(0u);
    }();
    return limit;
}

} // namespace

std::optional<unsigned> parseJobCount(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range && end == text.data() + text.size()) {
        return maxJobs;
    }
    if (error != std::errc() || end != text.data() + text.size() || value == 0) {
        return std::nullopt;
    }
    return std::min(value, maxJobs);
}

unsigned machineJobCount() {
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned jobCount() {
    // The limit of the run, set on its command line, goes before the environment's.
    const unsigned limit = jobLimit.load();
    const unsigned bound = limit != 0 ? limit : environmentLimit();
    return bound != 0 ? std::min(machineJobCount(), bound) : machineJobCount();
}

void setJobLimit(unsigned jobs) {
    jobLimit.store(std::min(jobs, maxJobs));
}

} // namespace glyphmason::parallel
