/*
 * Finds and sets header tags in lyrics still held as raw bytes, in bracket form ("[ti:x]") or
 * plain form ("Title: x"). CLyricsTagReader settles the byte mark first, then the encoding tag,
 * and only then the other values, because 8-bit values need that encoding to be decoded. Mark,
 * width and encoding index stay in members that FindTag relies on. Writing splits the bytes into a
 * FormedText, converts it if a new encoding asks for it, sets the tags and joins it again. Char is
 * the type of the returned values, not that of the file.
 */
#include "lyrics/formats/tag_header.h"

#include "base/encoding.h"
#include "base/text_file.h"
#include "base/utf.h"
#include "lyrics/text_scan.h"

using namespace lyrics_text;

namespace {

constexpr std::string_view kLrcEncoding = "[encoding:";
constexpr std::string_view kPlainEncoding = "encoding: ";

template <class Char>
void TrimSpaces(std::basic_string<Char>& text) {
    size_t first = 0, last = text.size();
    while (first < last && text[first] == Char(' '))
        ++first;
    while (last > first && text[last - 1] == Char(' '))
        --last;
    // The tail goes first, because erasing the front would shift last.
    text.erase(last);
    text.erase(0, first);
}

// A bracket directly followed by '[' closes the tag at once; otherwise the last bracket on the
// line does. So "[ti:a][ar:b]" gives "a", while "[ti:a]b]" keeps "a]b". Without a bracket before
// the line's end the result is npos.
template <class Char>
size_t FindTagClose(std::basic_string_view<Char> text, size_t from, Char bracket) {
    size_t lineEnd = from;
    while (lineEnd < text.size() && !IsLineEnd(text[lineEnd]))
        ++lineEnd;
    size_t last = std::basic_string_view<Char>::npos;
    for (size_t i = from; i < lineEnd; ++i) {
        if (text[i] != bracket)
            continue;
        if (i + 1 < lineEnd && text[i + 1] == Char('['))
            return i;
        last = i;
    }
    return last;
}

// [begin, end) of the value after tag: up to the closing bracket, or for plain header lines up to the
// end of the line.
template <class Char>
bool FindTagValue(std::basic_string_view<Char> text, std::string_view tag, bool plain, size_t& begin,
                  size_t& end) {
    // The search covers the whole text, so a tag need not stand at the start of a line.
    size_t pos = FindNoCase(text, tag);
    if (pos == std::basic_string_view<Char>::npos)
        return false;
    begin = pos + tag.size();
    if (plain) {
        // An empty value still counts as found, which lets SetTagValue fill it in place.
        end = begin;
        while (end < text.size() && !IsLineEnd(text[end]))
            ++end;
        return true;
    }
    end = FindTagClose(text, begin, Char(']'));
    return end != std::basic_string_view<Char>::npos;
}

template <class Char>
std::basic_string<Char> Widen(std::string_view ascii) {
    return std::basic_string<Char>(ascii.begin(), ascii.end());
}

// Sets the tag's value in a text, or inserts the tag at its start when it is missing and the value is
// not empty.
template <class Char>
void SetTagValue(std::basic_string<Char>& text, std::string_view tag, bool plain,
                 const std::basic_string<Char>& value) {
    size_t begin, end;
    if (FindTagValue(std::basic_string_view<Char>(text), tag, plain, begin, end)) {
        // An empty value leaves the tag standing with nothing in it; the tag itself is not
        // removed.
        text.replace(begin, end - begin, value);
    } else if (!value.empty()) {
        text.insert(0, Widen<Char>(tag) + value + Widen<Char>(plain ? "\r\n" : "]\r\n"));
    }
}

// Two overloads, so that the templates can look up a name in either string type.
int EncodingIdOf(const std::wstring& name) {
    return GetEncodingIdByNameW(name.c_str());
}
int EncodingIdOf(const std::string& name) {
    return GetEncodingIdByNameA(name.c_str());
}

// The text in one of the forms a lyrics file takes.
struct TextForm {
    // Kept apart from utf16, since UTF-16 text can come without a mark and is then written back
    // without one.
    int markKind = kBomNone; // the mark in front
    bool utf16 = false;
    int index = 0; // of 8-bit text
};

// Bytes of a text in a form, split into mark, body and (for UTF-16) an odd last byte.
struct FormedText {
    std::string mark;
    std::string bytes;  // 8-bit body
    std::wstring units; // UTF-16 body
    std::string oddTail;

