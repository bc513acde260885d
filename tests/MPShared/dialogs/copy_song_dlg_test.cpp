// Copying the playing song and its lyrics into a folder.

#include "MPShared/dialogs/copy_song_dlg.h"

#include "MPShared/dialogs/dialog_driver.h"
#include "MPShared/dialogs/dialogs_test_support.h"
#include "MPShared/dialogs/res/tool_dialog_ids.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/lyrics_kinds.h"

#include <gtest/gtest.h>

namespace {

// UTF-8 with its mark: the words need more than one code page.
const std::string kLyrics = "\xEF\xBB\xBF[ar:Artist]\r\n[ti:Title]\r\n[00:01.00]Gr\xC3\xBC\xC3\x9F"
                            "e \xE6\x97\xA5\xE6\x9C\xAC\r\n[00:02.00]two\r\n";

// Gives the words without their times, so two documents can be compared by what they say. The text
// comes line by line through the static GetLineText.
std::vector<std::wstring> LineTexts(const CTSData& document) {
    std::vector<std::wstring> texts;
    for (const LyricsLine* line : document.GetTimedLines()) {
        std::wstring text;
        CTSData::GetLineText(line, text);
        texts.push_back(text);
    }
    return texts;
}

class CopySongDlgTest : public DialogsTest {
protected:
    // The base class and the path members below are ready before this body runs. The folders come
    // first because both files are written into the music folder. The song and the lyrics have
    // different base names, so the result shows whether the lyrics were renamed.
    CopySongDlgTest() {
        CreateDirectoryW(m_source.c_str(), nullptr);
        CreateDirectoryW(m_target.c_str(), nullptr);
        WriteFileBytes(m_song, "ID3 song bytes");
        WriteFileBytes(m_lyricsFile, kLyrics);
    }

    // OK with the target and the two boxes; the dialog's result.
    INT_PTR Run(const std::wstring& location, const std::wstring& target, bool copyLyrics, bool rename) {
        CDlgCopySongLyrics dialog;
        dialog.songFile = m_song;
        dialog.lyricsLocation = location;
        // Button 0 leaves the ending to the callback, which presses OK itself and must see what
        // the dialog made of it.
        return DriveDialog(
            [&](HWND open) {
                SetDlgItemTextW(open, IDC_CSL_TARGET, target.c_str());
                CheckDlgButton(open, IDC_CSL_COPY_LYRICS, copyLyrics ? BST_CHECKED : BST_UNCHECKED);
                CheckDlgButton(open, IDC_CSL_RENAME_LYRICS, rename ? BST_CHECKED : BST_UNCHECKED);
                // SendMessageW returns once the dialog has handled OK, so the check below sees its
                // answer. A refused OK leaves the dialog open, and without the cancel posted then
                // DoModal would not return. That is how a missing folder comes out as IDCANCEL.
                SendMessageW(open, WM_COMMAND, IDOK, 0);
                if (IsWindow(open))
                    PostMessageW(open, WM_COMMAND, IDCANCEL, 0);
            },
            0, [&] { return dialog.DoModal(nullptr); });
    }
    // File names in the target folder, without subfolders; "." and ".." drop out by the same
    // attribute test. A folder that cannot be searched gives an empty list.
    std::vector<std::wstring> TargetFiles() const {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((m_target + L"\\*").c_str(), &found);
        // FindFirstFileW has already filled in the first entry, so the body uses it before the
        // loop step asks for the next one.
        for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found))
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(found.cFileName);
        if (search != INVALID_HANDLE_VALUE)
            FindClose(search);
        // The order of a folder search depends on the file system, and the cases compare whole
        // lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    ProgramWide<CTSData> m_document;
    std::wstring m_source = m_folder / L"music";
    std::wstring m_target = m_folder / L"target";
    std::wstring m_song = m_folder / L"music\\Track01.mp3";
    std::wstring m_lyricsFile = m_folder / L"music\\Artist - Title.lrc";
};

TEST_F(CopySongDlgTest, StartsFromTheSettingsAndAMissingFolderCopiesNothing) {
    // Both settings differ from what an untouched dialog could show by chance, and they must be
    // stored before DoModal. CSL_copylyrics is left out on purpose of the check further down: with
    // no value stored, its box starts checked.
    m_profile->WriteString(L"Tunestrand", L"CSL_targetdir", L"D:\\Copies");
    m_profile->WriteInt(L"Tunestrand", L"CSL_renamelyrics", 0);
    CDlgCopySongLyrics dialog;
    dialog.songFile = m_song;
    std::wstring source, target;
    UINT copy = 0, rename = 0;
    EXPECT_EQ(IDCANCEL, DriveDialog(
                            [&](HWND open) {
                                // Read while the dialog is open, because its controls are gone
                                // once DoModal returns.
                                source = WindowText(GetDlgItem(open, IDC_CSL_SOURCE));
                                target = WindowText(GetDlgItem(open, IDC_CSL_TARGET));
                                copy = IsDlgButtonChecked(open, IDC_CSL_COPY_LYRICS);
                                rename = IsDlgButtonChecked(open, IDC_CSL_RENAME_LYRICS);
                            },
                            IDCANCEL, [&] { return dialog.DoModal(nullptr); }));
    EXPECT_EQ(m_song, source);
    EXPECT_EQ(L"D:\\Copies", target);
    EXPECT_EQ(UINT(BST_CHECKED), copy);
    EXPECT_EQ(UINT(BST_UNCHECKED), rename);

    // The target does not exist and the rename box is set against the stored 0. After the refusal
    // both settings must still hold their old values, which shows that they are not saved before
    // the folder is accepted.
    EXPECT_EQ(IDCANCEL, Run(m_lyricsFile, m_folder / L"nowhere", true, true));
    ASSERT_EQ(1u, m_app.messages.size());
    EXPECT_EQ(L"Please input the correct target folder.", m_app.messages[0].text);
    // The type mixes buttons and icon in one number; the mask leaves the icon bits.
    EXPECT_EQ(UINT(MB_ICONINFORMATION), m_app.messages[0].type & MB_ICONMASK);
    EXPECT_TRUE(TargetFiles().empty());
    EXPECT_EQ(L"D:\\Copies", m_profile->GetString(L"Tunestrand", L"CSL_targetdir", L""));
    EXPECT_EQ(0, m_profile->GetInt(L"Tunestrand", L"CSL_renamelyrics", -1));
}

