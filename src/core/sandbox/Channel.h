#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace glyphmason::sandbox {

// The largest message either side accepts: a rendering at the picture budget with its alpha, and room
// for its fields.
inline constexpr std::uint64_t maxMessageBytes = 600ull * 1024 * 1024;

// One message on a stream socket: its length, the CPU time the other side may spend on it (requests),
// whether the sender ends after it (replies), and the body. A write never raises SIGPIPE; a peer that
// went away is a failed write.
struct Frame {
    std::chrono::milliseconds cpuTime{0};
    bool last = false;
    std::vector<std::uint8_t> body;
};

// Writes the whole frame, giving up at the deadline.
[[nodiscard]] bool sendFrame(int fd, std::chrono::milliseconds cpuTime, bool last,
                             std::span<const std::uint8_t> body,
                             std::chrono::steady_clock::time_point deadline);

// Reads one frame, giving up at the deadline; nothing at the end of the stream, on a read error, past
// the deadline or for a length over maxMessageBytes.
[[nodiscard]] std::optional<Frame> receiveFrame(int fd, std::chrono::steady_clock::time_point deadline);

} // namespace glyphmason::sandbox
