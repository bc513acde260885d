#pragma once

// Dialog items with behaviour or painting that the standard controls lack. Each wrapper is a member of
// its dialog and takes over its item in OnInitDialog (see subclassed_wnd.h). They paint through the
// registered drawing device (graphics_hook.h) on the context it draws on.

#include <windows.h>

#include <string>

#include "base/color_alpha.h"
#include "base/win32/cursor.h"
#include "base/win32/handle_owner.h"
#include "base/win32/subclassed_wnd.h"
#include "base/win32/widget_ctrls.h"

// The link cursor: the library's cursor resource, else the system's hand.
CCursor LoadLinkCursor();

// A link that opens a web address when clicked, painted in the link colour (aligned as the item aligns
// its text) and, from the next paint
// after a click on, in the visited colour. Only http and https addresses are opened, and mailto ones
// when the link is made for mail. A static item needs SS_NOTIFY to get the mouse.
class CHyperLinkCtrl : public CSubclassedWnd<CWidgetCtrlBase> {
public:
    enum class Targets { Web, WebAndMail };
    // Hands a checked address to the shell; replaceable for a window that must open nothing itself.
    using Opener = void (*)(HWND owner, const wchar_t* address);

    bool SubclassDlgItem(CBaseWnd* dialog, int id, const wchar_t* address, Targets targets = Targets::Web);
    // Null: the shell.
    void SetOpener(Opener opener) { m_opener = opener; }

    void OnPaint(ITSGraphicsBase* graphics) override;
    void OnLButtonDown(UINT keyFlags, int x, int y) override;
    void OnMouseMove(UINT keyFlags, int x, int y) override;
    void OnLButtonUp(UINT keyFlags, int x, int y) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    const std::wstring& GetAddress() const { return m_address; }
    bool IsVisited() const { return m_visited; }
    const CCursor& GetLinkCursor() const { return m_cursor; }

    static constexpr COLORREF kLinkColor = 0xFF0000;
    static constexpr COLORREF kVisitedColor = 0x540054;

protected:
    // Hands a checked web address to the shell.
    virtual void OpenAddress(const std::wstring& address);

private:
    CCursor m_cursor;
    COLORREF m_linkColor = kLinkColor;
    COLORREF m_visitedColor = kVisitedColor;
    bool m_visited = false;
    Targets m_targets = Targets::Web;
    Opener m_opener = nullptr;
    std::wstring m_address;
};

// Attaches the image button, the colour button and the gradient control to their items.
class CSubclassedItem : public CSubclassedWnd<CWidgetCtrlBase> {
public:
    bool SubclassDlgItem(CBaseWnd* dialog, int id) { return SubclassItem(dialog, id); }
};

// An owner-drawn button that shows a bitmap stretched over its area; clicks are the button's.
class CWidgetImageButton : public CSubclassedItem {
public:
    // The button takes the bitmap (null: none) and deletes the one it held.
    void SetImage(HBITMAP bitmap);
    HBITMAP GetImage() const { return m_image.Get(); }
    int GetImageWidth() const { return m_width; }
    int GetImageHeight() const { return m_height; }

    // Without a bitmap nothing is painted.
    void OnPaint(ITSGraphicsBase* graphics) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CHandleOwner<HBITMAP, &::DeleteObject> m_image;
    int m_width = 0;
    int m_height = 0;
};

// A colour swatch; a click or Space opens the colour dialog, and a chosen colour is kept and announced to the
// parent as WM_COMMAND (item id, 0, item). A cancelled dialog changes nothing and announces nothing.
class CWidgetColorButton : public CSubclassedItem {
public:
    CWidgetColorButton();

    void SetColor(const ColorAlpha& color) { m_color = color; }
    ColorAlpha GetColor() const { return m_color; }

    void OnPaint(ITSGraphicsBase* graphics) override;
    void OnLButtonUp(UINT keyFlags, int x, int y) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PickColor();

    ColorAlpha m_color;
};

// A three-colour vertical gradient with a marker per stop at its right. A click on a marker opens the
// colour dialog for that stop; a click on the gradient opens it from the middle stop, and the colour
// chosen becomes all three stops. A change is announced to the parent as WM_COMMAND (item id, 0,
// item). Clicks are placed on the picture as last painted.
class CWidgetGradientCtrl : public CSubclassedItem {
public:
    CWidgetGradientCtrl();

    void SetColors(const ColorAlpha& top, const ColorAlpha& middle, const ColorAlpha& bottom);
    void GetColors(ColorAlpha& top, ColorAlpha& middle, ColorAlpha& bottom) const;

    // The picture's parts for a client area of width x height: the gradient, and the 15 x 15 marker
    // of stop 0, 1 or 2.
    static RECT GradientRect(int width, int height);
    static RECT MarkerRect(int stop, int width, int height);

    void OnPaint(ITSGraphicsBase* graphics) override;
    void OnLButtonUp(UINT keyFlags, int x, int y) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Draws the picture over the whole client area on a 24-bit canvas of that size: white, the
    // gradient outlined with a black pen, the three markers filled with their stops and outlined, then
    // the canvas copied to the device at (0, 0). The canvas belongs to the graphics library, whose
    // gradient control supplies this step; here the area is left as it is.
    virtual void PaintCanvas(ITSGraphicsBase* graphics, int width, int height);

    const ColorAlpha& GetStop(int stop) const { return m_stops[stop]; }

private:
    // Opens the colour dialog from a stop; true when a colour was chosen.
    bool PickColor(int fromStop, ColorAlpha& chosen);
    void Changed();

    ColorAlpha m_stops[3];
    // The client size the picture was last painted for.
    SIZE m_painted = {};
};
