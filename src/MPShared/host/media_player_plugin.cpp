/*
 * Builds the plug-in's registry key from the configured class id and writes its running switch
 * there.
 */
#include "MPShared/host/media_player_plugin.h"

#include "MPShared/host/data_folder.h"
#include "base/registry.h"

#include <windows.h>

std::wstring MediaPlayerPluginKey() {
    std::wstring id = GetInstallValue(L"PlayerPluginClassId");
    // Braces are removed, then added once below, so both spellings give one key; "{}" counts as
    // unset.
    if (id.size() >= 2 && id.front() == L'{' && id.back() == L'}')
        id = id.substr(1, id.size() - 2);
    if (id.empty())
        return {};
    return L"Software\\Microsoft\\MediaPlayer\\UIPlugins\\{" + id + L"}";
}

bool WriteMediaPlayerRunning(bool running) {
    const std::wstring key = MediaPlayerPluginKey();
    return !key.empty() && RegWriteDword(HKEY_CURRENT_USER, key.c_str(), L"Running", running ? 1 : 0);
}
