#pragma once

#include "parallel/JobCount.h"
#include "parallel/MemoryGate.h"
#include "parallel/ThreadPool.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace glyphmason::parallel {

// Runs `produce(i)` for every i below `count` on up to jobCount() workers of the shared pool and hands
// each result to `consume(i, result)` on the calling thread, in the order of i. At most a few results
// per worker wait for their turn, so a long run holds only a handful of them at once. With one job, or
// when called from a worker of a pool, everything runs on the calling thread, one i after the other.
// The first exception of `produce` or `consume` stops the run and is rethrown once the workers are
// done with it; so does a `consume` that returns false (a cancel), without an exception. `produce` is
// called from several threads at once. With a `gate`, each `produce(i)` waits for its leave to start
// (MemoryGate.h); `produce` and `consume` tell the gate what each result holds and whether it is kept.
template <typename Produce, typename Consume>
void orderedPipeline(std::size_t count, Produce&& produce, Consume&& consume, MemoryGate* gate = nullptr) {
    using Result = std::invoke_result_t<Produce&, std::size_t>;
    // Hands a result on; false when the consumer stops the run.
    const auto handOn = [&consume](std::size_t i, Result&& result) {
        if constexpr (std::is_same_v<std::invoke_result_t<Consume&, std::size_t, Result&&>, bool>) {
            return consume(i, std::move(result));
        } else {
            consume(i, std::move(result));
            return true;
        }
    };
    const std::size_t workers = std::min<std::size_t>(jobCount(), count);
    if (workers <= 1 || ThreadPool::onWorkerThread()) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!handOn(i, produce(i))) {
                return;
            }
        }
        return;
    }

    // One lock guards the state; each side sleeps on its own condition and is woken only when what
    // it waits for has happened: the caller when the result it needs next is in, a worker when room
    // for its result has been made. Small items would otherwise spend their time waking threads.
    struct State {
        std::mutex mutex;
        std::condition_variable resultIn;
        std::condition_variable roomMade;
        std::vector<std::optional<Result>> slots;
        std::size_t next = 0;
        std::size_t consumed = 0;
        std::size_t running = 0;
        std::size_t waitingForRoom = 0;
        bool callerWaiting = false;
        bool stopped = false;
        std::exception_ptr failure;
    };
    // Shared with the workers, since the last of them may still be leaving the lock when this call
    // has seen it finish.
    const auto shared = std::make_shared<State>();
    State& state = *shared;
    const std::size_t window = workers * 4;
    state.slots.resize(window);
    state.running = workers;

    const auto work = [shared, &produce, count, window, gate] {
        State& queue = *shared;
        std::unique_lock lock(queue.mutex);
        for (;;) {
            if (queue.stopped || queue.next >= count) {
                break;
            }
            if (queue.next >= queue.consumed + window) {
                ++queue.waitingForRoom;
                queue.roomMade.wait(lock, [&] {
                    return queue.stopped || queue.next >= count || queue.next < queue.consumed + window;
                });
                --queue.waitingForRoom;
                continue;
            }
            const std::size_t i = queue.next++;
            lock.unlock();
            if (gate != nullptr && !gate->enter(i)) {
                lock.lock();
                break;
            }
            std::optional<Result> result;
            std::exception_ptr failure;
            try {
                result.emplace(produce(i));
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure) {
                queue.stopped = true;
                if (gate != nullptr) {
                    gate->stop();
                }
                if (!queue.failure) {
                    queue.failure = failure;
                }
                queue.roomMade.notify_all();
            } else {
                queue.slots[i % window].emplace(std::move(*result));
            }
            if (queue.callerWaiting && (failure || i == queue.consumed)) {
                queue.resultIn.notify_one();
            }
        }
        if (--queue.running == 0 && queue.callerWaiting) {
            queue.resultIn.notify_one();
        }
    };
    ThreadPool& pool = ThreadPool::shared();
    for (std::size_t w = 0; w < workers; ++w) {
        pool.run(work);
    }

    std::exception_ptr failure;
    bool stopped = false;
    // Waking the workers that wait for room at every result would cost more than small results take:
    // they are woken once half the window is free, and whenever the caller is about to wait.
    std::size_t lastWake = 0;
    for (std::size_t i = 0; i < count && !failure && !stopped; ++i) {
        std::optional<Result> result;
        {
            std::unique_lock lock(state.mutex);
            if (!state.slots[i % window].has_value()) {
                if (state.waitingForRoom > 0) {
                    state.roomMade.notify_all();
                    lastWake = state.consumed;
                }
                state.callerWaiting = true;
                state.resultIn.wait(lock,
                                    [&] { return state.stopped || state.slots[i % window].has_value(); });
                state.callerWaiting = false;
            }
            if (!state.slots[i % window].has_value()) {
                break;
            }
            result.emplace(std::move(*state.slots[i % window]));
            state.slots[i % window].reset();
            state.consumed = i + 1;
            if (state.waitingForRoom > 0 && state.consumed - lastWake >= window / 2) {
                state.roomMade.notify_all();
                lastWake = state.consumed;
            }
        }
        try {
            stopped = !handOn(i, std::move(*result));
        } catch (...) {
            failure = std::current_exception();
        }
    }
    std::unique_lock lock(state.mutex);
    state.stopped = true;
    state.roomMade.notify_all();
    if (gate != nullptr) {
        gate->stop();
    }
    state.callerWaiting = true;
    state.resultIn.wait(lock, [&] { return state.running == 0; });
    if (!failure) {
        failure = state.failure;
    }
    lock.unlock();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace glyphmason::parallel
