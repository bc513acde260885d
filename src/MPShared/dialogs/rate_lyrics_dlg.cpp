/*
 * Lets the user pick a rating, appends it to rateUrl on OK, and hands the page to the opener given
 * at construction or, by default, to the shell. The hide-link checkbox works apart from that: it
 * is read from the profile at start and written back on each click.
 */
#include "MPShared/dialogs/rate_lyrics_dlg.h"

#include "MPShared/dialogs/res/dialog_ids.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/shell.h"
#include "base/web_text.h"
#include "base/win32/widget_localization.h"

namespace {

constexpr wchar_t kHideRateLink[] = L"HideRateLink";

void OpenRatingPage(HWND owner, const wchar_t* address) {
    ShellOpenUrl(owner, address);
}

} // namespace

CDlgRateLyrics::CDlgRateLyrics(PageOpener opener)
    : CBaseDialog(IDD_RATE_LYRICS), m_opener(opener ? opener : &OpenRatingPage) {}

bool CDlgRateLyrics::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    m_localizer.ExcludeDlgItem(IDC_RATING_LIST);
    m_rating.AttachDlgItem(this, IDC_RATING_LIST);
    const std::wstring entries[] = {TranslateText(L"1 (low)"), L"2", L"3", L"4", TranslateText(L"5 (high)")};
    for (const std::wstring& entry : entries)
        SendDlgItemMessageW(m_hwnd, IDC_RATING_LIST, CB_ADDSTRING, 0, LPARAM(entry.c_str()));
    // Index 4 is the fifth entry, so the highest rating is preselected.
    SendDlgItemMessageW(m_hwnd, IDC_RATING_LIST, CB_SETCURSEL, 4, 0);
    CProfile* profile = ProgramWide<CProfile>::Find();
    const bool hide = profile && profile->GetInt(L"Tunestrand", kHideRateLink, 0) != 0;
    ::CheckDlgButton(m_hwnd, IDC_HIDE_RATE_LINK, hide ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

void CDlgRateLyrics::OnCommand(int id, int code) {
    if (id == IDC_HIDE_RATE_LINK) {
        // Stored at once, so Cancel does not undo it.
        if (CProfile* profile = ProgramWide<CProfile>::Find())
            profile->WriteInt(L"Tunestrand", kHideRateLink, ::IsDlgButtonChecked(m_hwnd, id) == BST_CHECKED);
        return;
    }
    CBaseDialog::OnCommand(id, code);
}

void CDlgRateLyrics::OnOK() {
    const int selected = int(SendDlgItemMessageW(m_hwnd, IDC_RATING_LIST, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives -1 when nothing is selected; the dialog then closes without opening a
    // page.
    if (selected >= 0) {
        // Index 2 becomes "&rating=3", so rateUrl must already carry a query string.
        const std::wstring page = rateUrl + L"&rating=" + std::to_wstring(selected + 1);
        if (IsOpenableUrl(page, true))
            m_opener(m_hwnd, page.c_str());
    }
    CBaseDialog::OnOK();
}
