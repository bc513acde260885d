// The queue of lyrics to write into songs or remove from them.

#include "lyrics/embed/embedded_lyrics_queue.h"

#include "base/app_env.h"
#include "base/file_bytes.h"
#include "base/files.h"
#include "base/result_codes.h"
#include "base/temp_folder.h"
#include "lyrics/io/lyrics_song.h"
#include "lyrics/search/local_search.h"

#include <gtest/gtest.h>

using namespace lyrics_song;
using fixtures::B;
using fixtures::Cat;

namespace {

constexpr int32_t kSongLength = 180000;
constexpr uint32_t kSylt = kLocationSylt, kUslt = kLocationUslt, kLyrics3v2 = kLocationLyrics3v2,
                   kLyricsFrame = kLocationLyricsFrame;
const wchar_t kTimed[] = L"[00:01.00]One\r\n[00:02.00]Two\r\n";

// Flattens all records into "text@time" strings, in record and then entry order, so one comparison
// checks texts, times and their sequence. The language is not part of the strings.
std::vector<std::wstring> SyltTexts(const ID3v2LyricsInfo& info) {
    std::vector<std::wstring> out;
    for (const ID3v2SyltRecord& record : info.sylt)
        for (const ID3v2SyltEntry& entry : record.entries)
            out.push_back(entry.text.ToWide(record.encoding, kEncodingSystem) + L"@" +
                          std::to_wstring(entry.time));
    return out;
}

// Returns the text of the first frame whose language matches. A missing frame gives "(none)",
// which keeps it apart from a frame that is there but empty.
std::wstring UsltText(const ID3v2LyricsInfo& info, const char* language) {
    for (const ID3v2UsltRecord& record : info.uslt)
        if (record.language == language)
            return record.text.ToWide(record.encoding, kEncodingSystem);
    return L"(none)";
}

bool HasLyrics3v2(const SongFile& song) {
    CTextBufA lyrics;
    return ReadLyrics3v2Tag(song.Path(), lyrics) == 0;
}

// The application's side: the data folder, the playing song, the associations and the pending-jobs
// dialog.
class QueueTest : public testing::Test {
protected:
    // The members are initialised before this body runs, so m_queue already holds the address of
    // m_search when the search is loaded here.
    QueueTest() {
        SetAppDir(m_app.c_str());
        CreateDirectories(m_app.c_str());
        CreateDirectories(m_data.c_str());
        m_search.Load(m_data);
    }
    // The application folder holds for the whole process; without this, later tests would work
    // with a path inside a temporary folder. m_savedAppDir was read by its initialiser, before the
    // constructor changed the folder.
    ~QueueTest() override { SetAppDir(m_savedAppDir.c_str()); }

    // The lambdas capture this and read m_playing and m_dialog when they are called, so a test can
    // change the playing song or the dialog after the queue was built. With no dialog set, a
    // request is only counted.
    EmbeddedLyricsHost Host() {
        return {m_data,
                [this] {
                    return PlayingSongInfo{m_playing, kSongLength};
                },
                [this](CAutoProcessEmbeddedLyrics& queue) {
                    ++m_dialogs;
                    if (m_dialog)
                        m_dialog(queue);
                },
                &m_search};
    }
    std::vector<EmbeddedLyricsJob> Jobs() {
        std::vector<EmbeddedLyricsJob> jobs;
        m_queue.WithJobs(
            [&](CAutoProcessEmbeddedLyrics::JobList& list) { jobs.assign(list.begin(), list.end()); });
        return jobs;
    }
    // The lyrics file itself is not created; these tests only look at whether the song has an
    // association. A failed ASSERT here leaves this helper, not the calling test.
    void Associate(const SongFile& song) {
        ASSERT_TRUE(m_search.SetAssociation(song.Path(), m_data + L"lyrics.lrc"));
    }
    bool Associated(const SongFile& song) { return m_search.HasAssociationKey(song.Path()); }
    bool TempFileLeft() { return FileExists((m_data + L"TempSaveEmbeddedLyrics.lrc").c_str()); }

