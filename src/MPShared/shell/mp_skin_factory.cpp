/*
 * Extends the base skin factory with the application's own elements, menus, frame-bar functions
 * and window-wide switches. Several overrides let the base work first and then add to its result:
 * snap windows, hotkey text in tips, application elements, and the new hue or skin file for the
 * floating window. That window is not in m_skinWnds, so code that must reach it fetches it from
 * the application object. Closing, minimising, restoring and the language change walk a copy of
 * m_skinWnds and ask IsSkinWndOpen before using each pointer, because such calls may alter the
 * list.
 */
#include "MPShared/shell/mp_skin_factory.h"

#include <windows.h>

#include <algorithm>

#include "MPShared/display/display_factory.h"
#include "MPShared/display/info_text_ex.h"
#include "MPShared/editor/lyric_show_text_edit.h"
#include "MPShared/host/command_table.h"
#include "MPShared/host/mp_app.h"
#include "MPShared/host/msg_wnd.h"
#include "MPShared/shell/media_album_art_ctrl.h"
#include "MPShared/shell/media_info_text_ctrl.h"
#include "MPShared/shell/mp_skin_info_text.h"
#include "MPShared/shell/mp_skin_main_wnd.h"
#include "MPShared/shell/mp_skin_menu.h"
#include "MPShared/shell/mp_hotkey.h"
#include "MPShared/shell/mp_skin_time_ctrl.h"
#include "MPShared/shell/shell_settings.h"
#include "base/app_env.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/result_codes.h"
#include "base/strings.h"
#include "skin/controls/skin_bar_frame.h"
#include "skin/controls/skin_menu.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

CMPSkinFactory* g_current = nullptr;

// Element names the base factory does not know, compared exactly.
struct AppElementRow {
    const wchar_t* name;
    CUIObject* (*create)(CSkinWnd* window, const wchar_t* name);
};

CUIObject* NewDisplay(CSkinWnd* window, const wchar_t* name) {
    return CreateDisplayObject(window, name);
}

// Neither argument is used: CreateUIObject sets the window and the parent on the new object
// afterwards, so T needs only a default constructor.
template <class T>
CUIObject* NewControl(CSkinWnd*, const wchar_t*) {
    return new T;
}

// Searched from the top, and only for names the base factory returned nothing for, so a row here
// cannot replace a base element.
const AppElementRow kAppElements[] = {
    {L"LyricShowMultiRow", NewDisplay},
    {L"LyricShowTxt", NewDisplay},
    {L"LyricShowTwoRow", NewDisplay},
    {L"LyricShowHorzScroll", NewDisplay},
    {L"LyricShowSingleRow", NewDisplay},
    {L"LyricShowVobSub", NewDisplay},
    {L"LyricShowTextEdit", NewControl<CLyricShowTextEditObj>},
    {L"LyricsShow", NewDisplay},
    {L"PlayingTime", NewControl<CMPSkinTimeCtrl<CSkinPicText>>},
    {L"PlayingTimeText", NewControl<CMPSkinTimeCtrl<CSkinStaticText>>},
    {L"InfoText", NewControl<CMPSkinInfoTextCtrl>},
    {L"InfoTextEx", NewControl<CMPSkinInfoTextCtrlEx>},
    {L"MediaInfoText", NewControl<CMediaInfoTextCtrl>},
    {L"AlbumArt", NewControl<CMediaAlbumArtCtrl>},
};

// The result points into the node, so it is valid only while the node and its attribute list stay
// unchanged. Null means the attribute is absent; an attribute with an empty value still gives a
// pointer.
const std::wstring* FindAttr(const CXmlNode& node, std::wstring_view name) {
    for (const XmlAttribute& attribute : node.attributes) {
        if (SkinNameEqual(attribute.name, name))
            return &attribute.value;
    }
    return nullptr;
}

bool IsFactoryWnd(const std::vector<CSkinWnd*>& windows, HWND window) {
    return std::any_of(windows.begin(), windows.end(), [&](CSkinWnd* w) { return w->GetHwnd() == window; });
}

} // namespace

