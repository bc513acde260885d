#pragma once

// File-system helpers over the wide Win32 calls. Paths are '\' separated.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Owns a handle from CreateFileW (INVALID_HANDLE_VALUE when none).
class FileHandle {
public:
    explicit FileHandle(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { Close(); }
    bool Valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }
    // True when the handle closed cleanly or was not open: a failed close can lose written data.
    bool Close() {
        if (!Valid())
            return true;
        bool closed = CloseHandle(m_handle) != FALSE;
        m_handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE m_handle;
};

// GetFileAttributesW succeeds (file or folder).
bool FileExists(const wchar_t* path);
bool IsDirectory(const wchar_t* path);
// Sets the path's attributes to their current value: false when missing or refused.
bool IsPathWritable(const wchar_t* path);
// False when missing; true when not read-only; else whether removing the read-only attribute worked.
bool ClearReadOnlyAttribute(const wchar_t* path);
// The low 32 bits of the size (0 to 0xFFFFFFFF); -1 when missing or a plain folder.
int64_t GetFileSize32(const wchar_t* path);
bool GetFileSize64(const wchar_t* path, uint64_t& size);
// Creates each missing folder of the path from the left, then the path itself.
bool CreateDirectories(const wchar_t* path);
// Seeks the open file to position and ends it there.
bool TruncateFile(HANDLE file, int64_t position);

// Writes a whole file so that a failure never costs the old one: the bytes go to a temporary file
// beside the target, every write and the flush are checked, and only then does the temporary file
// replace the target (keeping the target's attributes). On failure the target is untouched and the
// temporary file is gone.
bool WriteFileAtomically(const wchar_t* path, const void* bytes, size_t count);

// For content produced piece by piece: `produce` writes through the writer and returns false to give up
// (the target then stays as it was). Write() fails once any write has failed.
class AtomicFileWriter {
public:
    bool Write(const void* bytes, size_t count);

private:
    friend bool WriteFileAtomicallyWith(const wchar_t*, const std::function<bool(AtomicFileWriter&)>&);
    explicit AtomicFileWriter(HANDLE file) : m_file(file) {}
    HANDLE m_file;
    bool m_failed = false;
};
bool WriteFileAtomicallyWith(const wchar_t* path, const std::function<bool(AtomicFileWriter&)>& produce);

// Replaces the file's content with the block (through WriteFileAtomically); true when all was written.
bool WriteBufferToFile(const wchar_t* path, const void* bytes, size_t count);

// Appends the names of the files (not folders) in one folder that match mask (default "*.*"); with
// fullPath each entry is folder + '\' + name. False when the folder cannot be searched; a folder without
// matching files gives true.
bool ListFolderFiles(const wchar_t* folder, const wchar_t* mask, std::vector<std::wstring>& list,
                     bool fullPath);
// Deletes every file in the folder (forceReadOnly clears the read-only attribute and tries once more);
// recurse empties and removes each sub-folder too. The folder itself stays. True when all went.
bool DeleteFolderContents(const wchar_t* folder, bool recurse, bool forceReadOnly);

// One FindFirstFileW/FindNextFileW search that skips "." and "..".
class CTSFileFind {
public:
    CTSFileFind() = default;
    CTSFileFind(const CTSFileFind&) = delete;
    CTSFileFind& operator=(const CTSFileFind&) = delete;
    virtual ~CTSFileFind();

    // Searches folder + '\' + mask ("*.*" when null). The first entry is kept for the first FindNext.
    // False, with the search closed, when nothing but "." and ".." is found.
    bool FindFirst(const wchar_t* folder, const wchar_t* mask = nullptr);
    // Makes the next entry current; false at the end.
    bool FindNext();
    void Close();

    const wchar_t* Name() const { return data.cFileName; }
    bool IsFolder() const { return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    uint64_t Size() const { return (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow; }

    // The current entry.
    WIN32_FIND_DATAW data{};

private:
    bool SkipDots();

    HANDLE m_handle = INVALID_HANDLE_VALUE;
    bool m_firstPending = false;
};
