// The dialogs that load, remove and save lyrics inside a song file, and the batch of pending jobs.

#include "MPShared/dialogs/embedded_lyrics_dlg.h"

#include "MPShared/dialogs/dialogs_test_support.h"
#include "MPShared/dialogs/res/dialog_ids.h"
#include "MPShared/dialogs/dialog_driver.h"
#include "base/files.h"
#include "base/win32/modal_driver.h"
#include "lyrics/embed/embedded_lyrics_queue.h"
#include "lyrics/io/lyrics_song.h"
#include "lyrics/search/local_search.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace lyrics_song;

namespace {

// Also serves as a marker: a frame that still has exactly this text was not rewritten.
const wchar_t kWords[] = L"These are the words of the song, long enough";

// Reads the tag from the file on each call, so it sees what a dialog has just written. A result of
// 0 counts as found.
bool HasLyrics3v2(const SongFile& song) {
    CTextBufA lyrics;
    return ReadLyrics3v2Tag(song.Path(), lyrics) == 0;
}

// The first record of the language decides, converted with the encoding stored in that record.
// "(none)" keeps a missing frame apart from one with empty text.
std::wstring UsltText(const ID3v2LyricsInfo& info, const char* language) {
    for (const ID3v2UsltRecord& record : info.uslt)
        if (record.language == language)
            return record.text.ToWide(record.encoding, kEncodingSystem);
    return L"(none)";
}

// A copy of one list row that outlives the dialog. The five cells are enough for the batch list;
// the lists of embedded entries use two.
struct Row {
    std::wstring cells[5];
    bool checked = false;
    bool selected = false;
};

// Must run while the dialog is open. At most five columns fit in a Row, and a cell's text is cut
// at 299 characters.
std::vector<Row> Rows(HWND dialog, int listId, int columns) {
    HWND list = GetDlgItem(dialog, listId);
    std::vector<Row> rows(size_t(ListView_GetItemCount(list)));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < columns; ++c) {
            wchar_t text[300] = {};
            ListView_GetItemText(list, r, c, text, 300);
            rows[size_t(r)].cells[c] = text;
        }
        rows[size_t(r)].checked = ListView_GetCheckState(list, r) != 0;
        rows[size_t(r)].selected = ListView_GetItemState(list, r, LVIS_SELECTED) != 0;
    }
    return rows;
}

// The row whose locator starts so; -1 when none.
int RowOf(const std::vector<Row>& rows, std::wstring_view locator) {
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].cells[1].starts_with(locator))
            return int(r);
    return -1;
}

// The user's part in an open dialog, run once; then OK is pressed. What stays open afterwards is
// recorded and cancelled. TS_DIALOG_HOLD (ms) keeps a dialog up for a screenshot.
struct Session {
    // An empty function means that OK is pressed with nothing changed.
    std::function<void(HWND)> act;
    bool stayedOpen = false;
    std::vector<Row> rowsAfter;
};

// Works in two steps around the blocking run call. The first waits for the dialog, lets the
// session act and presses OK. The second looks at what became of that window. A dialog that
// accepts OK returns its own result; one that stays open is cancelled, so the caller gets IDCANCEL
// and stayedOpen is true.
INT_PTR Drive(Session& session, int listId, int columns, const std::function<INT_PTR()>& run) {
    // Shared by both steps, so the second looks at the very window where OK was pressed and does
    // not ask for the active dialog again.
    HWND open = nullptr;
    ShotHold hold;
    ModalDriver driver({[&] {
                            open = ActiveDialog();
                            if (!open)
                                return false;
                            if (hold.Waiting())
                                return false;
                            if (session.act)
                                session.act(open);
                            PressButton(open, IDOK);
                            return true;
                        },
                        [&] {
                            if (IsWindow(open)) {
                                session.stayedOpen = true;
                                // The rows have to be copied before the cancel, which takes the
                                // list away.
                                session.rowsAfter = Rows(open, listId, columns);
                                PressButton(open, IDCANCEL);
                            }
                            return true;
                        }},
                       hold.Timeout());
    const INT_PTR result = run();
    EXPECT_FALSE(driver.TimedOut());
    return result;
}

// The row must be a real index. A list view takes -1, which RowOf returns for no match, as every
// item.
void Check(HWND dialog, int row, bool checked) {
    ListView_SetCheckState(GetDlgItem(dialog, IDC_EMBEDDED_LIST), row, checked);
}

