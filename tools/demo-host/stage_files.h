#pragma once

// An installation of its own for each run that drives the staged library: the stage copied into a
// temporary folder, settings written beside it, everything removed afterwards.

#include <string>

// folder + "\" + name, with one backslash between them.
std::wstring Join(std::wstring folder, const std::wstring& name);

// Copies the folder with everything in it; false when anything failed to copy.
bool CopyTree(const std::wstring& from, const std::wstring& to);

void RemoveTree(const std::wstring& folder);

// UTF-16 with its mark, as the settings store reads it.
void WriteUtf16(const std::wstring& path, const std::wstring& text);
