/*
 * Checks how lyrics are found for a song and how the user's choices are remembered, by running the
 * search on real files in temporary folders. The fixture points the application folder, the
 * settings and the log at one such folder; the tests load a search object, change it, and look at
 * its answers, at the bytes of the association file or at the settings. What must survive is read
 * back through a second search object loaded from the same data folder, so the first one's memory
 * can't hide a missing save. Songs with embedded lyrics are built from tag frames.
 */
#include <windows.h>

#include "lyrics/search/local_search.h"

#include "base/app_env.h"
#include "base/file_bytes.h"
#include "base/files.h"
#include "base/log.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/strings.h"
#include "base/temp_folder.h"
#include "base/thread.h"
#include "base/utf.h"
#include "lyrics/listed_items.h"
#include "lyrics/search/song_key.h"
#include "lyrics/tags/lyrics3v2.h"
#include "lyrics/tags/tag_fixtures.h"

#include <gtest/gtest.h>

namespace {

// The folder to create is what stands before the last backslash, so path must contain one. The
// default bytes are one timed line, enough for a small .lrc; for a song they are merely a file
// without tags.
void Touch(const std::wstring& path, const std::string& bytes = "[00:01.00]la la la la\r\n") {
    CreateDirectories(path.substr(0, path.rfind(L'\\')).c_str());
    WriteFileBytes(path, bytes);
}

// A song of silent audio with a v2.3 tag of the given lyrics frames (8-bit texts).
std::string TaggedSong(std::initializer_list<Bytes> frames) {
    Bytes song = fixtures::Cat({fixtures::Tag(3, 0, fixtures::Cat(frames)), fixtures::Audio()});
    return std::string(song.begin(), song.end());
}

// The body is the text encoding (0, 8-bit), a three-letter language, the time format (2,
// milliseconds), the content type (1, lyrics) and an empty description. Without an entry the frame
// is well formed but holds no lyrics.
Bytes SyltFrame(const char* language, bool withEntry = true) {
    using namespace fixtures;
    // An entry is its text, a zero byte and a four-byte time, high byte first: 00 00 03 E8 is 1000
    // ms.
    Bytes entry = withEntry ? Cat({B("la la"), Raw("\0\0\0\x03\xE8")}) : Bytes();
    return Frame(3, "SYLT", Cat({Bytes{0}, B(language), Raw("\x02\x01\0"), entry}));
}
// Here the language is followed by a single zero byte, the end of an empty description, and then
// by text without any times.
Bytes UsltFrame(const char* language) {
    using namespace fixtures;
    return Frame(3, "USLT", Cat({Bytes{0}, B(language), Bytes{0}, B("la la la la la la")}));
}
// The lyrics are recognised by the frame's description, "lyrics", which ends in a zero byte; the
// text after it has a time stamp, unlike the one in UsltFrame.
Bytes LyricsUserTextFrame() {
    using namespace fixtures;
    return Frame(3, "TXXX", Cat({Raw("\0lyrics\0"), B("[00:01.00]la la la")}));
}

// The application folder, the settings and the log of one test, all in a folder of its own: the
// download folder and the older association files are looked for there.
class LocalSearchTest : public testing::Test {
protected:
    // The member initialisers have already run when this body starts, so the paths are built and
    // the previous application folder is saved before SetAppDir replaces it.
    LocalSearchTest() {
        SetAppDir((m_root.Path() + L"\\app\\").c_str());
        CreateDirectories(m_app.c_str());
        CreateDirectories(m_data.c_str());
        m_profile->Open((m_app + L"settings.ini").c_str(), L"Tunestrand");
        m_profile->WriteString(L"Download", L"LyricsDownPath", m_download.c_str());
        m_log->Start((m_app + L"log.txt").c_str());
    }
    // The log is closed in the body because members are destroyed only afterwards, so m_root's
    // folder is still there and the log file is no longer held open when its turn comes.
    ~LocalSearchTest() override {
        m_log->Close();
        SetAppDir(m_savedAppDir.c_str());
    }

    // Gives the raw bytes, so tests can check line ends, length fields and encoding exactly.
    std::string AssociationFile() { return ReadFileBytes(m_data + L"TLyrics.S2L"); }

