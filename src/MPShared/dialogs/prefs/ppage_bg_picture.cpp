/*
 * Shows the picture settings of the lyrics display and stores them in the profile. The three
 * switches are bindings, registered when the dialog opens and served by OnBindingCommand. The
 * folder is only displayed here and is read back from the profile after the main window's command.
 * The delay has no binding: it is read at the start and stored in OnDestroy.
 */
#include "MPShared/dialogs/prefs/ppage_bg_picture.h"

#include "MPShared/dialogs/prefs/preference_pages.h"
#include "MPShared/dialogs/prefs/res/look_page_ids.h"
#include "MPShared/host/mp_app.h"
#include "base/events.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "skin/skin_wnd.h"

#include <algorithm>

namespace {

constexpr wchar_t kSection[] = L"LyrDispaly";
constexpr wchar_t kDelayKey[] = L"SlideDelayTime";
constexpr int kDefaultDelay = 10;
// The main window's command that lets the user choose the picture folder.
constexpr int kChooseBgFolderCmd = 1088;

} // namespace

PrefPagePtr CreatePageDispBgPic(bool) {
    return std::make_unique<CPreferPageDispBgPic>();
}

CPreferPageDispBgPic::CPreferPageDispBgPic()
    : CPreferencePageBase(IDD_PPAGE_BG_PICTURE, L"Lyrics Background Picture") {}

bool CPreferPageDispBgPic::OnInitDialog() {
    CPreferencePageBase::OnInitDialog();
    AddCheckBinding(ET_MAIN_DISPLAY_SETTING_CHANGED, kSection, L"UseAlbumArtAsBg", false, IDC_BG_ALBUM_ART);
    AddCheckBinding(ET_MAIN_DISPLAY_SETTING_CHANGED, kSection, L"UseBgImage", false, IDC_BG_ENABLE);
    AddCheckBinding(ET_MAIN_DISPLAY_SETTING_CHANGED, kSection, L"DarkenLyrBg", true, IDC_BG_DARKEN);
    ShowFolder();
    CProfile* profile = ProgramWide<CProfile>::Find();
    SetDlgItemInt(m_hwnd, IDC_BG_DELAY,
                  UINT(profile ? profile->GetInt(kSection, kDelayKey, kDefaultDelay) : kDefaultDelay), FALSE);
    // Must follow the AddCheckBinding calls, since it loads what they registered.
    LoadBindings();
    return true;
}

void CPreferPageDispBgPic::ShowFolder() {
    SetDlgItemTextW(m_hwnd, IDC_BG_FOLDER, GetProfilePath(kSection, L"BgPicFolder", L"").c_str());
}

void CPreferPageDispBgPic::OnCommand(int id, int code) {
    if (id == IDC_BG_BROWSE) {
        // Without an app or a main window the command is skipped and the folder is just read
        // again.
        if (IMPApp* app = IMPApp::Find())
            if (CSkinWnd* main = app->GetMainWnd())
                main->OnCommand(kChooseBgFolderCmd, 0);
        ShowFolder();
        return;
    }
    if (!OnBindingCommand(id, code))
        CPreferencePageBase::OnCommand(id, code);
}

void CPreferPageDispBgPic::OnDestroy() {
    BOOL isNumber = FALSE;
    const UINT typed = GetDlgItemInt(m_hwnd, IDC_BG_DELAY, &isNumber, FALSE);
    CProfile* profile = ProgramWide<CProfile>::Find();
    // An empty or non-numeric field leaves the stored delay alone. A number is first brought into
    // range: 0 becomes 1, 20000 becomes 10000.
    if (isNumber && profile) {
        const int delay = int(std::clamp<UINT>(typed, kMinDelay, kMaxDelay));
        if (delay != profile->GetInt(kSection, kDelayKey, kDefaultDelay))
            WriteProfileIntAndNotify(ET_MAIN_DISPLAY_SETTING_CHANGED, kSection, kDelayKey, delay, true);
    }
    CPreferencePageBase::OnDestroy();
}
