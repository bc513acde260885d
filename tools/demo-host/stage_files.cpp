/*
 * Small file helpers for laying out and clearing folder trees and writing text files. Copying and
 * removing both recurse through a wildcard search and build their paths with the same join.
 */
#include "stage_files.h"

#include <windows.h>

#include <fstream>

std::wstring Join(std::wstring folder, const std::wstring& name) {
    // An empty folder gives the bare name, without a leading backslash.
    if (!folder.empty() && folder.back() != L'\\')
        folder += L'\\';
    return folder + name;
}

bool CopyTree(const std::wstring& from, const std::wstring& to) {
    // The result is ignored so that an existing target is merged into; the parent of the target
    // must already exist.
    CreateDirectoryW(to.c_str(), nullptr);
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(Join(from, L"*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    do {
        std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        // The call stands left of && so that one failure does not skip the remaining entries.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ok = CopyTree(Join(from, name), Join(to, name)) && ok;
        else
            ok = CopyFileW(Join(from, name).c_str(), Join(to, name).c_str(), FALSE) && ok;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return ok;
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(Join(folder, L"*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            std::wstring path = Join(folder, name);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(find, &data));
        // The search is closed first, and the contents are gone by then, because RemoveDirectoryW
        // needs an empty folder.
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

void WriteUtf16(const std::wstring& path, const std::wstring& text) {
    // Binary mode keeps a 0x0A byte from becoming two, which would shift every later code unit.
    // "A" is written as FF FE 41 00.
    std::ofstream out(path.c_str(), std::ios::binary);
    out.write("\xff\xfe", 2);
    out.write(reinterpret_cast<const char*>(text.data()), std::streamsize(text.size() * sizeof(wchar_t)));
}