CMPSkinFactory::CMPSkinFactory() {
    SetCmdTable(g_cmdTable);
    SetSkinFileName(L"tunestrand.xml");
    g_current = this;
}

CMPSkinFactory::~CMPSkinFactory() {
    // When a later factory has already taken over the pointer, destroying this one must leave it
    // alone.
    if (g_current == this)
        g_current = nullptr;
}

CMPSkinFactory* GetMPSkinFactory() {
    return g_current;
}

// Targets given by class or title are looked up anew on each call, so a window that opens later,
// or is recreated with another handle, is still found.
void CMPSkinFactory::GetSnapWindows(std::vector<CBaseWnd*>& windows) {
    CSkinFactory::GetSnapWindows(windows);
    for (const SnapTarget& target : m_snapTargets) {
        HWND window = target.window;
        if (!window) {
            window = FindWindowW(target.className.empty() ? nullptr : target.className.c_str(),
                                 target.title.empty() ? nullptr : target.title.c_str());
        }
        // A handle stored by AddSnapTarget can outlive its window, hence the IsWindow test.
        // Windows without a CBaseWnd wrapper are left out.
        if (window && IsWindow(window))
            if (CBaseWnd* wrapper = CBaseWnd::FromHandle(window))
                windows.push_back(wrapper);
    }
}

// With the tip "Play" and the key text "F5" the tip becomes "Play (F5)". The id is returned
// unchanged whether or not a key was added.
uint32_t CMPSkinFactory::GetCmdIdAndTip(const wchar_t* name, std::wstring& toolTip) {
    const uint32_t id = CSkinFactory::GetCmdIdAndTip(name, toolTip);
    std::wstring key;
    // A command without a tip of its own keeps none: tab headers and toolbars show no empty one.
    if (CMPHotkey* hotkeys = ProgramWide<CMPHotkey>::Find();
        id != 0 && !toolTip.empty() && hotkeys && hotkeys->GetKeyText(id, key))
        toolTip += L" (" + key + L")";
    return id;
}

void CMPSkinFactory::Quit() {
    // The message is posted, not sent, so the caller finishes its own work before the quit is
    // handled. Without the message window the call does nothing.
    if (CMPMsgWnd* messages = ProgramWide<CMPMsgWnd>::Find())
        PostMessageW(messages->GetHwnd(), kMsgWndQuit, 0, 0);
}

CSkinWnd* CMPSkinFactory::NewSkinWnd(const wchar_t*, bool mainWnd) {
    if (mainWnd)
        return new CMPSkinMainWnd;
    return new CMPSkinWnd;
}

CUIObject* CMPSkinFactory::CreateUIObject(CSkinWnd* window, const wchar_t* elementName) {
    if (CUIObject* object = CSkinFactory::CreateUIObject(window, elementName))
        return object;
    if (!elementName)
        return nullptr;
    const std::wstring_view name = elementName;
    for (const AppElementRow& row : kAppElements) {
        if (name != row.name)
            continue;
        CUIObject* object = row.create(window, elementName);
        if (object) {
            object->SetSkinWnd(window);
            // The root container is the starting parent. Objects made by the base factory have
            // already been returned above and are not touched here.
            object->SetParent(window ? window->GetRootContainer() : nullptr);
        }
        return object;
    }
    return nullptr;
}

