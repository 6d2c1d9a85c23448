#pragma once

#include "sandbox/Exchange.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <sys/types.h>

namespace glyphmason::sandbox {

// One running helper process that answers requests one after another on a socket. It runs within
// an address-space limit set before it reads anything, and within a CPU-time limit per request that it
// sets itself; the wall deadline of a request is kept here, and a helper past it is killed.
class Worker {
public:
    // Starts `program` (no arguments); nothing when it cannot be started.
    [[nodiscard]] static std::unique_ptr<Worker> start(const std::string& program,
                                                       std::uint64_t addressSpaceBytes);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Sends the request and waits for the reply until `wall` has passed. Anything but Replied leaves
    // the helper ended, and the worker is not used again.
    [[nodiscard]] Exchange exchange(std::span<const std::uint8_t> request, std::chrono::milliseconds wall);
    // False once the helper has ended or said its last answer.
    [[nodiscard]] bool running() const { return pid_ > 0; }

private:
    Worker(pid_t pid, int socket, std::uint64_t addressSpaceBytes);
    // Kills the helper (when `kill` is set) and collects its end.
    Ending finish(bool kill);

    pid_t pid_;
    int socket_;
    std::uint64_t addressSpaceBytes_;
};

} // namespace glyphmason::sandbox
