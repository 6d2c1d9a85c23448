/*
 * Moves frames over a stream socket: a 24-byte header of three little-endian words (body length,
 * CPU milliseconds, last flag), then the body. Both directions alternate poll with a non-blocking
 * call until every byte has moved, so one absolute deadline bounds the whole frame and not each
 * call. A failure can come in the middle of a frame and nothing here finds the next frame's start,
 * so a descriptor is of no further use after one.
 */
#include "sandbox/Channel.h"

#include <cerrno>
#include <climits>

#include <poll.h>
#include <sys/socket.h>

namespace glyphmason::sandbox {

namespace {

constexpr std::size_t headerBytes = 24;

int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // A negative timeout would make poll wait without end, so a passed deadline becomes 0, which
    // polls once and returns at once.
    if (left.count() <= 0) {
        return 0;
    }
    return left.count() > INT_MAX ? INT_MAX : int(left.count());
}

// Waits until the socket is ready for `events`; false past the deadline or on an error.
bool waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, millisecondsUntil(deadline));
        // An error or hang-up also counts as ready; the send or recv that follows reports it.
        if (ready > 0) {
            return true;
        }
        // After a signal the loop works out the remaining time anew, so interruptions do not
        // extend the deadline.
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

bool sendAll(int fd, const std::uint8_t* data, std::size_t size,
             std::chrono::steady_clock::time_point deadline) {
    while (size > 0) {
        if (!waitFor(fd, POLLOUT, deadline)) {
            return false;
        }
        // Ready means room for some bytes, not for all of `size`; a blocking send could sleep past
        // the deadline.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            return false;
        }
        data += sent;
        size -= std::size_t(sent);
    }
    return true;
}

bool receiveAll(int fd, std::uint8_t* data, std::size_t size,
                std::chrono::steady_clock::time_point deadline) {
    while (size > 0) {
        if (!waitFor(fd, POLLIN, deadline)) {
            return false;
        }
        const ssize_t received = ::recv(fd, data, size, MSG_DONTWAIT);
        if (received < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            return false;
        }
        // Zero is the end of the stream; inside a frame it means the frame was cut short.
        if (received == 0) {
            return false;
        }
        data += received;
        size -= std::size_t(received);
    }
    return true;
}

void putWord(std::uint8_t* at, std::uint64_t word) {
    for (std::size_t i = 0; i < 8; ++i) {
        at[i] = std::uint8_t(word >> (8 * i));
    }
}

std::uint64_t word(const std::uint8_t* at) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        value |= std::uint64_t(at[i]) << (8 * i);
    }
    return value;
}

} // namespace

bool sendFrame(int fd, std::chrono::milliseconds cpuTime, bool last, std::span<const std::uint8_t> body,
               std::chrono::steady_clock::time_point deadline) {
    std::uint8_t header[headerBytes];
    putWord(header, body.size());
    // A negative time cast to unsigned would become a huge value that receiveFrame refuses.
    putWord(header + 8, std::uint64_t(cpuTime.count() > 0 ? cpuTime.count() : 0));
    putWord(header + 16, last ? 1 : 0);
    return sendAll(fd, header, headerBytes, deadline) && sendAll(fd, body.data(), body.size(), deadline);
}

std::optional<Frame> receiveFrame(int fd, std::chrono::steady_clock::time_point deadline) {
    std::uint8_t header[headerBytes];
    if (!receiveAll(fd, header, headerBytes, deadline)) {
        return std::nullopt;
    }
    const std::uint64_t length = word(header);
    const std::uint64_t cpuMilliseconds = word(header + 8);
    const std::uint64_t last = word(header + 16);
    // Checked before the resize below, so a bad length costs no allocation.
    if (length > maxMessageBytes || cpuMilliseconds > std::uint64_t(INT_MAX) || last > 1) {
        return std::nullopt;
    }
    Frame frame;
    frame.cpuTime = std::chrono::milliseconds(cpuMilliseconds);
    frame.last = last == 1;
    frame.body.resize(std::size_t(length));
    if (!receiveAll(fd, frame.body.data(), frame.body.size(), deadline)) {
        return std::nullopt;
    }
    return frame;
}

} // namespace glyphmason::sandbox
