#pragma once

// The application's skin window: command handlers named by the skin, player controls that follow the
// host, a lyrics file dropped on it, always on top, opacity and click-through (for every window at
// once, or for this one when its skin sets "IndividualProperties"), the display style, its saved
// place, and the switch between a volume and a seek slider.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "MPShared/host/skin_cmd_handler.h"
#include "MPShared/shell/lyr_playlist_auto_switch.h"
#include "MPShared/shell/player_ctrl_handlers.h"
#include "base/events.h"
#include "skin/skin_wnd.h"

class CMPSkinWnd : public CSkinWnd, public IEventHandler {
public:
    CMPSkinWnd();
    ~CMPSkinWnd() override;

    void OnActivate(bool active) override;
    void OnCommand(int id, int code) override;
    void OnContextMenu(int x, int y) override;
    bool OnCreate() override;
    void OnDropFiles(HDROP drop) override;
    void OnKeyDown(UINT key, LPARAM keyData) override;
    // Keys with Alt come as system keys: the window's bindings see them first.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSizeState(int state) override;
    void OnTimer(UINT_PTR id) override;
    void OnVScroll(int code, int position, IScrollBar* bar) override;
    void ClearSkin() override;
    void OnSkinLoaded() override;
    void RestoreWndRect() override;
    bool OnSkinCommand(uint32_t cmdId) override;
    void OnCtrlNotify(const IUIObjNotify& event) override;
    void OnUIObjectRemoved(CUIObject* object) override;
    void OnUIObjectAdded(CUIObject* object) override;
    bool SetProperty(std::wstring_view name, std::wstring_view value) override;
    bool LoadPropertyElement(const CXmlNode& element) override;
    bool GetCheckState(uint32_t cmdId) override;
    bool GetRadioState(uint32_t cmdId) override;
    void OnEvent(IEvent* event) override;

    // "ch_common" or "ch_floating_lyr", appended to the handlers; any other name is logged.
    void CreateCmdHandler(std::wstring_view name);
    void ApplyOwnOpacity();
    void SaveWndRect();
    void UpdateVolumeSeekCtrls();

    // "Tunestrand", or the window's own name when its skin sets "IndividualProperties".
    std::wstring GetSettingsSection() const;
    bool IsClickThrough() const { return m_clickThrough; }
    void SetClickThrough(bool on) { m_clickThrough = on; }
    size_t GetCmdHandlerCount() const { return m_cmdHandlers.size(); }
    // The player-control handlers bound to the object.
    const std::vector<std::unique_ptr<CPlayerCtrlHandler>>* FindPlayerCtrls(CUIObject* object) const;

    // The display style the window's display agent shows (setting key from "LyrDisplayStylePropName").
    std::wstring GetLyrDisplayStyle(const wchar_t* def) const;
    void SetLyrDisplayStyle(const wchar_t* style);
    const CLyrPlaylistAutoSwitch& GetAutoSwitch() const { return m_autoSwitch; }

protected:
    // The window's topmost switch when its skin keeps its own properties.
    void SetOwnTopmost(bool on);
    HWND TopLevelAncestor() const;
    // A copy, so that a handler may change the list while it runs.
    std::vector<ISkinCmdHandler*> HandlerList() const;

    std::wstring m_cmdHandlerNames;
    std::vector<std::unique_ptr<ISkinCmdHandler>> m_cmdHandlers;
    std::map<CUIObject*, std::vector<std::unique_ptr<CPlayerCtrlHandler>>> m_playerCtrls;
    bool m_volumeSwitch = false;
    bool m_useVolumeSeek = false;
    bool m_topmost = false;
    bool m_clickThrough = false;
    CLyrPlaylistAutoSwitch m_autoSwitch;
};
