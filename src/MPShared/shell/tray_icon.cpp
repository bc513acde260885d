/*
 * Keeps the main window's tray icon and its three optional player buttons in step with the
 * settings, and turns mouse messages on them into window actions. Init loads the pictures and the
 * enabled flags, then the two update methods add or delete icons through one Shell_NotifyIconW
 * wrapper. Clicks come back to OnTrayNotify with the tray id: 1 is the main icon, 2 to 4 are the
 * rows of the control table. All of it hangs on the owner's window handle, so without an owner or
 * a window the update methods do nothing.
 */
#include "MPShared/shell/tray_icon.h"

#include <shellapi.h>

#include "MPShared/host/mp_app.h"
#include "MPShared/host/player.h"
#include "MPShared/shell/mp_skin_main_wnd.h"
#include "MPShared/shell/shell_settings.h"
#include "base/app_env.h"
#include "base/fmt_str.h"
#include "base/program_wide.h"
#include "base/strings.h"
#include "base/win32/popup_menu.h"
#include "base/win32/widget_localization.h"
#include "base/win32/window_styles.h"

namespace {

constexpr int kMainIconResource = 138;
constexpr UINT kClickThroughMenu = 264;

// The second version's record (936 bytes on 32-bit systems): its tip holds 128 characters.
constexpr DWORD kNotifyDataSize = NOTIFYICONDATAW_V2_SIZE;

// The shell reads only the members that the flags name, so callers may pass null or 0 for the
// rest. The tip is copied into the structure and need not outlive the call.
bool Notify(DWORD action, HWND window, UINT id, UINT flags, const wchar_t* tip, HICON icon, UINT message) {
    NOTIFYICONDATAW data = {};
    data.cbSize = kNotifyDataSize;
    data.hWnd = window;
    data.uID = id;
    data.uFlags = flags;
    data.uCallbackMessage = message;
    data.hIcon = icon;
    if (tip)
        StrCopyW(data.szTip, std::size(data.szTip), tip);
    return Shell_NotifyIconW(action, &data) != FALSE;
}

// Loaded without LR_SHARED, so each handle belongs to the caller and has to be released with
// FreeIcon.
HICON LoadSmallIcon(int resourceId) {
    return static_cast<HICON>(
        LoadImageW(GetModuleInstance(), MAKEINTRESOURCEW(resourceId), IMAGE_ICON, 16, 16, 0));
}

void FreeIcon(HICON& icon) {
    if (icon)
        DestroyIcon(icon);
    icon = nullptr;
}

int ShowIconOn() {
    return GetShellInt(kDefaultSection, L"ShowIconOn", 2);
}

} // namespace

bool TrayAddIcon(HWND window, UINT id, const wchar_t* tip, HICON icon, UINT message) {
    return Notify(NIM_ADD, window, id, NIF_MESSAGE | NIF_ICON | NIF_TIP, tip, icon, message);
}

bool TrayDeleteIcon(HWND window, UINT id) {
    return Notify(NIM_DELETE, window, id, 0, nullptr, nullptr, 0);
}

// With both parts null the flags are 0 and nothing changes. The callback message of 0 is ignored
// because NIF_MESSAGE is not set, so the one given on adding stays.
bool TrayModifyIcon(HWND window, UINT id, const wchar_t* tip, HICON icon) {
    const UINT flags = (tip ? NIF_TIP : 0) | (icon ? NIF_ICON : 0);
    return Notify(NIM_MODIFY, window, id, flags, tip, icon, 0);
}

// 0 is the task-bar button alone, 1 the tray icon alone and 3 neither. Every other value gives
// both, which covers the default of 2 and numbers out of range.
IconPlaces IconPlacesOf(int showIconOn) {
    switch (showIconOn) {
    case 0: return {false, true};
    case 1: return {true, false};
    case 3: return {false, false};
    default: return {true, true};
    }
}

CTSTrayIcon::~CTSTrayIcon() {
    RemoveAll();
}

// May run more than once: pictures already loaded are kept, so no handle leaks, while the enabled
// flags are read from the settings again and replace what SetPlayerCtrlEnabled set.
void CTSTrayIcon::Init(CMPSkinMainWnd* owner) {
    m_owner = owner;
    for (size_t i = 0; i < std::size(m_ctrls); ++i) {
        wchar_t key[16];
        FormatStr(key, std::size(key), L"TrayIcon%d", int(i));
        CtrlIcon& row = m_ctrls[i];
        row.enabled = GetShellInt(kDefaultSection, key, 0) != 0;
        if (!row.icon)
            row.icon = LoadSmallIcon(row.resourceId);
    }
    if (!m_mainIcon)
        m_mainIcon = LoadSmallIcon(kMainIconResource);
    UpdatePlayerCtrlIcons();
    UpdateMainIcon();
}

// May be called at any time, as adding an icon that is already there just fails and leaves it
// alone. For the same reason a repeated call does not refresh the tip; that is UpdateTip's work.
void CTSTrayIcon::UpdateMainIcon() {
    if (!m_owner || !m_owner->GetHwnd())
        return;
    HWND window = m_owner->GetHwnd();
    IconPlaces places = IconPlacesOf(ShowIconOn());
    if (m_forced)
        places.tray = true;
    // Inside the host's window there is no button of ours to show or hide.
    if (!GetParent(window))
        m_owner->SetToolWindow(!places.taskbar);
    if (!places.tray) {
        TrayDeleteIcon(window, kTrayMainIconId);
        return;
    }
    TrayAddIcon(window, kTrayMainIconId, CMPSkinMainWnd::CaptionText().c_str(), m_mainIcon,
                kTrayNotifyMessage);
    // A minimised window now lives in the tray.
    if (m_owner->IsIconic() && !GetParent(window))
        m_owner->ShowWindow(SW_HIDE);
}

