#pragma once

#include <windows.h>

#include <string>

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