// A menu described in the skin file wins over the built-in one of the same name. The old menu is
// released first, so after a false result the pointer is empty.
bool CMPSkinFactory::CreateSkinMenu(CSkinWnd* window, std::unique_ptr<CTSMenu>& menu,
                                    const wchar_t* menuName) {
    menu.reset();
    const std::wstring_view wanted = menuName ? menuName : L"";
    const CXmlNode* found = nullptr;
    if (const CXmlNode* menus = GetMenusElement()) {
        for (const std::unique_ptr<CXmlNode>& child : menus->children) {
            const std::wstring* name = FindAttr(*child, L"Name");
            // The element name goes through SkinNameEqual, but the menu's own name must match
            // exactly. The first match ends the search.
            if (SkinNameEqual(child->name, L"Menu") && name && *name == wanted) {
                found = child.get();
                break;
            }
        }
    }
    if (!found) {
        menu = CreateMenu(window, menuName);
        return menu != nullptr;
    }
    std::unique_ptr<CSkinMenu> skinMenu;
    // "From" names a built-in menu to start from, and the skin's items are then inserted at its
    // insert position. Without "From", or when that menu cannot be created, the items go into an
    // empty menu, so a menu found in the skin always gives true.
    if (const std::wstring* from = FindAttr(*found, L"From"))
        skinMenu = CreateMenu(window, from->c_str());
    if (!skinMenu)
        skinMenu = std::make_unique<CSkinMenu>();
    skinMenu->LoadFromXml(found, skinMenu->GetInsertPos(), this);
    menu = std::move(skinMenu);
    return true;
}

void CMPSkinFactory::AdjustHue(float hue, float saturation, float lightness) {
    CSkinFactory::AdjustHue(hue, saturation, lightness);
    // The floating window is not in the list.
    if (CSkinWnd* floating = FloatingWnd()) {
        floating->AdjustHue(hue, saturation, lightness);
        floating->Invalidate(nullptr, false);
    }
}

int32_t CMPSkinFactory::OpenSkin(const wchar_t* skinName, const wchar_t* skinFolder,
                                 const wchar_t* extraFolder) {
    const int32_t result = CSkinFactory::OpenSkin(skinName, skinFolder, extraFolder);
    // Only a successful open reloads the floating window; after a failure it keeps the skin it
    // has.
    if (result == RC_SUCCEED) {
        if (CSkinWnd* floating = FloatingWnd())
            floating->ReloadSkin();
    }
    return result;
}

// Both functions take "frame,child" as their parameter, two command names with optional blanks
// around them; any other number of parts fails. The query answers through the result code:
// RC_SUCCEED for visible, RC_FAILED for hidden or for a missing frame. The toggle returns
// RC_SUCCEED even when there is no such frame.
int32_t CMPSkinFactory::ExecuteFunc(const DynamicCmd& command, CSkinWnd* window) {
    const bool toggle = command.func == L"openclose_framebar_bar";
    if (!toggle && command.func != L"is_framebar_bar_visible")
        return CSkinFactory::ExecuteFunc(command, window);

    std::vector<std::wstring> parts;
    SplitToVector(command.param, L',', parts);
    if (parts.size() != 2)
        return RC_FAILED;
    TrimAllStr(parts);
    const uint32_t frameId = GetCmdId(parts[0].c_str());
    const uint32_t childId = GetCmdId(parts[1].c_str());
    auto* frame =
        window ? dynamic_cast<CSkinBarFrame*>(window->FindUIObjectById(frameId, L"BarFrame")) : nullptr;
    if (!toggle)
        return frame && frame->IsCtrlVisible(childId) ? RC_SUCCEED : RC_FAILED;
    if (frame)
        frame->ShowCtrl(childId, !frame->IsCtrlVisible(childId));
    return RC_SUCCEED;
}

int32_t CMPSkinFactory::OpenDefaultSkin() {
    std::wstring name = GetShellString(kDefaultSection, L"DefaultSkin", L"");
    if (name.empty()) {
        name = kDefaultSkinName;
        WriteShellString(kDefaultSection, L"DefaultSkin", name.c_str());
    }
    return OpenSkin(name.c_str(), L"", L"");
}

void CMPSkinFactory::CloseAllWnds() {
    CloseSkin();
    // Destroying a window may change m_skinWnds, which would break a loop running over the list
    // itself.
    const std::vector<CSkinWnd*> windows = m_skinWnds;
    for (CSkinWnd* window : windows) {
        if (IsSkinWndOpen(window))
            window->DestroyWindow();
    }
    m_skinWnds.clear();
}

