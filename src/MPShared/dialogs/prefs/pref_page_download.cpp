// The lyrics download page: where downloaded lyrics go, which tags they are also written into and how
// the file is named. The download manager reads these when a download ends.

#include "MPShared/dialogs/prefs/preference_dlg.h"
#include "MPShared/dialogs/prefs/preference_pages.h"
#include "MPShared/dialogs/prefs/res/preferences_ids.h"
#include "MPShared/online/lyrics_download_mgr.h"
#include "base/paths.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/strings.h"

namespace {

constexpr wchar_t kSection[] = L"Download";
constexpr int kTagBoxes[] = {IDC_DL_SYLT, IDC_DL_USLT, IDC_DL_LYRICS3};

class CPreferPageLyricsDownload : public CPreferencePageBase {
public:
    CPreferPageLyricsDownload() : CPreferencePageBase(IDD_PREF_DOWNLOAD, L"Lyrics Download") {}

    bool OnInitDialog() override {
        CPreferencePageBase::OnInitDialog();
        m_localizer.ExcludeDlgItem(IDC_DL_FOLDER);
        AddCheckBinding(0, kSection, L"DownSaveId3v2Sylt", true, IDC_DL_SYLT);
        AddCheckBinding(0, kSection, L"DownSaveId3v2Uslt", true, IDC_DL_USLT);
        AddCheckBinding(0, kSection, L"DownSaveLyrics3v2", false, IDC_DL_LYRICS3);
        PrefRadioBinding name;
        name.section = kSection;
        name.key = L"DownSaveName";
        name.controlIds = {IDC_DL_SONG_NAME, IDC_DL_KEEP_NAME};
        name.ints = {1, 0};
        AddRadioBinding(std::move(name));
        SetDlgItemTextW(m_hwnd, IDC_DL_FOLDER, GetProfilePath(kSection, L"LyricsDownPath", L"").c_str());
        if (CProfile* profile = ProgramWide<CProfile>::Find()) {
            // 1 keeps the lyrics in the download folder, whatever the name says.
            const bool inFolder = profile->GetInt(kSection, L"DownSaveInSongDir", 1) != 0;
            CheckDlgButton(inFolder ? IDC_DL_IN_FOLDER : IDC_DL_IN_SONG_DIR, true);
            EnableWindow(GetDlgItem(m_hwnd, IDC_DL_FOLDER), inFolder);
            if (profile->GetInt(kSection, L"DownSaveEmbeded", 0) != 0) {
                CheckDlgButton(IDC_DL_EMBEDDED, true);
                EnableTagBoxes(true);
            }
        }
        LoadBindings();
        return true;
    }

    void OnCommand(int id, int code) override {
        CProfile* profile = ProgramWide<CProfile>::Find();
        switch (id) {
        case IDC_DL_IN_SONG_DIR:
        case IDC_DL_IN_FOLDER: {
            const bool inFolder = !IsDlgButtonChecked(IDC_DL_IN_SONG_DIR);
            EnableWindow(GetDlgItem(m_hwnd, IDC_DL_FOLDER), inFolder);
            if (profile)
                profile->WriteInt(kSection, L"DownSaveInSongDir", inFolder ? 1 : 0);
            break;
        }
        case IDC_DL_FOLDER: ChooseFolder(); break;
        case IDC_DL_EMBEDDED: {
            // The tag boxes keep their checks and settings while disabled.
            const bool embedded = IsDlgButtonChecked(IDC_DL_EMBEDDED);
            if (profile)
                profile->WriteInt(kSection, L"DownSaveEmbeded", embedded ? 1 : 0);
            EnableTagBoxes(embedded);
            break;
        }
        default: OnBindingCommand(id, code); break;
        }
    }

private:
    void EnableTagBoxes(bool enable) {
        for (int id : kTagBoxes)
            EnableWindow(GetDlgItem(m_hwnd, id), enable);
    }

    void ChooseFolder() {
        const std::wstring current = GetProfilePath(kSection, L"LyricsDownPath", L"");
        std::wstring folder;
        const auto& choose = GetPreferenceServices().chooseFolder;
        if (!choose || !choose(this, current, folder) || folder.empty() ||
            StrEqualNoCase(folder.c_str(), current.c_str()))
            return;
        AddBackslashStr(folder);
        WriteProfilePath(kSection, L"LyricsDownPath", folder.c_str());
        if (CLyricsDownloadMgr* downloads = ProgramWide<CLyricsDownloadMgr>::Find())
            downloads->SetDownloadFolder(folder);
        SetDlgItemTextW(m_hwnd, IDC_DL_FOLDER, folder.c_str());
    }
};

} // namespace

PrefPagePtr CreatePageLyricsDownload(bool) {
    return std::make_unique<CPreferPageLyricsDownload>();
}
