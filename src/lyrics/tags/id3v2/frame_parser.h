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

// A string of a body whose 8-bit form stays as stored: the user may read it in another code page than
// the system's. Encoding 0 uses `narrow`, the others `wide`.
struct ID3v2TextPair {
    std::string narrow;
    std::wstring wide;

    // The text; 8-bit bytes are converted with the encoding-table row given.
    std::wstring ToWide(int encoding, int encodingIndex) const;
    // The pair that holds the text in the encoding: for encoding 0 converted with the row given.
    static ID3v2TextPair FromWide(int encoding, std::wstring_view text, int encodingIndex);
    bool IsEmpty(int encoding) const { return encoding == kId3TextLatin ? narrow.empty() : wide.empty(); }
};
size_t ReadFrameText(int encoding, ByteSpan bytes, ID3v2TextPair& out, bool* terminated = nullptr);
void AppendFrameText(Bytes& out, int encoding, const ID3v2TextPair& text, bool terminate);

// The body after its encoding byte, when the frame is readable (not opaque), at least minSize long and
// names a known encoding.
bool OpenFrameBody(const CID3v2Frame& frame, size_t minSize, int& encoding, ByteSpan& rest);

// The language written into lyrics frames: the given one when it has exactly 3 characters, else "XXX".
std::string FrameLanguage(std::string_view language);
// The start of lyrics bodies: encoding, 3 language bytes, ownSize bytes of the frame's own fields (into
// `own`), then the descriptor with its terminator; `rest` is what follows. False when the body cannot be
// opened (as OpenFrameBody) or the descriptor has no terminator.
bool OpenLyricsBody(const CID3v2Frame& frame, size_t minSize, size_t ownSize, int& encoding,
                    std::string& language, ByteSpan& own, ID3v2TextPair& descriptor, ByteSpan& rest);
// The encoding byte and the language as written.
Bytes StartLyricsBody(int encoding, std::string_view language);

// What saving asks of the record of a lyrics frame.
enum ID3v2FrameStatus : int32_t {
    kFrameUnchanged = 0,
    kFrameNew = 1,
    kFrameRemoved = 2,
    kFrameChanged = 3,
};