class EmbeddedLyricsDlgTest : public DialogsTest {
protected:
    EmbeddedLyricsDlgTest() {
        // The folder has to exist before the search loads from it.
        CreateDirectories(m_data.c_str());
        m_search->Load(m_data);
    }

    // A song with English unsynchronised, German synchronised lyrics and a Lyrics3v2 block.
    std::unique_ptr<SongFile> RichSong() {
        auto song = std::make_unique<SongFile>(PlainSong());
        // ASSERT_EQ leaves the enclosing function with a plain return, so it needs a function
        // returning void. The lambda is one, while RichSong returns a pointer.
        EditTag(*song, [](CID3v2IF& tag) {
            ASSERT_EQ(0, tag.SetUsltFrame(Uslt("eng", kWords)));
            ASSERT_EQ(0, tag.SetSyltFrame(Sylt("deu", {{1000, L"Eins"}, {2000, L"Zwei"}})));
        });
        WriteLyrics3v2(*song, "[00:01.00]Lyrics three\r\n");
        return song;
    }

    std::wstring m_data = m_folder / L"data\\";
    ProgramWide<CLyricsLocalSearch> m_search;
    // The host reports no playing song and ignores the notification. It takes the address of the
    // search object, so m_search has to be declared before the queue.
    ProgramWide<CAutoProcessEmbeddedLyrics> m_queue{EmbeddedLyricsHost{
        m_data, [] { return PlayingSongInfo{}; }, [](CAutoProcessEmbeddedLyrics&) {}, &*m_search}};
    ProgramWide<CTSData> m_document;
};

TEST_F(EmbeddedLyricsDlgTest, LoadListsTheAssociatedEntryFirstAndGivesItsLocator) {
    auto song = RichSong();
    // Points at one entry of three, which the dialog must then put first and select.
    ASSERT_TRUE(m_search->SetAssociation(song->Path(), L"song://lyrics3v2"));
    CDlgEmbeddedLyricsLoad dialog;
    std::vector<Row> rows;
    std::wstring title;
    Session session{[&](HWND open) {
        rows = Rows(open, IDC_EMBEDDED_LIST, 2);
        title = WindowText(open);
    }};
    EXPECT_EQ(IDOK,
              Drive(session, IDC_EMBEDDED_LIST, 2, [&] { return dialog.DoModal(nullptr, song->Path()); }));
    EXPECT_EQ(L"Load the embedded lyrics in the song file", title);
    // One row for each kind of lyrics in RichSong. The associated one has a fixed place; the other
    // two are looked up, since their order is left open.
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(L"song://lyrics3v2", rows[0].cells[1]);
    EXPECT_TRUE(rows[0].selected);
    EXPECT_NE(-1, RowOf(rows, L"song://id3v2/uslt/eng"));
    EXPECT_NE(-1, RowOf(rows, L"song://id3v2/sylt/deu"));
    // Nothing was clicked except OK, so the locator comes from the row selected at the start.
    EXPECT_EQ(L"song://lyrics3v2", dialog.GetLocation());
}

TEST_F(EmbeddedLyricsDlgTest, RemoveTakesTheCheckedEntriesOutAndTheirAssociation) {
    auto song = RichSong();
    // The association names an entry that is about to be removed, so it has to disappear with it.
    ASSERT_TRUE(m_search->SetAssociation(song->Path(), L"song://id3v2/uslt/eng"));
    // Taken before the dialog runs, for comparison with the frames that the removal must leave
    // alone.
    const Untouched before = UntouchedParts(*song);
    CDlgEmbeddedLyricsRemove dialog;
    bool noneChecked = true;
    Session session{[&](HWND open) {
        const std::vector<Row> rows = Rows(open, IDC_EMBEDDED_LIST, 2);
        // Looks at every row before a box is touched: removal must not begin with an entry already
        // marked.
        for (const Row& row : rows)
            noneChecked = noneChecked && !row.checked && !row.selected;
        Check(open, RowOf(rows, L"song://id3v2/uslt/"), true);
        Check(open, RowOf(rows, L"song://lyrics3v2"), true);
    }};
    EXPECT_EQ(IDOK,
              Drive(session, IDC_EMBEDDED_LIST, 2, [&] { return dialog.DoModal(nullptr, song->Path()); }));
    EXPECT_TRUE(noneChecked);
    const ID3v2LyricsInfo after = LyricsOf(*song);
    EXPECT_TRUE(after.uslt.empty());
    // The German synchronised lyrics were not checked, so they are the one entry that stays.
    ASSERT_EQ(1u, after.sylt.size());
    EXPECT_FALSE(HasLyrics3v2(*song));
    EXPECT_EQ(before.frames, UntouchedParts(*song).frames);
    EXPECT_FALSE(m_search->HasAssociationKey(song->Path()));
    EXPECT_TRUE(m_app.messages.empty());
}