    // The order of these members matters: this one must read the application folder before the
    // constructor changes it, and m_root must exist before the paths that are built from it.
    std::wstring m_savedAppDir = GetAppDir();
    TempFolder m_root;
    std::wstring m_app = m_root.Path() + L"\\app\\";
    std::wstring m_data = m_root.Path() + L"\\data\\";
    std::wstring m_download = m_root.Path() + L"\\download\\";
    std::wstring m_music = m_root.Path() + L"\\music\\";
    std::wstring m_lyrics = m_root.Path() + L"\\lyrics\\";
    ProgramWide<CProfile> m_profile;
    ProgramWide<CLog> m_log;
    CLyricsLocalSearch m_search;
};

TEST_F(LocalSearchTest, AssociationsAreKeyedIgnoringDriveAndCase) {
    m_search.Load(m_data);
    std::wstring lrc = m_lyrics + L"A.lrc";
    Touch(lrc);
    EXPECT_TRUE(m_search.SetAssociation(L"D:\\Music\\A.mp3", lrc));
    // Both spellings come down to the key \music\a.mp3, which already has this location, so there
    // is nothing to change and the result is false.
    EXPECT_FALSE(m_search.SetAssociation(L"c:\\music\\a.mp3", lrc));
    std::wstring location;
    EXPECT_TRUE(m_search.GetAssociation(L"E:\\MUSIC\\A.MP3", location));
    EXPECT_EQ(location, lrc);

    // An empty key is refused, while an empty location is a valid answer meaning that the song has
    // no lyrics. GetAssociation then succeeds and clears the location left over from the call
    // above.
    EXPECT_FALSE(m_search.SetAssociation(L"", lrc));
    EXPECT_TRUE(m_search.SetAssociation(L"\\music\\none.mp3", L""));
    EXPECT_TRUE(m_search.IsAssociatedWithNone(L"X:\\Music\\None.mp3"));
    EXPECT_TRUE(m_search.GetAssociation(L"X:\\Music\\None.mp3", location));
    EXPECT_EQ(location, L"");

    // A file that went away is no answer, but the entry stays.
    EXPECT_TRUE(m_search.SetAssociation(L"\\music\\gone.mp3", m_lyrics + L"gone.lrc"));
    EXPECT_FALSE(m_search.GetAssociation(L"\\music\\gone.mp3", location));
    EXPECT_TRUE(m_search.HasAssociationKey(L"\\music\\gone.mp3"));
    // Takes a path and an artist-title text instead of a finished key; for a plain file the text
    // plays no part in the key.
    EXPECT_TRUE(m_search.HasAssociation(L"\\music\\gone.mp3", L"A - B"));
}

TEST_F(LocalSearchTest, LineBreaksInKeysOrLocationsAreRefused) {
    m_search.Load(m_data);
    // A title from a song's tags, on a song without a path: the key is the artist-title text.
    std::wstring forged = MakeSongKey(L"", L"A - B\n5,abcde,14,C:\\evil\\x.lrc");
    EXPECT_FALSE(m_search.SetAssociation(forged, L"song://lyrics3v2"));
    EXPECT_FALSE(m_search.SetAssociation(L"\\music\\a.mp3", L"C:\\a.lrc\r\n1,b,1,c"));
    EXPECT_FALSE(m_search.HasAssociationKey(forged));
    EXPECT_TRUE(m_search.SetAssociation(L"\\music\\b.mp3", L"song://lyrics3v2"));

    // Loading the file again shows that the refused entries did not reach it either, and that a
    // good one set after them did.
    CLyricsLocalSearch reloaded;
    reloaded.Load(m_data);
    EXPECT_FALSE(reloaded.HasAssociationKey(L"abcde"));
    EXPECT_FALSE(reloaded.HasAssociationKey(L"\\music\\a.mp3"));
    EXPECT_TRUE(reloaded.HasAssociationKey(L"\\music\\b.mp3"));
}

// A location that is missing on its stored drive is tried again on the drive named in the song's
// key. This helps when a disk with both songs and lyrics gets another letter.
TEST_F(LocalSearchTest, AssociationsOnAnotherDriveLetterAreFoundOnTheSongsDrive) {
    m_search.Load(m_data);
    std::wstring lrc = m_lyrics + L"A.lrc";
    Touch(lrc);
    wchar_t songDrive = lrc[0];
    std::wstring movedFrom = lrc;
    // Any letter but the song's own will do, so that the stored location differs from the real
    // file in its drive alone.
    movedFrom[0] = songDrive == L'Q' ? L'R' : L'Q';
    std::wstring key = std::wstring(1, songDrive) + L":\\Music\\A.mp3";
    ASSERT_TRUE(m_search.SetAssociation(key, movedFrom));
    std::wstring location;
    EXPECT_TRUE(m_search.GetAssociation(key, location));
    EXPECT_EQ(location, lrc);
    // The entry is the same, since keys are compared without their drive, but this key names no
    // drive on which to try the location.
    EXPECT_FALSE(m_search.GetAssociation(L"\\Music\\A.mp3", location)) << "a key without a drive";
}

TEST_F(LocalSearchTest, TheFileHoldsEveryAssociationButStreamsAndRemovalsAreSavedByClose) {
    m_search.Load(m_data);
    m_search.SetAssociation(L"C:\\Music\\A.mp3", L"song://id3v2/uslt/eng");
    m_search.SetAssociation(MakeSongKey(L"http://radio/live", L"A - B"), L"song://lyrics3v2");
    m_search.SetAssociation(MakeSongKey(L"C:\\cd.cue,2", L"A - B"), L"song://x\x00C4");
    EXPECT_EQ(AssociationFile(), "MPS2LV1.1\r\n"
                                 "12,\\cd.cuea - b,10,song://x\xC3\x84\n"
                                 "12,\\music\\a.mp3,21,song://id3v2/uslt/eng\n");

    EXPECT_TRUE(m_search.RemoveAssociation(L"c:\\music\\A.mp3"));
    EXPECT_FALSE(m_search.RemoveAssociation(L"c:\\music\\A.mp3"));
    EXPECT_NE(AssociationFile().find("a.mp3"), std::string::npos) << "removing does not write";
    m_search.Close();
    EXPECT_EQ(AssociationFile().find("a.mp3"), std::string::npos);

    CLyricsLocalSearch reloaded;
    reloaded.Load(m_data);
    EXPECT_FALSE(reloaded.HasAssociationKey(L"\\music\\a.mp3"));
    // The stream's association lived only in the first object's memory.
    EXPECT_FALSE(reloaded.HasAssociation(L"http://radio/live", L"A - B"));
    std::wstring location;
    EXPECT_TRUE(reloaded.GetAssociation(MakeSongKey(L"D:\\CD.cue,2", L"A - B"), location));
    EXPECT_EQ(location, L"song://x\x00C4");
}

// A record of the oldest file is two fields of 260 bytes, filled up with zeros, 520 bytes in all,
// with no header or lengths. Longer texts would be cut by resize.
std::string FixedRecord(std::string key, std::string location) {
    key.resize(260, '\0');
    location.resize(260, '\0');
    return key + location;
}

// The same layout with 260 UTF-16 units in a field, so a record takes 1040 bytes.
std::string WideRecord(const std::wstring& key, const std::wstring& location) {
    std::string bytes;
    for (const std::wstring& field : {key, location}) {
        std::wstring padded = field;
        padded.resize(260, L'\0');
        // Must append to bytes, because both fields are collected in it.
        UnitsToUtf16Bytes(padded, false, bytes);
    }
    return bytes;
}

class OlderFilesTest : public LocalSearchTest {
protected:
    // Three generations of the association file, each with one song: 8-bit records in the
    // application folder, wide records in the data folder, and the text form under its present
    // name but with the V1.0 header. Their keys still have the drive and capitals.
    void WriteOlderFiles() {
        WriteFileBytes(m_oldest, FixedRecord("D:\\Music\\Old.mp3", "song://lyrics3v2"));
        WriteFileBytes(m_older, WideRecord(L"D:\\Music\\Older.mp3", L"song://id3v2/uslt/eng"));
        WriteFileBytes(m_data + L"TLyrics.S2L", "MPS2LV1.0\r\n16,D:\\Music\\New.mp3,16,song://lyrics3v2\n");
    }
    // The keys differ from the written ones in drive or case, so they are found only if importing
    // normalised them.
    void ExpectAllThree(CLyricsLocalSearch& search) {
        for (const wchar_t* key : {L"E:\\MUSIC\\OLD.MP3", L"\\music\\older.mp3", L"\\music\\new.mp3"})
            EXPECT_TRUE(search.HasAssociationKey(key)) << testing::PrintToString(std::wstring(key));
    }

