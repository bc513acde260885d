// The document and the ID3v2 lyrics frames: loading a USLT or SYLT record, and building one.

#include "base/encoding.h"
#include "base/utf.h"
#include "lyrics/formats/lrc.h"
#include "lyrics/formats/lyrics_file_io.h"
#include "lyrics/formats/tag_header.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/tags/id3v2/synced_lyrics_frame.h"
#include "lyrics/tags/id3v2/unsynced_lyrics_frame.h"

#include <algorithm>
#include <cstring>

namespace {

// The three language bytes as the frame holds them, zero bytes too, so that saving finds that frame.
void SetFrameLanguage(ID3v2LyricsFrameInfo& info, const std::string& language) {
    std::memset(info.language, 0, sizeof info.language);
    // At most three bytes are copied over the zeros: "en" is held as 'e', 'n', 0, and a longer
    // string loses its tail.
    std::memcpy(info.language, language.data(), std::min<size_t>(language.size(), 3));
}

std::string FrameLanguageOf(const ID3v2LyricsFrameInfo& info) {
    // Built by count and not as a C string, so zero bytes survive and the language compares equal
    // to the record it was loaded from.
    return std::string(info.language, 3);
}

int DocumentEncodingOf(int frameEncoding) {
    return frameEncoding == kId3TextLatin  ? kFileEncodingCodePage
           : frameEncoding == kId3TextUtf8 ? kFileEncodingUtf8
                                           : kFileEncodingUtf16Le;
}

// 8-bit only when asked for and the code page holds every text: otherwise they would become "?".
int ChooseFrameEncoding(int fileEncoding, int encodingIndex, std::initializer_list<std::wstring_view> texts) {
    // UTF-8 lyrics get a UTF-16 frame too. With a code page, a single text that it cannot hold
    // moves the whole frame to UTF-16, since one encoding covers the descriptor and the lyrics.
    if (fileEncoding == kFileEncodingUtf16Le || fileEncoding == kFileEncodingUtf8)
        return kId3TextUtf16;
    for (std::wstring_view text : texts)
        if (!CodePageHolds(text, encodingIndex))
            return kId3TextUtf16;
    return kId3TextLatin;
}

} // namespace

int CTSData::LoadFromId3v2Text(const ID3v2UsltRecord& record, bool force, int index) {
    Clear();
    SetFrameLanguage(frameInfo, record.language);
    fileType = kFileTypeTxt;
    CLrcParser parser(*this);
    if (record.encoding != kId3TextLatin) {
        // Wide text needs no code page, so force and index play no part on this path.
        fileEncoding = kFileEncodingUtf16Le;
        frameInfo.descriptor = record.descriptor.wide;
        return parser.LoadFromText(record.text.wide, false, true);
    }
    fileEncoding = kFileEncodingCodePage;
    if (force)
        SetEncodingByIndex(tags, index);
    int rc = parser.LoadFromMemory(force, record.text.narrow, true, false);
    // Converted after the parse, so that the descriptor uses the encoding index as it stands once
    // the text has been read.
    frameInfo.descriptor = MultiByteToWideStr(record.descriptor.narrow, tags.encodingIndex);
    return rc;
}

// Works in a fixed order: the descriptor's header is read first, because it may name the encoding,
// and only then are the descriptor and the entries converted with tags.encodingIndex.
int CTSData::LoadFromSyltFrame(const ID3v2SyltRecord& record, bool force, int index) {
    Clear();
    SetFrameLanguage(frameInfo, record.language);
    frameInfo.entryPerLine = record.entryPerLine ? 1 : 0;
    if (force)
        SetEncodingByIndex(tags, index);

    // The descriptor may carry the header as plain lines ("Title: ..."), as we write it.
    const bool wide = record.encoding != kId3TextLatin;
    std::string descriptor;
    if (wide)
        UnitsToUtf16Bytes(record.descriptor.wide, false, descriptor);
    else
        descriptor = record.descriptor.narrow;
    CLyricsTagReader<wchar_t> reader;
    reader.SetTagTargets(&tags.title, &tags.artist, &tags.album, &tags.by, nullptr);
    reader.Read(descriptor, wide, force, tags.encodingIndex);
    // A forced index wins over the name in the descriptor. Otherwise the name must be applied
    // here, before the first conversion below.
    if (!force && !reader.GetEncodingName().empty())
        SetEncodingByName(tags, reader.GetEncodingName());
    frameInfo.descriptor = record.descriptor.ToWide(record.encoding, tags.encodingIndex);

    // A null line means that the next entry opens a new one. Entries "Hel" at 1000, "lo" at 1200,
    // a break and "World" at 2000 give two lines, the first with two segments; with entryPerLine
    // they give three lines. Breaks in a row add no empty lines.
    LyricsLine* line = nullptr;
    for (const ID3v2SyltEntry& entry : record.entries) {
        if (entry.lineBreak) {
            line = nullptr;
            continue;
        }
        int32_t time = SaturateTime(entry.time);
        if (!line || record.entryPerLine)
            line = AddLine(NewLineW(time, kTimeUnknown, {}, kLineLyric));
        line->segments.push_back(NewSegmentW(
            time, kTimeUnknown, entry.text.ToWide(record.encoding, tags.encodingIndex), false, false, 0));
    }
    fileEncoding = DocumentEncodingOf(record.encoding);
    // The entry times are taken as final, matching BuildSyltFrame, which subtracts the offset
    // before it writes them.
    tags.offset = 0;
    timingLevel = kTimingTimed;
    // Lines and segments were added with kTimeUnknown as their second time, so this has to wait
    // until all of them are present.
    FillMissingTimes();
    return 0;
}

