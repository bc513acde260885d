#pragma once

// A skinned multi-column list: rows of text items with an optional image per row, single and extended
// selection by mouse and keyboard, one highlighted row (the playing entry), a vertical scroll bar of its
// own or one named in the skin, and notifications to the window. The owner adds the columns and fills
// the rows; the list works without columns (rows show image and background only) and without a bar.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skin/ui_object.h"

#include "base/color_alpha.h"
#include "base/scroll_bar.h"
#include "skin/sf_image.h"
#include "skin/skin_font_property.h"
#include "skin/skin_wnd.h"

class CSkinListCtrl;

// One cell of a row.
class LC_ITEM {
public:
    virtual ~LC_ITEM() = default;
    // The text in the list's colour of that index, centred vertically on one line, cut with an ellipsis.
    virtual void Draw(CSkinListCtrl* list, int32_t row, int32_t colorIndex, const CRect& rect,
                      CRawGraph* canvas);

    std::wstring text;
};

// What the list tells its window.
class CSkinListCtrlEventNotify : public IUIObjNotify {
public:
    enum Code : uint32_t {
        kLButtonUp = 0,
        kDblClk = 1,
        kSelChanged = 2,
        kEnter = 3,
        kDelete = 4,
    };
    CSkinListCtrlEventNotify(CSkinListCtrl* list, uint32_t code);
    // The list's; empty text and false without a list.
    const wchar_t* GetClassName() const override;
    bool IsKindOf(const wchar_t* kind) const override;
};

class CSkinListCtrl : public CUIObject, public IScrollNotify {
public:
    // The colour table's fixed entries; "CustomizedColor" N is entry kColorCustom + N.
    enum ColorIndex : int32_t {
        kColorBg = 0,
        kColorText = 1,
        kColorSelBg = 2,
        kColorSelText = 3,
        kColorNowPlayBg = 4,
        kColorNowPlayText = 5,
        kColorCustom = 6,
        kMaxColorIndex = 255,
    };
    static constexpr int32_t kImageCellWidth = 16;

    CSkinListCtrl();
    ~CSkinListCtrl() override;

    // Virtual operations added to the object's, in slot order.
    // False when the row or its item at that column does not exist; no repaint.
    virtual bool SetItemText(int32_t row, int32_t column, const wchar_t* text);
    // Before the row at index, or appended when there is none; returns the row's index.
    virtual int32_t InsertItem(int32_t index, const wchar_t* text, int32_t imageIndex, intptr_t itemData,
                               bool redraw);

    // Columns come from the owner, before the rows; returns the column's index.
    int32_t AddColumn(const wchar_t* title, int32_t width);
    void DeleteAllItems(bool redraw);
    // An index outside the table gives entry 0.
    ColorAlpha* GetColor(int32_t index);
    // Grows the table up to entry 255; entry 1 is also the font's text colour.
    void SetColor(int32_t index, const ColorAlpha& colour);

    int32_t GetRowCount() const { return int32_t(m_rows.size()); }
    int32_t GetColumnCount() const { return int32_t(m_columns.size()); }
    int32_t GetColumnWidth(int32_t column) const;
    const wchar_t* GetItemText(int32_t row, int32_t column) const;
    intptr_t GetItemData(int32_t row) const;
    bool IsSelected(int32_t row) const;
    int32_t GetTopRow() const { return m_topRow; }
    int32_t GetCaretRow() const { return m_caretRow; }
    int32_t GetAnchorRow() const { return m_anchorRow; }
    int32_t GetRowHeight() const { return m_rowHeight; }
    // The playing entry, shown in the "NowPlay" colours; -1 for none.
    void SetHighlightedRow(int32_t row) { m_highlightedRow = row; }
    // The bar in use, null when the list runs without one.
    IScrollBar* GetScrollBar() const;
    CSkinFontProperty& GetFont() { return m_font; }
    // Rows that fit in the rectangle.
    int32_t GetVisibleRows() const;

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void OnCreate() override;
    void Invalidate() override;
    void OnKeyDown(uint32_t key, uint32_t flags) override;
    bool OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    bool OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    bool OnLButtonDblClk(uint32_t keys, int32_t x, int32_t y) override;
    bool OnRButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    // Not taken, so that the window may offer its own menu.
    bool OnRButtonUp(uint32_t /*keys*/, int32_t /*x*/, int32_t /*y*/) override { return false; }
    bool OnMouseMove(uint32_t /*keys*/, int32_t /*x*/, int32_t /*y*/) override { return true; }
    void OnMouseWheel(int32_t delta, uint32_t keys, int32_t x, int32_t y) override;
    void OnScroll(int32_t code, int32_t position, int32_t barId) override;
    void Draw(CRawGraph* canvas) override;
    void OnSize(int32_t width, int32_t height) override;
    void AdjustHue(float hue, float saturation, float lightness) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"ListCtrl"; }

    void OnVScroll(int code, int position, IScrollBar* bar) override;
    void OnHScroll(int /*code*/, int /*position*/, IScrollBar* /*bar*/) override {}

private:
    struct Row {
        std::vector<std::unique_ptr<LC_ITEM>> items; // one per column, in column order
        intptr_t data = 0;
        int32_t image = 0;
        uint32_t state = 0; // bit 0 selected
    };
    struct Column {
        std::wstring title;
        int32_t width = 0;
    };
    static constexpr uint32_t kSelected = 1;

    void CreateScrollBar();
    void UpdateScrollRange(bool redraw);
    void Notify(uint32_t code);
    // The row under y; strict gives -1 outside the rectangle or the rows, else the nearest row.
    int32_t HitRow(int32_t y, bool strict) const;
    bool ClearSelection();
    void ToggleSelect(bool clearOthers, int32_t row);
    void SelectRange(int32_t from, int32_t to);
    void EnsureVisible(int32_t row);
    int32_t LastVisibleRow() const;
    std::vector<bool> Selection() const;
    // Runs a handler's change, then reports, scrolls the bar and repaints as the change asks.
    template <class Change>
    void Track(bool notifySelection, Change change);
    void Navigate(uint32_t key);
    // Right click and double click: the row under y becomes caret, anchor and (with Ctrl toggled) the
    // selection.
    void SelectClickedRow(uint32_t keys, int32_t y);
    // The alpha of fills: the window's while the list is translucent with the skin.
    uint32_t FillAlpha() const;
    void ShiftHue(ColorAlpha& colour) const;

    uint32_t m_scrollBarId = 0;
    IScrollBar* m_scrollBar = nullptr;
    CUIObject* m_scrollBarObj = nullptr;
    uint32_t m_scrollBarObjId = 0;
    bool m_ownsScrollBar = false;
    std::vector<Column> m_columns;
    std::vector<std::unique_ptr<Row>> m_rows;
    CSFImgList m_imageList;
    std::wstring m_imageListFile;
    bool m_useSkinBgColor = false;
    // As the skin or the owner gave them, and as shown after the skin hue.
    std::vector<ColorAlpha> m_skinColors;
    std::vector<ColorAlpha> m_colors;
    CSkinFontProperty m_font;
    int32_t m_anchorRow = -1;
    int32_t m_caretRow = -1;
    int32_t m_rowHeight = 14;
    int32_t m_margin = 2;
    int32_t m_topRow = 0;
    int32_t m_highlightedRow = -1;
};
