/*
 * Serves reads from a caller's memory block, which must outlive the stream's use; the position
 * never passes the size.
 */
#include "gfx/image/byte_stream.h"

#include <algorithm>
#include <cstring>

bool CBuffILIO::Open(const void* data, uint32_t size) {
    m_data = static_cast<const uint8_t*>(data);
    m_size = size;
    m_position = 0;
    return true;
}

uint32_t CBuffILIO::Read(void* buffer, uint32_t count) {
    if (!m_data || m_position >= m_size)
        return 0;
    const uint32_t n = std::min(count, m_size - m_position);
    std::memcpy(buffer, m_data + m_position, n);
    m_position += n;
    return n;
}

// A negative offset works by unsigned wrap-around: from position 10, an offset of -4 gives 6.
bool CBuffILIO::Seek(int32_t offset, int origin) {
    const uint32_t base = origin == 1 ? m_position : origin == 2 ? m_size : 0;
    m_position = std::min(base + static_cast<uint32_t>(offset), m_size);
    return true;
}

bool CBuffILIO::GetSize(uint32_t* size) {
    *size = m_size;
    return true;
}
