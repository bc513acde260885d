#include "base/win32/widget_ctrls.h"

#include <cwchar>

#include "base/app_env.h"
#include "base/fmt_str.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/strings.h"

namespace {

// The settings key of a column's width: name + "_" + index.
std::wstring ColumnKey(const wchar_t* name, int index) {
    return CFmtStr(L"%s_%d", name, index).GetText();
}

// A text the control reports the length of first; lengthMessage and textMessage take the index as
// wParam. False (text empty) when the control knows no such entry.
bool ReadIndexedText(HWND control, UINT lengthMessage, UINT textMessage, WPARAM index, std::wstring& text) {
    text.clear();
    const LRESULT length = SendMessageW(control, lengthMessage, index, 0);
    if (length < 0)
        return false;
    text.assign(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(control, textMessage, index, reinterpret_cast<LPARAM>(text.data()));
    if (copied < 0) {
        text.clear();
        return false;
    }
    text.resize(static_cast<size_t>(copied) <= static_cast<size_t>(length) ? static_cast<size_t>(copied)
                                                                           : static_cast<size_t>(length));
    return true;
}

} // namespace

bool CWidgetCtrlBase::AttachDlgItem(CBaseWnd* dialog, int id) {
    m_hwnd = dialog ? GetDlgItem(dialog->GetHwnd(), id) : nullptr;
    return m_hwnd != nullptr;
}

// --- track bar ----------------------------------------------------------------------------------------

void CWidgetTrackBar::SetRange(int min, int max, bool redraw) {
    Send(TBM_SETRANGE, redraw, MAKELPARAM(min, max));
}

void CWidgetTrackBar::SetLineSize(int size) {
    Send(TBM_SETLINESIZE, 0, size);
}

void CWidgetTrackBar::SetPageSize(int size) {
    Send(TBM_SETPAGESIZE, 0, size);
}

void CWidgetTrackBar::SetTicFreq(int frequency) {
    Send(TBM_SETTICFREQ, frequency, 0);
}

void CWidgetTrackBar::SetPos(int position, bool redraw) {
    Send(TBM_SETPOS, redraw, position);
}

int CWidgetTrackBar::GetPos() const {
    return static_cast<int>(Send(TBM_GETPOS));
}

// --- list view ----------------------------------------------------------------------------------------

bool CWidgetListCtrl::Create(const wchar_t*, int, int, int, int, CBaseWnd*) {
    return false;
}

int CWidgetListCtrl::GetItemCount() const {
    return static_cast<int>(Send(LVM_GETITEMCOUNT));
}

int CWidgetListCtrl::GetSelectedCount() const {
    return static_cast<int>(Send(LVM_GETSELECTEDCOUNT));
}

int CWidgetListCtrl::GetNextSelected(int start) const {
    return static_cast<int>(Send(LVM_GETNEXTITEM, start, LVNI_SELECTED));
}

int CWidgetListCtrl::GetCheck(int item) const {
    const auto state = static_cast<UINT>(Send(LVM_GETITEMSTATE, item, LVIS_STATEIMAGEMASK));
    return static_cast<int>(state >> 12) - 1;
}

bool CWidgetListCtrl::SetCheck(int item, bool checked) {
    LVITEMW info = {};
    info.stateMask = LVIS_STATEIMAGEMASK;
    info.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    return Send(LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&info)) != 0;
}

bool CWidgetListCtrl::SelectItem(int item) {
    LVITEMW info = {};
    info.stateMask = 0xFF;
    info.state = LVIS_SELECTED;
    return Send(LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&info)) != 0;
}

void CWidgetListCtrl::SetExtendedStyle(DWORD style) {
    Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style);
}

int CWidgetListCtrl::GetItemText(int item, int subItem, wchar_t* buffer, int size) const {
    LVITEMW info = {};
    info.iSubItem = subItem;
    info.pszText = buffer;
    info.cchTextMax = size;
    return static_cast<int>(Send(LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(&info)));
}

int CWidgetListCtrl::GetItemTextStr(int item, int subItem, std::wstring& text) const {
    // The list has no length query: grow the buffer while the text fills it.
    for (size_t size = 512;; size *= 2) {
        text.assign(size, L'\0');
        const int copied = GetItemText(item, subItem, text.data(), static_cast<int>(size));
        if (copied < 0 || static_cast<size_t>(copied) < size - 1 || size >= 0x100000) {
            text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
            return static_cast<int>(text.size());
        }
    }
}