    std::wstring m_savedAppDir = GetAppDir();
    TempFolder m_root;
    std::wstring m_app = m_root.Path() + L"\\app\\";
    std::wstring m_data = m_root.Path() + L"\\data\\";
    std::wstring m_playing;
    int m_dialogs = 0;
    std::function<void(CAutoProcessEmbeddedLyrics&)> m_dialog;
    CLyricsLocalSearch m_search;
    // Must stay the last member: Host() uses m_data and the address of m_search, so both must
    // exist first, and the queue is destroyed before the members its host refers to.
    CAutoProcessEmbeddedLyrics m_queue{Host()};
};

// A song that is both playing and locked goes through three stages: AddItem tries at once and
// fails on the lock, passes skip the job while the song plays, and the first pass after the song
// changes writes it.
TEST_F(QueueTest, ALockedSongsJobStaysQueuedAndSucceedsLater) {
    SongFile song(PlainSong());
    const Untouched before = UntouchedParts(song);
    Associate(song);
    m_playing = song.Path();
    FileLock lock(song.Path());

    const int rc = m_queue.AddItem(song.Path(), L"", kTimed, kSylt | kUslt);
    EXPECT_NE(rc, 0);
    ASSERT_EQ(Jobs().size(), 1u);
    EXPECT_EQ(Jobs()[0].lastResult, rc);
    EXPECT_EQ(Jobs()[0].songLength, kSongLength);
    EXPECT_FALSE(Jobs()[0].done);
    EXPECT_FALSE(TempFileLeft());

    // The song still plays: its job waits, whether the file is free or not.
    m_queue.ProcessPending();
    lock.Release();
    m_queue.ProcessPending();
    ASSERT_EQ(Jobs().size(), 1u);
    // The flag would be set had a pass tried the job and failed. It is still false, so the pass
    // made under the lock left the job alone.
    EXPECT_FALSE(Jobs()[0].failed);
    EXPECT_EQ(LyricsOf(song).uslt.size(), 0u);

    m_playing = L"C:\\Music\\next.mp3";
    m_queue.ProcessPending();
    EXPECT_TRUE(Jobs().empty());
    const ID3v2LyricsInfo lyrics = LyricsOf(song);
    EXPECT_EQ(SyltTexts(lyrics), (std::vector<std::wstring>{L"One@1000", L"Two@2000"}));
    EXPECT_EQ(UsltText(lyrics, "eng"), L"One\r\nTwo\r\n");
    EXPECT_EQ(UntouchedParts(song), before);
    // The next search is to find the synchronised lyrics.
    EXPECT_FALSE(Associated(song));
    EXPECT_FALSE(TempFileLeft());
}

// Nothing plays here, so the pass does try the song, fails on the lock and marks the job. A marked
// job is skipped by later passes until another AddItem for the same path gets it tried again.
TEST_F(QueueTest, AJobThatFailedInAPassWaitsUntilItIsQueuedAgain) {
    SongFile song(PlainSong());
    const Bytes original = song.Read();
    FileLock lock(song.Path());
    const int rc = m_queue.AddItem(song.Path(), L"", L"First", kUslt);
    ASSERT_NE(rc, 0);
    m_queue.ProcessPending();
    ASSERT_EQ(Jobs().size(), 1u);
    EXPECT_TRUE(Jobs()[0].failed);

    // Queued again, it is updated in its place and reports its try.
    EXPECT_EQ(m_queue.AddItem(song.Path(), L"", L"Second", kUslt | kLyrics3v2), rc);
    ASSERT_EQ(Jobs().size(), 1u);
    EXPECT_EQ(Jobs()[0].lyricsText, L"Second");
    EXPECT_EQ(Jobs()[0].kinds, kUslt | kLyrics3v2);
    m_queue.ProcessPending();
    EXPECT_TRUE(Jobs()[0].failed);

    lock.Release();
    // The file is free now, yet the pass leaves it byte for byte as it was because the job is
    // marked failed.
    m_queue.ProcessPending();
    ASSERT_EQ(Jobs().size(), 1u);
    EXPECT_EQ(song.Read(), original);

    EXPECT_EQ(m_queue.AddItem(song.Path(), L"", L"Third \u4E2D\u6587", kUslt), 0);
    EXPECT_TRUE(Jobs().empty());
    EXPECT_EQ(UsltText(LyricsOf(song), "eng"), L"Third \u4E2D\u6587\r\n");
    // The new kinds replace the waiting job's: the second call asked for a Lyrics3v2 block, the
    // third did not, and no block is written.
    EXPECT_FALSE(HasLyrics3v2(song));
    EXPECT_FALSE(TempFileLeft());
}

TEST_F(QueueTest, AtExitTheDialogRetriesWhatIsLeftAndTheQueueEmpties) {
    m_queue.ProcessPendingAtExit();
    EXPECT_EQ(m_dialogs, 0);

    SongFile song(PlainSong());
    auto lock = std::make_unique<FileLock>(song.Path());
    ASSERT_NE(m_queue.AddItem(song.Path(), L"", kTimed, kUslt), 0);
    ASSERT_NE(m_queue.AddRemoveItem(L"C:\\missing.mp3", {}, {"eng"}, kUslt), 0);
    // The dialog lists the jobs and tries those not done once more; the user freed the song meanwhile.
    std::vector<int> results;
    m_dialog = [&](CAutoProcessEmbeddedLyrics& queue) {
        lock.reset();
        // WithJobs hands over the live list and the loop takes references, so ProcessItem sets
        // done on the queued jobs themselves and not on copies.
        queue.WithJobs([&](CAutoProcessEmbeddedLyrics::JobList& jobs) {
            for (EmbeddedLyricsJob& job : jobs)
                if (!job.done)
                    results.push_back(queue.ProcessItem(job));
        });
        // A finished job stays in the list with its flag set while the dialog is open, which keeps
        // the indices stable: 0 is the song that was freed, 1 the missing file.
        EXPECT_TRUE(Jobs()[0].done);
        EXPECT_FALSE(Jobs()[1].done);
    };
    m_queue.ProcessPendingAtExit();
    EXPECT_EQ(m_dialogs, 1);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], 0);
    EXPECT_NE(results[1], 0);
    // The list is emptied although the second job failed again: what the dialog could not finish
    // is dropped.
    EXPECT_TRUE(Jobs().empty());
    EXPECT_EQ(UsltText(LyricsOf(song), "eng"), L"One\r\nTwo\r\n");
}

