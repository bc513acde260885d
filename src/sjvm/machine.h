#pragma once

// What the engine needs of the machine: how much of the calling thread's stack is left, and the bytes
// of a script file named by a wide path. Window-free, so that the engine builds natively too.

#include <cstddef>
#include <cstdint>
#include <string>

// The lowest usable address of the calling thread's stack, 0 when unknown.
uintptr_t MachineStackLow();

// Bytes of the calling thread's stack below the caller's frame, given its lowest address.
inline size_t MachineStackLeft(uintptr_t low) {
    const char here = 0;
    const auto at = reinterpret_cast<uintptr_t>(&here);
    return low && at > low ? size_t(at - low) : SIZE_MAX;
}

// False when the file cannot be opened or read.
bool ReadScriptFile(const std::wstring& path, std::string& bytes);
