// CMediaFile on the files of g_memoryFiles: the handle is the file's bytes. Reads past the end are
// short reads, as on disk; writes past it make the file longer.

#include "base/result_codes.h"
#include "lyrics/tags/media_file.h"
#include "memory_files.h"

#include <cstring>

// Holds the bytes that opens, reads, writes and resizing work on. Open keeps a pointer to the
// map's entry as the handle, and later calls change those bytes directly until Close drops it.
// Adding other files does not move an entry, so a handle lasts until its own entry is erased.
// ShiftFileTail goes by path but changes the same entry, so an open handle sees the result.
std::map<std::wstring, Bytes> g_memoryFiles;

namespace {

Bytes& FileOf(void* handle) {
    return *static_cast<Bytes*>(handle);
}

} // namespace

bool CMediaFile::Open(const wchar_t* path, bool) {
    // Dropped first, so a failed open leaves no handle to the previous file.
    Close();
    auto found = g_memoryFiles.find(path);
    if (found == g_memoryFiles.end())
        return false;
    m_handle = &found->second;
    return true;
}

int CMediaFile::Close() {
    m_handle = nullptr;
    return RC_SUCCEED;
}

int CMediaFile::Size(int64_t& size) const {
    if (!m_handle)
        return RC_OPEN_FILE_FAILED;
    size = int64_t(FileOf(m_handle).size());
    return RC_SUCCEED;
}

int CMediaFile::ReadAt(int64_t position, void* bytes, size_t count) const {
    if (!m_handle)
        return RC_OPEN_FILE_FAILED;
    const Bytes& file = FileOf(m_handle);
    // The position is checked before the subtraction, which then cannot wrap. With 10 bytes, 3 at
    // position 8 fail and copy nothing, as only 2 remain; 0 at position 10 succeed.
    if (position < 0 || uint64_t(position) > file.size() || file.size() - uint64_t(position) < count)
        return RC_READ_FILE_FAILED;
    if (count)
        std::memcpy(bytes, file.data() + position, count);
    return RC_SUCCEED;
}

int CMediaFile::ReadAt(int64_t position, size_t count, Bytes& out) const {
    // Sized before the range is checked, so out has count bytes after a failure too.
    out.resize(count);
    return ReadAt(position, out.data(), count);
}

int CMediaFile::WriteAt(int64_t position, ByteSpan bytes) {
    if (!m_handle || position < 0)
        return RC_WRITE_FILE_FAILED;
    Bytes& file = FileOf(m_handle);
    // Only a write that ends past the end grows the file: 10 bytes with 4 written at 8 become 12.
    if (file.size() < uint64_t(position) + bytes.size())
        file.resize(size_t(position) + bytes.size());
    std::copy(bytes.begin(), bytes.end(), file.begin() + position);
    return RC_SUCCEED;
}

int CMediaFile::Truncate(int64_t size) {
    if (!m_handle || size < 0)
        return RC_WRITE_FILE_FAILED;
    FileOf(m_handle).resize(size_t(size));
    return RC_SUCCEED;
}

int CMediaFile::Flush() {
    return m_handle ? RC_SUCCEED : RC_WRITE_FILE_FAILED;
}

bool IsMp3Path(const wchar_t* path) {
    std::wstring_view name = path ? path : L"";
    // The case must match, and the length test keeps size() - 4 from wrapping on short names.
    return name.size() >= 4 && name.substr(name.size() - 4) == L".mp3";
}

void SetFileErrorText(const wchar_t*) {}

int ShiftFileTail(const wchar_t* path, int64_t from, uint64_t oldSize, ByteSpan replacement) {
    auto found = g_memoryFiles.find(path);
    if (found == g_memoryFiles.end() || from < 0 || found->second.size() < uint64_t(from) + oldSize)
        return RC_WRITE_FILE_FAILED;
    Bytes& file = found->second;
    // Built apart from the file, so the old tail is still intact when it is copied: with 10 bytes,
    // from 2, oldSize 3 and 5 new bytes, the result is 2 + 5 + 5 = 12.
    Bytes moved(file.begin(), file.begin() + from);
    moved.insert(moved.end(), replacement.begin(), replacement.end());
    moved.insert(moved.end(), file.begin() + from + ptrdiff_t(oldSize), file.end());
    file = std::move(moved);
    return RC_SUCCEED;
}
