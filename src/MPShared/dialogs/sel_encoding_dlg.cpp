/*
 * Fills a list with encoding names and, on each change of selection, turns the chosen name back
 * into an id and redraws the preview with it. The field that names the encoding to preselect is
 * also the result, so the preselection has to be made before the first preview overwrites it. Text
 * to be saved and raw bytes to be read take separate paths through the preview.
 */
#include "MPShared/dialogs/sel_encoding_dlg.h"

#include "MPShared/dialogs/res/dialog_ids.h"
#include "base/encoding.h"
#include "base/win32/widget_localization.h"

#include <cstdint>
#include <vector>

namespace {

// The list's entry of a table row.
std::wstring EntryName(int id) {
    // These two spellings must match the entries OnInitDialog adds, or the exact search for a
    // preselection finds nothing.
    if (id == kEncodingUtf16Le)
        return L"unicode";
    if (id == kEncodingUtf8)
        return L"utf-8";
    return MultiByteToWideStr(GetEncodingInfo(id).displayName, kEncodingUtf8);
}

std::wstring DecodeBytes(const std::string& bytes, int id) {
    if (id != kEncodingUtf16Le && id != kEncodingUtf16Be)
        return MultiByteToWideStr(bytes, id);
    // Offset of the high byte within a pair. The bytes 41 00 read little-endian give 0x0041, read
    // big-endian 0x4100.
    const size_t high = id == kEncodingUtf16Be ? 0 : 1;
    std::wstring text;
    // An odd byte at the end has no partner and is dropped.
    for (size_t at = 0; at + 1 < bytes.size(); at += 2)
        text.push_back(wchar_t(uint8_t(bytes[at + high]) << 8 | uint8_t(bytes[at + 1 - high])));
    return text;
}

} // namespace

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
    if (decodeRaw) {
        const bool known = encoding >= 0 && encoding < kEncodingCount;
        const LRESULT at = known ? SendDlgItemMessageW(m_hwnd, IDC_ENCODING_LIST, CB_FINDSTRINGEXACT,
                                                       WPARAM(-1), LPARAM(EntryName(encoding).c_str()))
                                 : CB_ERR;
        // CB_ERR as the index clears the selection; UpdatePreview then finds no name and leaves
        // the encoding as the caller set it.
        SendDlgItemMessageW(m_hwnd, IDC_ENCODING_LIST, CB_SETCURSEL, WPARAM(at), 0);
    } else {
        const wchar_t* preselect = encoding == kEncodingUtf8 ? L"utf-8" : L"unicode";
        SendDlgItemMessageW(m_hwnd, IDC_ENCODING_LIST, CB_SELECTSTRING, WPARAM(-1), LPARAM(preselect));
    }
    UpdatePreview();
    return true;
}

void CDlgSelEncoding::OnCommand(int id, int code) {
    CBaseDialog::OnCommand(id, code);
    if (id == IDC_ENCODING_LIST && code == CBN_SELCHANGE)
        UpdatePreview();
}

void CDlgSelEncoding::OnOK() {
    // Without a selection the dialog stays open.
    if (SendDlgItemMessageW(m_hwnd, IDC_ENCODING_LIST, CB_GETCURSEL, 0, 0) == CB_ERR)
        return;
    CBaseDialog::OnOK();
}

void CDlgSelEncoding::UpdatePreview() {
    std::wstring name;
    if (!m_list.GetSelectedText(name) || name.empty())
        return;
    encoding = GetEncodingIdByNameW(name.c_str());
    if (decodeRaw) {
        if (encoding == kEncodingSystem)
            encoding = GetSystemEncoding().id;
        ::SetDlgItemTextW(m_hwnd, IDC_ENCODING_PREVIEW, DecodeBytes(rawText, encoding).c_str());
        // Returns ahead of the big-endian case below: bytes being read have a fixed order, while
        // text to be saved can change to little-endian.
        return;
    }
    std::wstring shown = text;
    if (encoding == kEncodingUtf16Be) {
        // Saving writes little-endian UTF-16 for it: what the preview promises, nothing lost.
        encoding = kEncodingUtf16Le;
    } else if (encoding != kEncodingUtf16Le && encoding != kEncodingUtf8) {
        if (encoding == kEncodingSystem)
            encoding = GetSystemEncoding().id;
        // Converts there and back, so the preview shows the text as it comes out of the chosen
        // encoding.
        shown = MultiByteToWideStr(WideToMultiByteStr(text, encoding), encoding);
    }
    ::SetDlgItemTextW(m_hwnd, IDC_ENCODING_PREVIEW, shown.c_str());
}
