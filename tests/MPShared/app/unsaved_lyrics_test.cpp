// Edited lyrics at a song change and at stop: the save prompt decides, and what cannot be written into
// a song file now is listed in the batch dialog at exit.

#include "MPShared/app/app_fixture.h"
#include "MPShared/app/app_globals.h"
#include "MPShared/app/command_dialogs.h"
#include "MPShared/dialogs/dialog_driver.h"
#include "MPShared/dialogs/res/dialog_ids.h"
#include "base/files.h"
#include "base/profile.h"
#include "lyrics/lyrics_kinds.h"
#include "lyrics/embed/embedded_lyrics_queue.h"
#include "lyrics/io/lyrics_song.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

// Runs each test against a started application whose message boxes are answered with OK and
// recorded in m_messages. A test edits the document through OpenEdited, then has the host report a
// song change or a stop, and answers the dialogs that follow.
class UnsavedLyricsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_EQ(1, Start(7));
        GetAppGlobals().app->SetPrompts({[this](HWND, const wchar_t* text, UINT, const wchar_t*) {
                                             m_messages.push_back(text);
                                             return IDOK;
                                         },
                                         nullptr});
    }
    // The host's fields are set before the callback, so whatever asks the host while the message
    // is handled already gets the new song. The work may finish later, so callers pump messages
    // afterwards.
    void ChangeSong(const std::wstring& path) {
        m_host.path = path;
        m_host.artist = L"Other";
        m_host.title = L"Song";
        HostCallback(HM_SONG_CHANGED_W, reinterpret_cast<intptr_t>(L"Other - Song"), 0);
    }
    // Lyrics opened at location for the song, then edited.
    void OpenEdited(const std::wstring& song, const std::wstring& location) {
        CTSData& document = *GetAppGlobals().document;
        ASSERT_EQ(0, document.OpenLocation(song, 180000, location, false, 0));
        // Changing one tag is enough to make the document count as modified. The text "edited" is
        // also the mark that is looked for later, both in the saved file and in the document.
        document.tags.artist = L"edited";
        ASSERT_TRUE(document.IsModified());
    }

    std::vector<std::wstring> m_messages;
};