TEST_F(QueueTest, LyricsThatCannotBeReadKeepTheJobAndTheAssociation) {
    SongFile song(PlainSong());
    EditTag(song, [](CID3v2IF& tag) { ASSERT_EQ(tag.SetUsltFrame(Uslt("eng", L"[00:01.00]One\r\n")), 0); });
    const Bytes original = song.Read();
    Associate(song);
    const struct {
        std::wstring location;
        uint32_t kinds;
        int result;
    } cases[] = {
        {m_data + L"missing.lrc", kSylt, RC_FILE_NOT_EXIST},
        {m_data + L"missing.lrc", kLyrics3v2, RC_FILE_NOT_EXIST},
        {L"song://id3v2/uslt/fra", kSylt | kLyrics3v2, RC_NOT_FOUND},
        {L"song://lyrics3v2", kSylt, RC_NO_LYRICS3V2_TAG},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_queue.AddItem(song.Path(), c.location, L"", c.kinds), c.result)
            << testing::PrintToString(c.location);
        EXPECT_EQ(Jobs().size(), 1u);
        EXPECT_TRUE(Associated(song));
        EXPECT_EQ(song.Read(), original);
    }

    // Lyrics given as text pass through a file in the data folder; when it cannot be written, the job
    // waits too.
    const std::wstring temp = m_data + L"TempSaveEmbeddedLyrics.lrc";
    // A folder with the temporary file's name blocks the write, so the job fails before the song
    // is touched.
    ASSERT_TRUE(CreateDirectoryW(temp.c_str(), nullptr));
    EXPECT_EQ(m_queue.AddItem(song.Path(), L"", kTimed, kSylt), RC_WRITE_FILE_FAILED);
    EXPECT_EQ(Jobs().size(), 1u);
    EXPECT_TRUE(Associated(song));
    EXPECT_EQ(song.Read(), original);
    ASSERT_TRUE(RemoveDirectoryW(temp.c_str()));
    // A failure in AddItem alone does not mark the job as failed, so once the folder is gone an
    // ordinary pass picks it up and finishes it.
    m_queue.ProcessPending();
    EXPECT_TRUE(Jobs().empty());
    EXPECT_EQ(SyltTexts(LyricsOf(song)), (std::vector<std::wstring>{L"One@1000", L"Two@2000"}));
    EXPECT_FALSE(Associated(song));
    EXPECT_FALSE(TempFileLeft());
}

