#include "window_probe.h"

#include <cwchar>

namespace {

struct FindCaption {
    const wchar_t* caption;
    HWND found;
};

BOOL CALLBACK FindByCaption(HWND wnd, LPARAM param) {
    auto* find = reinterpret_cast<FindCaption*>(param);
    wchar_t title[128] = {};
    GetWindowTextW(wnd, title, 128);
    if (IsWindowVisible(wnd) && wcscmp(title, find->caption) == 0) {
        find->found = wnd;
        return FALSE;
    }
    return TRUE;
}

struct FindChild {
    UINT id;
    HWND found;
};

BOOL CALLBACK FindVisibleChild(HWND wnd, LPARAM param) {
    auto* find = reinterpret_cast<FindChild*>(param);
    if (UINT(GetDlgCtrlID(wnd)) == find->id && IsWindowVisible(wnd)) {
        find->found = wnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

HWND WindowWithCaption(const wchar_t* caption) {
    FindCaption find{caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), &FindByCaption, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

HTREEITEM FindTreeItem(HWND tree, HTREEITEM item, const wchar_t* title) {
    for (; item; item = TreeView_GetNextSibling(tree, item)) {
        wchar_t text[128] = {};
        TVITEMW data{};
        data.mask = TVIF_TEXT;
        data.hItem = item;
        data.pszText = text;
        data.cchTextMax = 128;
        TreeView_GetItem(tree, &data);
        if (wcscmp(text, title) == 0)
            return item;
        if (HTREEITEM found = FindTreeItem(tree, TreeView_GetChild(tree, item), title))
            return found;
    }
    return nullptr;
}

HWND VisibleChild(HWND parent, UINT id) {
    FindChild find{id, nullptr};
    EnumChildWindows(parent, &FindVisibleChild, reinterpret_cast<LPARAM>(&find));
    return find.found;
}
