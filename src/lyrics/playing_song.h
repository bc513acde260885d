#pragma once

// What the player reports of the song now playing, copied when it is asked for: the lyrics code reads
// the player through this record only.

#include <cstdint>
#include <string>

struct PlayingSong {
    // Empty when nothing plays; it may name a stream or a cue-sheet track rather than a file.
    std::wstring path;
    // Milliseconds.
    int32_t length = 0;
    std::wstring artist;
    std::wstring album;
};
