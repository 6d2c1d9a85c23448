/*
 * Hands out effect ids from one counter, which can be started from the clock, set directly or
 * raised past stored ids.
 */
#include "effects/EffectIdCounter.h"

#include <chrono>

namespace glyphmason::effects {

void EffectIdCounter::startFromClock() {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    // Goes through setValue, which takes the lock; locking here as well would lock the same mutex
    // twice.
    setValue(static_cast<std::int32_t>(seconds.count()));
}

void EffectIdCounter::setValue(std::int32_t value) {
    const std::lock_guard lock(mutex_);
    value_ = value;
}

std::int32_t EffectIdCounter::value() const {
    const std::lock_guard lock(mutex_);
    return value_;
}

std::int32_t EffectIdCounter::next() {
    const std::lock_guard lock(mutex_);
    // Wraps instead of overflowing, as a 32-bit counter does.
    value_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(value_) + 1u);
    return value_;
}

void EffectIdCounter::moveBeyond(std::int32_t id) {
    const std::lock_guard lock(mutex_);
    // Only ever raises the counter: at 100, an id of 40 changes nothing, while 250 makes the next
    // id 251.
    if (value_ < id) {
        value_ = id;
    }
}

} // namespace glyphmason::effects
