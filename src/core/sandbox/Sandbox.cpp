/*
 * Runs each request on an idle helper, or on a new one when none is idle, and keeps the helper for
 * later if it replied and still runs. The lock covers only the list and not the exchange, so
 * threads can talk to their own helpers at the same time.
 */
#include "sandbox/Sandbox.h"

#include "sandbox/HelperProgram.h"
#include "sandbox/Worker.h"

#include <memory>
#include <mutex>
#include <vector>

namespace glyphmason::sandbox {

namespace {

// Helpers that wait for their next request.
class IdleWorkers {
public:
    std::unique_ptr<Worker> take() {
        const std::lock_guard lock(mutex_);
        if (workers_.empty()) {
            return nullptr;
        }
        // The helper returned last is reused first.
        std::unique_ptr<Worker> worker = std::move(workers_.back());
        workers_.pop_back();
        return worker;
    }
    void give(std::unique_ptr<Worker> worker) {
        const std::lock_guard lock(mutex_);
        workers_.push_back(std::move(worker));
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<Worker>> workers_;
};

IdleWorkers& idleWorkers() {
    static IdleWorkers workers;
    return workers;
}

} // namespace

Exchange runInSandbox(std::span<const std::uint8_t> request, std::chrono::milliseconds wall) {
    std::unique_ptr<Worker> worker = idleWorkers().take();
    if (!worker) {
        const std::string program = helperProgramPath();
        if (program.empty()) {
            // A default Exchange already says NotStarted.
            return {};
        }
        worker = Worker::start(program, helperAddressSpaceBytes);
        if (!worker) {
            return {};
        }
    }
    Exchange exchange = worker->exchange(request, wall);
    // A reply marked last has ended the helper even though the exchange says Replied, hence both
    // tests. A worker not given back is destroyed on return.
    if (exchange.ending == Ending::Replied && worker->running()) {
        idleWorkers().give(std::move(worker));
    }
    return exchange;
}

} // namespace glyphmason::sandbox
