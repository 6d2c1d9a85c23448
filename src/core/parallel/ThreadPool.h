#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace glyphmason::parallel {

// Worker threads that run the tasks handed to them, oldest first. The threads start with the pool and
// are joined when it ends, after the tasks already queued have run.
class ThreadPool {
public:
    explicit ThreadPool(unsigned threads);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    [[nodiscard]] unsigned threadCount() const { return unsigned(workers_.size()); }

    // The task must not throw; it runs on one of the workers.
    void run(std::function<void()> task);

    // True on a thread of any pool: work started there runs on the calling thread, since waiting for
    // the pool from inside it could wait for itself.
    [[nodiscard]] static bool onWorkerThread();

    // The pool of the process, made on first use with a thread for each of the machine's processors;
    // a piece of work uses as many of them as jobCount() allows.
    [[nodiscard]] static ThreadPool& shared();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace glyphmason::parallel
