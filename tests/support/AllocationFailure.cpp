#include "support/AllocationFailure.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace glyphmason::testing {
namespace {

// Every allocation of the test program asks, on whichever thread it runs.
std::atomic<std::size_t> failFrom{std::numeric_limits<std::size_t>::max()};
std::atomic<int> failuresLeft{0};
std::atomic<int> failed{0};

// Takes one of the failures left, so that threads allocating at once fail `times` in all; a negative
// count is never used up.
bool takeFailure() {
    int left = failuresLeft.load();
    while (left > 0 && !failuresLeft.compare_exchange_weak(left, left - 1)) {
        continue;
    }
    return left != 0;
}

bool shouldFail(std::size_t size) {
    if (size < failFrom || !takeFailure()) {
        return false;
    }
    ++failed;
    return true;
}

} // namespace

AllocationFailure::AllocationFailure(std::size_t bytes, int times) {
    failFrom = bytes;
    failuresLeft = times;
    failed = 0;
}

AllocationFailure::~AllocationFailure() {
    failFrom = std::numeric_limits<std::size_t>::max();
    failuresLeft = 0;
}

int AllocationFailure::failures() const {
    return failed;
}

} // namespace glyphmason::testing

void* operator new(std::size_t size) {
    if (glyphmason::testing::shouldFail(size)) {
        throw std::bad_alloc();
    }
    // malloc may return null for zero bytes, which would look like a failure, so at least one byte
    // is requested.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

// Every other form of the global operators goes to the same malloc and free, so that memory from one
// form released by another (the standard library's nothrow temporary buffers) always matches.
void* operator new[](std::size_t size) {
    return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (glyphmason::testing::shouldFail(size)) {
        return nullptr;
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
    return ::operator new(size, nothrow);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
