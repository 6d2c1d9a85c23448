/*
 * Runs queued tasks on a fixed set of threads that sleep on one condition until a task or the stop
 * flag arrives. run appends under the mutex and wakes one worker. work takes from the front and
 * releases the lock while the task runs, so that others can queue and fetch meanwhile.
 */
#include "parallel/ThreadPool.h"

#include "parallel/JobCount.h"

#include <algorithm>
#include <utility>

namespace glyphmason::parallel {

namespace {

thread_local bool isWorkerThread = false;

} // namespace

ThreadPool::ThreadPool(unsigned threads) {
    workers_.reserve(std::max(1u, threads));
    for (unsigned i = 0; i < std::max(1u, threads); ++i) {
        workers_.emplace_back([this] { work(); });
    }
}

ThreadPool::~ThreadPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void ThreadPool::run(std::function<void()> task) {
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

bool ThreadPool::onWorkerThread() {
    return isWorkerThread;
}

ThreadPool& ThreadPool::shared() {
    static ThreadPool pool(machineJobCount());
    return pool;
}

void ThreadPool::work() {
    isWorkerThread = true;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        // An empty queue gets past the wait only when stopping, so tasks still queued at that
        // point run first.
        if (tasks_.empty()) {
            return;
        }
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

} // namespace glyphmason::parallel
