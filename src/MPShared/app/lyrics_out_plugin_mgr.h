#pragma once

// Lyrics output plug-ins: the "tsp_*.dll" libraries of the "Plugins" folder beside the library. The
// manager loads them at start-up, is their host interface, tells them of song and lyrics changes and of
// the progress through the lines, and unloads them at shutdown. Everything runs on the user-interface
// thread.

#include "base/events.h"
#include "base/win32/handle_owner.h"
#include "tunestrand/output_plugin.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class CWidgetListCtrl;
class CBaseWnd;

class CLyricsOutPluginMgr : public ITSyrOutHost, public IEventHandler {
public:
    CLyricsOutPluginMgr();
    // Calls no plug-in and unloads none: that is UnloadAll's.
    ~CLyricsOutPluginMgr() override;
    CLyricsOutPluginMgr(const CLyricsOutPluginMgr&) = delete;
    CLyricsOutPluginMgr& operator=(const CLyricsOutPluginMgr&) = delete;

    // Deletes the file of an earlier uninstall request, then loads every plug-in of the folder
    // (application folder + "Plugins\" unless set).
    void LoadPlugins();
    void UnloadAll();
    // Events 3, 12 and 13.
    void OnEvent(IEvent* event) override;

    // One row per enabled plug-in: "description (file name)". Each row names its record, so that the
    // operations below find it whatever plug-ins stay unlisted and however the list sorts.
    void FillPluginList(CWidgetListCtrl& list);
    // The same rows as texts, for a list that keeps them in this order.
    void FillPluginTexts(std::vector<std::wstring>& texts);
    // row: a row of the last filled list; anything else does nothing.
    void ConfigurePlugin(int row, CBaseWnd* parent);
    void ShowPluginAbout(int row, CBaseWnd* parent);
    // Asks first; Yes stores the plug-in's path to be deleted at the next start.
    void UninstallPlugin(int row, CBaseWnd* parent);

    // The folder searched, ending with a backslash.
    void SetPluginFolder(std::wstring folder) { m_folder = std::move(folder); }
    size_t GetPluginCount() const { return m_plugins.size(); }
    const std::wstring& GetPluginPath(size_t index) const { return m_plugins[index].path; }

private:
    struct Plugin {
        std::wstring path;
        ITSyrOutPlugin* plugin = nullptr;
        CHandleOwner<HMODULE, &::FreeLibrary> library;
        bool enabled = false;
        uint32_t flags = 0;
    };

    void UnregisterEvents();
    void OnPositionTick(int32_t time);
    // Looks the current line up again and fills the line's times; false when there is none.
    bool FindCurrentLine(int32_t time);
    Plugin* PluginOfRow(int row);
    // Every enabled plug-in, or those with the flag.
    template <class Call>
    void ForEachEnabled(uint32_t flag, Call call);

    std::vector<Plugin> m_plugins;
    std::vector<size_t> m_rows; // list row -> record, as inserted
    HWND m_listWnd = nullptr;   // the last filled list: its rows name their records
    std::wstring m_folder;
    bool m_registered = false;
    uint32_t m_wanted = 0;
    int32_t m_curLine = -1;
    bool m_secondHalf = false;
    int32_t m_lineStart = 0, m_lineMiddle = 0, m_lineEnd = 0;
    int32_t m_nextStart = 0, m_nextEnd = 0;
};
