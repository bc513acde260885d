#include <gtest/gtest.h>

#include "MPShared/editor/lyr_editor_text.h"
#include "lyrics/lyrics_document.h"

namespace {

// Two timed lines; the first ends early, as a subtitle's line can.
void Fill(CTSData& document) {
    int encoding = 0;
    ASSERT_EQ(document.LoadLrcText("[ti:Song]\r\n[ar:Me]\r\n[00:01.00]one\r\n[00:04.00]two\r\n", encoding,
                                   kFileTypeLrc, false, false, false, 0),
              0);
    document.loaded = true;
    document.GetLine(0)->end = 1800;
}

TEST(LyrEditorText, OnlyEditedTextIsCommittedAndOutsideTagChangesStay) {
    CTSData document;
    Fill(document);
    CLyrEditorText link;
    std::wstring text = CLyrEditorText::BuildText(document);
    EXPECT_EQ(text.substr(0, text.find(L"[")),
              L"Artist: Me\r\nAlbum: \r\nTitle: Song\r\nBy: \r\nOffset: 0\r\n");
    link.OnLoaded(document);

    // Open but untouched: subtitle-like end times survive, the document is left alone.
    EXPECT_FALSE(link.Commit(document, text));
    EXPECT_EQ(document.GetLine(0)->end, 1800);

    // The offset changes elsewhere, then a lyric and the title are edited here.
    document.tags.offset = 500;
    const size_t two = text.find(L"two");
    text.replace(two, 3, L"deux");
    text.replace(text.find(L"Title: Song"), 11, L"Title: Other");
    link.OnEdited();
    EXPECT_TRUE(link.Commit(document, text));
    EXPECT_FALSE(link.IsEdited());
    std::wstring line;
    CTSData::GetLineText(document.GetLine(1), line);
    EXPECT_EQ(line, L"deux");
    EXPECT_EQ(document.GetLine(1)->start, 4000);
    EXPECT_EQ(document.tags.offset, 500);
    EXPECT_EQ(document.tags.title, L"Other");
    EXPECT_EQ(document.tags.artist, L"Me");
}

TEST(LyrEditorText, TextTypedIntoAnEmptyDocumentMakesItHoldLyrics) {
    CTSData document;
    CLyrEditorText link;
    link.OnLoaded(document);
    link.OnEdited();
    EXPECT_TRUE(link.Commit(document, L"[00:01.00]a\r\n[00:02.00]b\r\n"));
    EXPECT_TRUE(document.HasLyrics());
    EXPECT_EQ(document.timingLevel, kTimingTimed);
    EXPECT_EQ(document.GetLineCount(), 2);
}

} // namespace
