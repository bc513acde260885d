#pragma once

// An open media file for the tag readers and writers: 64-bit offsets, and every read, write, flush and
// close checked. Results are codes: 0, 35 not opened, 36 short read, 37 failed write, 38 failed seek.

#include "lyrics/tags/id3v2/bytes.h"

class CMediaFile {
public:
    CMediaFile() = default;
    ~CMediaFile() { Close(); }
    CMediaFile(const CMediaFile&) = delete;
    CMediaFile& operator=(const CMediaFile&) = delete;

    // Others may go on reading while we write. False when it cannot be opened; GetLastError tells why.
    bool Open(const wchar_t* path, bool forWriting);
    // 37 when the system reports that a written file did not close cleanly.
    int Close();
    bool IsOpen() const { return m_handle != nullptr; }

    int Size(int64_t& size) const;
    int ReadAt(int64_t position, void* bytes, size_t count) const;
    // Replaces out with count bytes from position; 4 when they cannot be held.
    int ReadAt(int64_t position, size_t count, Bytes& out) const;
    int WriteAt(int64_t position, ByteSpan bytes);
    // Ends the file at size.
    int Truncate(int64_t size);
    int Flush();

private:
    int Seek(int64_t position) const;

    void* m_handle = nullptr;
};

// The path ends with ".mp3", in any case.
bool IsMp3Path(const wchar_t* path);
// Sets the last-error text to "path: system message" (the message alone without a path) for the
// calling thread's last system error.
void SetFileErrorText(const wchar_t* path);
// Copies the file with the bytes [from, from + oldSize) replaced by `replacement` into a new file beside
// it, which then takes its place. The original stays untouched unless all of it was written. 0 or 37.
int ShiftFileTail(const wchar_t* path, int64_t from, uint64_t oldSize, ByteSpan replacement);
