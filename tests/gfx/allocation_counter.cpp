#include "gfx/allocation_counter.h"

#include <cstdlib>
#include <new>

// The replacements pair malloc with free, which the compiler cannot see through once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace allocation_counter {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace allocation_counter

void* operator new(size_t size) {
    if (allocation_counter::counting)
        ++allocation_counter::allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
