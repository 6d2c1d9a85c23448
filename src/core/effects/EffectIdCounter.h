#pragma once

#include <cstdint>
#include <mutex>

namespace glyphmason::effects {

// The source of effect ids. Advanced under a lock although only the interface thread creates effects.
class EffectIdCounter {
public:
    // Sets the counter to the current calendar time in whole seconds since 1970.
    void startFromClock();
    void setValue(std::int32_t value);
    [[nodiscard]] std::int32_t value() const;
    // Adds one and gives the new value.
    [[nodiscard]] std::int32_t next();
    // Makes sure ids handed out later are above `id` (used after loading stored effects).
    void moveBeyond(std::int32_t id);

private:
    mutable std::mutex mutex_;
    std::int32_t value_ = 0;
};

} // namespace glyphmason::effects
