#pragma once

// A song file in a folder of its own for the tag tests, removed at the end.

#include "base/temp_folder.h"
#include "lyrics/tags/id3v2/bytes.h"

#include <windows.h>

#include <string>

class SongFile {
public:
    explicit SongFile(const Bytes& bytes, const wchar_t* name = L"song.mp3") : m_path(m_folder / name) {
        Write(bytes);
    }

    const wchar_t* Path() const { return m_path.c_str(); }
    const TempFolder& Folder() const { return m_folder; }

    void Write(const Bytes& bytes) const {
        HANDLE file = CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }

    Bytes Read() const {
        HANDLE file = CreateFileW(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        Bytes bytes(GetFileSize(file, nullptr));
        DWORD read = 0;
        ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr);
        CloseHandle(file);
        bytes.resize(read);
        return bytes;
    }

    // Sets the last write time to a day long past, so that any write shows.
    void BackDate() const {
        HANDLE file = CreateFileW(m_path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
        FILETIME past = {0, 0x01BF5000}; // in the year 2000
        SetFileTime(file, nullptr, nullptr, &past);
        CloseHandle(file);
    }
    bool WrittenSinceBackDated() const {
        WIN32_FILE_ATTRIBUTE_DATA data;
        GetFileAttributesExW(m_path.c_str(), GetFileExInfoStandard, &data);
        return data.ftLastWriteTime.dwHighDateTime != 0x01BF5000;
    }

    // The names in the song's folder: no temporary file may be left behind.
    size_t FilesInFolder() const {
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW((m_folder / L"*").c_str(), &data);
        size_t count = 0;
        for (bool more = find != INVALID_HANDLE_VALUE; more; more = FindNextFileW(find, &data))
            count += !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        if (find != INVALID_HANDLE_VALUE)
            FindClose(find);
        return count;
    }

private:
    TempFolder m_folder;
    std::wstring m_path;
};
