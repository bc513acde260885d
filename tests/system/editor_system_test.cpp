// The lyrics editor of the default skin, worked with real key presses and clicks from the X server
// (xdotool): lyrics typed and stamped while the song stands at three positions play at those times
// after a save and a song change, and edits never saved are offered for saving before a song change or
// a stop drops them.

#include "system_fixture.h"

namespace {

// Answers this thread's dialogs from a thread timer, which runs inside their modal loops: a file dialog
// gets the path to save to, any other dialog (the save prompt) "Yes".
class DialogAnswerer {
public:
    DialogAnswerer() {
        s_self = this;
        m_timer = SetTimer(nullptr, 0, 100, &DialogAnswerer::OnTimer);
    }
    ~DialogAnswerer() {
        KillTimer(nullptr, m_timer);
        s_self = nullptr;
    }
    void SetSavePath(const std::wstring& path) { m_savePath = path; }
    int FileDialogs() const { return m_fileDialogs; }
    int Prompts() const { return m_prompts; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        EnumThreadWindows(GetCurrentThreadId(), &DialogAnswerer::Answer, 0);
    }
    static BOOL CALLBACK Answer(HWND wnd, LPARAM) {
        wchar_t name[16] = {};
        GetClassNameW(wnd, name, 16);
        if (!s_self || wcscmp(name, L"#32770") != 0 || !IsWindowVisible(wnd) || s_self->m_answered.count(wnd))
            return TRUE;
        s_self->m_answered.insert(wnd);
        // The file name box: a combo box in the explorer-style dialog, an edit box in the old one.
        HWND file = GetDlgItem(wnd, 0x47C);
        if (!file)
            file = GetDlgItem(wnd, 0x480);
        if (file) {
            ++s_self->m_fileDialogs;
            SetWindowTextW(file, s_self->m_savePath.c_str());
            PostMessageW(wnd, WM_COMMAND, IDOK, 0);
        } else {
            ++s_self->m_prompts;
            PostMessageW(wnd, WM_COMMAND, IDYES, 0);
        }
        return TRUE;
    }
    static inline DialogAnswerer* s_self = nullptr;
    std::set<HWND> m_answered;
    std::wstring m_savePath;
    int m_fileDialogs = 0;
    int m_prompts = 0;
    UINT_PTR m_timer = 0;
};

BOOL CALLBACK FindEditorWnd(HWND wnd, LPARAM out) {
    DWORD process = 0;
    GetWindowThreadProcessId(wnd, &process);
    wchar_t title[64] = {};
    GetWindowTextW(wnd, title, 64);
    if (process == GetCurrentProcessId() && IsWindowVisible(wnd) &&
        (wcscmp(title, L"Lyrics Editor") == 0 || wcscmp(title, L"LyricsEditor") == 0)) {
        *reinterpret_cast<HWND*>(out) = wnd;
        return FALSE;
    }
    return TRUE;
}

class EditorSystemTest : public SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        if (HasFatalFailure())
            return;
        if (GetFileAttributesW(kXdotool) == INVALID_FILE_ATTRIBUTES)
            GTEST_SKIP() << "xdotool is not installed";
        m_closer.Stop();
        // No floating strip over the windows that are clicked.
        AddSettings(L"FloatingLyr=0\r\n");
        m_marker = Join(m_root, L"keys-done");
    }

    static HWND EditorWnd() {
        HWND found = nullptr;
        EnumWindows(&FindEditorWnd, reinterpret_cast<LPARAM>(&found));
        return found;
    }

    // Makes the window the X server's focus and runs xdotool with the arguments (several commands
    // joined by " && " run in turn); true once it has sent everything.
    bool Keys(HWND focus, const std::wstring& commands) {
        DeleteFileW(m_marker.c_str());
        SetForegroundWindow(focus);
        if (!PumpUntil([&] { return GetForegroundWindow() == focus; }, 5000))
            return false;
        const std::wstring script = commands + L" && touch '" + Widen(UnixPath(m_marker)) + L"'";
        if (!RunMachineProgram(L"Z:\\bin\\sh", L"-c \"" + script + L"\""))
            return false;
        return PumpUntil([&] { return GetFileAttributesW(m_marker.c_str()) != INVALID_FILE_ATTRIBUTES; },
                         20000);
    }
    static std::wstring Xdo(const std::wstring& arguments) { return L"xdotool " + arguments; }
    static std::wstring Type(const std::wstring& text) { return Xdo(L"type --delay 40 '" + text + L"'"); }

    // The line the display shows at the position, once it does (edits reach the display half a second
    // after the last key); otherwise what it shows.
    testing::AssertionResult ShowsAt(uint32_t ms, const std::wstring& text) {
        m_session->Seek(ms);
        std::wstring shown = L"(nothing)";
        if (PumpUntil(
                [&] {
                    CurrentLines lines;
                    const CurrentLine* current = QueryCurrentLines(lines) ? lines.Current() : nullptr;
                    shown = current ? current->text : L"(no current line)";
                    return shown == text;
                },
                5000))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "at " << ms << " ms the display shows \"" << Utf8(shown) << "\"";
    }

    std::wstring m_marker;
    DialogAnswerer m_answers;
};