    std::wstring m_oldest = m_app + L"Tunestrand.S2L";
    std::wstring m_older = m_data + L"TSLyrics.S2L";
};

TEST_F(OlderFilesTest, AreImportedAndDeletedOnceTheNewFileIsWritten) {
    WriteOlderFiles();
    m_search.Load(m_data);
    ExpectAllThree(m_search);
    EXPECT_FALSE(FileExists(m_oldest.c_str()));
    EXPECT_FALSE(FileExists(m_older.c_str()));
    std::string file = AssociationFile();
    EXPECT_TRUE(file.starts_with("MPS2LV1.1\r\n"));
    // The V1.0 record had length 16 for D:\Music\New.mp3; without the drive the key is 14 bytes
    // long.
    EXPECT_NE(file.find("14,\\music\\new.mp3,"), std::string::npos);

    // The older files are gone by now, so the three songs can come only from the new file.
    CLyricsLocalSearch reloaded;
    reloaded.Load(m_data);
    ExpectAllThree(reloaded);
}

TEST_F(OlderFilesTest, StayWhenTheNewFileCannotBeWritten) {
    WriteOlderFiles();
    DeleteFileW((m_data + L"TLyrics.S2L").c_str());
    // A folder with the file's name makes every attempt to write the file fail. The file had to be
    // deleted first, since the two can't share a name; that is also why the third song isn't
    // expected below.
    CreateDirectoryW((m_data + L"TLyrics.S2L").c_str(), nullptr);
    m_search.Load(m_data);
    for (const wchar_t* key : {L"\\music\\old.mp3", L"\\music\\older.mp3"})
        EXPECT_TRUE(m_search.HasAssociationKey(key));
    // With nothing saved, the older files are still the only lasting copy of these associations,
    // so they must not be deleted.
    EXPECT_TRUE(FileExists(m_oldest.c_str()));
    EXPECT_TRUE(FileExists(m_older.c_str()));
    EXPECT_NE(ReadFileBytes(m_log->GetPath()).find("Can't save lyrics association file: "),
              std::string::npos);
}

// Both threads change and save the same association file through one search object. Their keys
// don't overlap (a0 to a19 and b0 to b19), so all 40 must be there at the end.
TEST_F(LocalSearchTest, ConcurrentWritersLoseNothing) {
    m_search.Load(m_data);
    struct Writer {
        CLyricsLocalSearch* search;
        wchar_t name;
    };
    // The lambda captures nothing; what it needs comes through the integer argument as a pointer
    // to a Writer.
    auto run = [](intptr_t argument) {
        Writer* writer = reinterpret_cast<Writer*>(argument);
        for (int i = 0; i < 20; ++i)
            writer->search->SetAssociation(std::wstring(1, writer->name) + std::to_wstring(i),
                                           L"song://lyrics3v2");
    };
    Writer a{&m_search, L'a'}, b{&m_search, L'b'};
    CThread first, second;
    ASSERT_TRUE(first.Start(run, reinterpret_cast<intptr_t>(&a)));
    ASSERT_TRUE(second.Start(run, reinterpret_cast<intptr_t>(&b)));
    // Both threads use objects on this stack frame, and the file is complete only when both have
    // ended.
    first.Join();
    second.Join();
    CLyricsLocalSearch reloaded;
    reloaded.Load(m_data);
    for (wchar_t name : {L'a', L'b'})
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(reloaded.HasAssociationKey(std::wstring(1, name) + std::to_wstring(i)));
}

TEST_F(LocalSearchTest, SearchFoldersAreKeptInTheSettings) {
    m_search.Load(m_data);
    m_search.AddSearchFolder(L"C:\\One", false);
    m_search.AddSearchFolder(L"C:\\Two", true);
    // The same folder in another case updates entry 0 instead of adding a third one, so it now
    // includes its sub-folders and index 2 is out of range below.
    m_search.AddSearchFolder(L"c:\\one", true);
    EXPECT_TRUE(m_search.HasSearchFolder(L"C:\\ONE"));
    EXPECT_FALSE(m_search.RemoveSearchFolder(2));
    m_search.Close();
    // Close writes the folders to the settings and then empties the list.
    EXPECT_EQ(m_search.GetSearchFolderCount(), 0u);
    EXPECT_EQ(GetProfilePath(L"SearverFodler", L"LyricFolder1", L"-"), L"C:\\Two");
    EXPECT_EQ(m_profile->GetInt(L"SearverFodler", L"IncluedSub0", -1), 1);
    // The default "-" would show a missing entry; the empty text means that one was written after
    // the last folder.
    EXPECT_EQ(m_profile->GetString(L"SearverFodler", L"LyricFolder2", L"-"), L"");

    CLyricsLocalSearch reloaded;
    reloaded.Load(m_data);
    ASSERT_EQ(reloaded.GetSearchFolderCount(), 2u);
    EXPECT_EQ(reloaded.GetSearchFolder(0)->folder, L"C:\\One");
    EXPECT_EQ(reloaded.GetSearchFolder(0)->includeSubfolders, 1u);
    EXPECT_EQ(reloaded.GetSearchFolder(2), nullptr);
    EXPECT_TRUE(reloaded.RemoveSearchFolder(0));
    reloaded.Close();
    EXPECT_EQ(GetProfilePath(L"SearverFodler", L"LyricFolder0", L"-"), L"C:\\Two");
    // Two has moved up to entry 0, and the empty entry has replaced the old entry 1, which would
    // otherwise bring the folder back twice.
    EXPECT_EQ(m_profile->GetString(L"SearverFodler", L"LyricFolder1", L"-"), L"");
}

// Where FindLyricsForSong looks, in its order. Each case lays out the song and the lyrics files (paths
// under the test folder) and names the answer.
TEST_F(LocalSearchTest, FindLyricsForSongTakesTheFirstGoodAnswer) {
    enum Embedded { kNone, kLyrics3v2, kSylt, kEmptySylt, kUslt, kLyricsUserText };
    // Together the cases fix this order: timed lyrics in the song (Lyrics3v2, or SYLT with
    // entries), the song's own .lrc or .srt, a good match in the folders, the song's .txt, untimed
    // or user-text lyrics in its tag, and last a poor match, accepted only when the song has no
    // artist. The download folder is searched with its sub-folders, the added folder without them.
    // With neither artist nor title, the song's file name is what is looked for.
    struct {
        const char* what;
        const wchar_t *artist, *title;
        Embedded embedded;
        const wchar_t* files;  // '|' between them
        const wchar_t* answer; // null: none
    } cases[] = {
        {"embedded first", L"Band", L"Song", kLyrics3v2, L"lyrics\\Band - Song.lrc", L"song://lyrics3v2"},
        {"SYLT first", L"Band", L"Song", kSylt, L"lyrics\\Band - Song.lrc", L"song://id3v2/sylt/eng"},
        {"SYLT without entries", L"Band", L"Song", kEmptySylt, L"", nullptr},
        {"USLT after the song's .lrc", L"Band", L"Song", kUslt, L"music\\x.lrc", L"music\\x.lrc"},
        {"USLT after a search folder", L"Band", L"Song", kUslt, L"lyrics\\Band - Song.lrc",
         L"lyrics\\Band - Song.lrc"},
        {"USLT alone", L"Band", L"Song", kUslt, L"", L"song://id3v2/uslt/eng"},
        // The folder search scores the song's .txt 60, which is enough.
        {"USLT after the song's .txt", L"Band", L"Song", kUslt, L"music\\x.txt", L"music\\x.txt"},
        {"USLT before a poor match", L"", L"Song", kUslt, L"lyrics\\Song.txt", L"song://id3v2/uslt/eng"},
        {"the lyrics user text after a search folder", L"Band", L"Song", kLyricsUserText,
         L"lyrics\\Band - Song.lrc", L"lyrics\\Band - Song.lrc"},
        {"the lyrics user text alone", L"Band", L"Song", kLyricsUserText, L"",
         L"song://id3v2/lyrics(nonstandard)"},
        {"the song's .lrc", L"Band", L"Song", kNone, L"music\\x.lrc|lyrics\\Band - Song.lrc",
         L"music\\x.lrc"},
        {"the song's .srt", L"Band", L"Song", kNone, L"music\\x.srt|music\\x.txt", L"music\\x.srt"},
        {"a search folder", L"Band", L"Song", kNone, L"lyrics\\Song.txt|lyrics\\Band - Song.lrc",
         L"lyrics\\Band - Song.lrc"},
        {"download sub-folder", L"Band", L"Song", kNone, L"download\\B\\Band - Song.srt",
         L"download\\B\\Band - Song.srt"},
        {"sub-folder not searched", L"Band", L"Song", kNone, L"lyrics\\B\\Band - Song.lrc", nullptr},
        {"the folders before the song's .txt", L"Band", L"Song", kNone,
         L"music\\x.txt|lyrics\\Band - Song.lrc", L"lyrics\\Band - Song.lrc"},
        {"the song's .txt", L"Band", L"Song", kNone, L"music\\x.txt|lyrics\\Song.txt", L"music\\x.txt"},
        {"a poor match with an artist", L"Band", L"Song", kNone, L"lyrics\\Song.txt", nullptr},
        {"a poor match without one", L"", L"Song", kNone, L"lyrics\\Song.txt", L"lyrics\\Song.txt"},
        {"nothing to find", L"Band", L"Song", kNone, L"lyrics\\Other.lrc", nullptr},
        {"the file's name without tags", L"", L"", kNone, L"lyrics\\x.lrc", L"lyrics\\x.lrc"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder and search object for each case keep the files of one from answering
        // another.
        TempFolder folder;
        std::wstring root = folder.Path() + L"\\";
        std::wstring song = root + L"music\\x.mp3";
        switch (c.embedded) {
        case kSylt: Touch(song, TaggedSong({SyltFrame("eng")})); break;
        case kEmptySylt: Touch(song, TaggedSong({SyltFrame("eng", false)})); break;
        case kUslt: Touch(song, TaggedSong({UsltFrame("eng")})); break;
        case kLyricsUserText: Touch(song, TaggedSong({LyricsUserTextFrame()})); break;
        // Lyrics3v2 lands here too: its tag is added below, to a song file that already exists.
        default: Touch(song);
        }
        if (c.embedded == kLyrics3v2) {
            ASSERT_EQ(WriteLyrics3v2Tag(song.c_str(), "[00:01.00]la la la la", -1, true), 0);
        }
        std::vector<std::wstring> files;
        SplitToVector(c.files, L'|', files);
        for (const std::wstring& file : files)
            Touch(root + file);
        // The download folder of the settings has to move along with the case's own folder.
        m_profile->WriteString(L"Download", L"LyricsDownPath", (root + L"download").c_str());
        CLyricsLocalSearch search;
        search.Load(m_data);
        search.AddSearchFolder(root + L"lyrics", false);

        std::wstring location = L"-";
        bool found = search.FindLyricsForSong(song, c.artist, c.title, location);
        EXPECT_EQ(found, c.answer != nullptr);
        if (c.answer) {
            // Embedded answers are complete locations, file answers are relative to the case's
            // folder.
            EXPECT_EQ(location, std::wstring(c.answer).starts_with(L"song:") ? c.answer : root + c.answer);
        }
    }
}

TEST_F(LocalSearchTest, AnAssociationAnswersFirst) {
    Touch(m_music + L"x.mp3");
    Touch(m_music + L"x.lrc");
    m_search.Load(m_data);
    // The x.lrc beside the song would be found without this entry, but the stored "no lyrics" wins
    // and counts as an answer: true, with the location emptied.
    m_search.SetAssociation(m_music + L"x.mp3", L"");
    std::wstring location = L"-";
    EXPECT_TRUE(m_search.FindLyricsForSong(m_music + L"x.mp3", L"A", L"B", location));
    EXPECT_EQ(location, L"");
}

TEST_F(LocalSearchTest, CandidatesListEmbeddedLyricsThenScoredFiles) {
    std::wstring song = m_music + L"Band - Song.mp3";
    Touch(song);
    ASSERT_EQ(WriteLyrics3v2Tag(song.c_str(), "[00:01.00]la la la la", -1, true), 0);
    Touch(m_music + L"Band - Song.lrc");
    Touch(m_lyrics + L"Band - Song (live).lrc");
    Touch(m_lyrics + L"Song.lrc");
    Touch(m_lyrics + L"Other.lrc");
    Touch(m_lyrics + L"sub\\Band - Song.lrc");
    m_search.Load(m_data);
    m_search.AddSearchFolder(m_lyrics, false);

    CLyricsItemList list;
    m_search.SearchCandidates(song, L"Band - Song", list);
    // Other.lrc doesn't match, and the copy in sub isn't reached because the folder was added
    // without its sub-folders.
    ASSERT_EQ(list.GetCount(), 4u);
    EXPECT_EQ(list.GetAt(0)->location, L"song://lyrics3v2");
    EXPECT_EQ(list.GetAt(0)->score, 95);
    EXPECT_EQ(list.GetAt(1)->location, m_music + L"Band - Song.lrc");
    EXPECT_EQ(list.GetAt(1)->score, 90) << "a sibling scores as one, though its name matches less well";
    ASSERT_NE(list.FindByLocation(m_lyrics + L"Band - Song (live).lrc"), nullptr);
    // The bracketed "(live)" is ignored, so artist and title both match; Song.lrc below has the
    // title alone.
    EXPECT_EQ(list.FindByLocation(m_lyrics + L"Band - Song (live).lrc")->score, 70);
    ASSERT_NE(list.FindByLocation(m_lyrics + L"Song.lrc"), nullptr);
    EXPECT_EQ(list.FindByLocation(m_lyrics + L"Song.lrc")->score, 40);

    // Adding the folder again only switches its sub-folders on.
    m_search.AddSearchFolder(m_lyrics, true);
    m_search.SearchCandidates(song, L"Band - Song", list);
    EXPECT_NE(list.FindByLocation(m_lyrics + L"sub\\Band - Song.lrc"), nullptr);
    EXPECT_EQ(ListEmbeddedLyrics(m_music + L"none.mp3", list, true), 13);
}

TEST_F(LocalSearchTest, EmbeddedLyricsAreTheTagsFramesThenLyrics3v2) {
    std::wstring song = m_music + L"x.mp3";
    Touch(song,
          TaggedSong({UsltFrame("deu"), LyricsUserTextFrame(), SyltFrame("eng"), SyltFrame("fra", false)}));
    ASSERT_EQ(WriteLyrics3v2Tag(song.c_str(), "[00:01.00]la la la la", -1, true), 0);
    CLyricsItemList all;
    EXPECT_EQ(ListEmbeddedLyrics(song, all, false), 0);
    // The order is by kind of lyrics, not by place in the tag, where the USLT frame comes first.
    // The empty SYLT frame is listed here because the last argument was false.
    EXPECT_EQ(ListedItems(all), L"song://id3v2/sylt/eng=95;song://id3v2/sylt/fra=95;song://id3v2/uslt/deu=62;"
                                L"song://id3v2/lyrics(nonstandard)=94;song://lyrics3v2=95;");
    CLyricsItemList lyrics;
    ListEmbeddedLyrics(song, lyrics, true);
    // With true, frames without lyrics are left out: four of the five remain.
    EXPECT_EQ(lyrics.FindByLocation(L"song://id3v2/sylt/fra"), nullptr);
    EXPECT_EQ(lyrics.GetCount(), 4u);

    // A frame that runs past the tag's end: the frames before it are still listed.
    Bytes cut = fixtures::Frame(3, "TIT2", fixtures::Latin("title"), 0, 1000);
    // Writing the song anew also drops its Lyrics3v2 tag, which would otherwise be listed as well.
    Touch(song, TaggedSong({UsltFrame("eng"), cut}));
    CLyricsItemList before;
    ListEmbeddedLyrics(song, before, true);
    EXPECT_EQ(ListedItems(before), L"song://id3v2/uslt/eng=62;");
}

} // namespace
