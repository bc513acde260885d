#include "base/win32/widget_localization.h"

#include <commctrl.h>

#include <algorithm>

#include "base/language.h"
#include "base/log.h"
#include "base/program_wide.h"
#include "base/result_codes.h"

namespace {

constexpr int kTextSize = 256;

std::wstring WindowText(HWND window) {
    wchar_t text[kTextSize] = {};
    GetWindowTextW(window, text, kTextSize);
    return text;
}

void SetDefaultGuiFont(HWND window) {
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
}

bool IsListView(HWND window) {
    wchar_t name[kTextSize] = {};
    GetClassNameW(window, name, kTextSize);
    return wcscmp(name, WC_LISTVIEWW) == 0;
}

std::vector<std::wstring> ColumnTitles(HWND list) {
    std::vector<std::wstring> titles;
    for (int i = 0;; ++i) {
        wchar_t text[kTextSize] = {};
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = kTextSize;
        if (!SendMessageW(list, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&column)))
            break;
        titles.emplace_back(text);
    }
    return titles;
}

// Calls visit on every item of the tree in pre-order.
template <class Visit>
void WalkTree(HWND tree, HTREEITEM item, Visit& visit) {
    for (; item; item = TreeView_GetNextSibling(tree, item)) {
        visit(item);
        WalkTree(tree, TreeView_GetChild(tree, item), visit);
    }
}

} // namespace

void CWndTextLocalizer::CaptureAll(HWND window) {
    Reset();
    m_window = window;
    m_title = WindowText(window);
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        Child record = {child, true, {}};
        if (IsListView(child)) {
            m_columns.push_back({child, ColumnTitles(child)});
            record.translate = false;
        }
        record.english = WindowText(child);
        if (record.english.empty())
            record.translate = false;
        m_children.push_back(std::move(record));
    }
}

void CWndTextLocalizer::ApplyAll() {
    if (!m_window)
        return;
    SetDefaultGuiFont(m_window);
    if (!m_title.empty())
        SetWindowTextW(m_window, TranslateText(m_title).c_str());
    for (const Child& child : m_children) {
        if (child.translate)
            SetWindowTextW(child.window, TranslateText(child.english).c_str());
        SetDefaultGuiFont(child.window);
    }
    for (const Columns& columns : m_columns) {
        for (size_t i = 0; i < columns.english.size(); ++i) {
            std::wstring title = TranslateText(columns.english[i]);
            LVCOLUMNW column = {};
            column.mask = LVCF_TEXT;
            column.pszText = title.data();
            if (!SendMessageW(columns.list, LVM_SETCOLUMNW, i, reinterpret_cast<LPARAM>(&column)))
                break;
        }
    }
}

void CWndTextLocalizer::ExcludeWnd(HWND child) {
    for (Child& record : m_children) {
        if (record.window == child) {
            SetWindowTextW(child, record.english.c_str());
            record.translate = false;
        }
    }
    std::erase_if(m_columns, [child](const Columns& columns) { return columns.list == child; });
}

void CWndTextLocalizer::ExcludeDlgItem(int id) {
    if (m_window)
        if (HWND item = GetDlgItem(m_window, id))
            ExcludeWnd(item);
}

void CWndTextLocalizer::Reset() {
    m_children.clear();
    m_columns.clear();
    m_window = nullptr;
    m_title.clear();
}

void CTreeTextLocalizer::Capture(HWND dialog, int itemId) {
    m_tree = GetDlgItem(dialog, itemId);
    m_english.clear();
    auto capture = [this](HTREEITEM item) {
        wchar_t text[kTextSize] = {};
        TVITEMW info = {};
        info.mask = TVIF_TEXT;
        info.hItem = item;
        info.pszText = text;
        info.cchTextMax = kTextSize;
        SendMessageW(m_tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info));
        m_english.emplace_back(text);
    };
    if (m_tree)
        WalkTree(m_tree, TreeView_GetRoot(m_tree), capture);
}

void CTreeTextLocalizer::Apply() {
    size_t index = 0;
    auto apply = [this, &index](HTREEITEM item) {
        if (index >= m_english.size())
            return;
        std::wstring text = TranslateText(m_english[index]);
        TVITEMW info = {};
        info.mask = TVIF_TEXT;
        info.hItem = item;
        info.pszText = text.data();
        if (SendMessageW(m_tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&info)))
            ++index;
    };
    if (m_tree)
        WalkTree(m_tree, TreeView_GetRoot(m_tree), apply);
}

bool TranslateMenuHandle(HMENU menu) {
    constexpr int kMaxItems = 256;
    for (int position = 0; position < kMaxItems; ++position) {
        wchar_t text[kTextSize] = {};
        MENUITEMINFOW item = {sizeof(item)};
        item.fMask = MIIM_SUBMENU | MIIM_TYPE;
        item.dwTypeData = text;
        item.cch = kTextSize;
        if (!GetMenuItemInfoW(menu, position, TRUE, &item))
            break;
        if (item.hSubMenu)
            TranslateMenuHandle(item.hSubMenu);
        if (item.fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW) || !text[0])
            continue;
        // The accelerator after a TAB is a key name, not a text to translate.
        const std::wstring original = text;
        const size_t tab = original.find(L'\t');
        std::wstring translated = TranslateText(original.substr(0, tab));
        if (tab != std::wstring::npos)
            translated += original.substr(tab);
        if (translated.size() >= kTextSize)
            translated.resize(kTextSize - 1);
        if (translated == original)
            continue;
        item.fMask = MIIM_TYPE;
        item.dwTypeData = translated.data();
        if (!SetMenuItemInfoW(menu, position, TRUE, &item)) {
            CSysErrorText error;
            TS_LOG(kLogWarning, L"SetMenuItemInfo: %s", error.GetText() ? error.GetText() : L"");
        }
    }
    return true;
}
