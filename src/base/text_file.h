#pragma once

// Whole text files: byte-order marks, reading into and writing from wide text. No windows.h.

#include <cstddef>

class CTextBufA;
class CTextBufW;

// Byte-order-mark kinds.
constexpr int kBomNone = 0;
constexpr int kBomUtf16Le = 1; // FF FE
constexpr int kBomUtf8 = 2;    // EF BB BF

// The mark at the start of bytes; 0 when there is none or the bytes are too few.
int DetectBom(const void* bytes, size_t size);

// The whole file, binary. The buffer is emptied first and stays empty on failure. Three zero bytes
// follow the content, so it also reads as a terminated UTF-16 text.
bool ReadFileToBuffer(const wchar_t* path, CTextBufA& buffer);
// A text file as wide text: UTF-16LE or UTF-8 by its mark, else text in the encoding's code page.
// The destination is unchanged on failure.
bool ReadTextFile(const wchar_t* path, CTextBufW& text, int index);
// count characters of text (-1: terminated) with the mark kind: 1 FF FE and UTF-16LE, 2 EF BB BF and
// UTF-8, else the encoding's code page without a mark. Written atomically: a failure keeps the old file.
bool WriteTextFile(const wchar_t* path, const wchar_t* text, int count, int markKind, int index);
// The bytes WriteTextFile would write (the buffer is emptied first).
bool EncodeTextToBuffer(CTextBufA& buffer, const wchar_t* text, int count, int markKind, int index);
