#include "MPShared/host/media_player_plugin.h"

#include "base/app_env.h"
#include "base/file_bytes.h"
#include "base/temp_folder.h"
#include "MPShared/host/data_folder.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

DWORD ReadRunning(const std::wstring& key, bool& found) {
    DWORD value = 0, size = sizeof(value);
    found = RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"Running", RRF_RT_REG_DWORD, nullptr, &value,
                         &size) == ERROR_SUCCESS;
    return value;
}

// The key is the test's own, under this Wine prefix's current user, and goes at the end.
TEST(MediaPlayerPluginTest, RunningIsWrittenOnlyUnderTheInstalledClassId) {
    TempFolder folder;
    const std::wstring oldAppDir = GetAppDir();
    SetAppDir(folder.Path().c_str());
    const std::wstring id =
        L"7E575E57-0000-4000-8000-" + std::to_wstring(100000000000ull + GetCurrentProcessId());
    const std::wstring key = L"Software\\Microsoft\\MediaPlayer\\UIPlugins\\{" + id + L"}";

    WriteFileBytes(folder / L"install.ini", "[online]\r\nWebHost=web.example\r\n");
    EXPECT_EQ(L"", MediaPlayerPluginKey());
    EXPECT_FALSE(WriteMediaPlayerRunning(true));

    struct Case {
        std::wstring written;
        bool running;
    };
    for (const Case& c : {Case{id, true}, Case{L"{" + id + L"}", false}}) {
        WritePrivateProfileStringW(L"online", L"PlayerPluginClassId", c.written.c_str(),
                                   (folder / L"install.ini").c_str());
        EXPECT_EQ(key, MediaPlayerPluginKey());
        EXPECT_TRUE(WriteMediaPlayerRunning(c.running));
        bool found = false;
        EXPECT_EQ(DWORD(c.running), ReadRunning(key, found));
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str()));
    SetAppDir(oldAppDir.c_str());
}

} // namespace