TEST_F(CopySongDlgTest, CopiesTheSongAndNamesTheLyricsAsAsked) {
    // Fills the document that the two tag cases are written from, and gives the words to compare
    // with later. Of the four lines in the file, the artist and title tags are not timed lines, so
    // two remain.
    ASSERT_EQ(0, m_document->OpenLyricsFile(m_lyricsFile, false, 0));
    const std::vector<std::wstring> words = LineTexts(*m_document);
    ASSERT_EQ(2u, words.size());
    struct Case {
        const char* what;
        const wchar_t* location; // null: the lyrics file
        int fileType;
        bool copyLyrics, rename;
        std::vector<std::wstring> files;
    };
    // Lyrics from a tag have no file name of their own, so they take the song's even with rename
    // off. The extension follows the document's type: kFileTypeLrc gives Track01.lrc and
    // kFileTypeTxt gives Track01.txt. The expected names are in sorted order, as TargetFiles
    // returns them.
    const Case cases[] = {
        {"renamed", nullptr, kFileTypeLrc, true, true, {L"Track01.lrc", L"Track01.mp3"}},
        {"own name", nullptr, kFileTypeLrc, true, false, {L"Artist - Title.lrc", L"Track01.mp3"}},
        {"song only", nullptr, kFileTypeLrc, false, true, {L"Track01.mp3"}},
        {"from the tag",
         L"song://id3v2/uslt/eng",
         kFileTypeLrc,
         true,
         false,
         {L"Track01.lrc", L"Track01.mp3"}},
        {"plain text from the tag",
         L"song://lyrics3v2",
         kFileTypeTxt,
         true,
         false,
         {L"Track01.mp3", L"Track01.txt"}},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty target. Otherwise "song only" would still find Artist -
        // Title.lrc from the case before it.
        for (const std::wstring& name : TargetFiles())
            DeleteFileW((m_target + L"\\" + name).c_str());
        m_document->fileType = c.fileType;
        EXPECT_EQ(IDOK, Run(c.location ? c.location : m_lyricsFile, m_target, c.copyLyrics, c.rename))
            << c.what;
        EXPECT_EQ(c.files, TargetFiles()) << c.what;
        EXPECT_EQ("ID3 song bytes", ReadFileBytes(m_target + L"\\Track01.mp3")) << c.what;
        EXPECT_EQ(m_target, m_profile->GetString(L"Tunestrand", L"CSL_targetdir", L"")) << c.what;
        EXPECT_EQ(int(c.rename), m_profile->GetInt(L"Tunestrand", L"CSL_renamelyrics", -1)) << c.what;
        EXPECT_EQ(int(c.copyLyrics), m_profile->GetInt(L"Tunestrand", L"CSL_copylyrics", -1)) << c.what;
        // With the lyrics file as the source, the names have been checked and the case is done.
        // The rest concerns text that the dialog writes itself.
        if (!c.location)
            continue;
        // Written from the document: UTF-16 with its mark, which our own reader takes as such.
        const std::wstring written =
            m_target + L"\\" + (c.fileType == kFileTypeTxt ? L"Track01.txt" : L"Track01.lrc");
        // rfind with position 0 looks at the start and nowhere else, so 0 means "begins with". The
        // bytes are the little-endian mark followed by the low byte of the first bracket.
        EXPECT_EQ(0, ReadFileBytes(written).rfind("\xFF\xFE[", 0)) << c.what;
        if (c.fileType == kFileTypeTxt)
            continue;
        // Reads the copy into a separate document, so m_document stays as it is for the next case.
        // Equal words mean that the umlaut and the Japanese text came through the change from
        // UTF-8 to UTF-16.
        CTSData reread;
        ASSERT_EQ(0, reread.OpenLyricsFile(written, false, 0)) << c.what;
        EXPECT_EQ(words, LineTexts(reread)) << c.what;
        EXPECT_EQ(L"Artist", reread.tags.artist) << c.what;
    }
}

} // namespace
