#pragma once

// A stand-in host and an application folder of its own for each test: "install.ini" keeps every file
// in that folder, a one-window skin "Fantasy" lets the start succeed, and the host answers the
// library's questions from the fields below.

#include "MPShared/app/host_entry.h"
#include "MPShared/host/data_folder.h"
#include "base/app_env.h"
#include "base/file_bytes.h"
#include "base/temp_folder.h"
#include "base/win32/window_test_support.h"
#include "tunestrand/host.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

struct FakeHost {
    std::string playerName = "FakePlayer";
    std::wstring path, artist, title, album;
    intptr_t length = 180000;
    intptr_t playState = TS_PLAY_STATE_PLAYING;
    intptr_t position = 0;
    std::string skinDir;
    intptr_t container = 0;               // the window answered to SVC_GET_EMBED_PARENT
    intptr_t isVideo = 0;                 // SVC_IS_VIDEO
    std::map<intptr_t, uint32_t> colours; // SVC_GET_SKIN_COLOR by index
    std::map<intptr_t, int> calls;
    std::vector<intptr_t> seeks;

    static FakeHost* current;
    static intptr_t TS_CDECL Service(intptr_t command, intptr_t a, intptr_t b);
};

inline FakeHost* FakeHost::current = nullptr;

inline intptr_t TS_CDECL FakeHost::Service(intptr_t command, intptr_t a, intptr_t b) {
    FakeHost& host = *current;
    ++host.calls[command];
    const auto wide = [&](const std::wstring& text) {
        lstrcpynW(reinterpret_cast<wchar_t*>(a), text.c_str(), int(b));
        return intptr_t(1);
    };
    switch (command) {
    case SVC_GET_PLAYER_NAME:
        lstrcpynA(reinterpret_cast<char*>(a), host.playerName.c_str(), int(b));
        return 1;
    case SVC_WIDE_STRINGS: return 1;
    case SVC_GET_LENGTH: return host.length;
    case SVC_GET_PLAY_STATE: return host.playState;
    case SVC_GET_POSITION: return host.position;
    case SVC_SEEK: host.seeks.push_back(a); return 1;
    case SVC_IS_VIDEO: return host.isVideo;
    case SVC_GET_SKIN_DIR: lstrcpynA(reinterpret_cast<char*>(a), host.skinDir.c_str(), int(b)); return 1;
    case SVC_GET_EMBED_PARENT: return host.container;
    case SVC_GET_SKIN_COLOR:
        if (host.colours.count(a))
            *reinterpret_cast<uint32_t*>(b) = host.colours[a];
        return 1;
    case SVC_GET_FILE_W: return wide(host.path);
    case SVC_GET_ARTIST_W: return wide(host.artist);
    case SVC_GET_TITLE_W: return wide(host.title);
    case SVC_GET_ALBUM_W: return wide(host.album);
    }
    return 0;
}

// The files of a folder (not its subfolders) into another, made when missing.
inline void CopyFolderFiles(const std::wstring& from, const std::wstring& to) {
    CreateDirectoryW(to.c_str(), nullptr);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((from + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            CopyFileW((from + L"\\" + found.cFileName).c_str(), (to + L"\\" + found.cFileName).c_str(),
                      FALSE);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// Everything a start needs in the folder; the caller adds what its case wants.
inline void PrepareAppFolder(const TempFolder& folder) {
    WriteFileBytes(folder / L"install.ini", "[install]\r\nPerUserSettings=0\r\n");
    CreateDirectoryW((folder / L"skins").c_str(), nullptr);
    CreateDirectoryW((folder / L"skins\\Fantasy").c_str(), nullptr);
    WriteFileBytes(folder / L"skins\\Fantasy\\tunestrand.xml",
                   "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<skin mainwnds=\"main\">"
                   "<skinwnd Name=\"main\" MinWidth=\"200\" MinHeight=\"100\"/></skin>\r\n");
}

// The application in this program, started for the host in a folder of its own and stopped after each
// test.
class AppFixture : public testing::Test {
protected:
    void SetUp() override {
        PrepareAppFolder(m_folder);
        SetAppDir(m_folder.Path().c_str());
        ResetDataFolder();
        FakeHost::current = &m_host;
    }
    void TearDown() override {
        HostCallback(HM_STOP, 0, 0);
        HostCallback(HM_DESTROY_NOTIFY_WND, 0, 0);
        ResetDataFolder();
        FakeHost::current = nullptr;
    }

    const TsLibraryRecord* Entry(uint32_t version = TS_HOST_VERSION,
                                 TsHostService service = FakeHost::Service) {
        const TsHostRecord record = {sizeof(TsHostRecord), version, service};
        return TunestrandInitEntryPoint(&record);
    }
    // 1 started, 0 not, -1 no record.
    intptr_t Start(intptr_t hostFlags = 0) {
        if (!Entry())
            return -1;
        return HostCallback(HM_START, reinterpret_cast<intptr_t>(GetModuleHandleW(nullptr)), hostFlags);
    }

    TempFolder m_folder;
    FakeHost m_host;
};

// The built library copied into the folder and loaded as a player loads it; the record is null when a
// step fails.
struct LoadedDll {
    HMODULE module = nullptr;
    const TsLibraryRecord* library = nullptr;
};

inline LoadedDll LoadDll(const TempFolder& folder) {
    LoadedDll loaded;
    const std::wstring dll = folder / L"Tunestrand.dll";
    if (!CopyFileW(TS_DLL_PATH, dll.c_str(), FALSE) || !(loaded.module = LoadLibraryW(dll.c_str())))
        return loaded;
    const auto entry = reinterpret_cast<TsInitEntryPoint>(
        reinterpret_cast<void*>(GetProcAddress(loaded.module, TS_INIT_ENTRY_POINT_NAME)));
    const TsHostRecord record = {sizeof(TsHostRecord), TS_HOST_VERSION, FakeHost::Service};
    loaded.library = entry ? entry(&record) : nullptr;
    return loaded;
}
