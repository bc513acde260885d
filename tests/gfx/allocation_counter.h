#pragma once

// Counts the allocations of the test program while armed, to show that warm paths make none.

#include <atomic>

namespace allocation_counter {

extern std::atomic<bool> counting;
extern std::atomic<long> allocations;

// Allocations made while the scope is alive.
class Scope {
public:
    Scope() {
        allocations = 0;
        counting = true;
    }
    ~Scope() { counting = false; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    long Count() const { return allocations; }
};

} // namespace allocation_counter
