/*
 * Wraps a Win32 file handle in calls that take an absolute position, and rebuilds a file when
 * bytes in its middle must change length. Reads, writes and truncation all go through Seek first,
 * so they share the handle's one file pointer and must not run at the same time on one object.
 * Transfers then pass through InPieces, which turns a short transfer into a failure. ShiftFileTail
 * uses a read-only CMediaFile as the source for an atomic rewrite.
 */
#include "lyrics/tags/media_file.h"

#include "base/files.h"
#include "base/result_codes.h"
#include "base/strings.h"

#include <windows.h>

#include <algorithm>
#include <new>
#include <string>

namespace {

// One call moves at most a 32-bit count of bytes: larger blocks go in pieces. io(pointer, piece, done)
// reports whether the piece went through whole.
template <class Io>
bool InPieces(void* bytes, size_t count, Io io) {
    auto* p = static_cast<uint8_t*>(bytes);
    while (count > 0) {
        // A piece is at most 1 GiB, so 2.5 GiB goes as 1, 1 and 0.5. Comparing done with piece
        // matters at the end of a file, where ReadFile succeeds but delivers fewer bytes. A count
        // of 0 succeeds without any call.
        DWORD piece = count > 0x40000000 ? 0x40000000 : DWORD(count), done = 0;
        if (!io(p, piece, done) || done != piece)
            return false;
        p += piece;
        count -= piece;
    }
    return true;
}

} // namespace

bool CMediaFile::Open(const wchar_t* path, bool forWriting) {
    Close();
    HANDLE handle = CreateFileW(path, forWriting ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                                forWriting ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null. It is never stored, since
    // the other methods take a null m_handle to mean closed.
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    m_handle = handle;
    return true;
}

int CMediaFile::Close() {
    if (!m_handle)
        return RC_SUCCEED;
    bool closed = CloseHandle(m_handle) != FALSE;
    // Cleared even when CloseHandle fails, so a second Close, or the destructor, does not touch
    // the handle again.
    m_handle = nullptr;
    return closed ? RC_SUCCEED : RC_WRITE_FILE_FAILED;
}

int CMediaFile::Size(int64_t& size) const {
    LARGE_INTEGER value;
    if (!m_handle || !GetFileSizeEx(m_handle, &value))
        return RC_SEEK_FILE_FAILED;
    size = value.QuadPart;
    return RC_SUCCEED;
}

int CMediaFile::Seek(int64_t position) const {
    LARGE_INTEGER offset;
    offset.QuadPart = position;
    return m_handle && position >= 0 && SetFilePointerEx(m_handle, offset, nullptr, FILE_BEGIN)
               ? RC_SUCCEED
               : RC_SEEK_FILE_FAILED;
}

int CMediaFile::ReadAt(int64_t position, void* bytes, size_t count) const {
    if (int rc = Seek(position))
        return rc;
    bool read = InPieces(bytes, count, [this](uint8_t* p, DWORD piece, DWORD& done) {
        return ReadFile(m_handle, p, piece, &done, nullptr) != FALSE;
    });
    return read ? RC_SUCCEED : RC_READ_FILE_FAILED;
}

int CMediaFile::ReadAt(int64_t position, size_t count, Bytes& out) const {
    try {
        out.resize(count);
    } catch (const std::bad_alloc&) {
        return RC_INSUFFICIENT_BUFFER;
    }
    return ReadAt(position, out.data(), count);
}

int CMediaFile::WriteAt(int64_t position, ByteSpan bytes) {
    if (int rc = Seek(position))
        return rc;
    // The cast only fits the pointer to InPieces, which reading shares; WriteFile does not change
    // the bytes.
    bool written = InPieces(const_cast<uint8_t*>(bytes.data()), bytes.size(),
                            [this](uint8_t* p, DWORD piece, DWORD& done) {
                                return WriteFile(m_handle, p, piece, &done, nullptr) != FALSE;
                            });
    return written ? RC_SUCCEED : RC_WRITE_FILE_FAILED;
}

int CMediaFile::Truncate(int64_t size) {
    if (int rc = Seek(size))
        return rc;
    // SetEndOfFile cuts or extends the file at the current file pointer, which is why the Seek
    // comes first.
    return SetEndOfFile(m_handle) ? RC_SUCCEED : RC_WRITE_FILE_FAILED;
}

int CMediaFile::Flush() {
    return m_handle && FlushFileBuffers(m_handle) ? RC_SUCCEED : RC_WRITE_FILE_FAILED;
}

bool IsMp3Path(const wchar_t* path) {
    return path && EndsWithNoCase(path, L".mp3");
}

void SetFileErrorText(const wchar_t* path) {
    CSysErrorText error;
    std::wstring text = path ? std::wstring(path) + L": " : std::wstring();
    if (error.GetText())
        text += error.GetText();
    SetLastErrorText(text.c_str());
}

int ShiftFileTail(const wchar_t* path, int64_t from, uint64_t oldSize, ByteSpan replacement) {
    bool written = WriteFileAtomicallyWith(path, [&](AtomicFileWriter& writer) {
        CMediaFile source;
        int64_t size;
        // Refuses a range that passes the end of the file. With from 100, oldSize 20 and size 500,
        // a replacement of 30 bytes gives 100 + 30 + 380 = 510 bytes.
        if (!source.Open(path, false) || source.Size(size) || uint64_t(size) < uint64_t(from) + oldSize)
            return false;
        constexpr size_t kBlock = 128 * 1024;
        Bytes block;
        try {
            block.resize(kBlock);
        } catch (const std::bad_alloc&) {
            return false;
        }
        auto copy = [&](int64_t begin, int64_t end) {
            for (int64_t at = begin; at < end; at += int64_t(kBlock)) {
                // The last block is cut to what remains: 300 KiB goes as 128, 128 and 44. An empty
                // range copies nothing and succeeds.
                size_t count = size_t(std::min<int64_t>(int64_t(kBlock), end - at));
                if (source.ReadAt(at, block.data(), count) || !writer.Write(block.data(), count))
                    return false;
            }
            return true;
        };
        // The source closes when this returns, before the new file takes its name.
        return copy(0, from) && writer.Write(replacement.data(), replacement.size()) &&
               copy(from + int64_t(oldSize), size);
    });
    return written ? RC_SUCCEED : RC_WRITE_FILE_FAILED;
}
