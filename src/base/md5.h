#pragma once

#include <cstddef>
#include <cstdint>

// MD5 (RFC 1321), fed incrementally.
class CMD5 {
public:
    CMD5() { Reset(); }
    void Reset();
    void Update(const void* bytes, size_t length);
    // Writes the 16-byte digest; the object must be Reset before it is fed again.
    void Final(uint8_t digest[16]);

private:
    void Transform(const uint8_t block[64]);

    uint32_t m_state[4];
    uint64_t m_bitCount;
    uint8_t m_buffer[64];
};

// A length of -1 means a NUL-terminated text. Always true.
bool MD5Buffer(const void* bytes, ptrdiff_t length, uint8_t digest[16]);
void MD5String(const char* text, uint8_t digest[16]);
// False when the file cannot be opened.
bool MD5File(const wchar_t* path, uint8_t digest[16]);

// 32 upper-case hexadecimal digits and a terminator.
void DigestToHex(const uint8_t digest[16], wchar_t dest[33]);
// MD5File then DigestToHex; on failure the destination is empty and the result false.
bool GetFileMD5Hex(const wchar_t* path, wchar_t dest[33]);
// The 16 hexadecimal digits of digest bytes 4 to 11 of the text's MD5, terminated.
void MD5MiddleHex(const char* text, char dest[17]);
