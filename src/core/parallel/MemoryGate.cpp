/*
 * Keeps a byte account under one mutex: enter waits on it, while made, taken and stop change it
 * and wake every waiter, since each tests the account for its own index.
 */
#include "parallel/MemoryGate.h"

#include <algorithm>

namespace glyphmason::parallel {

bool MemoryGate::enter(std::size_t index) {
    std::unique_lock lock(mutex_);
    roomMade_.wait(lock, [&] {
        // With limit 100, kept 30, waiting 20, largest 20 and one task running, 30 + 20 + 2 * 20 =
        // 90 lets this one start; with two running, 110 holds it.
        return stopped_ || index <= nextTaken_ ||
               (anyMade_ && kept_ + waiting_ + (running_ + 1) * largest_ <= limit_);
    });
    ++running_;
    return !stopped_;
}

void MemoryGate::made(std::uint64_t bytes) {
    {
        const std::lock_guard lock(mutex_);
        waiting_ += bytes;
        largest_ = std::max(largest_, bytes);
        anyMade_ = true;
        running_ -= std::min<std::uint64_t>(running_, 1);
    }
    roomMade_.notify_all();
}

void MemoryGate::taken(std::size_t index, std::uint64_t bytes, bool kept) {
    {
        const std::lock_guard lock(mutex_);
        waiting_ -= std::min(waiting_, bytes);
        if (kept) {
            kept_ += bytes;
        }
        nextTaken_ = std::max(nextTaken_, index + 1);
    }
    roomMade_.notify_all();
}

void MemoryGate::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    roomMade_.notify_all();
}

} // namespace glyphmason::parallel