TEST_F(QueueTest, WriteJobsFromFilesTextsAndTheSongItself) {
    SongFile song(PlainSong());
    const Untouched before = UntouchedParts(song);
    Associate(song);
    // Untimed text has nothing to synchronise: no SYLT frame, and the association stays.
    EXPECT_EQ(m_queue.AddItem(song.Path(), L"", L"One\r\nTwo", kSylt | kUslt), 0);
    EXPECT_TRUE(LyricsOf(song).sylt.empty());
    EXPECT_EQ(UsltText(LyricsOf(song), "eng"), L"One\r\nTwo\r\n");
    EXPECT_TRUE(Associated(song));

    // Lyrics3v2 gets the file's bytes as they are, and then the song's embedded lyrics come first.
    const std::wstring lrc = m_data + L"a.lrc";
    WriteFileBytes(lrc, "[ti:Title]\r\n[ar:Band]\r\n[00:03.00]Three\r\n");
    EXPECT_EQ(m_queue.AddItem(song.Path(), lrc, L"", kLyrics3v2 | kLyricsFrame), 0);
    CTextBufA block;
    ASSERT_EQ(ReadLyrics3v2Tag(song.Path(), block), 0);
    EXPECT_EQ(block.View(), "[ti:Title]\r\n[ar:Band]\r\n[00:03.00]Three\r\n");
    // The ID3v1 record that the block needs takes the lyrics' header, not the file's name.
    const Bytes file = song.Read();
    // An ID3v1 record is the last 128 bytes of the file: "TAG", then the title at offset 3 and the
    // artist at offset 33. The five bytes compared for the artist include the zero after "Band".
    const std::string record(file.end() - 128, file.end());
    EXPECT_EQ(record.substr(0, 8), std::string("TAGTitle\0", 8));
    EXPECT_EQ(record.substr(33, 5), std::string("Band\0", 5));
    EXPECT_FALSE(Associated(song));
    CTSData doc;
    ASSERT_EQ(doc.OpenLocation(song.Path(), kSongLength, L"song://id3v2/lyrics(nonstandard)", false, 0), 0);
    EXPECT_EQ(Texts(doc), std::vector<std::wstring>{L"Three"});

    // From one place in the song to others.
    EXPECT_EQ(m_queue.AddItem(song.Path(), L"song://id3v2/lyrics(nonstandard)", L"", kSylt), 0);
    EXPECT_EQ(SyltTexts(LyricsOf(song)), std::vector<std::wstring>{L"Three@3000"});
    EXPECT_TRUE(Jobs().empty());
    // Only the frames are compared, since the Lyrics3v2 job has added a block and an ID3v1 record
    // after the audio.
    EXPECT_EQ(UntouchedParts(song).frames, before.frames);
}

