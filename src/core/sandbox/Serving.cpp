/*
 * Serves framed requests inside the helper, one at a time: read a frame, move the CPU limit,
 * compute the answer, send it. RLIMIT_CPU counts over the whole life of the process, so the limit
 * is moved before each request and not set once. The status is 0 when no further request can be
 * read or the last answer is out, and 1 when the limit or the reply fails.
 */
#include "sandbox/Serving.h"

#include "sandbox/Channel.h"

#include <chrono>

#include <sys/resource.h>
#include <unistd.h>

namespace glyphmason::sandbox {

namespace {

std::chrono::microseconds cpuTimeUsed() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// The system counts the limit in whole seconds: the request's time is rounded up.
bool limitCpuTime(std::chrono::milliseconds budget) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_CPU, &limit) != 0) {
        return false;
    }
    // With 2.3 s used and a budget of 500 ms, the limit becomes 3 s.
    const auto until = std::chrono::ceil<std::chrono::seconds>(cpuTimeUsed() + budget);
    limit.rlim_cur = rlim_t(until.count());
    // The system refuses a soft limit above the hard one. The hard limit is left alone, so later
    // requests can raise the soft one again.
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_cur > limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
    }
    return ::setrlimit(RLIMIT_CPU, &limit) == 0;
}

} // namespace

bool nearAddressSpaceLimit() {
    rlimit limit{};
    rusage usage{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        ::getrusage(RUSAGE_SELF, &usage) != 0) {
        return false;
    }
    // ru_maxrss is in KiB; half the limit, since address space is reserved before it is resident.
    return std::uint64_t(usage.ru_maxrss) * 1024 >= std::uint64_t(limit.rlim_cur) / 2;
}

int serveRequests(const std::function<Answer(std::span<const std::uint8_t>)>& answer) {
    constexpr auto noDeadline = std::chrono::steady_clock::time_point::max();
    for (;;) {
        std::optional<Frame> request = receiveFrame(STDIN_FILENO, noDeadline);
        if (!request) {
            return 0;
        }
        if (!limitCpuTime(request->cpuTime)) {
            return 1;
        }
        const Answer answered = answer(request->body);
        if (!sendFrame(STDOUT_FILENO, std::chrono::milliseconds(0), answered.last, answered.reply,
                       noDeadline)) {
            return 1;
        }
        if (answered.last) {
            return 0;
        }
    }
}

} // namespace glyphmason::sandbox
