/*
 * Cuts LRC text into a flat run of views and interprets single tags. SplitLrcTokens walks the text
 * line by line and lets MatchTag decide which brackets form a tag. ClassifyLrcTag then tells the
 * kind of one such token, and ParseLrcTimeTag or GetLrcTagValue takes its content. The tokens
 * point into the caller's text, which must outlive them.
 */
#include "lyrics/formats/lrc_tokens.h"

#include "lyrics/text_scan.h"

using namespace lyrics_text;

namespace {

// Length of the tag that opens at pos ("[", a name, ":", a value with balanced brackets, "]"), not
// running past end; 0 when none opens there.
size_t MatchTag(std::wstring_view text, size_t pos, size_t end) {
    // The name may not hold another '[': in "[a[ti:x]" the first bracket matches nothing and the
    // caller goes on to the second.
    size_t i = pos + 1;
    while (i < end && text[i] != L':' && text[i] != L']' && text[i] != L'[')
        ++i;
    if (i >= end || text[i] != L':')
        return 0;
    int depth = 0;
    // depth counts only brackets opened inside the value, so the tag closes where it drops below
    // zero: in "[ti:a[b]c]" the first ']' takes it from 1 to 0, the second to -1, and the length
    // is 10.
    for (++i; i < end; ++i) {
        if (text[i] == L'[') {
            ++depth;
        } else if (text[i] == L']' && --depth < 0) {
            return i + 1 - pos;
        }
    }
    return 0;
}

bool IsSeparator(wchar_t c) {
    return c == L':' || c == L'.';
}

// An optional '-' and digits; at least one digit when required.
bool SkipNumber(std::wstring_view tag, size_t& pos, bool required) {
    if (pos < tag.size() && tag[pos] == L'-')
        ++pos;
    int digits = 0;
    ParseDigits(tag, pos, &digits);
    return digits > 0 || !required;
}

// Both leading numbers may be missing, but a second separator demands digits: "[:]" and "[01:02]"
// pass, "[01:02.]" does not.
bool IsTimeTag(std::wstring_view tag) {
    size_t p = SkipBlanks(tag, 1);
    SkipNumber(tag, p, false);
    p = SkipBlanks(tag, p);
    if (p >= tag.size() || !IsSeparator(tag[p]))
        return false;
    p = SkipBlanks(tag, p + 1);
    SkipNumber(tag, p, false);
    p = SkipBlanks(tag, p);
    if (p < tag.size() && IsSeparator(tag[p])) {
        p = SkipBlanks(tag, p + 1);
        if (!SkipNumber(tag, p, true))
            return false;
        p = SkipBlanks(tag, p);
    }
    return p + 1 == tag.size() && tag[p] == L']';
}

} // namespace

void SplitLrcTokens(std::wstring_view text, std::vector<LrcToken>& tokens) {
    text = text.substr(0, text.find(L'\0'));
    size_t pos = 0;
    while (pos < text.size()) {
        if (IsLineEnd(text[pos])) {
            size_t n = text[pos] == L'\r' && pos + 1 < text.size() && text[pos + 1] == L'\n' ? 2 : 1;
            tokens.push_back({kLrcTokenLineBreak, text.substr(pos, n)});
            pos += n;
            continue;
        }
        size_t lineEnd = pos;
        while (lineEnd < text.size() && !IsLineEnd(text[lineEnd]))
            ++lineEnd;
        // line starts where text starts and merely ends earlier, so an index found in it is valid
        // in both views.
        std::wstring_view line = text.substr(0, lineEnd);
        size_t start = pos;
        for (size_t i = line.find(L'[', pos); i < lineEnd; i = line.find(L'[', i + 1)) {
            size_t n = MatchTag(line, i, lineEnd);
            if (!n)
                continue;
            if (i > start)
                tokens.push_back({kLrcTokenText, text.substr(start, i - start)});
            tokens.push_back({kLrcTokenTag, text.substr(i, n)});
            start = i + n;
            // The loop step searches from i + 1, so i must rest on the tag's last character or a
            // tag directly behind it would be missed.
            i = start - 1;
        }
        if (start < lineEnd)
            tokens.push_back({kLrcTokenText, text.substr(start, lineEnd - start)});
        pos = lineEnd;
    }
    // Pushed for empty input too, so the list holds at least this token.
    tokens.push_back({kLrcTokenEnd, text.substr(text.size())});
}

int ClassifyLrcTag(std::wstring_view tag) {
    static constexpr struct {
        std::string_view name;
        int kind;
    } kIdTags[] = {
        {"version:", kLrcTagVersion}, {"ar:", kLrcTagArtist},         {"ti:", kLrcTagTitle},
        {"al:", kLrcTagAlbum},        {"Encoding:", kLrcTagEncoding}, {"by:", kLrcTagBy},
        {"offset:", kLrcTagOffset},
    };
    size_t p = SkipBlanks(tag, 1);
    // The names include their colon, so "[artist:x]" is not taken for "ar:".
    for (const auto& id : kIdTags)
        if (StartsWithNoCase(tag, p, id.name))
            return id.kind;
    return IsTimeTag(tag) ? kLrcTagTime : kLrcTagUnknown;
}

int64_t ParseLrcTimeTag(std::wstring_view tag) {
    size_t p = SkipBlanks(tag, 1);
    int64_t minutes = ParseSigned(tag, p);
    p = SkipBlanks(tag, p);
    if (p >= tag.size() || !IsSeparator(tag[p]))
        return minutes * 60000;
    p = SkipBlanks(tag, p + 1);
    int64_t seconds = ParseSigned(tag, p);
    int64_t time = minutes * 60000 + seconds * 1000;
    p = SkipBlanks(tag, p);
    if (p >= tag.size() || !IsSeparator(tag[p]))
        return time;
    p = SkipBlanks(tag, p + 1);
    int digits = 0;
    int64_t fraction = ParseSigned(tag, p, &digits);
    // The digit count picks the scale, not the value: ".5" gives 500 ms, ".05" gives 50 and ".005"
    // gives 5.
    return time + (digits == 1 ? fraction * 100 : digits == 2 ? fraction * 10 : fraction);
}

std::wstring_view GetLrcTagValue(std::wstring_view tag) {
    size_t colon = tag.find(L':');
    if (colon == std::wstring_view::npos || tag.size() < colon + 2)
        return {};
    // The last character is dropped unchecked as the closing bracket: "[ti:abc]" has its colon at
    // 3 and size 8, so three characters from index 4 remain.
    return tag.substr(colon + 1, tag.size() - colon - 2);
}

bool ParseLrcWordTime(std::wstring_view text, size_t pos, int64_t& time) {
    // substr throws for a start past the end, so pos is clamped and such a call just returns
    // false.
    std::wstring_view t = text.substr(pos < text.size() ? pos : text.size());
    if (t.size() < kLrcWordTimeLength || t[0] != L'<' || t[3] != L':' || t[6] != L'.' || t[9] != L'>')
        return false;
    int value[3];
    for (int i = 0; i < 3; ++i) {
        // The digit pairs start at 1, 4 and 7; "<01:02.34>" becomes 62340 ms.
        wchar_t a = t[1 + 3 * size_t(i)], b = t[2 + 3 * size_t(i)];
        if (!IsDigit(a) || !IsDigit(b))
            return false;
        value[i] = int(a - L'0') * 10 + int(b - L'0');
    }
    time = int64_t(value[0]) * 60000 + value[1] * 1000 + value[2] * 10;
    return true;
}
