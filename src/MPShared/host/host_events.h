#pragma once

// Events that the host boundary and the windows raise, through the program's dispatcher.

#include <cstdint>

// Posts event 3: the playing song's lyrics are looked up again.
void PostSongChangedEvent();
// Dispatches event 13 at once on the calling thread.
void DispatchLyricsChangedEvent();
// Dispatches a plain event of the type, with empty texts, at once.
void DispatchEventOfType(uint32_t type);