// All cases share one application and one lyrics file. A stop case ends the application, so the
// next round starts it again. Cancel at a song change keeps the edited lyrics, but cancel at stop
// does not hold the stop back.
TEST_F(UnsavedLyricsTest, SongChangeAndStopSaveDiscardOrKeepAsAnswered) {
    struct Case {
        const char* what;
        bool stop;
        int button;     // 0: the remembered answer, no question
        bool saved;     // the file has the edit
        bool keptShown; // the edited lyrics are still the document's
    };
    const Case cases[] = {
        {"song change, yes", false, IDYES, true, false},
        {"song change, no", false, IDNO, false, false},
        {"song change, cancel", false, IDCANCEL, false, true},
        {"stop, yes", true, IDYES, true, false},
        {"stop, no", true, IDNO, false, false},
        {"stop, cancel", true, IDCANCEL, false, false},
        {"remembered yes", false, 0, true, false},
    };
    const std::wstring lyrics = m_folder / L"song.lrc";
    for (const Case& c : cases) {
        if (!GetAppGlobals().app->IsRunning()) {
            ASSERT_EQ(1, Start(7)) << c.what;
        }
        CProfile& settings = *GetAppGlobals().profile;
        // A case with a button turns the remembered answer off: "song change, no" writes 0 and -1,
        // so the question must appear. "remembered yes" writes 1 and IDYES, so the file must be
        // saved without one.
        settings.WriteInt(L"Tunestrand", L"SaveNoPrompt", c.button ? 0 : 1);
        settings.WriteInt(L"Tunestrand", L"SavePromptDefValue", c.button ? -1 : IDYES);
        // Written anew for each case, because an earlier "yes" leaves [ar:edited] in the file and
        // would make a later "no" look saved.
        WriteFileBytes(lyrics, "[ar:A]\r\n[ti:T]\r\n[00:01.00]one\r\n");
        OpenEdited(m_folder / L"song.mp3", lyrics);

        int asked = 0;
        std::wstring question;
        bool answered = false;
        // The first callback runs on the open prompt and presses the case's own button; the last
        // one triggers the event that brings the prompt up.
        DriveDialog(
            [&](HWND open) {
                ++asked;
                question = WindowText(GetDlgItem(open, IDC_SAVE_FILE_TEXT));
                PressButton(open, c.button);
                answered = true;
            },
            0,
            [&] {
                // The results of a stop are read as soon as the callback returns, with no pumping,
                // so the prompt has to be settled inside the call.
                if (c.stop) {
                    HostCallback(HM_STOP, 0, 0);
                } else {
                    ChangeSong(m_folder / L"next.mp3");
                    // A song change needs pumping until the question is answered, its dialog is
                    // gone and the document has left the old lyrics. After cancel the document
                    // never leaves them, so keptShown drops that last condition; without a button
                    // there is no answer to wait for.
                    EXPECT_TRUE(PumpUntil([&] {
                        return (answered || !c.button) && !ActiveDialog() &&
                               (c.keptShown || GetAppGlobals().document->location != lyrics);
                    })) << c.what;
                }
                // The remembered answer leaves the driver waiting: cancel it.
                if (!c.button)
                    answered = true;
                return INT_PTR(0);
            });
        EXPECT_EQ(c.button ? 1 : 0, asked) << c.what;
        if (c.button) {
            EXPECT_EQ(L"The lyrics of the song.lrc file have changed.", question) << c.what;
        }
        // "yes" must turn [ar:A] into [ar:edited] on disk; "no" and "cancel" must leave the file
        // as it was written above.
        EXPECT_EQ(c.saved, ReadFileBytes(lyrics).find("[ar:edited]") != std::string::npos) << c.what;
        const CTSData& document = *GetAppGlobals().document;
        // Both the location and the edited tag must match: the same file loaded again would have
        // the location but the artist "A".
        EXPECT_EQ(c.keptShown, document.location == lyrics && document.tags.artist == L"edited") << c.what;
        EXPECT_EQ(!c.stop, GetAppGlobals().app->IsRunning()) << c.what;
    }
}

TEST_F(UnsavedLyricsTest, NewLyricsAreSavedUnderANameTheUserChoosesOrKept) {
    // Lyrics that have no file yet: "yes" asks for a name, and cancelling that keeps them shown.
    const std::wstring chosen = m_folder / L"new.lrc";
    // Cancelling comes first, while new.lrc does not exist yet. The other way round, the file
    // saved in the first pass would break the check that cancelling creates none.
    for (const bool choose : {false, true}) {
        CTSData& document = *GetAppGlobals().document;
        // The document is built by hand from text and given no location, which is what makes "yes"
        // ask for a name. Clear also drops the lyrics that the cancelled pass kept.
        document.Clear();
        int encoding = 0;
        ASSERT_EQ(
            0, document.LoadLrcText("[00:01.00]typed\r\n", encoding, kFileTypeLrc, false, false, false, 0));
        document.loaded = true;
        document.songPath = m_folder / L"song.mp3";
        document.tags.artist = L"typed";
        ASSERT_TRUE(document.IsModified() && document.IsTimingLevelChanged());
        int named = 0;
        // Stands in for the file dialog. It fills in the path in both passes, so only the returned
        // false tells the caller that the user cancelled.
        GetCommandDialogs().saveFile = [&](CBaseWnd*, const SaveFileChoice&, std::wstring& path) {
            ++named;
            path = chosen;
            return choose;
        };
        DriveDialog([](HWND) {}, IDYES,
                    [&] {
                        ChangeSong(m_folder / L"next.mp3");
                        // Waiting for the name request and for the prompt to close makes sure the
                        // answer has been acted on before the file and the document are checked.
                        PumpUntil([&] { return named == 1 && !ActiveDialog(); });
                        return INT_PTR(0);
                    });
        EXPECT_EQ(1, named) << choose;
        EXPECT_EQ(choose, FileExists(chosen.c_str())) << choose;
        EXPECT_EQ(!choose, GetAppGlobals().document->tags.artist == L"typed") << "kept unless saved";
        if (choose) {
            std::wstring associated;
            // The host is already at next.mp3 here, so finding new.lrc for song.mp3 shows that the
            // link was made with the document's songPath and not with the host's current song.
            GetAppGlobals().localSearch->FindLyricsForSong(m_folder / L"song.mp3", L"", L"", associated);
            EXPECT_EQ(chosen, associated) << "the lyrics belong to the song they were typed for";
        }
    }
    // The replaced callback refers to local variables of this test, so it must not stay installed
    // after they are gone.
    ResetCommandDialogs();
}