    FormedText(std::string_view all, const TextForm& form) {
        size_t markSize = form.markKind == kBomUtf16Le ? 2 : form.markKind == kBomUtf8 ? 3 : 0;
        // Keeps the substr calls below in range for any buffer size.
        markSize = std::min(markSize, all.size());
        mark.assign(all.substr(0, markSize));
        std::string_view body = all.substr(markSize);
        if (form.utf16) {
            Utf16BytesToUnits(body, false, units);
            // An odd last byte makes no whole unit; Bytes puts it back, so the end of the file is
            // not lost by setting a tag.
            if (body.size() % 2)
                oddTail.assign(body.substr(body.size() - 1));
        } else {
            bytes.assign(body);
        }
    }
    std::wstring Wide(const TextForm& form) const {
        return form.utf16 ? units : MultiByteToWideStr(bytes, form.index);
    }
    // Replaces mark and body together. Only the body that the new form uses is filled, the other
    // is emptied.
    void SetWide(std::wstring_view text, const TextForm& form) {
        // Indexed by the mark kind, so the order must follow the kBom values: none, UTF-16LE,
        // UTF-8.
        static constexpr std::string_view kMarks[] = {"", "\xFF\xFE", "\xEF\xBB\xBF"};
        mark.assign(kMarks[form.markKind]);
        // The spare byte belonged to the old form and would be a stray character in the new one.
        oddTail.clear();
        if (form.utf16) {
            units.assign(text);
            bytes.clear();
        } else {
            bytes = WideToMultiByteStr(text, form.index);
            units.clear();
        }
    }
    std::string Bytes(const TextForm& form) const {
        std::string out = mark;
        if (form.utf16)
            UnitsToUtf16Bytes(units, false, out);
        else
            out += bytes;
        return out + oddTail;
    }
};

} // namespace

size_t StrStrNoCaseA(std::string_view text, std::string_view needle) {
    return FindNoCase(text, needle);
}
size_t StrStrNoCaseWA(std::wstring_view text, std::string_view needle) {
    return FindNoCase(text, needle);
}
// The templates above are local to this file; these plain functions offer them to other code for
// both character types.
void TrimSpacesW(std::wstring& text) {
    TrimSpaces(text);
}
void TrimSpacesA(std::string& text) {
    TrimSpaces(text);
}
size_t FindTagCloseW(std::wstring_view text, size_t from, wchar_t bracket) {
    return FindTagClose(text, from, bracket);
}
size_t FindTagCloseA(std::string_view text, size_t from, char bracket) {
    return FindTagClose(text, from, bracket);
}

// Only the pointers are kept, so the strings must live until the reading is done. A null target is
// skipped.
template <class Char>
void CLyricsTagReader<Char>::SetTagTargets(String* title, String* artist, String* album, String* by,
                                           String* key) {
    m_title = title;
    m_artist = artist;
    m_album = album;
    m_by = by;
    m_key = key;
}

template <class Char>
bool CLyricsTagReader<Char>::FindTag(std::string_view bytes, std::string_view tag, bool plain,
                                     String& out) const {
    // Cleared up front, so a missing tag leaves an empty value; ReadEncodingTag relies on this
    // instead of the result.
    out.clear();
    size_t begin, end;
    if (IsUtf16Text()) {
        std::wstring units;
        // The mark has to go before the bytes are paired into units. The 8-bit branch needs no
        // such step, because the tag is searched for past the mark.
        Utf16BytesToUnits(bytes.substr(m_markKind == kBomUtf16Le ? 2 : 0), false, units);
        if (!FindTagValue(std::wstring_view(units), tag, plain, begin, end))
            return false;
        std::wstring_view value = std::wstring_view(units).substr(begin, end - begin);
        if constexpr (std::is_same_v<Char, wchar_t>)
            out.assign(value);
        else
            out = WideToMultiByteStr(value, m_encodingIndex);
        return true;
    }
    if (!FindTagValue(bytes, tag, plain, begin, end))
        return false;
    std::string_view value = bytes.substr(begin, end - begin);
    // Converted only when file and result differ in type: a char reader returns the bytes of an
    // 8-bit file as they stand, still in the file's encoding.
    if constexpr (std::is_same_v<Char, wchar_t>)
        out = MultiByteToWideStr(value, m_encodingIndex);
    else
        out.assign(value);
    return true;
}

// Works with the mark and encoding index left by an earlier read, so the bytes should be those of
// the same file.
template <class Char>
bool CLyricsTagReader<Char>::FindLrcTag(std::string_view bytes, std::string_view tag, String& out) const {
    return FindTag(bytes, tag, false, out);
}