bool CWidgetListCtrl::SetItemText(int item, int subItem, const wchar_t* text) {
    LVITEMW info = {};
    info.iSubItem = subItem;
    info.pszText = const_cast<wchar_t*>(text);
    return Send(LVM_SETITEMTEXTW, item, reinterpret_cast<LPARAM>(&info)) != 0;
}

int CWidgetListCtrl::InsertColumn(int index, const wchar_t* title, int format, int width, int subItem) {
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT | LVCF_TEXT;
    column.fmt = format;
    column.pszText = const_cast<wchar_t*>(title);
    if (width != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = width;
    }
    if (subItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = subItem;
    }
    return static_cast<int>(Send(LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column)));
}

int CWidgetListCtrl::InsertItem(int index, const wchar_t* text) {
    LVITEMW info = {};
    info.mask = LVIF_TEXT;
    info.iItem = index;
    info.pszText = const_cast<wchar_t*>(text);
    return static_cast<int>(Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&info)));
}

int CWidgetListCtrl::InsertItemImage(int index, const wchar_t* text, int image) {
    LVITEMW info = {};
    info.mask = LVIF_TEXT | LVIF_IMAGE;
    info.iItem = index;
    info.pszText = const_cast<wchar_t*>(text);
    info.iImage = image;
    return static_cast<int>(Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&info)));
}

bool CWidgetListCtrl::SetItem(int item, int subItem, UINT mask, const wchar_t* text, int image, UINT state,
                              UINT stateMask, LPARAM lParam) {
    LVITEMW info = {};
    info.mask = mask;
    info.iItem = item;
    info.iSubItem = subItem;
    info.pszText = const_cast<wchar_t*>(text);
    info.iImage = image;
    info.state = state;
    info.stateMask = stateMask;
    info.lParam = lParam;
    return Send(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

LPARAM CWidgetListCtrl::GetItemData(int item) const {
    LVITEMW info = {};
    info.mask = LVIF_PARAM;
    info.iItem = item;
    Send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info));
    return info.lParam;
}

bool CWidgetListCtrl::DeleteItem(int item) {
    return Send(LVM_DELETEITEM, item) != 0;
}

bool CWidgetListCtrl::DeleteAllItems() {
    return Send(LVM_DELETEALLITEMS) != 0;
}

HIMAGELIST CWidgetListCtrl::SetImageList(HIMAGELIST list, int kind) {
    return reinterpret_cast<HIMAGELIST>(Send(LVM_SETIMAGELIST, kind, reinterpret_cast<LPARAM>(list)));
}

bool CWidgetListCtrl::SaveColumnWidths(const wchar_t* name) {
    CProfile* profile = ProgramWide<CProfile>::Find();
    for (int i = 0;; ++i) {
        LVCOLUMNW column = {};
        column.mask = LVCF_WIDTH;
        if (!Send(LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&column)))
            break;
        if (profile)
            profile->WriteDefSectionInt(ColumnKey(name, i).c_str(), column.cx);
    }
    return true;
}

bool CWidgetListCtrl::LoadColumnWidths(const wchar_t* name) {
    CProfile* profile = ProgramWide<CProfile>::Find();
    if (!profile)
        return true;
    for (int i = 0;; ++i) {
        wchar_t value[256] = {};
        profile->GetStringInDefSection(ColumnKey(name, i).c_str(), L"", value, 256);
        if (!value[0])
            break;
        int width = ParseSignedIntW(value);
        // A damaged or hand-edited value never hides a column nor makes one huge.
        if (width < 1)
            width = 10;
        else if (width >= 500)
            width = 300;
        Send(LVM_SETCOLUMNWIDTH, i, MAKELPARAM(width, 0));
    }
    return true;
}

bool CWidgetTooltipListCtrl::AttachDlgItem(CBaseWnd* dialog, int id) {
    if (!CWidgetCtrlBase::AttachDlgItem(dialog, id))
        return false;
    SetExtendedStyle(LVS_EX_INFOTIP | LVS_EX_FULLROWSELECT);
    return true;
}

bool CWidgetTooltipListCtrl::SetInfoTip(int item, int subItem, const wchar_t* text) {
    LVSETINFOTIP tip = {sizeof(tip)};
    tip.pszText = const_cast<wchar_t*>(text);
    tip.iItem = item;
    tip.iSubItem = subItem;
    return Send(LVM_SETINFOTIP, 0, reinterpret_cast<LPARAM>(&tip)) != 0;
}

int CWidgetTooltipListCtrl::InsertItemTip(int index, const wchar_t* text, int image) {
    const int item = InsertItemImage(index, text, image);
    if (item >= 0)
        SetInfoTip(item, 0, text);
    return item;
}

