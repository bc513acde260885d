#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "base/win32/base_wnd.h"
#include "base/win32/handle_owner.h"

// Typed operations on the standard controls of a dialog template. A wrapper is attached to an existing
// item by id and receives no messages of its own; it never destroys its control. Without a control its
// messages go nowhere and answer 0.
class CWidgetCtrlBase : public CBaseWnd {
public:
    // True when the dialog has the item.
    bool AttachDlgItem(CBaseWnd* dialog, int id);

protected:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageW(m_hwnd, message, wParam, lParam);
    }
};

class CWidgetTrackBar : public CWidgetCtrlBase {
public:
    void SetRange(int min, int max, bool redraw = true);
    void SetLineSize(int size);
    void SetPageSize(int size);
    void SetTicFreq(int frequency);
    void SetPos(int position, bool redraw = true);
    int GetPos() const;
};

class CWidgetListCtrl : public CWidgetCtrlBase {
public:
    using CBaseWnd::Create;
    // A list view is always a dialog item: false.
    virtual bool Create(const wchar_t* text, int x, int y, int cx, int cy, CBaseWnd* parent);
    int GetItemCount() const;
    int GetSelectedCount() const;
    // -1 for none; start -1 finds the first.
    int GetNextSelected(int start) const;
    // 1 checked, 0 unchecked, -1 no check box.
    int GetCheck(int item) const;
    bool SetCheck(int item, bool checked);
    // Selected, every other low state bit (focus too) cleared.
    bool SelectItem(int item);
    void SetExtendedStyle(DWORD style);
    int GetItemText(int item, int subItem, wchar_t* buffer, int size) const;
    // The whole text, however long.
    int GetItemTextStr(int item, int subItem, std::wstring& text) const;
    bool SetItemText(int item, int subItem, const wchar_t* text);
    // width -1 and subItem -1: not given.
    int InsertColumn(int index, const wchar_t* title, int format, int width = -1, int subItem = -1);
    // Returns the new item's index, -1 on failure.
    int InsertItem(int index, const wchar_t* text);
    int InsertItemImage(int index, const wchar_t* text, int image);
    bool SetItem(int item, int subItem, UINT mask, const wchar_t* text, int image, UINT state, UINT stateMask,
                 LPARAM lParam);
    LPARAM GetItemData(int item) const;
    bool DeleteItem(int item);
    bool DeleteAllItems();
    HIMAGELIST SetImageList(HIMAGELIST list, int kind);

    // Column widths in the settings store's default section under name + "_" + column index.
    bool SaveColumnWidths(const wchar_t* name);
    // Up to the first column without a stored width; a width below 1 becomes 10, one of 500 or more
    // becomes 300.
    bool LoadColumnWidths(const wchar_t* name);
};

// A list with info tips and full-row selection.
class CWidgetTooltipListCtrl : public CWidgetListCtrl {
public:
    bool AttachDlgItem(CBaseWnd* dialog, int id);
    bool SetInfoTip(int item, int subItem, const wchar_t* text);
    // The text is also the tip of the new item; returns its index.
    int InsertItemTip(int index, const wchar_t* text, int image);
    bool SetItemTextTip(int item, int subItem, const wchar_t* text);
};

class CWidgetTreeCtrl : public CWidgetCtrlBase {
public:
    // parent null: a root item. Appended after the parent's last child.
    HTREEITEM InsertItem(HTREEITEM parent, const wchar_t* text, LPARAM lParam);
    bool SelectItem(HTREEITEM item);
    LPARAM GetItemData(HTREEITEM item) const;
    // TVE_EXPAND or TVE_COLLAPSE on the item and every descendant that has children.
    void ExpandBranch(HTREEITEM item, UINT action);
    void ExpandAll(bool expand);
};

class CWidgetListBox : public CWidgetCtrlBase {
public:
    int GetCurSel() const;
    // The entry's whole text; false (text empty) for no such entry.
    bool GetText(int index, std::wstring& text) const;
    int AddString(const wchar_t* text);
    int InsertString(int index, const wchar_t* text);
    void ResetContent();
    int SelectString(int start, const wchar_t* text);
};

class CWidgetComboBox : public CWidgetCtrlBase {
public:
    // The selected entry's whole text; empty without a selection.
    bool GetSelectedText(std::wstring& text) const;
};

class CWidgetEditBox : public CWidgetCtrlBase {
public:
    using CBaseWnd::Create;
    // A multi-line edit child of its own with both scroll bars, limited to 1,048,576 characters.
    virtual bool Create(const wchar_t* text, int x, int y, int cx, int cy, CBaseWnd* parent);
    // Sets the text and brings its end into view. Returns true.
    bool SetTextScrollEnd(const wchar_t* text);
    // Appends at the end, wherever the caret was; undoable.
    void AppendText(const wchar_t* text);
    // The edit box takes the font and deletes it when it goes.
    void SetOwnedFont(HFONT font, bool redraw = true);

private:
    CFontOwner m_font;
};

// An image list of a bitmap resource of the library.
class CImgList {
public:
    virtual ~CImgList() = default;
    // Replaces an earlier list; true when the new one was made.
    bool Load(int bitmapId, int imageWidth, COLORREF mask);
    HIMAGELIST GetHandle() const { return m_list.Get(); }

private:
    CHandleOwner<HIMAGELIST, &::ImageList_Destroy> m_list;
};
