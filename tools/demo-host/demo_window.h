#pragma once

// The demo host's own small window: the song, the position and the transport buttons. Closing it
// stops the library and unloads it.

#include "host_session.h"

struct DemoWindowOptions {
    // Closes the window after this many seconds; 0 never.
    unsigned seconds = 0;
    // Prints "lyrics showing: <line>" once the library's current line has text.
    bool screenshotReady = false;
};

// Creates the window, runs the message loop until it closes; the process's exit code.
int RunDemoWindow(HostSession& session, const DemoWindowOptions& options);