template <class Char>
bool CLyricsTagReader<Char>::FindPlainTag(std::string_view bytes, std::string_view key, String& out) const {
    return FindTag(bytes, key, true, out);
}

template <class Char>
int CLyricsTagReader<Char>::ReadEncodingTag(std::string_view bytes, std::string_view tag,
                                            String& name) const {
    FindTag(bytes, tag, tag == kPlainEncoding, name);
    TrimSpaces(name);
    // 0 is also returned for a missing tag, so callers look at name to tell the two cases apart.
    return name.empty() ? 0 : EncodingIdOf(name);
}

template <class Char>
void CLyricsTagReader<Char>::ReadLrcTags(std::string_view bytes) {
    // Must precede the loop below, which decodes with m_encodingIndex. A forced encoding is not
    // overruled by the file's own tag.
    if (!m_forced) {
        int index = ReadEncodingTag(bytes, kLrcEncoding, m_encodingName);
        // The UTF-8 mark outranks the tag: the name is still kept, but the index stays that of
        // UTF-8.
        if (!m_encodingName.empty() && m_markKind != kBomUtf8)
            m_encodingIndex = index;
    }
    const std::pair<String*, std::string_view> targets[] = {
        {m_title, "[ti:"}, {m_artist, "[ar:"}, {m_album, "[al:"}, {m_key, "[key:"}, {m_by, "[by:"},
    };
    for (auto& [target, tag] : targets)
        if (target) {
            FindTag(bytes, tag, false, *target);
            TrimSpaces(*target);
        }
}

template <class Char>
void CLyricsTagReader<Char>::ReadPlainTags(std::string_view bytes) {
    if (!m_forced) {
        String name;
        int index = ReadEncodingTag(bytes, kPlainEncoding, name);
        // An LRC encoding tag already read stays when the plain header has none.
        if (!name.empty()) {
            m_encodingName = name;
            if (m_markKind != kBomUtf8)
                m_encodingIndex = index;
        }
    }
    const std::pair<String*, std::string_view> targets[] = {
        {m_title, "Title: "}, {m_artist, "Artist: "}, {m_album, "Album: "}};
    for (auto& [target, key] : targets)
        if (target) {
            // FindTag clears the target first, so a value from the bracket tags would be lost
            // here; Read calls this only when there is none.
            FindTag(bytes, key, true, *target);
            TrimSpaces(*target);
        }
}

template <class Char>
bool CLyricsTagReader<Char>::Read(std::string_view bytes, bool wide, bool forced, int encodingIndex) {
    m_forced = forced;
    m_wide = wide;
    m_encodingName.clear();
    m_encodingIndex = 0;
    if (forced) {
        m_encodingIndex = encodingIndex;
        const char* name = GetEncodingInfo(encodingIndex).webName;
        m_encodingName = Widen<Char>(name);
        m_wide = wide || encodingIndex == kEncodingUtf16Le;
    }
    m_markKind = DetectBom(bytes.data(), bytes.size());
    // The mark overrides even a forced index, while the forced name stays.
    if (m_markKind == kBomUtf8)
        m_encodingIndex = kEncodingUtf8;
    ReadLrcTags(bytes);
    // One bracket value is enough to leave the plain header unread. With no targets set, the plain
    // header is looked at too, for its encoding.
    for (const String* target : {m_artist, m_title, m_album, m_by, m_key})
        if (target && !target->empty())
            return true;
    ReadPlainTags(bytes);
    // True says nothing about whether a tag was found; the targets tell that.
    return true;
}

template <class Char>
bool CLyricsTagReader<Char>::ReadEncoding(std::string_view bytes, bool wide) {
    m_forced = false;
    m_encodingIndex = 0;
    m_wide = wide;
    m_markKind = DetectBom(bytes.data(), bytes.size());
    // The plain header is tried when the bracket tag is missing or empty. Only the name is
    // fetched: m_encodingIndex stays 0 and the name is not trimmed.
    if (!FindTag(bytes, kLrcEncoding, false, m_encodingName) || m_encodingName.empty())
        FindTag(bytes, kPlainEncoding, true, m_encodingName);
    return true;
}

