#pragma once

#include <cstddef>

namespace glyphmason::testing {

// While it lives, allocations of at least `bytes` throw std::bad_alloc, at most `times` of them
// (-1: every one). This test program replaces the global operator new for it.
class AllocationFailure {
public:
    explicit AllocationFailure(std::size_t bytes, int times = -1);
    ~AllocationFailure();
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;

    // How many allocations have failed so far.
    int failures() const;
};

} // namespace glyphmason::testing
