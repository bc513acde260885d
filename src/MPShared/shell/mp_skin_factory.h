#pragma once

// The application's skin factory: the display, player and media elements, the application's menus,
// the frame-bar functions, the host player's windows as snap partners, and the switches for always on
// top, opacity and click-through that apply to every top-level skin window at once.

#include "base/win32/wnd_drag.h"
#include "skin/skin_factory.h"

#include <string>
#include <vector>

class CSkinMenu;

class CMPSkinFactory : public CSkinFactory {
public:
    CMPSkinFactory();
    ~CMPSkinFactory() override;

    // CSkinFactory.
    void GetSnapWindows(std::vector<CBaseWnd*>& windows) override;
    uint32_t GetCmdIdAndTip(const wchar_t* name, std::wstring& toolTip) override;
    void Quit() override;
    CSkinWnd* NewSkinWnd(const wchar_t* skinWndName, bool mainWnd) override;
    // Then the floating window, which is not in the list, takes the new skin's file too.
    int32_t OpenSkin(const wchar_t* skinName, const wchar_t* skinFolder, const wchar_t* extraFolder) override;
    CUIObject* CreateUIObject(CSkinWnd* window, const wchar_t* elementName) override;
    bool CreateSkinMenu(CSkinWnd* window, std::unique_ptr<CTSMenu>& menu, const wchar_t* menuName) override;
    void AdjustHue(float hue, float saturation, float lightness) override;
    int32_t ExecuteFunc(const DynamicCmd& command, CSkinWnd* window) override;

    // Added, in slot order.
    // "DefaultSkin" (empty: "Fantasy", written back), opened; the base's result.
    virtual int32_t OpenDefaultSkin();
    virtual void CloseAllWnds();
    // Null when the menu resources do not give one.
    virtual std::unique_ptr<CSkinMenu> CreateMenu(CSkinWnd* owner, const wchar_t* menuName);
    virtual void OnLanguageChanged();
    // Null: the foreground window.
    virtual void RestackWnds(CSkinWnd* window);

    // "sskin.xml" in the application folder, main window "Tunestrand".
    int32_t OpenFallbackSkin();
    void SetClickThrough(bool on);
    bool IsClickThrough() const { return m_clickThrough; }
    void SetTopmostAll(bool on);
    void ApplyOpacityAll();
    void MinimizeAllWnds(bool noActivate);
    void RestoreAllWnds();
    void AttachDockedWnds(const std::vector<CBaseWnd*>& windows, CBaseWnd* anchor);
    void FollowAnchorWnds(HWND anchor, intptr_t a, intptr_t b);
    // Either a window, or a class name and title looked up when needed (empty matches any).
    void AddSnapTarget(HWND window, const wchar_t* className, const wchar_t* title);

private:
    static CSkinWnd* FloatingWnd();

    struct SnapTarget {
        HWND window = nullptr;
        std::wstring className;
        std::wstring title;
    };
    std::vector<SnapTarget> m_snapTargets;
    bool m_clickThrough = false;
};

// The program's factory: the one constructed last that still lives; null while none does.
CMPSkinFactory* GetMPSkinFactory();
