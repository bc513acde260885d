/*
 * Wraps a C runtime file handle as a stream; without an open file, reads give 0 bytes and seeks
 * fail.
 */
#include "gfx/image/byte_stream.h"

bool CFileILIO::Open(const wchar_t* path) {
    m_file.reset(_wfopen(path, L"rb"));
    return m_file != nullptr;
}

uint32_t CFileILIO::Read(void* buffer, uint32_t count) {
    return m_file ? static_cast<uint32_t>(std::fread(buffer, 1, count, m_file.get())) : 0;
}

bool CFileILIO::Seek(int32_t offset, int origin) {
    static const int kOrigins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    return m_file && origin >= 0 && origin <= 2 && std::fseek(m_file.get(), offset, kOrigins[origin]) == 0;
}

// The old position is restored, so a size query between two reads doesn't disturb them. Without a
// file the size is 0 and the result still true.
bool CFileILIO::GetSize(uint32_t* size) {
    *size = 0;
    if (!m_file)
        return true;
    const long here = std::ftell(m_file.get());
    if (std::fseek(m_file.get(), 0, SEEK_END) == 0)
        *size = static_cast<uint32_t>(std::ftell(m_file.get()));
    std::fseek(m_file.get(), here, SEEK_SET);
    return true;
}

uint32_t CFileILIO::Tell() {
    return m_file ? static_cast<uint32_t>(std::ftell(m_file.get())) : 0;
}

// Turns true after a read has met the end, not on merely reaching it.
bool CFileILIO::IsEOF() {
    return !m_file || std::feof(m_file.get()) != 0;
}

void CFileILIO::Close() {
    m_file.reset();
}