bool CWidgetTooltipListCtrl::SetItemTextTip(int item, int subItem, const wchar_t* text) {
    const bool set = SetItemText(item, subItem, text);
    SetInfoTip(item, subItem, text);
    return set;
}

// --- tree view ----------------------------------------------------------------------------------------

HTREEITEM CWidgetTreeCtrl::InsertItem(HTREEITEM parent, const wchar_t* text, LPARAM lParam) {
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent ? parent : TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(text);
    insert.item.lParam = lParam;
    return reinterpret_cast<HTREEITEM>(Send(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

bool CWidgetTreeCtrl::SelectItem(HTREEITEM item) {
    return Send(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)) != 0;
}

LPARAM CWidgetTreeCtrl::GetItemData(HTREEITEM item) const {
    TVITEMW info = {};
    info.mask = TVIF_PARAM;
    info.hItem = item;
    Send(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info));
    return info.lParam;
}

void CWidgetTreeCtrl::ExpandBranch(HTREEITEM item, UINT action) {
    Send(TVM_EXPAND, action, reinterpret_cast<LPARAM>(item));
    for (HTREEITEM child = TreeView_GetChild(m_hwnd, item); child;
         child = TreeView_GetNextSibling(m_hwnd, child))
        if (TreeView_GetChild(m_hwnd, child))
            ExpandBranch(child, action);
}

void CWidgetTreeCtrl::ExpandAll(bool expand) {
    ExpandBranch(TVI_ROOT, expand ? TVE_EXPAND : TVE_COLLAPSE);
}

// --- list box and combo box ---------------------------------------------------------------------------

int CWidgetListBox::GetCurSel() const {
    return static_cast<int>(Send(LB_GETCURSEL));
}

bool CWidgetListBox::GetText(int index, std::wstring& text) const {
    return ReadIndexedText(m_hwnd, LB_GETTEXTLEN, LB_GETTEXT, index, text);
}

int CWidgetListBox::AddString(const wchar_t* text) {
    return static_cast<int>(Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int CWidgetListBox::InsertString(int index, const wchar_t* text) {
    return static_cast<int>(Send(LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text)));
}

void CWidgetListBox::ResetContent() {
    Send(LB_RESETCONTENT);
}

int CWidgetListBox::SelectString(int start, const wchar_t* text) {
    return static_cast<int>(Send(LB_SELECTSTRING, start, reinterpret_cast<LPARAM>(text)));
}

bool CWidgetComboBox::GetSelectedText(std::wstring& text) const {
    const LRESULT selected = Send(CB_GETCURSEL);
    if (selected < 0) {
        text.clear();
        return false;
    }
    return ReadIndexedText(m_hwnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, static_cast<WPARAM>(selected), text);
}

// --- edit box -----------------------------------------------------------------------------------------

bool CWidgetEditBox::Create(const wchar_t* text, int x, int y, int cx, int cy, CBaseWnd* parent) {
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                             ES_AUTOHSCROLL | ES_WANTRETURN;
    static_assert(kStyle == 0x503010C4);
    m_hwnd = CreateWindowExW(0, L"EDIT", text, kStyle, x, y, cx, cy, parent ? parent->GetHwnd() : nullptr,
                             nullptr, GetModuleInstance(), nullptr);
    if (!m_hwnd)
        return false;
    Send(EM_LIMITTEXT, 0x100000);
    return true;
}

bool CWidgetEditBox::SetTextScrollEnd(const wchar_t* text) {
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    const auto length = static_cast<LPARAM>(wcslen(text ? text : L""));
    Send(EM_SETSEL, length - 2, length);
    Send(EM_SCROLLCARET);
    return true;
}

void CWidgetEditBox::AppendText(const wchar_t* text) {
    const LRESULT length = Send(WM_GETTEXTLENGTH);
    Send(EM_SETSEL, length, length);
    Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

void CWidgetEditBox::SetOwnedFont(HFONT font, bool redraw) {
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
    m_font.Reset(font);
}

// --- image list ---------------------------------------------------------------------------------------

bool CImgList::Load(int bitmapId, int imageWidth, COLORREF mask) {
    m_list.Reset();
    // A section keeps the bitmap's own colours; a device bitmap may fall to sixteen.
    m_list.Reset(ImageList_LoadImageW(GetModuleInstance(), MAKEINTRESOURCEW(bitmapId), imageWidth, 1, mask,
                                      IMAGE_BITMAP, LR_CREATEDIBSECTION));
    return static_cast<bool>(m_list);
}
