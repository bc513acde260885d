#pragma once

// The switch by which Windows Media Player runs our UI plug-in: DWORD "Running" under HKEY_CURRENT_USER
// in "Software\Microsoft\MediaPlayer\UIPlugins\{class id}". The class id is the plug-in's own, given by
// its installation as "PlayerPluginClassId" in section "online" of install.ini, with or without braces.

#include <string>

// "Software\Microsoft\MediaPlayer\UIPlugins\{...}"; empty without a class id.
std::wstring MediaPlayerPluginKey();
// Creates the key when needed. Without a class id nothing is written: false.
bool WriteMediaPlayerRunning(bool running);
