/*
 * Fills a list box with the skins that the factory finds, preceded on some hosts by an entry for
 * the player's own look, and switches to the entry the user comes to rest on. A selection change
 * merely restarts a timer; the switch happens in OnTimer(), which reads the selection at that
 * moment. m_playerLook, set while the list is filled, later tells the player's entry from a skin
 * name. The readme box follows the skin in use, so it is refreshed after a switch and not on
 * selection.
 */
#include "MPShared/dialogs/prefs/ppage_skin.h"

#include "MPShared/dialogs/prefs/preference_pages.h"
#include "MPShared/dialogs/prefs/res/look_page_ids.h"
#include "MPShared/host/data_folder.h"
#include "MPShared/host/mp_app.h"
#include "MPShared/host/player.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/text_buf.h"
#include "base/text_file.h"
#include "skin/skin_factory.h"
#include "skin/skin_values.h"

#include <vector>

namespace {

constexpr UINT_PTR kSwitchTimer = 1;
constexpr int kSkinsLink = 2;

// Edit controls break lines at CR LF only.
std::wstring WithCrLf(std::wstring_view text) {
    // "a\nb" becomes "a\r\nb", while "a\r\nb" stays as it is, so text with mixed line ends comes
    // out uniform.
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r'))
            out += L'\r';
        out += text[i];
    }
    return out;
}

} // namespace

PrefPagePtr CreatePageSkin(bool) {
    return std::make_unique<CPreferPageSkin>();
}

CPreferPageSkin::CPreferPageSkin() : CPreferencePageBase(IDD_PPAGE_SKIN, L"Skins") {}

bool CPreferPageSkin::OnInitDialog() {
    CPreferencePageBase::OnInitDialog();
    m_moreSkins.SubclassDlgItem(this, IDC_SKIN_MORE, GetWebLink(kSkinsLink).c_str());
    m_list.AttachDlgItem(this, IDC_SKIN_LIST);
    FillSkinList();
    LoadBindings();
    return true;
}

void CPreferPageSkin::FillSkinList() {
    m_list.ResetContent();
    CProfile* profile = ProgramWide<CProfile>::Find();
    wchar_t current[260] = {};
    if (profile)
        profile->GetStringInDefSection(L"DefaultSkin", L"", current, 260);
    m_playerLook.clear();
    IMPApp* app = IMPApp::Find();
    if (app && (app->GetHostFlags() & 1)) {
        wchar_t name[256] = {};
        if (CPlayer* player = ProgramWide<CPlayer>::Find())
            player->GetSkinName(name, 256);
        // The brackets set the entry apart from a skin of the same name: a player skin "Classic"
        // is listed as "<< Classic >>".
        m_playerLook = std::wstring(L"<< ") + name + L" >>";
        m_list.AddString(m_playerLook.c_str());
    }
    std::vector<std::wstring> skins;
    CSkinFactory* factory = app ? app->GetSkinFactory() : nullptr;
    if (factory && factory->EnumSkins(skins)) {
        for (const std::wstring& skin : skins)
            m_list.AddString(skin.c_str());
        ShowSkinReadme();
    }
    // The stored skin name is set aside while the player's look is in use, but just when the list
    // has an entry for that look.
    const bool playerSkinMode = app && !app->IsOwnSkinMode() && !m_playerLook.empty();
    // An empty name would select whatever comes first.
    if (playerSkinMode || current[0])
        m_list.SelectString(-1, playerSkinMode ? m_playerLook.c_str() : current);
}

// No skin name is passed to the lookup, so after a switch this has to run once the new skin is in
// place. A missing or unreadable file empties the box, so that the previous skin's text does not
// linger.
void CPreferPageSkin::ShowSkinReadme() {
    IMPApp* app = IMPApp::Find();
    CSkinFactory* factory = app ? app->GetSkinFactory() : nullptr;
    wchar_t path[260] = {};
    CTextBufW text;
    if (factory && factory->GetResMgr()->FindResourceFile(path, L"Readme.txt") && ReadTextFile(path, text, 0))
        SetDlgItemTextW(m_hwnd, IDC_SKIN_README,
                        WithCrLf(std::wstring_view(text.CStr(), text.Length())).c_str());
    else
        SetDlgItemTextW(m_hwnd, IDC_SKIN_README, L"");
}

void CPreferPageSkin::OnCommand(int id, int code) {
    if (id == IDC_SKIN_LIST) {
        if (code == LBN_SELCHANGE) {
            // Each new selection starts the wait again: five arrow presses less than 300 ms apart
            // lead to one switch, to the fifth entry.
            KillTimer(kSwitchTimer);
            SetTimer(kSwitchTimer, kSwitchDelayMs);
        }
        return;
    }
    if (!OnBindingCommand(id, code))
        CPreferencePageBase::OnCommand(id, code);
}

void CPreferPageSkin::OnTimer(UINT_PTR id) {
    if (id != kSwitchTimer) {
        CPreferencePageBase::OnTimer(id);
        return;
    }
    // Windows timers repeat until they are killed, and this one is to act once per selection.
    KillTimer(kSwitchTimer);
    IMPApp* app = IMPApp::Find();
    std::wstring name;
    if (!app || !m_list.GetText(m_list.GetCurSel(), name))
        return;
    // With no player entry in the list, whatever is chosen is a skin of our own.
    if (m_playerLook.empty() || !SkinNameEqual(name, m_playerLook)) {
        // The choice holds for the next start too, as the skin menu's does.
        if (CProfile* profile = ProgramWide<CProfile>::Find()) {
            profile->WriteInt(L"Tunestrand", L"MPSkinMode", 1);
            profile->WriteDefSectionString(L"DefaultSkin", name.c_str());
        }
        app->LeavePlayerSkinMode();
        app->ChangeSkin(name.c_str(), true);
    } else {
        app->EnterPlayerSkinMode(true);
    }
    // The new skin windows may cover the dialog.
    if (CBaseWnd* dialog = GetParentWnd())
        dialog->BringToFront();
    // Comes after the switch, since the readme is looked up through the skin factory's current
    // resources.
    ShowSkinReadme();
}
