#pragma once

// Scroll bars drawn by Windows: a native scroll-bar control placed on the object's rectangle. The
// object passes the bar interface through to the control and every move the user makes on it to its
// own sink (or the window) as a vertical scroll, whichever way the bar lies.

#include <cstdint>
#include <memory>

#include "base/scroll_bar.h"
#include "skin/ui_object.h"

class CWidgetScrollBar;

class CSkinScrollBarOSStyleBase : public CUIObject, public IScrollBar, public IScrollNotify {
public:
    explicit CSkinScrollBarOSStyleBase(bool vertical);
    ~CSkinScrollBarOSStyleBase() override;

    void OnCreate() override;
    void OnSize(int32_t width, int32_t height) override;
    void OnSetFocus() override;
    // One line per wheel message, with no keys held.
    void OnMouseWheel(int32_t delta, uint32_t keys, int32_t x, int32_t y) override;
    void OnScroll(int32_t code, int32_t position, int32_t barId) override;

    // IScrollBar: the control's, once it exists.
    void SetScrollInfo(int min, int max, int page, int position, int lineStep, bool redraw) override;
    void SetScrollPos(int position, bool redraw) override;
    int GetScrollPos() override;
    int GetPageSize() override;
    int GetMin() override;
    int GetMaxPos() override;
    int GetId() override { return int(m_id); }
    void SetNotify(IScrollNotify* notify) override { m_notify = notify; }
    bool IsScrollable() override;
    void Reset() override;
    bool HandleScroll(int code, int position) override;

    // From the control.
    void OnVScroll(int code, int position, IScrollBar* bar) override;
    void OnHScroll(int code, int position, IScrollBar* bar) override;

    CWidgetScrollBar* GetControl() const { return m_control.get(); }

protected:
    void PassOn(int code);

    const bool m_vertical;
    std::unique_ptr<CWidgetScrollBar> m_control;
    IScrollNotify* m_notify = nullptr;
};

class CSkinVScrollBarOSStyle : public CSkinScrollBarOSStyleBase {
public:
    CSkinVScrollBarOSStyle() : CSkinScrollBarOSStyleBase(true) {}
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"VScrollBarOSStyle"; }
};

class CSkinHScrollBarOSStyle : public CSkinScrollBarOSStyleBase {
public:
    CSkinHScrollBarOSStyle() : CSkinScrollBarOSStyleBase(false) {}
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"HScrollBarOSStyle"; }
};