TEST_F(EditorSystemTest, TypedAndStampedLinesPlayAtTheirTimesAfterSaveAndSongChange) {
    const std::wstring song = FixtureSong(L"none", L"No Lyrics Here");
    const std::wstring other = FixtureSong(L"beside", L"Beside The Song");
    const std::wstring saved = song.substr(0, song.size() - 4) + L".lrc";
    m_answers.SetSavePath(saved);
    HostSession& session = NewSession({SongFromPath(song, kSongLength), SongFromPath(other, kSongLength)});
    ASSERT_TRUE(session.Load(Join(m_root, L"Tunestrand.dll"))) << Utf8(session.Error());
    ASSERT_EQ(session.Start(), 1);
    HWND main = MainWnd();
    ASSERT_NE(main, nullptr);

    // Ctrl+E in the main window opens the editor (a dynamic command of the skin).
    ASSERT_TRUE(Keys(main, Xdo(L"key --clearmodifiers ctrl+e")));
    HWND editor = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (editor = EditorWnd()) != nullptr; }, 5000)) << "no editor window";

    // A click into the text gives it the keys; "New", then three lines, and back to the first of them.
    RECT frame = {};
    GetWindowRect(editor, &frame);
    const std::wstring click = L"mousemove " + std::to_wstring(frame.left + 200) + L" " +
                               std::to_wstring(frame.top + 400) + L" click 1";
    ASSERT_TRUE(Keys(editor, Xdo(click) + L" && " + Xdo(L"key --clearmodifiers ctrl+n") + L" && " +
                                 Type(L"Amber stamp") + L" && " + Xdo(L"key Return") + L" && " +
                                 Type(L"Birch stamp") + L" && " + Xdo(L"key Return") + L" && " +
                                 Type(L"Cedar stamp") + L" && " + Xdo(L"key Up Up Home")));

    // F7 stamps the caret line with the play position and moves down.
    const struct {
        uint32_t at;
        const wchar_t* line;
    } kStamps[] = {{3000, L"Amber stamp"}, {7000, L"Birch stamp"}, {11000, L"Cedar stamp"}};
    for (const auto& stamp : kStamps) {
        session.Seek(stamp.at);
        ASSERT_TRUE(Keys(editor, Xdo(L"key F7")));
        ASSERT_TRUE(ShowsAt(stamp.at, stamp.line)) << "after the stamp at " << stamp.at << " ms";
    }

    // Ctrl+S: new lyrics have no file yet, so the save dialog asks where.
    ASSERT_TRUE(Keys(editor, Xdo(L"key --clearmodifiers ctrl+s")));
    ASSERT_TRUE(
        PumpUntil([&] { return GetFileAttributesW(saved.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000));
    EXPECT_EQ(m_answers.FileDialogs(), 1);
    EXPECT_NE(
        ReadBytes(saved).find("[00:03.00]Amber stamp\r\n[00:07.00]Birch stamp\r\n[00:11.00]Cedar stamp"),
        std::string::npos)
        << ReadBytes(saved);

    session.Next();
    ASSERT_TRUE(WaitForFixtureLyrics());
    session.Previous();
    EXPECT_TRUE(ShowsAt(4500, L"Amber stamp"));
    EXPECT_TRUE(ShowsAt(12500, L"Cedar stamp"));
    EXPECT_TRUE(ShowsAt(8500, L"Birch stamp"));
    EXPECT_EQ(m_answers.Prompts(), 0) << "saved lyrics need no asking";

    // Edits that were never saved: a song change asks, and "Yes" saves them.
    ASSERT_TRUE(Keys(editor, Xdo(L"key --clearmodifiers ctrl+End Return") + L" && " +
                                 Type(L"[00:15.00]Dusk unsaved")));
    ASSERT_TRUE(ShowsAt(15500, L"Dusk unsaved"));
    session.Next();
    ASSERT_TRUE(WaitForFixtureLyrics());
    EXPECT_EQ(m_answers.Prompts(), 1);
    EXPECT_NE(ReadBytes(saved).find("[00:15.00]Dusk unsaved"), std::string::npos) << ReadBytes(saved);

    // And so does a stop.
    const std::wstring otherLyrics = other.substr(0, other.size() - 4) + L".lrc";
    ASSERT_TRUE(Keys(editor, Xdo(L"key --clearmodifiers ctrl+End Return") + L" && " +
                                 Type(L"[00:21.00]Ember unsaved")));
    ASSERT_TRUE(ShowsAt(21500, L"Ember unsaved"));
    session.Stop();
    EXPECT_EQ(m_answers.Prompts(), 2);
    EXPECT_NE(ReadBytes(otherLyrics).find("[00:21.00]Ember unsaved"), std::string::npos)
        << ReadBytes(otherLyrics);
}

} // namespace
