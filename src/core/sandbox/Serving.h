#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace glyphmason::sandbox {

// What the helper answers to one request, and whether it ends after the answer: a helper that failed
// on a document ends, so that what the document left behind (a heap grown to the limit) never
// weighs on the next one, and its peak memory tells of this request alone.
struct Answer {
    std::vector<std::uint8_t> reply;
    bool last = false;
};

// The helper's side: answers the requests that arrive on standard input, one after another, on
// standard output, until the stream ends or an answer is the last. Before each request the process's
// CPU-time limit is set to what it has used so far and the request's own time, so a request that runs
// past it is ended by the system. Returns the process's exit status.
int serveRequests(const std::function<Answer(std::span<const std::uint8_t>)>& answer);

// True when the process's peak memory came near its address-space limit, the sign that an allocation
// failed for want of it (a library that reports no cause of its own).
[[nodiscard]] bool nearAddressSpaceLimit();

} // namespace glyphmason::sandbox
