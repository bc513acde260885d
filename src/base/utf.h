#pragma once

// UTF-8 <-> UTF-16 without the platform. Wide strings hold UTF-16 code units even where wchar_t has four
// bytes (a character beyond U+FFFF is two units). Invalid input - bad or overlong UTF-8, surrogates in
// UTF-8, code points beyond U+10FFFF, unpaired UTF-16 surrogates - becomes U+FFFD, one for each maximal
// invalid subpart, as the Unicode standard recommends.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr char32_t kReplacementChar = 0xFFFD;

// One code point from s at pos; pos moves past it (at least one unit). pos must be below s.size().
char32_t DecodeUtf8(std::string_view s, size_t& pos);
char32_t DecodeUtf16(std::wstring_view s, size_t& pos);
// Appends one code point (U+FFFD for surrogates and values beyond U+10FFFF).
void AppendUtf8(std::string& out, char32_t c);
void AppendUtf16(std::wstring& out, char32_t c);

void Utf8ToUtf16(std::string_view utf8, std::wstring& out);  // appends
void Utf16ToUtf8(std::wstring_view utf16, std::string& out); // appends
std::wstring Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::wstring_view utf16);
bool IsValidUtf8(std::string_view s);

// UTF-16 bytes to units, little- or big-endian; an odd last byte is dropped. Units are kept as they
// are (an unpaired surrogate is replaced only when converted to UTF-8).
void Utf16BytesToUnits(std::string_view bytes, bool bigEndian, std::wstring& out); // appends
// Units to UTF-16 bytes, low 16 bits of each unit.
void UnitsToUtf16Bytes(std::wstring_view units, bool bigEndian, std::string& out); // appends
