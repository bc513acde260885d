#pragma once

// The other end of the connection: its bytes are given out a piece at a time to every receive.

#include <cstddef>
#include <string_view>

struct FuzzPeer {
    std::string_view bytes;
    size_t piece = 1;

    // At most `size` bytes, and no more than a piece.
    size_t Take(void* buffer, size_t size);
};

extern FuzzPeer g_fuzzPeer;
