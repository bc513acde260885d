#pragma once

// The skin window that the factory opens as its main window. It follows the window-wide "always on
// top" setting, remembers its name and whether it was minimised, shows the playing song in its
// caption, answers a second start of the library by coming to the front, and, embedded in the host
// player's window, acts on the host's window instead of its own.

#include "MPShared/shell/mp_skin_wnd.h"
#include "MPShared/shell/tray_icon.h"

class CMPSkinMainWndBase : public CMPSkinWnd {
public:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR id) override;
    void OnEvent(IEvent* event) override;
};

// Asks a running main window to come to the front (wParam of WM_USER).
inline constexpr WPARAM kMainWndBringToFront = 4;

class CMPSkinMainWnd : public CMPSkinMainWndBase {
public:
    bool OnCreate() override;
    void OnDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnEvent(IEvent* event) override;

    virtual void OnCopyData(const COPYDATASTRUCT* /*data*/) {}
    virtual bool IsWndTopmost();
    virtual bool IsWndMinimized();
    virtual void SetWndTopmost(bool on);
    virtual void MinimizeWnd();
    virtual void BringToFront();

    // "<song> - Tunestrand" while the host has a song, else the application's version text.
    static std::wstring CaptionText();
    // The host's window this one is embedded in: the farthest of up to three parents; null when none.
    HWND GetHostAncestor() const;
    CTSTrayIcon& GetTrayIcon() { return m_tray; }

private:
    void UpdateCaption();

    CTSTrayIcon m_tray;
};
