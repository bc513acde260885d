/*
 * Runs the lyric show's text editor in a fixture window, with the document, profile and events of
 * DisplayWorld. Typed text reaches the document when the commit timer fires, when saving is
 * announced or when the control is removed. In the other direction, a change event reloads the
 * text and a tags event rewrites only the tag lines. The tests call OnTimer, OnChar and
 * OnEditCommand or dispatch events themselves, so nothing waits for real time.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "MPShared/display/display_test_support.h"
#include "MPShared/editor/lyric_show_text_edit.h"
#include "skin/controls/control_test_support.h"
#include "skin/edit/edit_test_support.h"

namespace {

class LyricShowTextEditTest : public EditTest {
protected:
    LyricShowTextEditTest() {
        int encoding = 0;
        // Document and profile are filled before OnCreate, so the control starts with this text
        // and font.
        world.Document().LoadLrcText("[ti:Song]\r\n[00:01.00]one\r\n[00:04.00]two\r\n", encoding,
                                     kFileTypeLrc, false, false, false, 0);
        world.Document().loaded = true;
        // A display font taller than the editor takes.
        world.Profile().WriteString(L"LyrDispaly", L"Font", L"Block, 30");
        fixture.window.GetRootContainer()->AddChild(view);
        fixture.Place(*view, CRect(0, 0, 400, 200));
        view->OnCreate();
    }
    std::wstring Text() const {
        std::wstring text;
        view->GetText(text);
        return text;
    }
    // Reads the document and not the editor, which shows whether an edit has been committed yet.
    std::wstring DocLine(int index) {
        std::wstring text;
        CTSData::GetLineText(world.Document().GetLine(index), text);
        return text;
    }
    void Type(const std::wstring& text) {
        for (wchar_t ch : text)
            view->OnChar(ch);
    }
    // Puts the caret at the end of the line that holds the text.
    void CaretAfter(const std::wstring& text) {
        // Searches the editor's own lines, where the tag lines come first, so line numbers here
        // differ from those of the document.
        const std::wstring all = Text();
        for (int line = 0; line < view->GetLineCount(); ++line) {
            std::wstring lineText;
            view->GetLineText(line, lineText);
            if (lineText.find(text) != std::wstring::npos) {
                view->SetCaretPos(line, int(lineText.size()));
                return;
            }
        }
        FAIL() << "no line holds the text";
    }

    DisplayWorld world;
    ControlFixture fixture;
    CLyricShowTextEditObj* view = new CLyricShowTextEditObj;
};

TEST_F(LyricShowTextEditTest, TypingCommitsOnceAfterTheDelayAndKeepsTheEditorAsItIs) {
    EXPECT_TRUE(view->IsKindOf(L"LyricShow"));
    EXPECT_TRUE(view->IsKindOf(L"lyricshowtextedit"));
    EXPECT_NE(Text().find(L"Title: Song\r\n"), std::wstring::npos);
    // The display's size-30 font is made again at 18 for editing.
    CRawBmpFont editing;
    editing.Create(L"Block", nullptr, 18, 400, 0, 0);
    EXPECT_EQ(view->GetLineHeight(), editing.GetGlyphHeight());
    EXPECT_EQ(view->m_lineHeight, editing.GetGlyphHeight());
    editing.Destroy();
    EXPECT_EQ(view->GetCommitTimer(), 0u) << "loading is no edit";

    EventCounter changed(world.Events(), ET_LYRICS_CHANGED);
    CaretAfter(L"two");
    Type(L"s");
    const uint32_t first = view->GetCommitTimer();
    ASSERT_NE(first, 0u);
    Type(L"!");
    // Each keystroke starts the delay again.
    const uint32_t timer = view->GetCommitTimer();
    EXPECT_NE(timer, first);
    // Until the timer fires the document keeps the old line, although the editor already shows the
    // new one.
    EXPECT_EQ(DocLine(1), L"two");
    const auto caret = std::make_pair(view->GetCaretLine(), view->GetCaretColumn());

    view->OnTimer(timer);
    EXPECT_EQ(view->GetCommitTimer(), 0u);
    EXPECT_FALSE(view->IsCommitting());
    EXPECT_EQ(DocLine(1), L"twos!");
    // Two keystrokes make one commit and so one change event.
    EXPECT_EQ(changed.count, 1);
    // Its own change did not reload it: the caret and the undo history stand.
    EXPECT_EQ(std::make_pair(view->GetCaretLine(), view->GetCaretColumn()), caret);
    EXPECT_TRUE(view->GetUndoMgr().CanUndo());

    // A change made elsewhere reloads the text.
    world.Document().tags.title = L"Other";
    IEvent outside(ET_LYRICS_CHANGED);
    world.Events().Dispatch(&outside);
    EXPECT_NE(Text().find(L"Title: Other\r\n"), std::wstring::npos);
    // A reload replaces the text the old undo steps were made for, so the history goes with it.
    EXPECT_FALSE(view->GetUndoMgr().CanUndo());
}

TEST_F(LyricShowTextEditTest, SavingCommitsPendingEditsAndUneditedTextLeavesTheDocumentAlone) {
    // Line one would run to 4000, where the next one starts. The text holds only start times, so a
    // commit would lose 1800; finding it unchanged shows that no commit took place.
    world.Document().GetLine(0)->end = 1800;
    IEvent saving(ET_LYRICS_SAVING);
    world.Events().Dispatch(&saving);
    EXPECT_EQ(world.Document().GetLine(0)->end, 1800) << "nothing was edited";

    CaretAfter(L"one");
    Type(L"x");
    ASSERT_NE(view->GetCommitTimer(), 0u);
    // Saving cannot wait for the delay, or the last keystrokes would be missing from what is
    // saved.
    world.Events().Dispatch(&saving);
    EXPECT_EQ(view->GetCommitTimer(), 0u);
    EXPECT_EQ(DocLine(0), L"onex");

    // Closing the editor keeps what was typed last.
    Type(L"y");
    // The "y" came after the commit above and no timer runs it, so only the removal can bring it
    // into the document. From here on the test reads the document alone.
    fixture.window.RemoveUIObject(view, true);
    EXPECT_EQ(DocLine(0), L"onexy");
}

TEST_F(LyricShowTextEditTest, TagsChangedEventWritesTheTagLinesAsOneUndoStep) {
    world.Document().tags.artist = L"Me";
    world.Document().tags.offset = -250;
    IEvent tags(ET_LYRICS_TAGS_CHANGED);
    // The document already holds the new tags; the event only tells the editor to write them into
    // its lines. Artist and offset both change, yet the single Undo below takes back both.
    world.Events().Dispatch(&tags);
    EXPECT_NE(Text().find(L"Artist: Me\r\n"), std::wstring::npos);
    EXPECT_NE(Text().find(L"Offset: -250\r\n"), std::wstring::npos);
    view->Undo();
    EXPECT_NE(Text().find(L"Artist: \r\n"), std::wstring::npos);
    EXPECT_NE(Text().find(L"Offset: 0\r\n"), std::wstring::npos);
}

// Sends a command to the dialog the way its buttons do.
void Press(CDlgFindReplace& dialog, int id) {
    // Sent and not posted, so the command is done when this returns and its effect can be checked
    // at once.
    SendMessageW(dialog.GetHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

TEST_F(LyricShowTextEditTest, ReplaceAllThroughTheDialogIsOneStepAndTheTextsAreKept) {
    // Stored before the dialog opens, which fills its search box from here.
    world.Profile().WriteDefSectionString(L"FindWhat", L"o");
    // A place on no monitor: the dialog stays where it was made.
    world.Profile().WriteDefSectionString(L"FindReplaceDlgPos", L"-30000,-30000,200,100");
    view->ShowFindReplace(false);
    CDlgFindReplace& dialog = view->GetFindReplaceDlg();
    ASSERT_NE(dialog.GetHwnd(), nullptr);
    EXPECT_TRUE(dialog.IsReplaceMode());
    RECT placed{};
    GetWindowRect(dialog.GetHwnd(), &placed);
    EXPECT_GT(placed.left, -30000);
    std::wstring shown;
    dialog.GetDlgItemText(CDlgFindReplace::kIdFindText, shown);
    EXPECT_EQ(shown, L"o");

    // Opening Find now brings the same dialog forward; it keeps its mode.
    view->ShowFindReplace(true);
    EXPECT_TRUE(dialog.IsReplaceMode());

    // The replacement holds the search text: it still ends.
    SetDlgItemTextW(dialog.GetHwnd(), CDlgFindReplace::kIdReplaceText, L"oo");
    const std::wstring before = Text();
    Press(dialog, CDlgFindReplace::kIdReplaceAll);
    EXPECT_NE(Text().find(L"[00:01.00]oone"), std::wstring::npos);
    EXPECT_NE(Text().find(L"[00:04.00]twoo"), std::wstring::npos);
    // The tag lines are searched as well, so Song becomes Soong along with the lyrics.
    EXPECT_NE(Text().find(L"Title: Soong"), std::wstring::npos);
    view->Undo();
    EXPECT_EQ(Text(), before);

    // Replace: the first press finds, the second replaces and finds the next.
    SetDlgItemTextW(dialog.GetHwnd(), CDlgFindReplace::kIdFindText, L"two");
    SetDlgItemTextW(dialog.GetHwnd(), CDlgFindReplace::kIdReplaceText, L"2");
    // Nothing is selected at the start, so the first press has no match to replace and only
    // selects one.
    view->SetCaretPos(0, 0);
    Press(dialog, CDlgFindReplace::kIdReplace);
    EXPECT_NE(Text().find(L"two"), std::wstring::npos);
    Press(dialog, CDlgFindReplace::kIdReplace);
    EXPECT_NE(Text().find(L"[00:04.00]2"), std::wstring::npos);

    // Closing writes both texts and the place to the profile, so that the next dialog can start
    // with them.
    Press(dialog, IDCANCEL);
    EXPECT_FALSE(IsWindow(dialog.GetHwnd()));
    EXPECT_EQ(world.Read(L"Tunestrand", L"FindWhat"), L"two");
    EXPECT_EQ(world.Read(L"Tunestrand", L"ReplaceWith"), L"2");
    int left = 0, top = 0, width = 0, height = 0;
    // The place is stored as four numbers split by commas; swscanf returns how many it could read,
    // so 4 means that it is complete.
    EXPECT_EQ(swscanf(world.Read(L"Tunestrand", L"FindReplaceDlgPos").c_str(), L"%d,%d,%d,%d", &left, &top,
                      &width, &height),
              4);
    EXPECT_GT(width, 0);
}

// The lines after the tag lines.
std::wstring Body(const std::wstring& text) {
    // The result starts with the Offset line itself. A text without that line makes substr throw
    // std::out_of_range.
    return text.substr(text.find(L"Offset:"));
}

TEST_F(LyricShowTextEditTest, CleanUpCommandsAreOneUndoStepEach) {
    struct Case {
        uint32_t cmd;
        const wchar_t* before;
        const wchar_t* after;
    };
    // 55 takes off the time tags, 56 drops lines that are empty or blank, and 57 trims blanks
    // around the tag and the lyric. 58 drops lines without a time tag. 59 raises only the first
    // letter of a lyric, behind its tag, and leaves a digit alone; 60 lowers all letters, accented
    // ones too.
    const Case cases[] = {
        {55, L"[00:01.00]a\r\n x\r\n[00:02.00]b", L"a\r\n x\r\nb"},
        {56, L"a\r\n \t\r\nb\r\n\r\n ", L"a\r\nb\r\n"},
        {57, L"  [00:01.00]  a  \r\n\tb\t", L"[00:01.00]a\r\nb"},
        {58, L"[00:01.00]a\r\nplain\r\n[00:02.00]b\r\nlast", L"[00:01.00]a\r\n[00:02.00]b\r\n"},
        {59, L"[00:01.00] abc\r\n1st\r\nx\u00e9", L"[00:01.00] Abc\r\n1st\r\nX\u00e9"},
        {60, L"[00:01.00]AbC\r\nD\u00c9", L"[00:01.00]abc\r\nd\u00c9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmd);
        const std::wstring start = std::wstring(L"Title: T\r\nOffset: 0\r\n") + c.before;
        view->SetText(start);
        EXPECT_TRUE(view->OnEditCommand(c.cmd, 0));
        // Where 56 and 58 drop the last line, the line break before it stays, so the text ends in
        // an empty line.
        EXPECT_EQ(Body(Text()), std::wstring(L"Offset: 0\r\n") + c.after);
        EXPECT_NE(Text().find(L"Title: T\r\n"), std::wstring::npos) << "tag lines stay";
        view->Undo();
        EXPECT_EQ(Text(), start);
    }
    // False tells the caller that the editor did not handle the command.
    for (uint32_t id : {24u, 34u, 45u, 61u})
        EXPECT_FALSE(view->OnEditCommand(id, 0)) << id;
}

TEST_F(LyricShowTextEditTest, EditorCommandEventsStampShiftAndJump) {
    view->SetText(L"Offset: 500\r\n[01:00.00]a\r\n[00:10.00]b\r\nc");
    world.Document().tags.offset = 500;
    view->SetCaretPos(1, 3);
    CEventLyricsEditorCmd jump(25);
    world.Events().Dispatch(&jump);
    ASSERT_FALSE(FakeHost::s_calls.empty());
    // The caret's tag says 60000 ms and the offset of 500 is taken off, so the seek goes to 59500.
    EXPECT_EQ(FakeHost::s_calls.back(), std::make_pair(intptr_t(SVC_SEEK), intptr_t(59500)));

    // The rest forward from line 2, the caret stays; then the caret line back.
    view->SetCaretPos(2, 1);
    EXPECT_TRUE(view->OnEditCommand(29, 0));
    // 29 adds 200 ms from the caret's line down, so the tag above stays. 32 takes 200 ms off the
    // caret's line alone, which brings back 10.00, and 27 removes its tag.
    EXPECT_EQ(Text(), L"Offset: 500\r\n[01:00.00]a\r\n[00:10.20]b\r\nc");
    EXPECT_EQ(std::make_pair(view->GetCaretLine(), view->GetCaretColumn()), std::make_pair(2, 1));
    EXPECT_TRUE(view->OnEditCommand(32, 0));
    EXPECT_EQ(Text(), L"Offset: 500\r\n[01:00.00]a\r\n[00:10.00]b\r\nc");
    EXPECT_TRUE(view->OnEditCommand(27, 0));
    EXPECT_EQ(Text(), L"Offset: 500\r\n[01:00.00]a\r\nb\r\nc");
}

} // namespace

// Loading puts the caret on the playing line, below the tag lines; lyrics that are gone leave no
// playing line behind.
TEST_F(LyricShowTextEditTest, LoadingPutsTheCaretOnThePlayingLine) {
    // 5000 lies behind the start of the second lyric at 4000, so that line is the one playing.
    world.Document().SetPlayTime(5000);
    view->LoadText();
    std::wstring line;
    view->GetLineText(view->GetCaretLine(), line);
    EXPECT_EQ(line, L"[00:04.00]two");
    EXPECT_EQ(view->GetCaretColumn(), 0);

    // The play time was set before, so a line number left over from the old lyrics would point at
    // nothing. The caret goes to the empty last line instead, below the tags.
    world.Document().Clear();
    view->LoadText();
    EXPECT_EQ(view->GetCaretLine(), view->GetLineCount() - 1);
    view->GetLineText(view->GetCaretLine(), line);
    EXPECT_EQ(line, L"");
}