TEST_F(EmbeddedLyricsDlgTest, RemovingFromAMissingSongQueuesTheJobAndSaysSo) {
    const std::wstring missing = m_folder / L"gone.mp3";
    auto song = RichSong();
    // The list is the real song's; the job is for one that went away meanwhile.
    CopyFileW(song->Path(), missing.c_str(), FALSE);
    CDlgEmbeddedLyricsRemove dialog;
    Session session{[&](HWND open) {
        // Deleted after the list was filled and before OK is pressed. Earlier there would be no
        // row to check; later the removal would succeed.
        DeleteFileW(missing.c_str());
        Check(open, 0, true);
    }};
    // The dialog still ends with IDOK, because the job is kept in the queue for a later try.
    EXPECT_EQ(IDOK, Drive(session, IDC_EMBEDDED_LIST, 2, [&] { return dialog.DoModal(nullptr, missing); }));
    ASSERT_EQ(1u, m_app.messages.size());
    // The start of the message is compared up to the blank line after the path; what follows is
    // left open.
    EXPECT_TRUE(m_app.messages[0].text.starts_with(
        L"Failed to remove embedded lyrics, Tunestrand will auto try again later.\r\n" + missing + L"\n\n"))
        << m_app.messages[0].text;
    EXPECT_EQ(UINT(MB_ICONINFORMATION), m_app.messages[0].type & MB_ICONMASK);
    size_t jobs = 0;
    // The list is reached through a callback, so its size is copied out for the check.
    m_queue->WithJobs([&](CAutoProcessEmbeddedLyrics::JobList& list) { jobs = list.size(); });
    EXPECT_EQ(1u, jobs);
}

TEST_F(EmbeddedLyricsDlgTest, SaveChecksWhatExistsAndStaysOpenWithNothingChecked) {
    SongFile song(PlainSong());
    EditTag(song, [](CID3v2IF& tag) { ASSERT_EQ(0, tag.SetUsltFrame(Uslt("eng", kWords))); });
    // The document is filled from a string here, so the song's path and the loaded flag are set by
    // hand.
    m_document->songPath = song.Path();
    int encoding = 0;
    const std::string lrc = "[ti:Song]\r\n[00:01.00]First line\r\n[00:02.00]Second line\r\n";
    ASSERT_EQ(0, m_document->LoadLrcText(lrc, encoding, kFileTypeLrc, false, false, false, 0));
    m_document->loaded = true;

    std::vector<Row> rows;
    CDlgEmbeddedLyricsSave first;
    // The rows are copied before the boxes are cleared, so the checks below see the dialog's own
    // starting state. OK with nothing checked leaves the dialog open, and Drive then cancels it.
    Session unchecked{[&](HWND open) {
        rows = Rows(open, IDC_EMBEDDED_LIST, 2);
        for (int r = 0; r < int(rows.size()); ++r)
            Check(open, r, false);
    }};
    EXPECT_EQ(IDCANCEL,
              Drive(unchecked, IDC_EMBEDDED_LIST, 2, [&] { return first.DoModal(nullptr, song.Path(), 0); }));
    EXPECT_TRUE(unchecked.stayedOpen);
    ASSERT_EQ(3u, rows.size());
    EXPECT_TRUE(rows[0].cells[1].starts_with(L"song://id3v2/uslt/"));
    // The song already has unsynchronised lyrics, so that row starts checked. It has neither of
    // the other two kinds, and their rows start clear.
    EXPECT_TRUE(rows[0].checked);
    EXPECT_TRUE(rows[0].selected);
    EXPECT_FALSE(rows[RowOf(rows, L"song://id3v2/sylt/")].checked);
    EXPECT_FALSE(rows[RowOf(rows, L"song://lyrics3v2")].checked);
    // The refused OK wrote nothing: there is no new block and the old words are unchanged.
    EXPECT_FALSE(HasLyrics3v2(song));
    EXPECT_EQ(kWords, UsltText(LyricsOf(song), "eng"));

    CDlgEmbeddedLyricsSave second;
    // Adds a single check to the starting state. The unsynchronised row is already checked, so OK
    // writes both kinds, and the English frame now has the new text as well.
    Session lyrics3{
        [&](HWND open) { Check(open, RowOf(Rows(open, IDC_EMBEDDED_LIST, 2), L"song://lyrics3v2"), true); }};
    EXPECT_EQ(IDOK,
              Drive(lyrics3, IDC_EMBEDDED_LIST, 2, [&] { return second.DoModal(nullptr, song.Path(), 0); }));
    EXPECT_TRUE(HasLyrics3v2(song));
    EXPECT_NE(std::wstring::npos, UsltText(LyricsOf(song), "eng").find(L"First line"));
    EXPECT_TRUE(m_app.messages.empty());
}

