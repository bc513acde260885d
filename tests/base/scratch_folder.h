#pragma once

#include <windows.h>

#include <string>

#include "base/files.h"

// A folder of the test's own under the system's temporary folder, removed with its contents.
class ScratchFolder {
public:
    ScratchFolder() {
        static unsigned s_count = 0;
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        m_path = std::wstring(temp) + L"ts_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                 std::to_wstring(GetTickCount()) + L"_" + std::to_wstring(++s_count) + L"\\";
        CreateDirectories(m_path.c_str());
    }
    ~ScratchFolder() {
        DeleteFolderContents(m_path.c_str(), true, true);
        RemoveDirectoryW(m_path.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Ends with '\'.
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
};

// A file below tests/data, as the test runner names that folder (a host path is reached through Z:).
inline std::wstring TestDataPath(const std::wstring& relative) {
    wchar_t root[MAX_PATH] = {};
    GetEnvironmentVariableW(L"TS_TEST_DATA", root, MAX_PATH);
    std::wstring path = root;
    if (!path.empty() && path[0] == L'/')
        path = L"Z:" + path;
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    return path + L"\\" + relative;
}
