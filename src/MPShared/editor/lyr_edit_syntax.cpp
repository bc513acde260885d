/*
 * Recognises the tags of a lyrics line and turns them into a line kind, a start and end time and a
 * style for each cell. ParseLine tries time tag, bracket tag and plain tag in that order, and the
 * first that fits decides; a line that fits none is plain. The parse functions also serve the
 * editor's commands, so the columns they give count from the start of the line, leading blanks
 * included. Times depend on neighbours: parsing a timed line also sets the end of the timed line
 * above.
 */
#include "MPShared/editor/lyr_edit_syntax.h"

#include <cwchar>

#include "MPShared/editor/lyr_edit_handler.h"
#include "lyrics/lyrics_tags.h"

namespace {

bool IsBlank(wchar_t ch) {
    return ch == L' ' || ch == L'\t';
}
bool IsDigit(wchar_t ch) {
    return ch >= L'0' && ch <= L'9';
}

size_t SkipBlanks(std::wstring_view text, size_t i) {
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

wchar_t Lower(wchar_t ch) {
    return ch >= L'A' && ch <= L'Z' ? wchar_t(ch - L'A' + L'a') : ch;
}

// at must not be beyond the end of text, or the unsigned subtraction wraps round; SkipBlanks keeps
// to that.
bool StartsWithNoCase(std::wstring_view text, size_t at, std::wstring_view key) {
    if (text.size() - at < key.size())
        return false;
    for (size_t i = 0; i < key.size(); ++i)
        if (Lower(text[at + i]) != Lower(key[i]))
            return false;
    return true;
}

// Up to three digits; false when more follow.
bool SkipDigits(std::wstring_view text, size_t& i) {
    // No digits at all is accepted as well; only a fourth digit makes it fail.
    size_t n = 0;
    while (i < text.size() && IsDigit(text[i]) && n < 3) {
        ++i;
        ++n;
    }
    return !(i < text.size() && IsDigit(text[i]));
}

// A signed decimal number; count gets the number of digits.
int32_t ReadSigned(std::wstring_view text, size_t& i, int& count) {
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    int64_t value = 0;
    count = 0;
    while (i < text.size() && IsDigit(text[i])) {
        // Further digits are still read and counted but no longer added, so the value stays at or
        // below 999999999 and fits 32 bits.
        if (value < 100000000)
            value = value * 10 + (text[i] - L'0');
        ++i;
        ++count;
    }
    return int32_t(negative ? -value : value);
}

struct BracketKey {
    const wchar_t* key;
    int32_t kind;
};
constexpr BracketKey kBracketKeys[] = {{L"ar:", kTagKeyArtist},         {L"ti:", kTagKeyTitle},
                                       {L"al:", kTagKeyAlbum},          {L"by:", kTagKeyBy},
                                       {L"encoding:", kTagKeyEncoding}, {L"offset:", kTagKeyOffset}};

std::wstring TrimSpaces(std::wstring_view text) {
    size_t a = 0, b = text.size();
    while (a < b && text[a] == L' ')
        ++a;
    while (b > a && text[b - 1] == L' ')
        --b;
    return std::wstring(text.substr(a, b - a));
}

} // namespace

bool ExtractLeadingTimeTag(std::wstring_view text, std::wstring_view& tag) {
    size_t i = SkipBlanks(text, 0);
    auto at = [&](wchar_t ch) { return i < text.size() && text[i] == ch; };
    if (!at(L'['))
        return false;
    ++i;
    if (at(L'-'))
        ++i;
    if (!SkipDigits(text, i) || !at(L':'))
        return false;
    ++i;
    if (at(L'-'))
        ++i;
    if (!SkipDigits(text, i))
        return false;
    // The fraction is optional and may follow a point or a colon: "[01:02]", "[01:02.5]" and
    // "[01:02:50]" are all time tags.
    if (at(L'.') || at(L':')) {
        ++i;
        if (at(L'-'))
            ++i;
        if (!SkipDigits(text, i))
            return false;
    }
    if (!at(L']'))
        return false;
    // The tag includes leading blanks, so its size is also the column where the lyric starts. It
    // is a view into text, which must outlive it, and it is set only on success.
    tag = text.substr(0, i + 1);
    return true;
}

int32_t ParseTimeTagMs(std::wstring_view tag) {
    size_t i = SkipBlanks(tag, 0);
    if (i < tag.size() && tag[i] == L'[')
        ++i;
    int digits = 0;
    i = SkipBlanks(tag, i);
    // "[01:02.50]" becomes 60000 + 2000 + 500 = 62500. A tag that ends early gives the sum of the
    // parts read so far.
    int64_t ms = int64_t(ReadSigned(tag, i, digits)) * 60000;
    i = SkipBlanks(tag, i);
    if (i >= tag.size() || (tag[i] != L':' && tag[i] != L'.'))
        return int32_t(ms);
    i = SkipBlanks(tag, i + 1);
    ms += int64_t(ReadSigned(tag, i, digits)) * 1000;
    i = SkipBlanks(tag, i);
    if (i >= tag.size() || (tag[i] != L'.' && tag[i] != L':'))
        return int32_t(ms);
    i = SkipBlanks(tag, i + 1);
    const int32_t fraction = ReadSigned(tag, i, digits);
    // The number of digits sets the unit: .5, .50 and .500 all give 500 ms.
    ms += digits <= 1 ? fraction * 100 : digits == 2 ? fraction * 10 : fraction;
    return int32_t(ms);
}

void FormatTimeTag(int32_t ms, wchar_t out[32]) {
    if (ms < 0)
        ms = 0;
    // Milliseconds are cut to hundredths, not rounded: 62509 gives "[01:02.50]". From 100 minutes
    // on the tag is longer than ten characters.
    swprintf(out, 32, L"[%02d:%02d.%02d]", ms / 60000, (ms / 1000) % 60, (ms / 10) % 100);
}

std::wstring FormatTimeTag(int32_t ms) {
    wchar_t buffer[32];
    FormatTimeTag(ms, buffer);
    return buffer;
}

const wchar_t* GetPlainTagKey(int32_t kind) {
    // The table ends with an entry whose text is null.
    for (const LyricsTagKeyEntry* entry = GetLyricsTagKeyTable(); entry->text; ++entry)
        if (entry->id == kind)
            return entry->text;
    return nullptr;
}

bool ParseTagLine(std::wstring_view text, int32_t& kind, int32_t& valuePos, std::wstring& value) {
    const size_t i = SkipBlanks(text, 0);
    for (const LyricsTagKeyEntry* entry = GetLyricsTagKeyTable(); entry->text; ++entry) {
        const std::wstring_view key(entry->text);
        if (!StartsWithNoCase(text, i, key))
            continue;
        kind = entry->id;
        // valuePos is right behind the key, before any spaces, while value has its spaces trimmed;
        // callers that want the first value column must step over the space themselves.
        valuePos = int32_t(i + key.size());
        value = TrimSpaces(text.substr(i + key.size()));
        return true;
    }
    return false;
}

bool ParseBracketTagLine(std::wstring_view text, int32_t& kind, int32_t& colonPos, int32_t& closePos,
                         std::wstring& value) {
    size_t i = SkipBlanks(text, 0);
    if (i >= text.size() || text[i] != L'[')
        return false;
    i = SkipBlanks(text, i + 1);
    for (const BracketKey& entry : kBracketKeys) {
        const std::wstring_view key(entry.key);
        if (!StartsWithNoCase(text, i, key))
            continue;
        // A key without a closing bracket is no tag. For "[ar:Name]" colonPos is 3, closePos 8 and
        // value "Name", which is not trimmed here.
        const size_t close = text.find(L']', i + key.size());
        if (close == std::wstring_view::npos)
            return false;
        kind = entry.kind;
        colonPos = int32_t(i + key.size() - 1);
        closePos = int32_t(close);
        value = std::wstring(text.substr(i + key.size(), close - i - key.size()));
        return true;
    }
    return false;
}

void SetLyrSyntaxColors(CEditHandler* editor, const ColorAlpha& text, const ColorAlpha& lyric,
                        const ColorAlpha& tag, const ColorAlpha& background) {
    editor->SetLineBgColor(kLyrStyleText, text);
    editor->SetLineBgColor(kLyrStyleLyric, lyric);
    editor->SetLineBgColor(kLyrStyleTag, tag);
    editor->SetLineBgColor(kLyrStyleSelText, text);
    editor->SetLineBgColor(kLyrStyleSelBg, background);
    editor->SetLineBgColor(kLyrStyleCaretLineBg, background);
}

void CLyrEditSyntaxParser::Init(CEditHandler* editor) {
    // The cast is unchecked, so the editor passed in must be a CLyrEditHandler.
    m_editor = static_cast<CLyrEditHandler*>(editor);
    SetLyrSyntaxColors(editor, ColorAlpha(0xFFFFFF, 255), ColorAlpha(0xC0C0C0, 255),
                       ColorAlpha(0x0000FF, 255), ColorAlpha(0x000000, 255));
}

void CLyrEditSyntaxParser::ParseLine(int index) {
    // Before Init, or for an index out of range, there is no line and nothing happens.
    LyrEditLine* line = m_editor ? m_editor->GetLyrLine(index) : nullptr;
    if (!line)
        return;
    std::wstring text;
    m_editor->GetLineText(index, text);
    std::vector<EditCharCell>& cells = line->cells;
    auto paint = [&](size_t from, size_t to, uint8_t style) {
        for (size_t c = from; c < to && c < cells.size(); ++c)
            cells[c].style = style;
    };
    std::wstring_view tag;
    int32_t kind = 0, a = 0, b = 0;
    std::wstring value;
    if (ExtractLeadingTimeTag(text, tag)) {
        line->kind = kLyrLineTimed;
        line->start = ParseTimeTagMs(tag);
        paint(0, tag.size(), kLyrStyleTag);
        paint(tag.size(), cells.size(), kLyrStyleLyric);
        // The last line has no successor to end it, so it lasts 5 seconds: a start of 10000 gives
        // an end of 15000. The same stands in for an end that lies before the start.
        if (index == m_editor->GetLineCount() - 1 || line->end < line->start)
            line->end = line->start + 5000;
        // The nearest timed line above, past any untimed ones, now ends where this one starts.
        for (int above = index - 1; above >= 0; --above) {
            LyrEditLine* prev = m_editor->GetLyrLine(above);
            if (prev->kind == kLyrLineTimed) {
                prev->end = line->start;
                break;
            }
        }
    } else if (ParseBracketTagLine(text, kind, a, b, value)) {
        line->kind = kind;
        // The key with its bracket and colon, and the closing bracket, take the tag style, the
        // value between them the text style, and anything behind the bracket the lyric style.
        paint(0, size_t(a) + 1, kLyrStyleTag);
        paint(size_t(a) + 1, size_t(b), kLyrStyleText);
        paint(size_t(b), size_t(b) + 1, kLyrStyleTag);
        paint(size_t(b) + 1, cells.size(), kLyrStyleLyric);
    } else if (ParseTagLine(text, kind, a, value)) {
        line->kind = kind;
        paint(0, size_t(a), kLyrStyleTag);
        paint(size_t(a), cells.size(), kLyrStyleText);
    } else {
        line->kind = kLyrLinePlain;
        paint(0, cells.size(), kLyrStyleLyric);
    }
}
