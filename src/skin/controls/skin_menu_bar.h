#pragma once

// A menu bar drawn by the skin from a menu the skin defines. An item opens its popup under itself; while
// a popup is open, the arrow keys and the mouse move to the neighbouring popups as in a native bar. A
// popup runs its own modal loop, so a message-filter hook passes the keys and moves it sees to a hidden
// window of the bar, which hands them back to the bar. One popup is tracked at a time.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/color_alpha.h"
#include "base/win32/base_wnd.h"
#include "skin/skin_font_property.h"
#include "skin/ui_object.h"

class CSkinMenuBar;
class CTSMenu;

// The bar's hidden window: receives what the hook passes on, and the posted request to open the current
// item's popup once the previous popup's loop has ended.
class CMenuBarMsgHandler : public CBaseWnd {
public:
    static constexpr UINT kMsgTrackItem = WM_USER + 1;

    explicit CMenuBarMsgHandler(CSkinMenuBar& bar) : m_bar(bar) {}
    ~CMenuBarMsgHandler() override;

    bool CreateHidden();
    void OnKeyDown(UINT key, LPARAM keyData) override;
    // x, y: a screen point.
    void OnMouseMove(UINT keyFlags, int x, int y) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Shows the sub-menu of the bar's menu at the index until it closes.
    void TrackPopup(CTSMenu& menu, int index, POINT anchor, const RECT& exclude);
    bool IsTracking() const { return m_tracking; }

private:
    CSkinMenuBar& m_bar;
    bool m_tracking = false;
};

class CSkinMenuBar : public CUIObject {
public:
    struct Item {
        // With "&" before the mnemonic letter.
        std::wstring text;
        // Measured while drawing: text width + half the font height.
        int32_t width = 0;
        bool opensPopup = false;
        // The character after the first "&"; 0 without one.
        uint32_t mnemonic = 0;
        uint32_t cmdId = 0;
    };

    static constexpr int32_t kMaxItems = 255;

    CSkinMenuBar();
    ~CSkinMenuBar() override;

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void OnCreate() override;
    void OnKeyDown(uint32_t key, uint32_t flags) override;
    bool OnSysKeyDown(uint32_t key, uint32_t flags) override;
    bool OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    bool OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    bool OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void Draw(CRawGraph* canvas) override;
    void OnKillFocus() override;
    void OnLanguageChanged() override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;

    static const wchar_t* ClassName() { return L"MenuBar"; }

    // Reads the top-level items of the menu (at most 255).
    void LoadItems();
    // Opens the current item's popup and returns when it closes. The bar, and the window, may be gone by
    // then: callers touch neither afterwards.
    void TrackItemMenu();
    // The item under x, or -1 (left of the bar, past the last item that fits, past the bar's right edge).
    int32_t HitItem(int32_t x) const;
    // The left edge of item i.
    int32_t GetItemLeft(int32_t index) const;

    const std::vector<Item>& GetItems() const { return m_items; }
    int32_t GetCurrentItem() const { return m_current; }
    bool IsHover() const { return m_hover; }
    bool IsPressed() const { return m_pressed; }
    bool IsTracking() const { return m_handler.IsTracking(); }
    CTSMenu* GetMenu() const { return m_menu.get(); }
    CSkinFontProperty& GetFontProperty() { return m_font; }

    // The mnemonic of an item text.
    static uint32_t FindMnemonic(const std::wstring& text);

private:
    friend class CMenuBarMsgHandler;

    // Cancels the open popup; the hidden window opens the current item's once the old loop has ended.
    void SwitchMenus();
    // The item runs its command, or opens its popup.
    void ActivateItem();
    // The bar is still an object of its window's tree.
    bool IsInTree() const;

    CSkinFontProperty m_font;
    ColorAlpha m_hoverText, m_hoverOutline, m_pressedText, m_pressedOutline;
    ColorAlpha m_pressedBg{0, 128};
    bool m_hoverOutlined = false;
    bool m_pressedOutlined = false;
    std::wstring m_menuName;
    std::unique_ptr<CTSMenu> m_menu;
    std::vector<Item> m_items;
    int32_t m_current = -1;
    bool m_hover = false;
    bool m_pressed = false;
    CPoint m_lastMouse;
    CMenuBarMsgHandler m_handler{*this};
};
