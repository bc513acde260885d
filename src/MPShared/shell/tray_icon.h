#pragma once

// The main lyrics window's icon in the notification area, with the playing song as its tip, and up to
// three small player-control icons beside it ("TrayIcon0" to "TrayIcon2"). "ShowIconOn" chooses
// between the tray icon and a task-bar button. Every icon has the main window as its owner and
// kTrayNotifyMessage as its callback (wParam: tray id, lParam: mouse message). User-interface thread
// only.

#include <windows.h>

#include <cstdint>
#include <iterator>

#include "MPShared/host/command_table.h"

class CMPSkinMainWnd;

inline constexpr UINT kTrayNotifyMessage = WM_USER + 10;
inline constexpr UINT kTrayMainIconId = 1;

// Shell_NotifyIconW with the fields of its first version; each returns whether the call succeeded.
bool TrayAddIcon(HWND window, UINT id, const wchar_t* tip, HICON icon, UINT message);
bool TrayDeleteIcon(HWND window, UINT id);
// A null tip or icon leaves that part as it is.
bool TrayModifyIcon(HWND window, UINT id, const wchar_t* tip, HICON icon);

// Tray icon and task-bar button of a "ShowIconOn" value.
struct IconPlaces {
    bool tray;
    bool taskbar;
};
IconPlaces IconPlacesOf(int showIconOn);

class CTSTrayIcon {
public:
    CTSTrayIcon() = default;
    virtual ~CTSTrayIcon();
    CTSTrayIcon(const CTSTrayIcon&) = delete;
    CTSTrayIcon& operator=(const CTSTrayIcon&) = delete;

    // When the main window is created, and again when the task bar was made anew.
    void Init(CMPSkinMainWnd* owner);
    // Shows or hides the main icon and the task-bar button by "ShowIconOn" (and the forced flag).
    void UpdateMainIcon();
    // Removes the player-control icons and adds the enabled ones again.
    void UpdatePlayerCtrlIcons();
    // Row 0-2 of the player controls (previous, play/pause, next); others are ignored.
    void SetPlayerCtrlEnabled(int row, bool enabled) {
        if (row >= 0 && row < int(std::size(m_ctrls)))
            m_ctrls[row].enabled = enabled;
    }
    // The tray icon shows whatever "ShowIconOn" says (while embedded in the host's window).
    void SetForced(bool forced);
    bool IsForced() const { return m_forced; }
    // The main icon's new tip, when "ShowIconOn" or the forced flag gives a tray icon; true when the
    // icon took it.
    bool UpdateTip(const wchar_t* text);
    void OnTrayNotify(UINT id, UINT mouseMessage);
    // Deletes every icon and frees the icon handles.
    void RemoveAll();

private:
    struct CtrlIcon {
        uint32_t cmdId;
        const wchar_t* tip;
        int resourceId;
        HICON icon;
        bool enabled;
    };
    static constexpr UINT kFirstCtrlId = 2;

    void OnMainIconClick();
    // The host player's window (service 32); null when it has none.
    static HWND HostWindow();

    CMPSkinMainWnd* m_owner = nullptr;
    HICON m_mainIcon = nullptr;
    bool m_forced = false;
    CtrlIcon m_ctrls[3] = {
        {ID_PREVIOUS, L"Previous Track", 159, nullptr, false},
        {ID_PLAYPAUSE, L"Play/Pause", 156, nullptr, false},
        {ID_NEXT, L"Next Track", 161, nullptr, false},
    };
};