// The save fails on the locked file, a message says it will be tried again, and the stop then
// shows the waiting entry in the batch dialog. Cancelling that dialog must leave the song's old
// lyrics in place.
TEST_F(UnsavedLyricsTest, ALockedSongEndsUpInTheBatchDialogAtExit) {
    using namespace lyrics_song;
    SongFile song(PlainSong());
    // The song needs an "eng" lyrics frame first, so that the location opened next has something
    // to load.
    EditTag(song, [](CID3v2IF& tag) { ASSERT_EQ(0, tag.SetUsltFrame(Uslt("eng", L"Words of the song"))); });
    OpenEdited(song.Path(), L"song://id3v2/uslt/eng");
    // The player holds the song open with no sharing while the lyrics are saved into it.
    FileLock lock(song.Path());

    std::vector<std::wstring> row(5);
    int listed = -1;
    // The two steps run in order, and a step returns false until its dialog is there. Each looks
    // for a control of its own dialog, so the first cannot press a button in the batch dialog nor
    // the second in the prompt.
    ModalDriver driver({[&] {
                            HWND open = ActiveDialog();
                            if (!open || !GetDlgItem(open, IDC_SAVE_FILE_TEXT))
                                return false;
                            PressButton(open, IDYES);
                            return true;
                        },
                        [&] {
                            HWND open = ActiveDialog();
                            HWND list = open ? GetDlgItem(open, IDC_EMBEDDED_BATCH_LIST) : nullptr;
                            if (!list)
                                return false;
                            // The list is read before the button is pressed, because it goes away
                            // with its dialog.
                            listed = ListView_GetItemCount(list);
                            for (int c = 0; c < 5; ++c) {
                                wchar_t text[MAX_PATH] = {};
                                ListView_GetItemText(list, 0, c, text, MAX_PATH);
                                row[size_t(c)] = text;
                            }
                            PressButton(open, IDCANCEL);
                            return true;
                        }});
    // Both dialogs open inside this call, so the driver has to exist before it.
    HostCallback(HM_STOP, 0, 0);
    EXPECT_TRUE(driver.Finished());
    EXPECT_FALSE(driver.TimedOut());
    // Asserted rather than expected, since the next line reads the first message.
    ASSERT_EQ(1u, m_messages.size());
    EXPECT_NE(std::wstring::npos, m_messages[0].find(L"will auto try again later")) << m_messages[0];
    EXPECT_EQ(1, listed);
    EXPECT_EQ(L"Add", row[0]);
    EXPECT_EQ(L"song.mp3", row[1]);
    // The entry names the kind of frame without the language: "eng" from the opened location is
    // not part of it.
    EXPECT_EQ(L"song://id3v2/uslt/", row[3]);
    // The lock shares nothing, so the song can be read back only after it is released.
    lock.Release();
    const ID3v2LyricsInfo kept = LyricsOf(song);
    ASSERT_EQ(1u, kept.uslt.size());
    EXPECT_EQ(L"Words of the song", kept.uslt[0].text.ToWide(kept.uslt[0].encoding, kEncodingSystem))
        << "nothing was written while it was locked";
}

} // namespace
