// A whole LRC or text file read into the document, as for a file or an embedded text: decoding by mark,
// encoding tag, UTF-16 test or forced encoding, then tokens, lines and the tidying of their times. The
// first byte chooses the caller's switches. Every line that comes out is written by each format, and
// what LRC writes reads again.

#include "lyrics/formats/lrc.h"
#include "lyrics/formats/plain_text.h"
#include "lyrics/formats/snc.h"
#include "lyrics/formats/srt.h"
#include "lyrics/lyrics_document.h"
#include "check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Clamped timed lyrics end no earlier than they start.
void CheckDocument(const CTSData& document, int timingLevel, bool clamped) {
    for (const LyricsLine* line : document.GetTimedLines()) {
        Check(line->kind == kLineLyric);
        if (timingLevel == 2 && clamped && !line->segments.empty())
            Check(line->end >= line->start);
    }
}

void WriteEveryFormat(CTSData& document) {
    std::wstring lrc, plain, snc, srt;
    CLrcParser(document).FormatLrc(lrc, true);
    FormatPlainText(document, plain, true);
    CSncParser(document).FormatSnc(snc);
    CSrtParser(document).FormatSrt(srt);

    CTSData again;
    CLrcParser reader(again);
    Check(reader.LoadFromText(lrc, false, true) == 0);
    CheckDocument(again, reader.GetTimingLevel(), true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t switches = data[0];
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    CTSData document;
    document.tags.encodingIndex = (switches >> 3) % 5;
    CLrcParser parser(document);
    Check(parser.LoadFromMemory(switches & 1, bytes, switches & 2, switches & 4) == 0);
    Check(parser.GetFileEncoding() >= 0 && parser.GetFileEncoding() <= 2);
    CheckDocument(document, parser.GetTimingLevel(), switches & 2);
    WriteEveryFormat(document);
    return 0;
}
