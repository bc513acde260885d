#pragma once

// The library's boundary to the host: the exported entry and the callback it hands out.

#include "tunestrand/host.h"

extern "C" {
// Null when the application already runs, the record's version is not TS_HOST_VERSION (logged) or it
// has no service function. Otherwise the one static library record.
const TsLibraryRecord* TS_CDECL TunestrandInitEntryPoint(const TsHostRecord* host);
}

intptr_t TS_CDECL HostCallback(intptr_t message, intptr_t wparam, intptr_t lparam);
