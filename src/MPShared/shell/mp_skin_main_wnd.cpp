#include "MPShared/shell/mp_skin_main_wnd.h"

#include <initializer_list>

#include "MPShared/host/mp_app.h"
#include "MPShared/host/player.h"
#include "MPShared/shell/mp_hotkey.h"
#include "MPShared/shell/mp_skin_factory.h"
#include "MPShared/shell/shell_settings.h"
#include "base/fmt_str.h"
#include "base/program_wide.h"
#include "base/win32/window_styles.h"

namespace {

void Register(IEventHandler* handler, std::initializer_list<uint32_t> types, bool on) {
    CEventsDispatcher* dispatcher = ProgramWide<CEventsDispatcher>::Find();
    if (!dispatcher)
        return;
    for (uint32_t type : types) {
        if (on)
            dispatcher->RegisterHandler(type, handler);
        else
            dispatcher->UnregisterHandler(type, handler);
    }
}

} // namespace

// --- settings part -----------------------------------------------------------------------------------

bool CMPSkinMainWndBase::OnCreate() {
    if (!CMPSkinWnd::OnCreate())
        return false;
    Register(this, {ET_SETTING_CHANGED}, true);
    return true;
}

void CMPSkinMainWndBase::OnDestroy() {
    Register(this, {ET_SETTING_CHANGED}, false);
    if (IsMainWnd() && !GetName().empty())
        WriteShellString(kDefaultSection, L"DefaultSkinWnd", GetName().c_str());
    WriteShellInt(kDefaultSection, L"Minimized", IsIconic() ? 1 : 0);
    CMPSkinWnd::OnDestroy();
}

void CMPSkinMainWndBase::OnTimer(UINT_PTR id) {
    CMPSkinWnd::OnTimer(id);
}

void CMPSkinMainWndBase::OnEvent(IEvent* event) {
    if (event->type == ET_SETTING_CHANGED && event->s1 == L"topmost") {
        if (CMPSkinFactory* factory = GetMPSkinFactory())
            factory->SetTopmostAll(event->s2 == L"TRUE" || event->s2 == L"1");
        return;
    }
    CMPSkinWnd::OnEvent(event);
}

// --- main window -------------------------------------------------------------------------------------

bool CMPSkinMainWnd::OnCreate() {
    if (!CMPSkinMainWndBase::OnCreate())
        return false;
    Register(this, {ET_SONG_CHANGED, ET_ALBUM_ART_CHANGED}, true);
    m_tray.Init(this);
    UpdateCaption();
    // The global keys come to the main window; a new skin's main window takes them over.
    if (CMPHotkey* hotkeys = ProgramWide<CMPHotkey>::Find())
        hotkeys->Attach(m_hwnd);
    return true;
}

void CMPSkinMainWnd::OnDestroy() {
    Register(this, {ET_SONG_CHANGED, ET_ALBUM_ART_CHANGED}, false);
    if (CMPHotkey* hotkeys = ProgramWide<CMPHotkey>::Find())
        hotkeys->Detach(m_hwnd);
    m_tray.RemoveAll();
    CMPSkinMainWndBase::OnDestroy();
}

void CMPSkinMainWnd::OnEvent(IEvent* event) {
    if (event->type == ET_SONG_CHANGED || event->type == ET_ALBUM_ART_CHANGED) {
        UpdateCaption();
        return;
    }
    if (event->type == ET_SETTING_CHANGED && event->s1 == L"ShowIconOn") {
        m_tray.UpdateMainIcon();
        return;
    }
    CMPSkinMainWndBase::OnEvent(event);
}

LRESULT CMPSkinMainWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The task bar was made anew (the shell restarted): our icons are gone with the old one.
    static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    if (message == taskbarCreated && taskbarCreated != 0) {
        m_tray.UpdatePlayerCtrlIcons();
        m_tray.UpdateMainIcon();
        return 0;
    }
    switch (message) {
    case kTrayNotifyMessage:
        m_tray.OnTrayNotify(static_cast<UINT>(wParam), static_cast<UINT>(lParam));
        return 0;
    case WM_HOTKEY:
        if (CMPHotkey* hotkeys = ProgramWide<CMPHotkey>::Find())
            hotkeys->OnGlobalHotkey(static_cast<uint32_t>(wParam));
        return 0;
    case WM_USER:
        if (wParam == kMainWndBringToFront) {
            BringToFront();
            return 0;
        }
        break;
    case WM_COPYDATA: OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam)); break;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_RESTORE && IsWndMinimized())
            if (CMPSkinFactory* factory = GetMPSkinFactory())
                factory->RestoreAllWnds();
        break;
    default: break;
    }
    return CMPSkinMainWndBase::WindowProc(message, wParam, lParam);
}

HWND CMPSkinMainWnd::GetHostAncestor() const {
    HWND host = nullptr;
    HWND at = m_hwnd;
    for (int level = 0; level < 3 && at; ++level) {
        at = GetParent(at);
        if (at)
            host = at;
    }
    return host;
}

bool CMPSkinMainWnd::IsWndTopmost() {
    HWND host = GetHostAncestor();
    return (GetWindowLongPtrW(host ? host : m_hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

bool CMPSkinMainWnd::IsWndMinimized() {
    HWND host = GetHostAncestor();
    return ::IsIconic(host ? host : m_hwnd) != FALSE;
}

void CMPSkinMainWnd::SetWndTopmost(bool on) {
    if (HWND host = GetHostAncestor())
        SetTopmostWindow(host, on);
    else
        SetTopmost(on);
}

void CMPSkinMainWnd::MinimizeWnd() {
    if (GetHostAncestor())
        return;
    ShowWindow(SW_MINIMIZE);
    if (IMPApp* app = IMPApp::Find())
        app->SetHiddenForNoLyrics(false);
    if (IsToolWindow())
        ShowWindow(SW_HIDE);
}

void CMPSkinMainWnd::BringToFront() {
    HWND host = GetHostAncestor();
    BringWindowToFront(host ? host : m_hwnd);
}

std::wstring CMPSkinMainWnd::CaptionText() {
    const CPlayer* player = ProgramWide<CPlayer>::Find();
    if (player && player->HasSong()) {
        wchar_t text[512] = {};
        FormatStr(text, 512, L"%s - %s", player->GetDisplayTitle().c_str(), L"Tunestrand");
        return text;
    }
    IMPApp* app = IMPApp::Find();
    return app ? app->GetVersionText() : std::wstring(L"Undefined!");
}

void CMPSkinMainWnd::UpdateCaption() {
    const std::wstring text = CaptionText();
    SetWindowText(text.c_str());
    m_tray.UpdateTip(text.c_str());
}
