#include "lyrics/formats/lrc_reader.h"

#include "lyrics/formats/lrc.h"
#include "lyrics/formats/lrc_tokens.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/text_scan.h"

#include <algorithm>
#include <unordered_set>

using namespace lyrics_text;

namespace {

bool IsEmptyLine(const LyricsLine& line) {
    return line.segments.empty() || (line.segments.size() == 1 && line.segments[0]->text.empty());
}

std::wstring_view TrimSpaces(std::wstring_view text) {
    size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

} // namespace

bool CLrcParserObj::ParseHeaderLine(std::wstring_view text) {
    for (const LyricsTagKeyEntry* key = GetLyricsTagKeyTable(); key->text; ++key) {
        std::wstring_view name(key->text);
        if (text.size() < name.size() ||
            !std::equal(name.begin(), name.end(), text.begin(),
                        [](wchar_t a, wchar_t b) { return AsciiLower(a) == AsciiLower(b); }))
            continue;
        m_document.AssignTagValue(key->id, TrimSpaces(text.substr(name.size())));
        return true;
    }
    return false;
}

void CLrcParserObj::AddUntimedLine(std::wstring_view text) {
    int32_t start = SaturateTime(m_lastTime);
    auto line = CTSData::NewLineW(start, kTimeUnknown, {}, kLineLyric);
    line->segments.push_back(CTSData::NewSegmentW(start, kTimeUnknown, text, true, true, 0));
    m_document.AddLine(std::move(line));
}

void CLrcParserObj::AddTextRun(std::wstring_view text, bool untimedAsTimed) {
    if (ParseHeaderLine(text))
        return;
    if (untimedAsTimed)
        AddUntimedLine(text);
    else
        m_document.AddLine(CTSData::NewLineW(0, 0, text, kLineText));
}

void CLrcParserObj::ParseTimedLine(int64_t time, std::wstring_view text) {
    int64_t t = time;
    auto line = CTSData::NewLineW(SaturateTime(t), kTimeUnknown, {}, kLineLyric);
    size_t begin = 0;
    for (;;) {
        size_t at = text.find(L'<', begin);
        int64_t wordTime = 0;
        while (at != std::wstring_view::npos && !ParseLrcWordTime(text, at, wordTime))
            at = text.find(L'<', at + 1);
        if (at == std::wstring_view::npos) {
            line->segments.push_back(
                CTSData::NewSegmentW(SaturateTime(t), kTimeUnknown, text.substr(begin), false, true, 0));
            break;
        }
        line->segments.push_back(CTSData::NewSegmentW(SaturateTime(t), SaturateTime(wordTime),
                                                      text.substr(begin, at - begin), false, true, 0));
        m_document.wordTiming = 2;
        t = wordTime;
        begin = at + kLrcWordTimeLength;
        if (begin >= text.size())
            break;
    }
    m_lastTime = t;
    m_timingLevel = 2;
    m_document.AddLine(std::move(line));
}

void CLrcParserObj::Parse(std::wstring_view text, bool untimedAsTimed) {
    m_document.ClearLines();
    m_lastTime = 0;
    std::vector<LrcToken> tokens;
    SplitLrcTokens(text, tokens);
    std::vector<int64_t> times;
    bool lineStart = true;
    for (size_t i = 0; i < tokens.size() && tokens[i].kind != kLrcTokenEnd;) {
        const LrcToken& token = tokens[i];
        if (token.kind == kLrcTokenLineBreak) {
            if (lineStart) {
                if (untimedAsTimed)
                    AddUntimedLine({});
                m_document.AddLine(CTSData::NewLineW(kTimeUnknown, kTimeUnknown, {}, kLineBlank));
            }
            lineStart = true;
            ++i;
            continue;
        }
        lineStart = false;
        int kind = token.kind == kLrcTokenTag ? ClassifyLrcTag(token.text) : kLrcTagUnknown;
        if (kind == kLrcTagUnknown) {
            AddTextRun(token.text, untimedAsTimed);
            ++i;
        } else if (kind == kLrcTagTime) {
            // Every time tag of the group gets the text that follows the group.
            times.clear();
            for (; tokens[i].kind == kLrcTokenTag && ClassifyLrcTag(tokens[i].text) == kLrcTagTime; ++i)
                times.push_back(ParseLrcTimeTag(tokens[i].text));
            std::wstring_view lyric;
            if (tokens[i].kind == kLrcTokenText)
                lyric = tokens[i++].text;
            for (int64_t time : times)
                ParseTimedLine(time, lyric);
        } else {
            std::wstring_view value = GetLrcTagValue(token.text);
            LyricsTags& tags = m_document.tags;
            switch (kind) {
            case kLrcTagArtist: tags.artist.assign(value); break;
            case kLrcTagTitle: tags.title.assign(value); break;
            case kLrcTagAlbum: tags.album.assign(value); break;
            case kLrcTagBy: tags.by.assign(value); break;
            case kLrcTagOffset: tags.offset = ParseInt32(value); break;
            default: break; // the version, and the encoding read before decoding
            }
            ++i;
        }
    }
}

void CLrcParserObj::ClampTimes() {
    const auto& lines = m_document.GetTimedLines();
    for (LyricsLine* line : lines)
        for (auto& segment : line->segments)
            segment->start = std::max(segment->start, line->start);
    for (size_t i = 0; i < lines.size(); ++i) {
        LyricsLine& line = *lines[i];
        if (line.end < line.start)
            line.end = i + 1 < lines.size() ? lines[i + 1]->start : SaturateTime(int64_t(line.start) + 10000);
        auto& segments = line.segments;
        for (size_t j = 0; j < segments.size(); ++j) {
            LyricsSegment& segment = *segments[j];
            int32_t limit = j + 1 < segments.size() ? segments[j + 1]->start : line.end;
            if (segment.end < segment.start || segment.end > limit)
                segment.end = limit;
        }
    }
}

void CLrcParserObj::AdjustLastWordEnds() {
    if (m_document.wordTiming != 2)
        return;
    const auto& lines = m_document.GetTimedLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        auto& segments = lines[i]->segments;
        if (segments.size() < 2 || !(segments.back()->flags & kSegEndGenerated))
            continue;
        int64_t end = int64_t(segments.back()->start) + 500;
        if (i + 1 < lines.size() && lines[i + 1]->start <= end)
            continue;
        segments.back()->end = SaturateTime(end);
    }
}

