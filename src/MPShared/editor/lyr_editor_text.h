#pragma once

// Between the lyrics document and the editor's text: the text the editor shows for a document, and
// its edits parsed back. Only edited text goes back, so that an editor that was merely open neither
// drops what LRC cannot hold (subtitle end times) nor reverts tags changed elsewhere meanwhile.

#include <string>

#include "lyrics/lyrics_tags.h"

class CTSData;

class CLyrEditorText {
public:
    // Tag lines ("Artist: ...", every key but the encoding), then the lines as LRC.
    static std::wstring BuildText(const CTSData& document);
    // The tag lines above the first lyric line.
    static int HeaderLineCount();

    // The editor now shows the document's text.
    void OnLoaded(const CTSData& document);
    void OnEdited() { m_edited = true; }
    bool IsEdited() const { return m_edited; }
    // When edited: the text becomes the document's lines and tags, and the document holds lyrics. A tag
    // whose line still says what was shown keeps the document's present value. True when committed.
    bool Commit(CTSData& document, const std::wstring& text);

private:
    LyricsTags m_shown;
    bool m_edited = false;
};
