#include "MPShared/dialogs/app_dlgs.h"

#include "MPShared/dialogs/res/dialog_ids.h"
#include "MPShared/host/data_folder.h"
#include "MPShared/host/mp_app.h"
#include "base/app_env.h"
#include "base/fmt_str.h"
#include "base/paths.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/win32/widget_localization.h"
#include "lyrics/lyrics_document.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr const wchar_t* kSection = L"Tunestrand";

} // namespace

CDlgAbout::CDlgAbout() : CBaseDialog(IDD_ABOUT) {}

bool CDlgAbout::OnInitDialog() {
    m_localizer.ExcludeDlgItem(IDC_ABOUT_VERSION);
    CBaseDialog::OnInitDialog();
    m_webPage.SubclassDlgItem(this, IDC_ABOUT_WEB_PAGE, GetWebLink(0).c_str());
    const std::wstring contact = GetWebLink(16);
    if (!contact.empty())
        ::SetDlgItemTextW(m_hwnd, IDC_ABOUT_CONTACT, contact.c_str());
    m_contact.SubclassDlgItem(this, IDC_ABOUT_CONTACT, GetWebLink(15).c_str());
    if (HICON icon = LoadIconW(GetModuleInstance(), MAKEINTRESOURCEW(IDI_PRODUCT_ICON)))
        ::SendDlgItemMessageW(m_hwnd, IDC_ABOUT_ICON, STM_SETICON, WPARAM(icon), 0);
    return true;
}

void CDlgAbout::OnLanguageChanged() {
    CBaseDialog::OnLanguageChanged();
    if (IMPApp* app = IMPApp::Find())
        ::SetDlgItemTextW(m_hwnd, IDC_ABOUT_VERSION, app->GetVersionText().c_str());
}

CTagInfoDlg::CTagInfoDlg() : CBaseDialog(IDD_TAG_INFO) {}

bool CTagInfoDlg::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    ::SetDlgItemTextW(m_hwnd, IDC_TAG_TITLE, tags.title.c_str());
    ::SetDlgItemTextW(m_hwnd, IDC_TAG_ARTIST, tags.artist.c_str());
    ::SetDlgItemTextW(m_hwnd, IDC_TAG_ALBUM, tags.album.c_str());
    ::SetDlgItemTextW(m_hwnd, IDC_TAG_BY, tags.by.c_str());
    ::SetDlgItemTextW(m_hwnd, IDC_TAG_DELAY, std::to_wstring(tags.offset).c_str());
    return true;
}

void CTagInfoDlg::OnOK() {
    GetDlgItemText(IDC_TAG_TITLE, tags.title);
    GetDlgItemText(IDC_TAG_ARTIST, tags.artist);
    GetDlgItemText(IDC_TAG_ALBUM, tags.album);
    GetDlgItemText(IDC_TAG_BY, tags.by);
    std::wstring delay;
    GetDlgItemText(IDC_TAG_DELAY, delay);
    // Not a number: no delay.
    tags.offset = int32_t(std::wcstol(delay.c_str(), nullptr, 10));
    CBaseDialog::OnOK();
}

CSavePromptDlg::CSavePromptDlg() : CBaseDialog(IDD_SAVE_PROMPT) {}

int CSavePromptDlg::Prompt(CBaseWnd* parent, bool alwaysAsk) {
    CProfile* profile = ProgramWide<CProfile>::Find();
    if (!alwaysAsk && profile && profile->GetInt(kSection, L"SaveNoPrompt", 0) && !IsKeyDown(VK_CONTROL)) {
        const int remembered = profile->GetInt(kSection, L"SavePromptDefValue", -1);
        if (remembered == IDYES || remembered == IDNO)
            return remembered;
    }
    if (s_showing)
        return IDCANCEL;
    s_showing = true;
    const INT_PTR result = DoModal(parent);
    s_showing = false;
    return result == IDYES || result == IDNO ? int(result) : IDCANCEL;
}

bool CSavePromptDlg::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    std::wstring name;
    if (const CTSData* document = ProgramWide<CTSData>::Find())
        name = GetFileNameAnySep(document->location.c_str());
    wchar_t text[512];
    FormatStr(text, 512, TranslateText(L"The lyrics of the %s file have changed.").c_str(), name.c_str());
    ::SetDlgItemTextW(m_hwnd, IDC_SAVE_FILE_TEXT, text);
    if (HICON icon = LoadIconW(GetModuleInstance(), MAKEINTRESOURCEW(IDI_SAVE_PROMPT)))
        ::SendDlgItemMessageW(m_hwnd, IDC_SAVE_ICON, STM_SETICON, WPARAM(icon), 0);
    return true;
}

void CSavePromptDlg::OnCommand(int id, int code) {
    if (id != IDYES && id != IDNO && id != IDCANCEL) {
        CBaseDialog::OnCommand(id, code);
        return;
    }
    if (CProfile* profile = ProgramWide<CProfile>::Find()) {
        profile->WriteInt(kSection, L"SavePromptDefValue", id);
        profile->WriteInt(kSection, L"SaveNoPrompt",
                          ::IsDlgButtonChecked(m_hwnd, IDC_SAVE_NO_PROMPT) == BST_CHECKED);
    }
    EndDialog(m_hwnd, id);
}

CFrameDlg::CFrameDlg() : CBaseDialog(IDD_FRAME) {}

INT_PTR CFrameDlg::DoModal(const wchar_t* title, CBaseWnd* parent, CBaseDialog* page) {
    m_title = title ? title : L"";
    m_page = page;
    return CBaseDialog::DoModal(parent);
}

// The frame takes the page's own size, keeps the template's margins around it and its button under it.
bool CFrameDlg::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    HWND placeholder = ::GetDlgItem(m_hwnd, IDC_FRAME_PLACEHOLDER);
    HWND close = ::GetDlgItem(m_hwnd, IDCANCEL);
    RECT place, button;
    ::GetWindowRect(placeholder, &place);
    ::MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&place), 2);
    ::GetWindowRect(close, &button);
    ::MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&button), 2);
    SIZE content = {place.right - place.left, place.bottom - place.top};
    if (m_page && m_page->Create(m_page->GetTemplateId(), this)) {
        RECT own;
        ::GetWindowRect(m_page->GetHwnd(), &own);
        content = {own.right - own.left, own.bottom - own.top};
        ::SetWindowPos(m_page->GetHwnd(), nullptr, place.left, place.top, content.cx, content.cy,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        ::ShowWindow(m_page->GetHwnd(), SW_SHOW);
    }
    const int margin = place.left, gap = button.top - place.bottom;
    const SIZE buttonSize = {button.right - button.left, button.bottom - button.top};
    const int right = place.left + content.cx, buttonTop = place.top + content.cy + gap;
    ::SetWindowPos(close, nullptr, right - buttonSize.cx, buttonTop, 0, 0,
                   SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    // The outer size for the new client size, about the centre of the template's window.
    RECT window, outer = {0, 0, right + margin, buttonTop + buttonSize.cy + margin};
    ::GetWindowRect(m_hwnd, &window);
    ::AdjustWindowRectEx(&outer, DWORD(::GetWindowLongPtrW(m_hwnd, GWL_STYLE)), FALSE,
                         DWORD(::GetWindowLongPtrW(m_hwnd, GWL_EXSTYLE)));
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    const int left = std::max(0, int(window.left + window.right - width) / 2);
    const int top = std::max(0, int(window.top + window.bottom - height) / 2);
    ::SetWindowPos(m_hwnd, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowTextW(m_hwnd, m_title.c_str());
    return true;
}
