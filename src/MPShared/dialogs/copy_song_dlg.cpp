/*
 * Copies a song to a folder and, if asked, puts its lyrics beside it. The caller fills in songFile
 * and lyricsLocation, OnInitDialog loads the last folder and check boxes from the profile, and
 * OnOK validates the folder, stores the choices, copies the song and then the lyrics. Lyrics that
 * are a file are copied through the shell; others are written out from the open document.
 */
#include "MPShared/dialogs/copy_song_dlg.h"

#include "MPShared/dialogs/res/tool_dialog_ids.h"
#include "MPShared/host/mp_app.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/shell.h"
#include "base/text_file.h"
#include "base/win32/common_dialogs.h"
#include "base/win32/widget_localization.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/lyrics_kinds.h"
#include "lyrics/lyrics_location.h"

namespace {

constexpr const wchar_t* kSection = L"Tunestrand";
constexpr size_t kMaxPath = 260;

struct CheckSetting {
    int id;
    const wchar_t* key;
};
// One table drives both loading and saving, so a new check box needs only a row here. A setting
// never stored counts as checked.
constexpr CheckSetting kChecks[] = {{IDC_CSL_COPY_LYRICS, L"CSL_copylyrics"},
                                    {IDC_CSL_RENAME_LYRICS, L"CSL_renamelyrics"}};

std::wstring FileTitle(const std::wstring& path) {
    std::wstring title;
    GetFileTitleToStr(path.c_str(), title);
    return title;
}

} // namespace

bool WriteLyricsAsUnicodeText(const wchar_t* path) {
    const CTSData* document = ProgramWide<CTSData>::Find();
    if (!document)
        return false;
    std::wstring text;
    document->FormatText(text, kFileTypeLrc, true);
    // A document that formats to nothing counts as a failure, so no empty file is written.
    if (text.empty())
        return false;
    constexpr int kUtf16Mark = 1;
    return WriteTextFile(path, text.c_str(), int(text.size()), kUtf16Mark, 0);
}

CDlgCopySongLyrics::CDlgCopySongLyrics() : CBaseDialog(IDD_COPY_SONG_LYRICS) {}

bool CDlgCopySongLyrics::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    CProfile& settings = ProgramWide<CProfile>::Get();
    for (const CheckSetting& check : kChecks)
        ::CheckDlgButton(m_hwnd, check.id,
                         settings.GetInt(kSection, check.key, 1) ? BST_CHECKED : BST_UNCHECKED);
    ::SetDlgItemTextW(m_hwnd, IDC_CSL_TARGET, settings.GetString(kSection, L"CSL_targetdir", L"").c_str());
    ::SetDlgItemTextW(m_hwnd, IDC_CSL_SOURCE, songFile.c_str());
    // The source is only shown: the folder is what the user types.
    HWND target = ::GetDlgItem(m_hwnd, IDC_CSL_TARGET);
    ::SetFocus(target);
    ::SendMessageW(target, EM_SETSEL, 0, -1);
    // False tells the dialog manager to keep the focus set above; true would move it to the first
    // control.
    return false;
}

void CDlgCopySongLyrics::OnCommand(int id, int code) {
    // Everything but the browse button, OK and Cancel included, goes to the base class.
    if (id != IDC_CSL_BROWSE) {
        CBaseDialog::OnCommand(id, code);
        return;
    }
    std::wstring folder;
    GetDlgItemText(IDC_CSL_TARGET, folder);
    if (folder.size() > kMaxPath)
        folder.resize(kMaxPath);
    CFolderDialog chooser;
    chooser.SetInitialFolder(folder.c_str());
    const std::wstring title = TranslateText(L"Target folder:");
    chooser.SetTitle(title.c_str());
    if (chooser.DoModal(this))
        ::SetDlgItemTextW(m_hwnd, IDC_CSL_TARGET, chooser.GetFolderPath());
}

void CDlgCopySongLyrics::OnOK() {
    std::wstring target;
    GetDlgItemText(IDC_CSL_TARGET, target);
    if (target.size() > kMaxPath)
        target.resize(kMaxPath);
    // A bad folder leaves the dialog open with nothing stored or copied.
    if (target.empty() || !IsDirectory(target.c_str())) {
        if (IMPApp* app = IMPApp::Find())
            app->MsgBox(TranslateText(L"Please input the correct target folder.").c_str(),
                        MB_ICONINFORMATION | MB_OK);
        return;
    }
    // The choices are stored before the copy, so they are remembered even if the shell copy is
    // then refused.
    CProfile& settings = ProgramWide<CProfile>::Get();
    settings.WriteString(kSection, L"CSL_targetdir", target.c_str());
    for (const CheckSetting& check : kChecks)
        settings.WriteInt(kSection, check.key, ::IsDlgButtonChecked(m_hwnd, check.id) == BST_CHECKED);
    // The file names below are appended directly to the folder. This comes after the setting is
    // written, which therefore keeps the folder as typed.
    AddBackslashStr(target);

    // The shell asks before overwriting; a refusal keeps the dialog open.
    if (!ShellCopyFile(songFile.c_str(), (target + GetFileName(songFile.c_str())).c_str(), m_hwnd))
        return;
    if (::IsDlgButtonChecked(m_hwnd, IDC_CSL_COPY_LYRICS) == BST_CHECKED && !lyricsLocation.empty())
        CopyLyrics(target, ::IsDlgButtonChecked(m_hwnd, IDC_CSL_RENAME_LYRICS) == BST_CHECKED);
    CBaseDialog::OnOK();
}

// With renaming, the lyrics take the song's title and keep their own extension: words.lrc beside
// Song.mp3 becomes Song.lrc. Without it they keep their name.
bool CDlgCopySongLyrics::CopyLyrics(const std::wstring& target, bool rename) {
    const std::wstring songTitle = FileTitle(songFile);
    if (GetLocationKind(lyricsLocation) == kLocationFile) {
        const std::wstring name = rename ? songTitle + GetFileExt(lyricsLocation.c_str())
                                         : std::wstring(GetFileName(lyricsLocation.c_str()));
        return ShellCopyFile(lyricsLocation.c_str(), (target + name).c_str(), m_hwnd);
    }
    // Lyrics inside the song have no file name of their own: they always take the song's.
    const CTSData* document = ProgramWide<CTSData>::Find();
    // The document's type picks the extension only. With no document the name ends in .lrc, but
    // WriteLyricsAsUnicodeText then returns false and creates no file.
    const bool plain = document && document->fileType == kFileTypeTxt;
    return WriteLyricsAsUnicodeText((target + songTitle + (plain ? L".txt" : L".lrc")).c_str());
}
