#pragma once

// Turns a skin folder into running windows: finds and reads the skin's description, registers its
// resource folders, opens the main window and the windows that were open when the skin last closed,
// creates UI objects by element name, maps command names to ids, and runs the skin's dynamic commands
// through the built-in skin functions. A skin comes from strangers: what it names is checked, logged
// and survived.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/xml.h"
#include "skin/controls/control_table.h"
#include "skin/skin_res_mgr.h"
#include "skin/skin_script_host.h"
#include "skin/skin_wnd_drag.h"

class CSkinContainer;
class CBaseWnd;
class CSkinWnd;
class CTSMenu;
class CUIObject;

// A row of the application's command table; the table ends with a row whose name is null.
struct SkinCmdRow {
    const wchar_t* name;
    uint32_t id;
    const wchar_t* toolTip; // English, or null
};

struct DynamicCmd {
    uint32_t id = 0;
    std::wstring func;
    std::wstring param;
};
using CDynamicCmds = std::vector<DynamicCmd>;

// Ids of command names that the command table lacks start after this one.
constexpr uint32_t kFirstDynamicCmdIdBase = 1000;
// Dynamic commands that run dynamic commands ("multi_cmd") stop at this depth, and one command may run
// at most this many in all; beyond either the whole outermost command stops and fails with 1.
constexpr int kMaxDynamicCmdDepth = 16;
constexpr int kMaxDynamicCmdSteps = 1024;

class CSkinFactory : public ISkinWndDragHost {
public:
    CSkinFactory();
    CSkinFactory(const CSkinFactory&) = delete;
    CSkinFactory& operator=(const CSkinFactory&) = delete;

    // Virtual operations, in their slot order.
    // Every open skin window, the asking one included (drag host).
    void GetSnapWindows(std::vector<CBaseWnd*>& windows) override;
    void GetDockedWindows(std::vector<CBaseWnd*>& windows) override;
    ~CSkinFactory() override;
    virtual uint32_t GetCmdId(const wchar_t* name);
    // The command table's id (and its translated tool tip when the row has one), else a dynamic id that
    // stays the same while the skin is open; 0 for an empty name or without a table.
    virtual uint32_t GetCmdIdAndTip(const wchar_t* name, std::wstring& toolTip);
    // Empty folder: skin root + name. The name must be a plain folder name.
    virtual int32_t LoadSkin(const wchar_t* skinName, const wchar_t* skinFolder, const wchar_t* extraFolder);
    virtual int32_t OpenSkin(const wchar_t* skinName, const wchar_t* skinFolder, const wchar_t* extraFolder);
    // A hook for derived factories; the base accepts every skin.
    virtual bool CanOpenSkin(const wchar_t* skinName);
    // Writes the open windows' names, empties every window and forgets the skin.
    virtual void CloseSkin();
    virtual int32_t ShowSkinWnd(bool showInTaskbar, const wchar_t* className, const wchar_t* windowName,
                                const wchar_t* skinWndName, CSkinWnd** window);
    virtual int32_t ToggleSkinWnd(bool showInTaskbar, const wchar_t* className, const wchar_t* windowName,
                                  const wchar_t* skinWndName, CSkinWnd** window);
    virtual int32_t CreateSkinWnd(bool showInTaskbar, const wchar_t* className, const wchar_t* windowName,
                                  const wchar_t* skinWndName, CSkinWnd** window);
    virtual int32_t CreateMainWnd(const wchar_t* className, const wchar_t* windowName,
                                  const wchar_t* preferredMainWnd, CSkinWnd** window);
    virtual void AddSkinWnd(CSkinWnd* window);
    virtual void RemoveSkinWnd(CSkinWnd* window);
    virtual void Quit();
    virtual CSkinWnd* NewSkinWnd(const wchar_t* skinWndName, bool showInTaskbar);
    // The object for an element name, with the window and its root container as parent; null for an
    // unknown name.
    virtual CUIObject* CreateUIObject(CSkinWnd* window, const wchar_t* elementName);
    virtual CUIObject* CreateDynControl(CSkinContainer* container, const wchar_t* elementName,
                                        const wchar_t* name, uint32_t id, const wchar_t* left,
                                        const wchar_t* top, const wchar_t* width, const wchar_t* height);
    // The base builds no menu (null, false).
    virtual bool CreateSkinMenu(CSkinWnd* window, std::unique_ptr<CTSMenu>& menu, const wchar_t* menuName);
    // 13 when no dynamic command has the id; 1 beyond the nesting limits.
    virtual int32_t ExecuteDynamicCmd(uint32_t commandId, CSkinWnd* window);
    virtual void AdjustHue(float hue, float saturation, float lightness);
    virtual int32_t ParseSkinXml(const wchar_t* path);
    virtual int32_t ExecuteFunc(const DynamicCmd& command, CSkinWnd* window);

    // Not owned; the table outlives the factory.
    void SetCmdTable(const SkinCmdRow* table) { m_cmdTable = table; }
    void SetSkinFileName(const wchar_t* name);
    // Not owned; null brings back the host without a script engine.
    void SetScriptHost(ISkinScriptHost* host);
    ISkinScriptHost& GetScriptHost() { return *m_scriptHost; }
    // Not owned; the element names CreateUIObject knows (g_skinControlTable unless replaced).
    void SetControlTable(const SkinControlRow* table) { m_controlTable = table; }

    // Ends with a backslash.
    const std::wstring& GetSkinRootDir();
    // Only for tests and hosts that keep skins elsewhere; a backslash is appended.
    void SetSkinRootDir(const wchar_t* folder);
    bool EnumSkins(std::vector<std::wstring>& skinNames);
    const std::wstring& GetSkinName() const { return m_skinName; }
    const std::wstring& GetSkinFilePath() const { return m_skinFilePath; }

    CSkinWnd* FindSkinWnd(const wchar_t* name);
    bool IsSkinWndOpen(const CSkinWnd* window) const;
    CSkinWnd* GetFirstSkinWnd() const;
    const std::vector<CSkinWnd*>& GetSkinWnds() const { return m_skinWnds; }
    const CXmlNode* FindSkinWndElement(const wchar_t* name) const;
    int32_t GetMainWndName(const wchar_t* preferred, std::wstring& name);
    std::wstring GetCmdName(uint32_t commandId) const;
    const CXmlNode* GetMenusElement() const;
    const CDynamicCmds& GetDynamicCmds() const { return m_dynamicCmds; }
    // Shifted by the resource manager's hue when it is not 0.
    void AdjustColorHue(uint32_t& colour);
    CSkinResMgr* GetResMgr() { return &m_resMgr; }

protected:
    std::wstring m_skinRootDir;
    std::wstring m_skinFileName = L"Brightdeck.xml";
    std::wstring m_skinName;
    std::wstring m_skinFilePath;
    CXmlDoc m_skinDoc;
    CSkinResMgr m_resMgr;
    std::unique_ptr<CXmlNode> m_dynControls;
    CDynamicCmds m_dynamicCmds;
    const SkinCmdRow* m_cmdTable = nullptr;
    std::map<std::wstring, uint32_t> m_dynamicCmdNames;
    uint32_t m_lastDynamicCmdId = kFirstDynamicCmdIdBase;
    std::vector<CSkinWnd*> m_skinWnds;
    CNullSkinScriptHost m_nullScriptHost;
    ISkinScriptHost* m_scriptHost = &m_nullScriptHost;
    const SkinControlRow* m_controlTable = g_skinControlTable;
    int m_cmdDepth = 0;
    int m_cmdSteps = 0;
    bool m_cmdLimitHit = false;
};
