#pragma once

// The two exports that other programs call besides the entry: an installer shows the start-up options,
// and a helper restarts the program in a player that still has the library loaded.

#include "tunestrand/host.h"

extern "C" {
// module: the library's own handle (0: found from the code). Neither returns before its dialog closed.
void TS_CDECL ShowSetupDlg(intptr_t module);
// Brings the running program's main window to the front instead when there is one.
void TS_CDECL ShowTSStartDlg(intptr_t module);
}
