// The lyrics, picture and user text frame codecs on arbitrary bodies. The first byte picks the frame;
// the rest is its body. A body that decodes is written again: one round of decoding and encoding must
// reach a fixed point in encodings 0 and 1, which are what we write.

#include "base/encoding.h"
#include "base/log.h"
#include "lyrics/tags/id3v2/picture_frame.h"
#include "lyrics/tags/id3v2/synced_lyrics_frame.h"
#include "lyrics/tags/id3v2/text_frames.h"
#include "lyrics/tags/id3v2/unsynced_lyrics_frame.h"

#include <cstdlib>

// The code-page conversions and the log are Windows calls; 8-bit text is Latin-1 here.
std::wstring MultiByteToWideStr(std::string_view source, int) {
    return std::wstring(source.begin(), source.end());
}
std::string WideToMultiByteStr(std::wstring_view source, int) {
    std::string out;
    for (wchar_t c : source)
        out.push_back(c < 256 ? char(c) : '?');
    return out;
}
bool IsAsciiW(std::wstring_view text) {
    for (wchar_t c : text) {
        if (c >= 128)
            return false;
    }
    return true;
}
void LogWrite(int, const wchar_t*, int, const wchar_t*, ...) {}

namespace {

template <class Parser, class Record>
void RoundTrip(uint32_t id, ByteSpan body) {
    CID3v2Frame frame(id, Bytes(body.begin(), body.end()));
    Record record;
    if (Parser().Decode(frame, record) != 0)
        return;
    CID3v2Frame once(id, {}), twice(id, {});
    if (Parser().Encode(record, once) != 0)
        std::abort();
    Record again;
    if (Parser().Decode(once, again) != 0 || Parser().Encode(again, twice) != 0)
        std::abort();
    if ((record.encoding == kId3TextLatin || record.encoding == kId3TextUtf16) && once.data != twice.data)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    ByteSpan body(data + 1, size - 1);
    switch (data[0] % 6) {
    case 0: RoundTrip<CID3v2FrameParserSynLyrics, ID3v2SyltRecord>(MakeFrameId("SYLT"), body); break;
    case 1: {
        CID3v2Frame frame(MakeFrameId("SYLT"), Bytes(body.begin(), body.end()));
        ID3v2SyltRecord record;
        CID3v2FrameParserSynLyrics().DecodeHeader(frame, record);
        break;
    }
    case 2: RoundTrip<CID3v2FrameParserUnsynLyrics, ID3v2UsltRecord>(MakeFrameId("USLT"), body); break;
    case 3: RoundTrip<CID3v2FrameParserPic, ID3v2Picture>(MakeFrameId("APIC"), body); break;
    case 4: RoundTrip<CID3v2FrameParserPic, ID3v2Picture>(MakeFrameId("PIC"), body); break;
    case 5: RoundTrip<CID3v2FrameParserTextUserDefined, ID3v2UserTextPair>(MakeFrameId("TXXX"), body); break;
    }
    return 0;
}