TEST_F(EmbeddedLyricsDlgTest, BatchRetriesEveryJobAndCountsTheFailures) {
    std::vector<std::unique_ptr<SongFile>> songs;
    {
        // The locks live in this block. While they are held, the three songs cannot be processed
        // and their jobs stay queued; the closing brace frees the files for the batch.
        std::vector<std::unique_ptr<FileLock>> locks;
        for (const wchar_t* name : {L"a.mp3", L"b.mp3", L"c.mp3"}) {
            songs.push_back(std::make_unique<SongFile>(PlainSong(), name));
            EditTag(*songs.back(),
                    [](CID3v2IF& tag) { ASSERT_EQ(0, tag.SetUsltFrame(Uslt("eng", kWords))); });
            // Locked after the edit, which itself has to write to the file.
            locks.push_back(std::make_unique<FileLock>(songs.back()->Path()));
        }
        EXPECT_NE(0, m_queue->AddItem(songs[0]->Path(), L"", L"[00:01.00]One\r\n", 8 | 32));
        EXPECT_NE(0, m_queue->AddItem(songs[1]->Path(), L"", L"[00:01.00]One\r\n", 16));
        EXPECT_NE(0, m_queue->AddRemoveItem(songs[2]->Path(), {}, {"eng"}, 16));
    }
    // These two songs do not exist, so their jobs fail now and again in the batch.
    EXPECT_NE(0, m_queue->AddItem(m_folder / L"missing1.mp3", m_folder / L"words.lrc", L"", 16));
    EXPECT_NE(0, m_queue->AddRemoveItem(m_folder / L"missing2.mp3", {}, {}, 32));

    CDlgBatchProcessEmbeddedLyrics dialog(*m_queue);
    std::vector<Row> before;
    Session session{[&](HWND open) { before = Rows(open, IDC_EMBEDDED_BATCH_LIST, 5); }};
    // The batch dialog stays open after OK to show the results, so the cancel from Drive ends it.
    EXPECT_EQ(IDCANCEL, Drive(session, IDC_EMBEDDED_BATCH_LIST, 5, [&] { return dialog.DoModal(nullptr); }));
    ASSERT_EQ(5u, before.size());
    // The columns are action, song, result, kinds and lyrics file. Results are empty because the
    // rows were read before OK. The last cell is filled for missing1.mp3 alone, whose job names a
    // file; the other two additions carry their text directly.
    const std::wstring expected[5][5] = {
        {L"Add", L"a.mp3", L"", L"song://id3v2/sylt/, song://lyrics3v2", L""},
        {L"Add", L"b.mp3", L"", L"song://id3v2/uslt/", L""},
        {L"Remove", L"c.mp3", L"", L"song://id3v2/uslt/", L""},
        {L"Add", L"missing1.mp3", L"", L"song://id3v2/uslt/", L"words.lrc"},
        {L"Remove", L"missing2.mp3", L"", L"song://lyrics3v2", L""},
    };
    for (size_t r = 0; r < 5; ++r)
        for (size_t c = 0; c < 5; ++c)
            EXPECT_EQ(expected[r][c], before[r].cells[c]) << r << "," << c;

    EXPECT_TRUE(session.stayedOpen);
    ASSERT_EQ(5u, session.rowsAfter.size());
    // Rows 0 to 2 are the songs that were unlocked, and their result stays empty. Rows 3 and 4 are
    // the missing songs and must show a failure, which makes the 2 in the message.
    for (size_t r = 0; r < 5; ++r)
        EXPECT_EQ(r >= 3, !session.rowsAfter[r].cells[2].empty()) << r;
    ASSERT_EQ(1u, m_app.messages.size());
    EXPECT_EQ(L"2 Lyrics were failed to process.", m_app.messages[0].text);
    EXPECT_TRUE(HasLyrics3v2(*songs[0]));
    EXPECT_NE(kWords, UsltText(LyricsOf(*songs[1]), "eng"));
    EXPECT_TRUE(LyricsOf(*songs[2]).uslt.empty());
    EXPECT_EQ(L"song://id3v2/sylt/, song://id3v2/uslt/, song://id3v2/lyrics(nonstandard), song://lyrics3v2",
              EmbeddedKindsText(8 | 16 | 32 | 64));
}