std::unique_ptr<CSkinMenu> CMPSkinFactory::CreateMenu(CSkinWnd* owner, const wchar_t* menuName) {
    const std::wstring_view name = menuName ? menuName : L"";
    std::unique_ptr<CMPSkinMenu> menu;
    bool loaded = false;
    if (name == L"LyrEditorMenu") {
        menu = std::make_unique<CLyrEditorMenu>();
        loaded = menu->LoadMenu(IDR_LYR_EDITOR_MENU);
    } else {
        menu = std::make_unique<CMPSkinMenu>();
        // Every name other than the editor's ends up here: "LyricsMenu" takes submenu 1, and any
        // other name, even an unknown or null one, takes submenu 0. Null is returned only when
        // loading fails.
        loaded = menu->LoadSubMenu(IDR_LYRICS_MENUS, name == L"LyricsMenu" ? 1 : 0);
        menu->AddCheckStatusSource(owner);
    }
    if (!loaded)
        return nullptr;
    menu->SetSkinFactory(this);
    return menu;
}

void CMPSkinFactory::OnLanguageChanged() {
    const std::vector<CSkinWnd*> windows = m_skinWnds;
    for (CSkinWnd* window : windows) {
        if (IsSkinWndOpen(window))
            window->OnLanguageChanged();
    }
}