void CLrcParserObj::RemoveBlankRuns() {
    std::unordered_set<const LyricsLine*> beyondTwo;
    int run = 0;
    for (const LyricsLine* line : m_document.GetTimedLines())
        if ((run = IsEmptyLine(*line) ? run + 1 : 0) > 2)
            beyondTwo.insert(line);
    m_document.RemoveTimedLinesIf([&](const LyricsLine& line) { return beyondTwo.count(&line) != 0; });
    const auto& lines = m_document.GetTimedLines();
    size_t empty = size_t(
        std::count_if(lines.begin(), lines.end(), [](const LyricsLine* l) { return IsEmptyLine(*l); }));
    if (lines.size() >= 10 && empty >= lines.size() / 2)
        m_document.RemoveTimedLinesIf(IsEmptyLine);
}

void CLrcParserObj::SpreadLinesEvenly() {
    const auto& lines = m_document.GetTimedLines();
    int64_t length = m_document.songLength < 0 ? 300000 : m_document.songLength;
    int64_t first = std::min<int64_t>(length / 15, 15);
    int64_t n = int64_t(lines.size());
    int64_t step = n > 1 ? (length - 2 * first) / (n - 1) : 0;
    for (int64_t i = 0; i < n; ++i) {
        LyricsLine& line = *lines[size_t(i)];
        if (line.segments.empty())
            continue;
        int64_t start = first + i * step;
        line.start = line.segments[0]->start = SaturateTime(start);
        line.end = line.segments[0]->end = SaturateTime(start + step);
    }
}

int CLrcParser::LoadFromText(std::wstring_view text, bool forceEncoding, bool clamp) {
    text = text.substr(0, text.find(L'\0'));
    CLrcParserObj reader(m_document);
    reader.Parse(text, false);
    if (m_document.GetLineCount() == 0)
        reader.Parse(text, true);
    m_timingLevel = reader.GetTimingLevel();
    m_document.timingLevel = m_timingLevel;
    if (m_timingLevel == 1) {
        if (forceEncoding)
            CTSData::SetEncodingByIndex(m_document.tags, m_document.tags.encodingIndex);
        reader.RemoveBlankRuns();
        reader.SpreadLinesEvenly();
    } else {
        if (clamp)
            reader.ClampTimes();
        reader.AdjustLastWordEnds();
    }
    return 0;
}
