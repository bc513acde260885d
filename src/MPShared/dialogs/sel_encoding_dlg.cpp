#include "MPShared/dialogs/sel_encoding_dlg.h"

#include "MPShared/dialogs/res/dialog_ids.h"
#include "base/encoding.h"
#include "base/win32/widget_localization.h"

#include <vector>

CDlgSelEncoding::CDlgSelEncoding() : CBaseDialog(IDD_SEL_ENCODING) {}

CDlgSelEncoding::~CDlgSelEncoding() = default;

bool CDlgSelEncoding::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    m_localizer.ExcludeDlgItem(IDC_ENCODING_PREVIEW);
    m_list.AttachDlgItem(this, IDC_ENCODING_LIST);
    if (!caption.empty())
        ::SetWindowTextW(m_hwnd, TranslateText(caption).c_str());
    std::vector<std::wstring> names = {L"unicode"};
    if (!noUtf8)
        names.push_back(L"utf-8");
    GetEncodingDisplayNames(names);
    for (const std::wstring& name : names)
        SendDlgItemMessageW(m_hwnd, IDC_ENCODING_LIST, CB_ADDSTRING, 0, LPARAM(name.c_str()));
    const wchar_t* preselect = encoding == kEncodingUtf8 ? L"utf-8" : L"unicode";
    SendDlgItemMessageW(m_hwnd, IDC_ENCODING_LIST, CB_SELECTSTRING, WPARAM(-1), LPARAM(preselect));
    UpdatePreview();
    return true;
}

void CDlgSelEncoding::OnCommand(int id, int code) {
    CBaseDialog::OnCommand(id, code);
    if (id == IDC_ENCODING_LIST && code == CBN_SELCHANGE)
        UpdatePreview();
}

void CDlgSelEncoding::OnOK() {
    if (SendDlgItemMessageW(m_hwnd, IDC_ENCODING_LIST, CB_GETCURSEL, 0, 0) == CB_ERR)
        return;
    CBaseDialog::OnOK();
}

void CDlgSelEncoding::UpdatePreview() {
    std::wstring name;
    if (!m_list.GetSelectedText(name) || name.empty())
        return;
    encoding = GetEncodingIdByNameW(name.c_str());
    std::wstring shown = text;
    if (encoding == kEncodingUtf16Be) {
        // Saving writes little-endian UTF-16 for it: what the preview promises, nothing lost.
        encoding = kEncodingUtf16Le;
    } else if (encoding != kEncodingUtf16Le && encoding != kEncodingUtf8) {
        if (encoding == kEncodingSystem)
            encoding = GetSystemEncoding().id;
        shown = MultiByteToWideStr(WideToMultiByteStr(text, encoding), encoding);
    }
    ::SetDlgItemTextW(m_hwnd, IDC_ENCODING_PREVIEW, shown.c_str());
}