TEST_F(QueueTest, RemovalJobs) {
    SongFile song(PlainSong());
    const Untouched before = UntouchedParts(song);
    EditTag(song, [](CID3v2IF& tag) {
        ASSERT_EQ(tag.SetUsltFrame(Uslt("eng", L"One")), 0);
        ASSERT_EQ(tag.SetUsltFrame(Uslt("deu", L"Eins")), 0);
        ASSERT_EQ(tag.SetSyltFrame(Sylt("eng", {{1000, L"One"}})), 0);
        ASSERT_EQ(tag.SetUserTextFrame(L"LYRICS", L"[00:01.00]One"), 0);
    });
    WriteLyrics3v2(song, "[00:01.00]One");
    const Bytes tagged = song.Read();

    // A listed frame that is missing stops the job before anything is written.
    EXPECT_EQ(m_queue.AddRemoveItem(song.Path(), {"eng"}, {"fra"}, kSylt | kUslt), RC_NOT_FOUND);
    EXPECT_EQ(song.Read(), tagged);
    ASSERT_EQ(Jobs().size(), 1u);
    EXPECT_TRUE(Jobs()[0].remove);

    EXPECT_EQ(m_queue.AddRemoveItem(song.Path(), {"eng"}, {"eng"}, kSylt | kUslt | kLyricsFrame | kLyrics3v2),
              0);
    EXPECT_TRUE(Jobs().empty());
    const ID3v2LyricsInfo left = LyricsOf(song);
    EXPECT_TRUE(left.sylt.empty());
    ASSERT_EQ(left.uslt.size(), 1u);
    EXPECT_EQ(left.uslt[0].language, "deu");
    EXPECT_TRUE(left.nonStandard.value.IsEmpty(left.nonStandard.encoding));
    EXPECT_FALSE(HasLyrics3v2(song));
    EXPECT_EQ(UntouchedParts(song).frames, before.frames);
    EXPECT_TRUE(StartsWithAudio(UntouchedParts(song).rest));

    // No block to remove: the ID3v2 frames stay too.
    EditTag(song, [](CID3v2IF& tag) { ASSERT_EQ(tag.SetUsltFrame(Uslt("eng", L"One")), 0); });
    const Bytes again = song.Read();
    EXPECT_EQ(m_queue.AddRemoveItem(song.Path(), {}, {"eng"}, kUslt | kLyrics3v2), RC_NO_LYRICS3V2_TAG);
    EXPECT_EQ(song.Read(), again);

    m_queue.RemoveItem(L"C:\\other.mp3");
    EXPECT_EQ(Jobs().size(), 1u);
    m_queue.RemoveItem(song.Path());
    EXPECT_TRUE(Jobs().empty());
}

// Each broken file is tried four ways: a direct save by CTSData, a write from text, a write from a
// file and a removal. All must give the same code and leave the bytes unchanged.
TEST_F(QueueTest, MalformedTagsGiveTheirCodeAndStayAsTheyWere) {
    using namespace fixtures;
    const Bytes title = Frame(3, "TIT2", Latin("Song"));
    // The 4000 given to Tag and the 900 given to Frame are declared sizes larger than the bytes
    // that follow.
    const struct {
        const char* what;
        Bytes file;
        uint32_t kinds;
        int result;
    } cases[] = {
        {"tag passing the end of the file", Tag(3, 0, Cat({title, Zeros(64)}), 4000), kUslt | kLyricsFrame,
         RC_INVALID_ID3V2_FRAME},
        {"frame passing the end of the tag",
         Cat({Tag(3, 0, Cat({title, Frame(3, "TPE1", Latin("Band"), 0, 900), Zeros(64)})), Audio()}),
         kUslt | kLyricsFrame, RC_INVALID_ID3V2_FRAME},
        {"unknown version", Cat({Tag(5, 0, Cat({title, Zeros(64)})), Audio()}), kUslt | kLyricsFrame,
         RC_UNSUPPORTED_ID3V2_VERSION},
        {"Lyrics3v2 end marker without begin marker",
         Cat({PlainSong(), B("LYRICSBEGUN"), B("IND00003110"), B("000022LYRICS200")}), kLyrics3v2,
         RC_INVALID_LYRICS3V2},
    };
    const std::wstring lrc = m_data + L"a.lrc";
    WriteFileBytes(lrc, "[00:01.00]One\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SongFile song(c.file);
        CTSData doc;
        ASSERT_EQ(doc.OpenLocation(song.Path(), kSongLength, lrc, false, 0), 0);
        EXPECT_EQ(c.kinds == kLyrics3v2 ? doc.SaveToLyrics3v2(0, 0) : doc.SaveToId3v2(0, true, true, true, 0),
                  c.result);
        EXPECT_EQ(m_queue.AddItem(song.Path(), L"", kTimed, c.kinds), c.result);
        EXPECT_EQ(m_queue.AddItem(song.Path(), lrc, L"", c.kinds), c.result);
        EXPECT_EQ(m_queue.AddRemoveItem(song.Path(), {}, {}, c.kinds), c.result);
        EXPECT_EQ(Jobs().size(), 1u);
        // Drops the waiting job so that the next case starts from an empty queue and can count one
        // again.
        m_queue.RemoveItem(song.Path());
        EXPECT_EQ(song.Read(), c.file);
    }
}

} // namespace
