// SubRip text read into the document: numbers, time ranges and text lines in any order and form. Every
// line read has the entry's times, and the document is written by each format.

#include "lyrics/formats/lrc.h"
#include "lyrics/formats/plain_text.h"
#include "lyrics/formats/snc.h"
#include "lyrics/formats/srt.h"
#include "lyrics/lyrics_document.h"
#include "check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One unit per byte, in an array of exactly that size, so that a read past the end is seen.
    std::vector<wchar_t> units(data, data + size);
    CTSData document;
    CSrtParser parser(document);
    parser.LoadFromText({units.data(), units.size()});
    for (const LyricsLine* line : document.GetTimedLines())
        Check(line->kind == kLineLyric && line->segments.size() == 1 && !line->segments[0]->text.empty());

    std::wstring srt, lrc, plain, snc;
    parser.FormatSrt(srt);
    CLrcParser(document).FormatLrc(lrc, true);
    FormatPlainText(document, plain, true);
    CSncParser(document).FormatSnc(snc);
    CTSData again;
    CSrtParser(again).LoadFromText(srt);
    return 0;
}