template <class Char>
bool CLyricsTagReader<Char>::WriteTags(CTextBufA& buffer, bool wide, const wchar_t* encodingName, bool plain,
                                       const TagValue* values, size_t count) {
    std::string_view all = buffer.View();
    std::string_view encodingTag = plain ? kPlainEncoding : kLrcEncoding;
    m_forced = false;
    m_wide = wide;
    m_markKind = DetectBom(all.data(), all.size());
    m_encodingIndex = 0;
    String oldName;
    // The old tag tells how the present bytes are encoded, so it must be read before anything is
    // converted or replaced.
    int tagIndex = ReadEncodingTag(all, encodingTag, oldName);

    TextForm form{m_markKind, IsUtf16Text(), m_markKind == kBomUtf8 ? kEncodingUtf8 : tagIndex};
    if (!plain && !encodingName && form.index == kEncodingUtf16Le)
        form.utf16 = m_wide = true;
    // Copies the content, so the buffer behind all can be overwritten at the end.
    FormedText text(all, form);

    if (encodingName) {
        int index = GetEncodingIdByNameW(encodingName);
        TextForm target{index == kEncodingUtf8      ? kBomUtf8
                        : index == kEncodingUtf16Le ? kBomUtf16Le
                                                    : kBomNone,
                        index == kEncodingUtf16Le, index};
        // Skips a needless conversion, which could lose characters. 8-bit forms match when mark
        // and code page agree, even under different indexes; UTF-16 without a mark does not match,
        // so that it gains one.
        bool same = form.utf16 ? target.utf16 && form.markKind == target.markKind
                               : !target.utf16 && form.markKind == target.markKind &&
                                     GetEncodingInfo(form.index).codePage == GetEncodingInfo(index).codePage;
        // Decoding needs the old form and encoding the new one, so form may change only after
        // this.
        if (!same)
            text.SetWide(text.Wide(form), target);
        form = target;
        m_markKind = target.markKind;
        m_wide = target.utf16;
    }
    m_encodingIndex = form.index;

    // Null leaves a tag alone, whereas an empty string empties an existing one and adds nothing
    // when it is missing.
    for (size_t i = 0; i < count; ++i) {
        if (!values[i].value)
            continue;
        std::wstring_view value(values[i].value);
        // The values are encoded in the form the body has by now, so that tags and body agree.
        if (form.utf16)
            SetTagValue(text.units, values[i].tag, plain, std::wstring(value));
        else
            SetTagValue(text.bytes, values[i].tag, plain, WideToMultiByteStr(value, form.index));
    }
    std::string bytes = text.Bytes(form);
    return buffer.AssignRange(bytes.data(), bytes.data() + bytes.size());
}

template <class Char>
bool CLyricsTagReader<Char>::WriteLrcTagsToBuffer(CTextBufA& buffer, bool wide, const wchar_t* title,
                                                  const wchar_t* artist, const wchar_t* album,
                                                  const wchar_t* offsetText, const wchar_t* encodingName,
                                                  const wchar_t* by) requires std::is_same_v<Char, wchar_t> {
    // Missing tags are inserted at the very start, so they end up in reverse order: the encoding
    // tag comes first in the file and the offset last.
    const TagValue values[] = {{"[offset:", offsetText}, {"[al:", album}, {"[ti:", title},
                               {"[ar:", artist},         {"[by:", by},    {kLrcEncoding, encodingName}};
    // encodingName serves twice, as the encoding to convert to and as the tag's value; null leaves
    // both as they are.
    return WriteTags(buffer, wide, encodingName, false, values, std::size(values));
}

template <class Char>
bool CLyricsTagReader<Char>::WritePlainTagsToBuffer(
    CTextBufA& buffer, bool wide, const wchar_t* title, const wchar_t* artist, const wchar_t* album,
    const wchar_t* encodingName) requires std::is_same_v<Char, wchar_t> {
    // Reversed on insertion as well: encoding, artist, title, album.
    const TagValue values[] = {
        {"Album: ", album}, {"Title: ", title}, {"Artist: ", artist}, {kPlainEncoding, encodingName}};
    return WriteTags(buffer, wide, encodingName, true, values, std::size(values));
}

// For text already decoded: encodingName changes only the header line and converts nothing.
void WritePlainTagsToText(std::wstring& text, const wchar_t* title, const wchar_t* artist,
                          const wchar_t* album, const wchar_t* encodingName) {
    const std::pair<std::string_view, const wchar_t*> values[] = {
        {"Album: ", album}, {"Title: ", title}, {"Artist: ", artist}, {kPlainEncoding, encodingName}};
    for (auto& [key, value] : values)
        if (value)
            SetTagValue(text, key, true, std::wstring(value));
}

// The member bodies are visible in this file only, so these two types are the ones other code can
// link against. The methods constrained to wchar_t are left out of the char version.
template class CLyricsTagReader<wchar_t>;
template class CLyricsTagReader<char>;