// All three are deleted first, so that a row switched off disappears and a row still on comes back
// with its tip in the current language. Deleting an icon that is not there does no harm.
void CTSTrayIcon::UpdatePlayerCtrlIcons() {
    if (!m_owner || !m_owner->GetHwnd())
        return;
    HWND window = m_owner->GetHwnd();
    for (UINT i = 0; i < std::size(m_ctrls); ++i)
        TrayDeleteIcon(window, kFirstCtrlId + i);
    for (UINT i = 0; i < std::size(m_ctrls); ++i) {
        const CtrlIcon& row = m_ctrls[i];
        if (row.enabled)
            TrayAddIcon(window, kFirstCtrlId + i, TranslateText(row.tip).c_str(), row.icon,
                        kTrayNotifyMessage);
    }
}

void CTSTrayIcon::SetForced(bool forced) {
    if (forced == m_forced)
        return;
    m_forced = forced;
    UpdateMainIcon();
}

// Passes no icon, so only the text changes. The places are worked out from the setting on each
// call instead of being remembered from the last UpdateMainIcon.
bool CTSTrayIcon::UpdateTip(const wchar_t* text) {
    // A forced icon follows the song too, whatever "ShowIconOn" says.
    const bool shown = m_forced || IconPlacesOf(ShowIconOn()).tray;
    return m_owner && m_owner->GetHwnd() && shown &&
           TrayModifyIcon(m_owner->GetHwnd(), kTrayMainIconId, text, nullptr);
}

HWND CTSTrayIcon::HostWindow() {
    const CPlayer* player = ProgramWide<CPlayer>::Find();
    return player ? reinterpret_cast<HWND>(player->CallService(SVC_GET_HOST_WND)) : nullptr;
}

void CTSTrayIcon::OnTrayNotify(UINT id, UINT mouseMessage) {
    if (!m_owner)
        return;
    if (id == kTrayMainIconId) {
        if (mouseMessage == WM_RBUTTONUP) {
            // A tray menu closes on a click elsewhere only if its owner is the foreground window,
            // so this has to come before the menu opens.
            SetForegroundWindow(m_owner->GetHwnd());
            POINT cursor = {};
            GetCursorPos(&cursor);
            m_owner->OnContextMenu(cursor.x, cursor.y);
        } else if (mouseMessage == WM_LBUTTONUP || mouseMessage == WM_LBUTTONDBLCLK) {
            OnMainIconClick();
        }
        return;
    }
    // Tray ids map to rows by subtracting 2: id 3 is row 1 and sends ID_PLAYPAUSE. The check keeps
    // a foreign id from indexing past the table.
    if (id < kFirstCtrlId || id >= kFirstCtrlId + std::size(m_ctrls))
        return;
    if (mouseMessage == WM_LBUTTONUP) {
        m_owner->OnSkinCommand(m_ctrls[id - kFirstCtrlId].cmdId);
    } else if (mouseMessage == WM_LBUTTONDBLCLK) {
        if (HWND host = HostWindow())
            BringWindowToFront(host);
    }
}

// The host window is dealt with first and only outside own-skin mode; our window is then brought
// to the front in every case.
void CTSTrayIcon::OnMainIconClick() {
    IMPApp* app = IMPApp::Find();
    CPlayer* player = ProgramWide<CPlayer>::Find();
    if (app && !app->IsOwnSkinMode() && player) {
        if (player->GetPlayerKind() == kPlayerKindUnknown) {
            wchar_t name[260];
            // The name is not used. The kind is read afresh after this call, so do not keep the
            // value from before it.
            player->GetPlayerName(name, std::size(name));
        }
        HWND host = HostWindow();
        if (player->GetPlayerKind() == PK_WINAMP5 && host) {
            if (IsIconic(host))
                ::ShowWindow(host, SW_RESTORE);
            // The host's restore drops it out of the top-most band.
            m_owner->SetWndTopmost(m_owner->IsWndTopmost());
        }
    }
    m_owner->BringToFront();
    // While clicks pass through the windows this menu is the way back.
    if (!m_owner->GetCheckState(IDM_CLICK_THROUGH))
        return;
    CTSMenu menu;
    if (!menu.LoadSubMenu(kClickThroughMenu, 0))
        return;
    menu.CheckItem(IDM_CLICK_THROUGH, true);
    POINT cursor = {};
    GetCursorPos(&cursor);
    menu.TrackPopupMenu(cursor.x, cursor.y, m_owner);
}

// Each icon leaves the tray before its handle is destroyed. The destructor ends here too, so the
// owner must still be alive at that point. FreeIcon nulls the handles, which makes a second call
// harmless and lets a later Init load them again.
void CTSTrayIcon::RemoveAll() {
    HWND window = m_owner ? m_owner->GetHwnd() : nullptr;
    if (window)
        TrayDeleteIcon(window, kTrayMainIconId);
    FreeIcon(m_mainIcon);
    for (UINT i = 0; i < std::size(m_ctrls); ++i) {
        if (window)
            TrayDeleteIcon(window, kFirstCtrlId + i);
        FreeIcon(m_ctrls[i].icon);
    }
}
