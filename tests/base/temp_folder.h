/*
 * Gives a test a folder of its own for as long as the object lives.
 */
#pragma once

#include "base/files.h"

#include <windows.h>

#include <string>
#include <string_view>

// A fresh folder under the temporary folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder() {
        wchar_t base[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, base);
        static unsigned counter = 0;
        // Creation fails if the name is taken, so the counter moves on until a new folder really
        // results.
        for (;;) {
            m_path = std::wstring(base) + L"ts-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                     std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(++counter);
            if (CreateDirectoryW(m_path.c_str(), nullptr))
                break;
        }
    }
    // A copy's destructor would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // RemoveDirectoryW removes only an empty folder, so the contents go first.
        DeleteFolderContents(m_path.c_str(), true, true);
        RemoveDirectoryW(m_path.c_str());
    }

    const std::wstring& Path() const { return m_path; }
    std::wstring operator/(std::wstring_view name) const { return m_path + L"\\" + std::wstring(name); }

private:
    std::wstring m_path;
};