#ifdef TS_PYTHON_PATH
// Asks Wine for the Unix form of a path. The function is looked up at run time because Windows
// itself does not export it; without it the result is empty.
std::string UnixPath(const std::wstring& path) {
    using ToUnix = char*(CDECL*)(const wchar_t*);
    const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* unix = toUnix ? toUnix(path.c_str()) : nullptr;
    std::string out = unix ? unix : "";
    // The string was allocated on the process heap and belongs to the caller. HeapFree accepts
    // null.
    HeapFree(GetProcessHeap(), 0, unix);
    return out;
}

// What mutagen finds in the song: "sylt MS TEXT" and "uslt TEXT" lines. Python runs outside Windows,
// so there is no process to wait for: its output file appears whole.
std::string ReadWithMutagen(const std::wstring& song, const std::wstring& output) {
    std::string python = TS_PYTHON_PATH;
    std::replace(python.begin(), python.end(), '/', '\\');
    const std::string command = "\"" + python + "\" \"" TS_READ_EMBEDDED_LYRICS "\" \"" + UnixPath(song) +
                                "\" \"" + UnixPath(output) + "\"";
    // CreateProcessW may write into its command line, so it gets a buffer that can be changed.
    // Widening character by character is right for ASCII paths.
    std::wstring wide(command.begin(), command.end());
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, wide.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return "cannot start python";
    // Its handle fields may hold anything (see lyrics_server_process.h).
    if (process.dwProcessId) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    // Waits up to 30 seconds for the output file and looks again at least every 50 ms, sooner when
    // a message arrives.
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (GetFileAttributesW(output.c_str()) == INVALID_FILE_ATTRIBUTES && GetTickCount64() < deadline)
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    const std::string found = ReadFileBytes(output);
    // The next call may use the same path. An old file left there would end its wait at once and
    // be read as the new answer.
    DeleteFileW(output.c_str());
    return found;
}

TEST_F(EmbeddedLyricsDlgTest, MutagenReadsWhatTheDialogsSavedAndRemoved) {
    SongFile song(PlainSong());
    m_document->songPath = song.Path();
    int encoding = 0;
    // The second time is 2.50 seconds, which must come back from the tag as 2500 milliseconds.
    ASSERT_EQ(0, m_document->LoadLrcText("[00:01.00]First line\r\n[00:02.50]Second line\r\n", encoding,
                                         kFileTypeLrc, false, false, false, 0));
    m_document->loaded = true;
    const std::wstring found = m_folder / L"mutagen.txt";

    CDlgEmbeddedLyricsSave save;
    Session both{[&](HWND open) {
        const std::vector<Row> rows = Rows(open, IDC_EMBEDDED_LIST, 2);
        Check(open, RowOf(rows, L"song://id3v2/sylt/"), true);
        Check(open, RowOf(rows, L"song://id3v2/uslt/"), true);
    }};
    EXPECT_EQ(IDOK, Drive(both, IDC_EMBEDDED_LIST, 2, [&] { return save.DoModal(nullptr, song.Path(), 0); }));
    const std::string saved = ReadWithMutagen(song.Path(), found);
    EXPECT_NE(std::string::npos, saved.find("sylt 1000 First line")) << saved;
    EXPECT_NE(std::string::npos, saved.find("sylt 2500 Second line")) << saved;
    EXPECT_NE(std::string::npos, saved.find("uslt ")) << saved;
    // The search starts at the "uslt" line. The synchronised output has the same words, and a
    // search from the beginning would stop there.
    EXPECT_NE(std::string::npos, saved.find("Second line", saved.find("uslt "))) << saved;

    CDlgEmbeddedLyricsRemove remove;
    Session all{[&](HWND open) {
        // Goes by the number of rows, so whatever the save added is removed.
        for (int r = 0; r < int(Rows(open, IDC_EMBEDDED_LIST, 2).size()); ++r)
            Check(open, r, true);
    }};
    EXPECT_EQ(IDOK, Drive(all, IDC_EMBEDDED_LIST, 2, [&] { return remove.DoModal(nullptr, song.Path()); }));
    // A lone line break is the answer for a song without lyrics. It also shows that the reader
    // ran, which an empty string would not.
    EXPECT_EQ("\n", ReadWithMutagen(song.Path(), found));
    EXPECT_TRUE(m_app.messages.empty());
}
#endif

} // namespace
