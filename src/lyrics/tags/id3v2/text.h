#pragma once

// The strings inside frame bodies. The first byte of a text-bearing body names their encoding:
// 0 8-bit text (the system code page), 1 UTF-16 with byte-order mark, 2 UTF-16 big-endian without one,
// 3 UTF-8. Wide strings hold UTF-16 code units whatever the size of wchar_t.

#include "lyrics/tags/id3v2/bytes.h"

#include <string>

constexpr int kId3TextLatin = 0;
constexpr int kId3TextUtf16 = 1;
constexpr int kId3TextUtf16Be = 2;
constexpr int kId3TextUtf8 = 3;

// One string of encoding 3 (UTF-8), else of UTF-16 (1 or 2), from the start of bytes, up to its terminator
// (00 00 on a unit boundary for UTF-16, 00 for UTF-8) or the end. A leading FF FE or FE FF decides the byte
// order of UTF-16 whatever the encoding says; an EF BB BF before UTF-8 is skipped. Returns the bytes used,
// terminator included; `terminated` tells whether there was one.
size_t ReadEncodedText(std::wstring& out, int encoding, ByteSpan bytes, bool* terminated = nullptr);
// The bytes of an 8-bit string (encoding 0), up to a zero byte or the end; returns the bytes used, terminator
// included.
size_t ReadLatinText(std::string& out, ByteSpan bytes, bool* terminated = nullptr);

// Appends a string in encoding 1 (FF FE, then UTF-16LE), 2 (UTF-16BE) or 3 (UTF-8), each with its
// terminator when `terminate`.
void AppendEncodedText(Bytes& out, int encoding, std::wstring_view text, bool terminate);
// Appends 8-bit bytes, with a zero byte when `terminate`.
void AppendLatinText(Bytes& out, std::string_view text, bool terminate);
