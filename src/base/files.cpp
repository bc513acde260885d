#include "base/files.h"

#include "base/paths.h"

#include <atomic>
#include <string_view>

namespace {

bool IsDots(const wchar_t* name) {
    return name[0] == L'.' && (!name[1] || (name[1] == L'.' && !name[2]));
}

std::wstring JoinPath(const wchar_t* folder, const wchar_t* name) {
    std::wstring path(folder);
    if (path.empty() || path.back() != L'\\')
        path.push_back(L'\\');
    return path += name;
}

// A name beside the target that no other writer in any process picks at the same time.
std::wstring TemporaryNameFor(const wchar_t* path) {
    static std::atomic<unsigned> counter{0};
    wchar_t suffix[32];
    unsigned values[2] = {unsigned(GetCurrentProcessId()), ++counter};
    wchar_t* p = suffix;
    *p++ = L'.';
    *p++ = L'~';
    for (unsigned value : values) {
        for (int shift = 28; shift >= 0; shift -= 4)
            *p++ = L"0123456789abcdef"[(value >> shift) & 15];
    }
    for (const wchar_t* ext = L".tmp"; *ext;)
        *p++ = *ext++;
    *p = 0;
    return std::wstring(path) + suffix;
}

} // namespace

bool FileExists(const wchar_t* path) {
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

bool IsDirectory(const wchar_t* path) {
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsPathWritable(const wchar_t* path) {
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && SetFileAttributesW(path, attributes);
}

bool ClearReadOnlyAttribute(const wchar_t* path) {
    DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    if (!(attributes & FILE_ATTRIBUTE_READONLY))
        return true;
    return SetFileAttributesW(path, attributes & ~DWORD(FILE_ATTRIBUTE_READONLY)) != FALSE;
}

bool GetFileSize64(const wchar_t* path, uint64_t& size) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(path, &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    if (data.dwFileAttributes == FILE_ATTRIBUTE_DIRECTORY)
        return false;
    size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

int64_t GetFileSize32(const wchar_t* path) {
    uint64_t size;
    return GetFileSize64(path, size) ? int64_t(size & 0xFFFFFFFFu) : -1;
}

bool CreateDirectories(const wchar_t* path) {
    std::wstring_view full(path);
    // Folders before this offset are not ours to create: the drive, or the server and share of a UNC
    // path (with or without the \\?\ prefix).
    size_t start = 0;
    if (full.starts_with(L"\\\\?\\UNC\\"))
        start = 8;
    else if (full.starts_with(L"\\\\?\\"))
        start = 4;
    else if (full.starts_with(L"\\\\"))
        start = 2;
    if (start == 2 || start == 8) {
        size_t server = full.find(L'\\', start);
        size_t share = server == std::wstring_view::npos ? server : full.find(L'\\', server + 1);
        start = share == std::wstring_view::npos ? full.size() : share + 1;
    }
    constexpr size_t kExamined = 512;
    auto create = [](const std::wstring& folder) {
        return IsDirectory(folder.c_str()) || CreateDirectoryW(folder.c_str(), nullptr) ||
               GetLastError() == ERROR_ALREADY_EXISTS;
    };
    for (size_t i = start; i < full.size() && i < kExamined; ++i) {
        if (full[i] != L'\\' || i == 0 || full[i - 1] == L':')
            continue;
        if (!create(std::wstring(full.substr(0, i))))
            return false;
    }
    return full.empty() || create(std::wstring(full));
}

bool TruncateFile(HANDLE file, int64_t position) {
    LARGE_INTEGER offset;
    offset.QuadPart = position;
    return SetFilePointerEx(file, offset, nullptr, FILE_BEGIN) && SetEndOfFile(file);
}

bool AtomicFileWriter::Write(const void* bytes, size_t count) {
    const char* p = static_cast<const char*>(bytes);
    while (!m_failed && count > 0) {
        DWORD chunk = count > 0x40000000 ? 0x40000000 : DWORD(count), written = 0;
        if (!WriteFile(m_file, p, chunk, &written, nullptr) || written != chunk)
            m_failed = true;
        p += chunk;
        count -= chunk;
    }
    return !m_failed;
}

bool WriteFileAtomicallyWith(const wchar_t* path, const std::function<bool(AtomicFileWriter&)>& produce) {
    // A read-only file is not to be overwritten, as opening it for writing would refuse.
    DWORD attributes = GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    std::wstring temporary = TemporaryNameFor(path);
    FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid())
        return false;
    AtomicFileWriter writer(file.Get());
    bool written = produce(writer) && !writer.m_failed && FlushFileBuffers(file.Get());
    written = file.Close() && written;
    // The replaced file's attributes (hidden, say) carry over.
    if (!written ||
        !MoveFileExW(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(path, attributes);
    return true;
}

bool WriteFileAtomically(const wchar_t* path, const void* bytes, size_t count) {
    return WriteFileAtomicallyWith(path,
                                   [&](AtomicFileWriter& writer) { return writer.Write(bytes, count); });
}

bool WriteBufferToFile(const wchar_t* path, const void* bytes, size_t count) {
    return WriteFileAtomically(path, bytes, count);
}

bool ListFolderFiles(const wchar_t* folder, const wchar_t* mask, std::vector<std::wstring>& list,
                     bool fullPath) {
    CTSFileFind find;
    if (!find.FindFirst(folder, mask)) {
        // An empty folder is not a failure.
        return GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_NO_MORE_FILES;
    }
    while (find.FindNext()) {
        if (!find.IsFolder())
            list.push_back(fullPath ? JoinPath(folder, find.Name()) : std::wstring(find.Name()));
    }
    return true;
}

bool DeleteFolderContents(const wchar_t* folder, bool recurse, bool forceReadOnly) {
    // The entries are gathered first: deleting while the search runs may skip some.
    std::vector<std::wstring> files, folders;
    CTSFileFind find;
    if (find.FindFirst(folder, nullptr)) {
        while (find.FindNext())
            (find.IsFolder() ? folders : files).push_back(JoinPath(folder, find.Name()));
    }
    find.Close();
    bool all = true;
    for (const std::wstring& file : files) {
        bool deleted = DeleteFileW(file.c_str()) ||
                       (forceReadOnly && ClearReadOnlyAttribute(file.c_str()) && DeleteFileW(file.c_str()));
        all = all && deleted;
    }
    if (recurse) {
        for (const std::wstring& sub : folders) {
            bool emptied = DeleteFolderContents(sub.c_str(), true, forceReadOnly);
            all = RemoveDirectoryW(sub.c_str()) && emptied && all;
        }
    } else {
        all = all && folders.empty();
    }
    return all;
}

CTSFileFind::~CTSFileFind() {
    Close();
}

bool CTSFileFind::FindFirst(const wchar_t* folder, const wchar_t* mask) {
    Close();
    std::wstring pattern = JoinPath(folder, mask ? mask : L"*.*");
    m_handle = FindFirstFileW(pattern.c_str(), &data);
    if (m_handle == INVALID_HANDLE_VALUE) {
        m_handle = nullptr;
        return false;
    }
    if (!SkipDots()) {
        Close();
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    m_firstPending = true;
    return true;
}

bool CTSFileFind::FindNext() {
    if (m_firstPending) {
        m_firstPending = false;
        return true;
    }
    if (m_handle == nullptr || m_handle == INVALID_HANDLE_VALUE || !FindNextFileW(m_handle, &data))
        return false;
    return SkipDots();
}

// Moves past "." and ".." folders; false when the search ends on them.
bool CTSFileFind::SkipDots() {
    while ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsDots(data.cFileName)) {
        if (!FindNextFileW(m_handle, &data))
            return false;
    }
    return true;
}

void CTSFileFind::Close() {
    if (m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE)
        FindClose(m_handle);
    m_handle = nullptr;
    m_firstPending = false;
}
