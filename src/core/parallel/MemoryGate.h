#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace glyphmason::parallel {

// Holds back work whose results would take memory past a limit while results made ahead of their turn
// wait to be taken. Once a result is made, a task may start while the bytes kept, the bytes of the
// results not yet taken and, for each task under way and this one, a result as large as the largest so
// far stay within the limit; the task whose turn comes next always starts, so the work never stalls. Only the
// timing changes: what is made and kept is what one thread would make and keep. orderedPipeline asks it
// before each task and lets every waiting task go when the run stops.
class MemoryGate {
public:
    explicit MemoryGate(std::uint64_t limit) : limit_(limit) {}

    // Waits until task `index` may start; false when the run has stopped (the task then makes
    // nothing worth keeping).
    [[nodiscard]] bool enter(std::size_t index);
    // The result of a task holds `bytes` until it is taken.
    void made(std::uint64_t bytes);
    // The caller took result `index`, of `bytes`, and kept them or dropped them.
    void taken(std::size_t index, std::uint64_t bytes, bool kept);
    // Lets every waiting task go.
    void stop();

private:
    std::mutex mutex_;
    std::condition_variable roomMade_;
    std::uint64_t limit_;
    std::uint64_t kept_ = 0;
    std::uint64_t waiting_ = 0;
    std::uint64_t largest_ = 0;
    std::uint64_t running_ = 0; // tasks started whose results are not made yet
    bool anyMade_ = false;      // before the first result nothing tells how large one is
    std::size_t nextTaken_ = 0;
    bool stopped_ = false;
};

} // namespace glyphmason::parallel
