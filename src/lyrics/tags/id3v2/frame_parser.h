#pragma once

// What every frame body codec shares: the codec base and the strings of bodies in their encodings.
// Encoding 0 is 8-bit text in the system code page (encoding-table index 0).

#include "lyrics/tags/id3v2/frame.h"
#include "lyrics/tags/id3v2/text.h"

class CID3v2FrameParserBase {
public:
    virtual ~CID3v2FrameParserBase() = default;
};

// True for the encodings 0 to 3 that bodies may name.
inline bool IsId3TextEncoding(int encoding) {
    return encoding >= kId3TextLatin && encoding <= kId3TextUtf8;
}
// The encoding written for a new text: 0 when it is plain ASCII, else 1 (UTF-16 with mark).
int ChooseId3TextEncoding(std::wstring_view text);

// One string in any of the four encodings; returns the bytes used, terminator included.
size_t ReadFrameText(int encoding, ByteSpan bytes, std::wstring& out, bool* terminated = nullptr);
// Appends a string in any of the four encodings, with its terminator when `terminate`.
void AppendFrameText(Bytes& out, int encoding, std::wstring_view text, bool terminate);
