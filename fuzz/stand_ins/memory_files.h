#pragma once

// Files held in memory by path, for the tag readers and writers of the targets.

#include "lyrics/tags/id3v2/bytes.h"

#include <map>
#include <string>

extern std::map<std::wstring, Bytes> g_memoryFiles;