// Gathers the factory's ordinary windows that lie below the top one and stacks them directly under
// it in their present order. From A, X, B, C, D, where X is foreign and C is minimised, the list
// is A, B, D; B is put after A and D after B, giving A, B, D before X. Windows above the top one,
// and topmost ones, are not moved.
void CMPSkinFactory::RestackWnds(CSkinWnd* window) {
    HWND top = window ? window->GetHwnd() : GetForegroundWindow();
    if (!top)
        return;
    std::vector<HWND> order;
    // For a topmost window HWND_TOP takes its place, so the next window goes to the top of the
    // ordinary windows instead of being inserted behind a topmost one.
    order.push_back((GetWindowLongPtrW(top, GWL_EXSTYLE) & WS_EX_TOPMOST) ? HWND_TOP : top);
    for (HWND next = GetWindow(top, GW_HWNDNEXT); next; next = GetWindow(next, GW_HWNDNEXT)) {
        if (next != top && IsFactoryWnd(m_skinWnds, next) &&
            !(GetWindowLongPtrW(next, GWL_EXSTYLE) & WS_EX_TOPMOST) && !IsIconic(next))
            order.push_back(next);
    }
    if (order.size() < 2)
        return;
    // The first entry is only an anchor and is not moved, so there is one move fewer than entries.
    HDWP batch = BeginDeferWindowPos(static_cast<int>(order.size() - 1));
    for (size_t i = 1; i < order.size() && batch; ++i)
        batch = DeferWindowPos(batch, order[i], order[i - 1], 0, 0, 0, 0,
                               SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    // DeferWindowPos returns null on failure; the loop then stops and the batch must not be ended.
    if (batch)
        EndDeferWindowPos(batch);
}

int32_t CMPSkinFactory::OpenFallbackSkin() {
    const std::wstring path = GetAppDir() + L"sskin.xml";
    const int32_t result = ParseSkinXml(path.c_str());
    if (result != RC_SUCCEED)
        return result;
    return CreateMainWnd(L"Tunestrand", L"Tunestrand", L"Tunestrand", nullptr);
}

// Stores the flag and the setting; the windows receive it when ApplyOpacityAll passes
// m_clickThrough to SetTranslucency. Switching it off does not put back an earlier "ShowIconOn"
// value.
void CMPSkinFactory::SetClickThrough(bool on) {
    m_clickThrough = on;
    WriteShellInt(kDefaultSection, L"ClickThrough", on ? 1 : 0);
    // With no tray icon the menu would be out of reach while clicks pass through the windows.
    if (on) {
        const int showIconOn = GetShellInt(kDefaultSection, L"ShowIconOn", 2);
        if (showIconOn == 0 || showIconOn == 3) {
            WriteShellInt(kDefaultSection, L"ShowIconOn", 2);
            for (CSkinWnd* window : m_skinWnds) {
                if (auto* main = dynamic_cast<CMPSkinMainWnd*>(window))
                    main->GetTrayIcon().UpdateMainIcon();
            }
        }
    }
}

// Windows with individual properties keep their own topmost state, the floating window included.
void CMPSkinFactory::SetTopmostAll(bool on) {
    for (CSkinWnd* window : m_skinWnds) {
        if (!window->IsIndividualProperties())
            window->SetTopmost(on);
    }
    // The floating window is not in the list, but it reads the same setting when it opens.
    CSkinWnd* floating = FloatingWnd();
    if (floating && floating->GetHwnd() && !floating->IsIndividualProperties())
        floating->SetTopmost(on);
}

// One main window with a parent ends the call before any window is changed, because the test loop
// runs to its end first.
void CMPSkinFactory::ApplyOpacityAll() {
    for (CSkinWnd* window : m_skinWnds) {
        if (window->IsMainWnd() && GetParent(window->GetHwnd()))
            return; // embedded in the host
    }
    const int alpha = OpacityAlpha(GetShellInt(kDefaultSection, L"WindowOpaquePercent", 100));
    for (CSkinWnd* window : m_skinWnds) {
        if (!window->IsIndividualProperties())
            window->SetTranslucency(alpha, false, 0, m_clickThrough);
    }
}

void CMPSkinFactory::MinimizeAllWnds(bool noActivate) {
    const std::vector<CSkinWnd*> windows = m_skinWnds;
    for (CSkinWnd* window : windows) {
        if (!IsSkinWndOpen(window))
            continue;
        if (window->IsToolWindow()) {
            // Minimising before hiding leaves the window iconic, which is the state RestoreAllWnds
            // tests. Hiding it then avoids the small caption that a minimised tool window leaves
            // on the desktop.
            window->ShowWindow(SW_SHOWMINNOACTIVE);
            window->ShowWindow(SW_HIDE);
        } else {
            window->ShowWindow(noActivate ? SW_SHOWMINNOACTIVE : SW_MINIMIZE);
        }
    }
}

void CMPSkinFactory::RestoreAllWnds() {
    const std::vector<CSkinWnd*> windows = m_skinWnds;
    for (CSkinWnd* window : windows) {
        if (!IsSkinWndOpen(window))
            continue;
        // Undoes MinimizeAllWnds. The two tests are independent, so a tool window that was hidden
        // without being minimised is shown as well.
        if (window->IsIconic())
            window->ShowWindow(SW_RESTORE);
        if (window->IsToolWindow())
            window->ShowWindow(SW_SHOW);
    }
}

void CMPSkinFactory::AttachDockedWnds(const std::vector<CBaseWnd*>& windows, CBaseWnd* anchor) {
    for (CSkinWnd* window : m_skinWnds)
        window->GetDrag().AttachIfDocked(windows, anchor);
}

void CMPSkinFactory::FollowAnchorWnds(HWND anchor, intptr_t a, intptr_t b) {
    CBaseWnd* wrapper = CBaseWnd::FromHandle(anchor);
    for (CSkinWnd* window : m_skinWnds)
        window->GetDrag().FollowAnchor(wrapper, static_cast<int>(a), static_cast<int>(b));
}

void CMPSkinFactory::AddSnapTarget(HWND window, const wchar_t* className, const wchar_t* title) {
    SnapTarget target;
    target.window = window;
    // A given handle takes precedence and the texts are then ignored. Null texts are stored as
    // empty, which GetSnapWindows turns back into null for FindWindowW.
    if (!window) {
        target.className = className ? className : L"";
        target.title = title ? title : L"";
    }
    m_snapTargets.push_back(std::move(target));
}

// Null when there is no application object or it has no floating window, so callers must test the
// result.
CSkinWnd* CMPSkinFactory::FloatingWnd() {
    IMPApp* app = IMPApp::Find();
    return app ? app->GetFloatingWnd() : nullptr;
}
