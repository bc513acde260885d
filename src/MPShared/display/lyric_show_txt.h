#pragma once

// Lyrics as a still page of text that the user scrolls, for lyrics without times or by choice: nothing
// moves with playback; a scroll bar at the right edge, the keyboard and the mouse wheel move the text.

#include "MPShared/display/lyric_show_obj.h"
#include "base/scroll_bar.h"

class CLyricShowTxtObj : public CLyricShowObj, public IScrollNotify {
public:
    CLyricShowTxtObj();
    ~CLyricShowTxtObj() override;

    void OnCreate() override;
    void OnKeyDown(uint32_t key, uint32_t flags) override;
    void OnMouseWheel(int32_t delta, uint32_t keys, int32_t x, int32_t y) override;
    void OnScroll(int32_t code, int32_t position, int32_t barId) override;
    void OnSize(int32_t width, int32_t height) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"LyricShowTxt"; }
    void DrawLyrics(CRawGraph* canvas, CRect* changed) override;
    void LayoutLines() override;

    // IScrollNotify: the text scrolls vertically only.
    void OnVScroll(int code, int position, IScrollBar* bar) override;
    void OnHScroll(int, int, IScrollBar*) override {}

    // Puts the first lines near the top and tells the bar the range.
    void UpdateScrollBar();

    int GetPosition() const { return m_position; }
    IScrollBar* GetScrollBar() const { return m_scrollBar; }
    CUIObject* GetScrollBarObject() const { return m_scrollBarObj; }

private:
    void CreateScrollBar();
    void SetPosition(int position);

    IScrollBar* m_scrollBar = nullptr;
    CUIObject* m_scrollBarObj = nullptr;
    // The display line drawn at the anchor row.
    int m_position = 0;
};
