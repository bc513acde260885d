#pragma once

#include <cstddef>

class CTextBufA;

// Encodes into `out` (emptied first) in lines of 45 input bytes. The standard alphabet (RFC 4648) pads
// with '='. The uuencode alphabet ('`', then '!' to '_') starts each line with its byte count, pads with
// '`' and ends with one more '`'. With `lineBreaks`, a line feed follows each full line. False only when
// the buffer could not grow.
bool Base64Encode(const void* bytes, size_t length, CTextBufA& out, bool standardAlphabet, bool lineBreaks);

// Decodes the standard alphabet into `out` (emptied first), skipping every other character, up to the
// first '='. A length of -1 means a NUL-terminated text. Always true.
bool Base64Decode(const char* text, ptrdiff_t length, CTextBufA& out);