void CTSData::BuildUsltFrame(ID3v2UsltRecord& record, int encoding, int index) const {
    record.language = FrameLanguageOf(frameInfo);
    // Timed lyrics saved back into their own frame keep their times, as LRC.
    const bool ownTimedFrame = locationKind == kLocationUslt && timingLevel == kTimingTimed;
    std::wstring text;
    FormatText(text, ownTimedFrame ? kFileTypeLrc : kFileTypeTxt, true);
    // The encoding is settled before either text is converted, as both are stored in the form that
    // record.encoding announces.
    record.encoding = ChooseFrameEncoding(encoding, index, {text, frameInfo.descriptor});
    record.descriptor = ID3v2TextPair::FromWide(record.encoding, frameInfo.descriptor, index);
    record.text = ID3v2TextPair::FromWide(record.encoding, text, index);
}

void CTSData::BuildSyltFrame(ID3v2SyltRecord& record, int encoding, int index) const {
    record.language = FrameLanguageOf(frameInfo);
    record.milliseconds = true;
    record.contentType = kSyltContentLyrics;
    record.entryPerLine = frameInfo.entryPerLine != 0;
    // A copy takes the header lines, so the document's own descriptor does not change with a save.
    std::wstring descriptor = frameInfo.descriptor;
    WritePlainTagsToText(descriptor, tags.title.c_str(), tags.artist.c_str(), tags.album.c_str(),
                         tags.encodingName.c_str());

    struct Timed {
        uint32_t time;
        std::wstring text;
    };
    // The texts are gathered before any is converted, because one line that the code page cannot
    // hold decides the encoding of every entry and of the descriptor.
    std::vector<Timed> lines;
    for (const LyricsLine* line : GetTimedLines()) {
        if (!line->segments.empty() && line->segments.front()->IsInfo())
            continue;
        // The subtraction is done in 64 bits and clamped to the frame's unsigned range: start
        // 61000 with offset 500 gives 60500, while start 300 with offset 500 gives 0 and not a
        // huge wrapped time.
        Timed timed{uint32_t(std::clamp<int64_t>(int64_t(line->start) - tags.offset, 0, UINT32_MAX)), {}};
        // The segments are joined under the line's start time, so the times of single segments do
        // not reach the frame.
        for (const auto& segment : line->segments)
            timed.text += segment->text;
        lines.push_back(std::move(timed));
    }
    bool wide = ChooseFrameEncoding(encoding, index, {descriptor}) != kId3TextLatin ||
                std::any_of(lines.begin(), lines.end(),
                            [index](const Timed& l) { return !CodePageHolds(l.text, index); });
    record.encoding = wide ? kId3TextUtf16 : kId3TextLatin;
    record.descriptor = ID3v2TextPair::FromWide(record.encoding, descriptor, index);
    record.entries.clear();
    for (const Timed& line : lines) {
        record.entries.push_back(
            {line.time, false, ID3v2TextPair::FromWide(record.encoding, line.text, index)});
        // Without entryPerLine a break closes each line, so two lines make four entries, and
        // LoadFromSyltFrame splits them again at the same places.
        if (!record.entryPerLine)
            record.entries.push_back({0, true, {}});
    }
}
