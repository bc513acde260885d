/*
 * Turns a document into the editor's text and parses edited text back into the same document.
 * BuildText writes one line per tag key, then the LRC lines; OnLoaded records the tags that text
 * was built from, and Commit compares against them. OnLoaded has to follow a reload, as it also
 * clears the edited mark without which Commit does nothing.
 */
#include "MPShared/editor/lyr_editor_text.h"

#include "lyrics/lyrics_document.h"

std::wstring CLyrEditorText::BuildText(const CTSData& document) {
    std::wstring text, value;
    for (const LyricsTagKeyEntry* entry = GetLyricsTagKeyTable(); entry->text; ++entry) {
        if (entry->id == kTagKeyEncoding)
            continue;
        value.clear();
        document.GetTagText(entry->id, value);
        text += std::wstring(entry->text) + L" " + value + L"\r\n";
    }
    std::wstring lines;
    document.FormatText(lines, kFileTypeLrc, false);
    return text + lines;
}

// Has to skip the same key as BuildText, or the caret placement that adds this count lands on the
// wrong line.
int CLyrEditorText::HeaderLineCount() {
    int count = 0;
    for (const LyricsTagKeyEntry* entry = GetLyricsTagKeyTable(); entry->text; ++entry)
        count += entry->id != kTagKeyEncoding;
    return count;
}

void CLyrEditorText::OnLoaded(const CTSData& document) {
    m_shown = document.tags;
    m_edited = false;
}

bool CLyrEditorText::Commit(CTSData& document, const std::wstring& text) {
    if (!m_edited)
        return false;
    const LyricsTags before = document.tags;
    document.ClearLines();
    document.tags.Clear();
    CTSData::SetEncodingByIndex(document.tags, before.encodingIndex);
    // UTF-16LE bytes, whatever the width of wchar_t.
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (wchar_t ch : text) {
        bytes += char(uint32_t(ch) & 0xFF);
        bytes += char((uint32_t(ch) >> 8) & 0xFF);
    }
    int fileEncoding = document.fileEncoding;
    document.LoadLrcText(bytes, fileEncoding, kFileTypeLrc, false, true, false, before.encodingIndex);
    LyricsTags& tags = document.tags;
    // A title shown as "A" that became "B" in the document stays "B" while its line reads "A"; a
    // line changed to "C" gives "C".
    auto keep = [](auto& now, const auto& shown, const auto& previous) {
        if (now == shown)
            now = previous;
    };
    keep(tags.artist, m_shown.artist, before.artist);
    keep(tags.title, m_shown.title, before.title);
    keep(tags.album, m_shown.album, before.album);
    keep(tags.by, m_shown.by, before.by);
    keep(tags.offset, m_shown.offset, before.offset);
    tags.encodingName = before.encodingName;
    tags.encodingIndex = before.encodingIndex;
    document.loaded = true;
    m_shown = tags;
    m_edited = false;
    return true;
}
