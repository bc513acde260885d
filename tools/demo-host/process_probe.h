#pragma once

// What a host can see of the library from inside its own process: its threads and its kernel handles,
// each handle with its kind and name ("Event", "Mutant \Sessions\1\BaseNamedObjects\Name"). The long run
// and the system tests count them to tell what a stop or an unload leaves behind.

#include <windows.h>

#include <map>
#include <string>
#include <vector>

// Threads of this process (Toolhelp snapshot); -1 when there is no snapshot.
long ProcessThreadCount();

// The values of this process's handles, from the system's handle list (GetProcessHandleCount answers 0
// under Wine); empty when the list cannot be had.
std::vector<USHORT> ProcessHandles();

// "Kind name" of each handle, the name left out when it has none.
std::map<USHORT, std::wstring> HandleKinds(const std::vector<USHORT>& handles);

// How many handles there are of each "kind name".
std::map<std::wstring, long> CountHandleKinds(const std::vector<USHORT>& handles);
