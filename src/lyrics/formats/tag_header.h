#pragma once

// The header of a lyrics text, read and rewritten on the raw bytes without parsing the rest: LRC bracket
// tags ("[ti:...]") or plain header lines ("Title: ..."). The bytes are 8-bit text, UTF-8 with its mark,
// or UTF-16LE (with the mark FF FE, or when the caller says so). Tag names compare without ASCII case.
// A value ends at the end of its line, whatever the line ends are. No windows.h.

#include "base/text_buf.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

// First position of the ASCII needle with A-Z and a-z the same; an empty needle matches at 0; npos when
// absent.
size_t StrStrNoCaseA(std::string_view text, std::string_view needle);
size_t StrStrNoCaseWA(std::wstring_view text, std::string_view needle);
// Removes leading and trailing spaces (only ' ').
void TrimSpacesW(std::wstring& text);
void TrimSpacesA(std::string& text);
// The bracket that closes a tag value starting at from: within the value's line, the first bracket
// directly followed by '[', or else the last one; npos when the line has none.
size_t FindTagCloseW(std::wstring_view text, size_t from, wchar_t bracket = L']');
size_t FindTagCloseA(std::string_view text, size_t from, char bracket = ']');

// Reads the tags into the targets given. CLyricsTagReader<wchar_t> gives wide values (8-bit text
// converted with the encoding index); CLyricsTagReader<char> gives 8-bit values (UTF-16 text converted
// to the encoding index's code page). The rewriting operations exist for the wide reader only.
template <class Char>
class CLyricsTagReader {
public:
    using String = std::basic_string<Char>;

    CLyricsTagReader() = default;
    virtual ~CLyricsTagReader() = default;

    // Null targets are not wanted.
    void SetTagTargets(String* title, String* artist, String* album, String* by, String* key);

    // Every wanted tag; LRC tags first, the plain header only when no LRC tag had a value. A forced
    // encoding index is used as it is and the encoding tag is not read. Always true.
    bool Read(std::string_view bytes, bool wide, bool forced, int encodingIndex);
    // Only the encoding name ("[encoding:" or else "encoding: "); empty when there is none. Always true.
    bool ReadEncoding(std::string_view bytes, bool wide);
    void ReadLrcTags(std::string_view bytes);
    void ReadPlainTags(std::string_view bytes);
    // The value after tag (e.g. "[ti:") up to its closing bracket; empty and false when missing.
    bool FindLrcTag(std::string_view bytes, std::string_view tag, String& out) const;
    // The value after key (e.g. "Title: ") up to the end of its line; empty and false when missing.
    bool FindPlainTag(std::string_view bytes, std::string_view key, String& out) const;

    const String& GetEncodingName() const { return m_encodingName; }
    int GetEncodingIndex() const { return m_encodingIndex; }
    bool IsForced() const { return m_forced; }

    // Rewrite the given tags in a buffer holding a whole lyrics text; a null value leaves its tag alone,
    // a missing tag with a value is inserted at the start (after the mark). A new encoding name
    // transcodes the text into that encoding (UTF-8 and UTF-16 with their marks, others without).
    // The rest of the bytes stay as they are. LRC order: offset, al, ti, ar, by, encoding.
    bool WriteLrcTagsToBuffer(CTextBufA& buffer, bool wide, const wchar_t* title, const wchar_t* artist,
                              const wchar_t* album, const wchar_t* offsetText, const wchar_t* encodingName,
                              const wchar_t* by) requires std::is_same_v<Char, wchar_t>;
    // Plain order: "Album: ", "Title: ", "Artist: ", "encoding: ".
    bool WritePlainTagsToBuffer(CTextBufA& buffer, bool wide, const wchar_t* title, const wchar_t* artist,
                                const wchar_t* album,
                                const wchar_t* encodingName) requires std::is_same_v<Char, wchar_t>;
    // The same on a file: false when it cannot be read or fully written (the old file then stays).
    bool WriteLrcTagsToFile(const wchar_t* path, const wchar_t* title, const wchar_t* artist,
                            const wchar_t* album, const wchar_t* offsetText, const wchar_t* encodingName,
                            const wchar_t* by) requires std::is_same_v<Char, wchar_t>;
    bool WriteTextTagsToFile(const wchar_t* path, const wchar_t* title, const wchar_t* artist,
                             const wchar_t* album,
                             const wchar_t* encodingName) requires std::is_same_v<Char, wchar_t>;

private:
    struct TagValue {
        std::string_view tag;
        const wchar_t* value;
    };
    bool IsUtf16Text() const { return m_markKind == 1 || m_wide; }
    bool FindTag(std::string_view bytes, std::string_view tag, bool plain, String& out) const;
    // The encoding tag's value, trimmed, and its index (0 when unknown).
    int ReadEncodingTag(std::string_view bytes, std::string_view tag, String& name) const;
    bool WriteTags(CTextBufA& buffer, bool wide, const wchar_t* encodingName, bool plain,
                   const TagValue* values, size_t count);

    String* m_title = nullptr;
    String* m_artist = nullptr;
    String* m_album = nullptr;
    String* m_by = nullptr;
    String* m_key = nullptr;
    String m_encodingName;
    bool m_wide = false;
    bool m_forced = false;
    int m_encodingIndex = 0;
    int m_markKind = 0;
};

extern template class CLyricsTagReader<wchar_t>;
extern template class CLyricsTagReader<char>;

// The plain header lines of WritePlainTagsToBuffer in wide text, which keeps its form: the encoding
// line is only a line here.
void WritePlainTagsToText(std::wstring& text, const wchar_t* title, const wchar_t* artist,
                          const wchar_t* album, const wchar_t* encodingName);

// The file carries a non-empty "[key:" tag; false when it cannot be read.
bool LyricsFileHasKeyTag(const wchar_t* path);
