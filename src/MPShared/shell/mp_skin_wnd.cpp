/*
 * Runs a skin window from the loading of its skin to its clearing. Properties are collected first,
 * then OnSkinLoaded builds the command handlers, applies topmost and opacity and starts the auto
 * switch; ClearSkin saves the window's place and takes all this down. Commands not handled earlier
 * are offered to the handlers in list order, and the first to accept ends the search. Opacity and
 * topmost live under a section that is either shared or the window's own, and the same test
 * decides whether a switch goes through the factory or stays with this window.
 */
#include "MPShared/shell/mp_skin_wnd.h"

#include "MPShared/shell/mp_skin_main_wnd.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>

#include "MPShared/display/lyric_show_agent.h"
#include "MPShared/host/command_table.h"
#include "MPShared/host/host_events.h"
#include "MPShared/host/mp_app.h"
#include "MPShared/host/player.h"
#include "MPShared/shell/mp_hotkey.h"
#include "MPShared/shell/mp_skin_factory.h"
#include "MPShared/shell/shell_settings.h"
#include "base/app_env.h"
#include "base/scroll_bar.h"
#include "base/dates.h"
#include "base/fmt_str.h"
#include "base/log.h"
#include "base/program_wide.h"
#include "base/strings.h"
#include "base/win32/popup_menu.h"
#include "base/win32/widget_localization.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/search/local_search.h"
#include "lyrics/search/song_key.h"
#include "skin/controls/skin_nstatus_button.h"
#include "skin/skin_container.h"
#include "skin/skin_factory.h"
#include "skin/skin_values.h"

namespace {

constexpr int kMainIconId = 138;

// The display styles of the menu items 40193-40198, in order.
const wchar_t* const kStyleNames[] = {L"LyricShowMultiRow",   L"LyricShowTxt",       L"LyricShowTwoRow",
                                      L"LyricShowHorzScroll", L"LyricShowSingleRow", L"LyricShowVobSub"};

CMPSkinFactory* Factory() {
    return GetMPSkinFactory();
}

// Only the ending counts, in any letter case: "Song.LRC" passes, and the content is not looked at.
bool IsLyricsFileName(std::wstring_view name) {
    return EndsWithNoCase(name, L".lrc") || EndsWithNoCase(name, L".txt") || EndsWithNoCase(name, L".srt");
}

// A skin need not have the button: when no NStatusButton with this id is found, nothing happens,
// so callers need no check of their own.
void SetButtonStatus(CSkinWnd& window, uint32_t id, int status) {
    if (auto* button = dynamic_cast<CSkinNStatusButton*>(window.FindUIObjectById(id, L"NStatusButton"))) {
        button->SetStatus(status);
        window.InvalidateUIObject(button);
    }
}

// Walks up the parents, starting with the object itself, so an object counts as within itself. A
// null object is within nothing.
bool IsWithin(const CUIObject* object, const CUIObject* ancestor) {
    for (const CUIObject* at = object; at; at = at->GetParent()) {
        if (at == ancestor)
            return true;
    }
    return false;
}

} // namespace

CMPSkinWnd::CMPSkinWnd() {
    SetSavedRect({0, 0, 400, 250});
}

CMPSkinWnd::~CMPSkinWnd() {
    // Our own clean-up must run before the base's destructor, which no longer reaches these overrides.
    SetSelfDeleting(false);
    if (IsWindow())
        DestroyWindow();
    ClearSkin();
    m_playerCtrls.clear();
    m_cmdHandlers.clear();
}

// --- window messages ---------------------------------------------------------------------------------

bool CMPSkinWnd::OnCreate() {
    if (!CSkinWnd::OnCreate())
        return false;
    if (HICON icon = LoadIconW(GetModuleInstance(), MAKEINTRESOURCEW(kMainIconId)))
        SendMessageW(m_hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    DragAcceptFiles(m_hwnd, TRUE);
    return true;
}

// The base handles the activation first. A minimized window does not restack the others.
void CMPSkinWnd::OnActivate(bool active) {
    CSkinWnd::OnActivate(active);
    if (active && !IsIconic())
        if (CMPSkinFactory* factory = Factory())
            factory->RestackWnds(this);
}

void CMPSkinWnd::OnContextMenu(int x, int y) {
    if (CTSMenu* menu = GetRootContainer()->GetContextMenu())
        menu->TrackPopupMenu(x, y, this);
}

// Key bindings come before the skin: a key that the hotkeys take never reaches the base window or
// its controls.
void CMPSkinWnd::OnKeyDown(UINT key, LPARAM keyData) {
    if (CMPHotkey* hotkeys = ProgramWide<CMPHotkey>::Find(); hotkeys && hotkeys->OnWindowKeyDown(this, key))
        return;
    CSkinWnd::OnKeyDown(key, keyData);
}

// Returning 0 marks a bound Alt key as handled, so the base does not see it. System keys without a
// binding must still go on, or the standard ones such as Alt+F4 would stop working.
LRESULT CMPSkinWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SYSKEYDOWN)
        if (CMPHotkey* hotkeys = ProgramWide<CMPHotkey>::Find();
            hotkeys && hotkeys->OnWindowKeyDown(this, static_cast<uint32_t>(wParam)))
            return 0;
    return CSkinWnd::WindowProc(message, wParam, lParam);
}

// The auto switch shares the window's timers and claims its own ids first; the others belong to
// the base.
void CMPSkinWnd::OnTimer(UINT_PTR id) {
    if (m_autoSwitch.OnTimer(id))
        return;
    CSkinWnd::OnTimer(id);
}

// Handles menu commands. Opacity, click-through and topmost go to the whole set of windows through
// the factory, unless this window keeps individual properties or there is no factory; then they
// touch this window alone. What is not handled here goes to the handlers, and last to the root
// container.
void CMPSkinWnd::OnCommand(int id, int) {
    const uint32_t command = static_cast<uint32_t>(id);
    const bool individual = IsIndividualProperties();
    CMPSkinFactory* factory = Factory();
    if (command >= IDM_OPACITY_100 && command <= IDM_OPACITY_10) {
        // The ids run downwards in steps of ten percent: the third id after IDM_OPACITY_100 gives
        // 100 - 3 * 10 = 70. The value is stored before it is applied, because ApplyOwnOpacity
        // reads it back from the settings.
        const int percent = 100 - static_cast<int>(command - IDM_OPACITY_100) * 10;
        WriteShellInt(GetSettingsSection().c_str(), L"WindowOpaquePercent", percent);
        if (!individual && factory)
            factory->ApplyOpacityAll();
        else
            ApplyOwnOpacity();
        return;
    }
    if (command == IDM_CLICK_THROUGH) {
        if (!individual && factory) {
            // The factory's flag must change before ApplyOpacityAll, since ApplyOwnOpacity asks
            // the factory for it.
            factory->SetClickThrough(!factory->IsClickThrough());
            factory->ApplyOpacityAll();
        } else {
            m_clickThrough = !m_clickThrough;
            ApplyOwnOpacity();
        }
        return;
    }
    if (command == IDM_TOPMOST) {
        // The new state is the opposite of what the window reports now, not of the stored setting.
        const bool on = !IsTopmost();
        if (!individual && factory) {
            WriteShellInt(kDefaultSection, L"topmost", on ? 1 : 0);
            factory->SetTopmostAll(on);
        } else {
            WriteShellInt(GetSettingsSection().c_str(), L"topmost", on ? 1 : 0);
            SetOwnTopmost(on);
        }
        SetButtonStatus(*this, ID_TOPMOST, on ? 1 : 0);
        return;
    }
    if (command >= IDM_STYLE_MULTI_ROW && command <= IDM_STYLE_VOBSUB) {
        // The id's distance from the first style is the index into kStyleNames, so the table must
        // keep the order of the ids: 40195 is index 2, "LyricShowTwoRow".
        SetLyrDisplayStyle(kStyleNames[command - IDM_STYLE_MULTI_ROW]);
        return;
    }
    for (ISkinCmdHandler* handler : HandlerList()) {
        if (handler->OnMenuCommand(command))
            return;
    }
    GetRootContainer()->OnMenuCommand(command);
}

// Ties one dropped lyrics file to the song now in the player. A drop of several files, or of a
// file with another ending, is ignored.
void CMPSkinWnd::OnDropFiles(HDROP drop) {
    wchar_t path[MAX_PATH] = {};
    // With the index 0xFFFFFFFF the call returns the number of files; with index 0 it copies the
    // first path.
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 1 && DragQueryFileW(drop, 0, path, MAX_PATH) > 0 &&
        IsLyricsFileName(path)) {
        const CPlayer* player = ProgramWide<CPlayer>::Find();
        CLyricsLocalSearch* search = ProgramWide<CLyricsLocalSearch>::Find();
        if (player && search) {
            // The association is stored before the event goes out, so that whoever looks for
            // lyrics in answer to it can find the new file.
            search->SetAssociation(player->GetSongKey(), path);
            PostSongChangedEvent();
        }
    }
    // Runs on every path, accepted or not, because the drop's memory is released here.
    DragFinish(drop);
}

void CMPSkinWnd::OnSizeState(int state) {
    CSkinWnd::OnSizeState(state);
    if (state == kSizeMinimized) {
        // A minimized tool window has no taskbar button, so it is hidden altogether.
        if (IsToolWindow())
            ShowWindow(SW_HIDE);
        return;
    }
    if (state == kSizeRestored) {
        CUIObject* display = FindUIObjectByKind(L"LyricShow");
        // A text editor is left out, so a restore does not send it a lyrics change. Other displays
        // get the event by a direct call, which is why it can live on the stack here, while a
        // posted event is allocated.
        if (display && !display->IsKindOf(L"LyricShowTextEdit"))
            if (auto* handler = dynamic_cast<IEventHandler*>(display)) {
                IEvent changed(ET_LYRICS_CHANGED);
                handler->OnEvent(&changed);
            }
        SetButtonStatus(*this, ID_MAXIMIZE, 0);
    } else if (state == kSizeMaximized) {
        SetButtonStatus(*this, ID_MAXIMIZE, 1);
    }
}

// Answers a moved slider with an info text. The volume slider ends there; the seek slider also
// moves the lyrics. Bars with other ids are ignored.
void CMPSkinWnd::OnVScroll(int, int position, IScrollBar* bar) {
    if (!bar)
        return;
    CEventsDispatcher* dispatcher = ProgramWide<CEventsDispatcher>::Find();
    CPlayer* player = ProgramWide<CPlayer>::Find();
    wchar_t text[256] = {};
    if (bar->GetId() == static_cast<int>(ID_VOLUME)) {
        // The host cannot set the volume; the text says what it reports.
        int volume = 0;
        if (!player || !player->GetVolume(volume))
            volume = 0;
        FormatStr(text, 256, L"%s %d%%", TranslateText(L"Set Volume").c_str(), volume);
        if (dispatcher)
            dispatcher->PostInfoTextEvent(text, nullptr);
        return;
    }
    if (bar->GetId() != static_cast<int>(ID_SEEK))
        return;
    const uint32_t length = player ? player->GetLength() : 0;
    // A length of 0, from no player or no known song length, must skip the text, since the
    // percentage divides by it.
    if (length != 0 && dispatcher) {
        // The product is taken in 64 bits because position * 100 would overflow an int beyond
        // 21474836 ms, about six hours. For 90000 of 240000 ms the text shows 37%, rounded down.
        FormatStr(text, 256, L"%s %s/%s (%d%%)", TranslateText(L"Seek").c_str(),
                  FormatPlayTime(position).c_str(), FormatPlayTime(static_cast<int>(length)).c_str(),
                  static_cast<int>(int64_t{position} * 100 / length));
        dispatcher->PostInfoTextEvent(text, L"seek");
    }
    // The lyrics follow the slider while it is dragged; seeking the host is the handlers' business.
    if (CTSData* document = ProgramWide<CTSData>::Find())
        document->SetPlayTime(position);
    if (dispatcher)
        dispatcher->PostEvent(new IEvent(ET_PLAYBACK_POSITION_TICK));
}

// --- the skin ----------------------------------------------------------------------------------------

bool CMPSkinWnd::SetProperty(std::wstring_view name, std::wstring_view value) {
    // Only the names are kept at this point. OnSkinLoaded creates the handlers once the skin is
    // there.
    if (SkinNameEqual(name, L"CmdHandler")) {
        m_cmdHandlerNames = value;
        return true;
    }
    if (SkinNameEqual(name, L"EnableVolumeSwitch")) {
        // The compare is exact: only "TRUE" and "1" turn the switch on. The user's last choice of
        // slider is read along with it and used when the skin has loaded.
        m_volumeSwitch = value == L"TRUE" || value == L"1";
        m_useVolumeSeek = GetShellInt(kDefaultSection, L"UseVolumeSeek", 0) != 0;
        return true;
    }
    return CSkinWnd::SetProperty(name, value);
}

// Takes the element whose Name attribute is "LyrAutoSwitch" and leaves the others to the base.
bool CMPSkinWnd::LoadPropertyElement(const CXmlNode& element) {
    bool autoSwitch = false;
    for (const XmlAttribute& attribute : element.attributes) {
        if (SkinNameEqual(attribute.name, L"Name") && SkinNameEqual(attribute.value, L"LyrAutoSwitch"))
            autoSwitch = true;
    }
    if (!autoSwitch)
        return CSkinWnd::LoadPropertyElement(element);
    // Turns a command name from the attribute into its id. A missing or empty attribute, or a
    // window without a factory, gives 0.
    auto command = [&](const wchar_t* name) {
        const std::wstring& value = element.GetAttribute(name);
        return GetFactory() && !value.empty() ? GetFactory()->GetCmdId(value.c_str()) : 0u;
    };
    m_autoSwitch.Enable(command(L"CmdSwithToPlaylist"), command(L"CmdSwithToLyrics"),
                        command(L"CmdSwithToInfoText"));
    return true;
}

// Runs after the base has finished its part, because the button states and slider visibility set
// here need the skin's objects to exist.
void CMPSkinWnd::OnSkinLoaded() {
    CSkinWnd::OnSkinLoaded();
    std::vector<std::wstring> names;
    SplitToVector(m_cmdHandlerNames, L',', names);
    TrimAllStr(names);
    // Without a CmdHandler property the window still gets the common handler. A list such as
    // "ch_common, ch_floating_lyr" is split at the comma and trimmed, and gives two handlers in
    // that order.
    if (names.empty() || (names.size() == 1 && names[0].empty()))
        names = {L"ch_common"};
    for (const std::wstring& name : names)
        CreateCmdHandler(name);

    // A window with no stored value starts on top, as the default is 1.
    m_topmost = GetShellInt(GetSettingsSection().c_str(), L"topmost", 1) != 0;
    SetOwnTopmost(m_topmost);
    ApplyOwnOpacity();
    SetButtonStatus(*this, ID_MAXIMIZE, IsZoomed(m_hwnd) ? 1 : 0);
    SetButtonStatus(*this, ID_TOPMOST, m_topmost ? 1 : 0);
    UpdateVolumeSeekCtrls();
    m_autoSwitch.Start(this);
}

void CMPSkinWnd::ClearSkin() {
    // The place is saved while the window still has its skin. A window whose skin was never built
    // writes nothing, so it cannot overwrite a good stored place.
    if (IsSkinBuilt())
        SaveWndRect();
    // Stopped before the base removes the objects, so that the switch does not work on a skin
    // being taken down.
    m_autoSwitch.Stop();
    CSkinWnd::ClearSkin();
    // Objects inside containers leave without a notice of their own.
    m_playerCtrls.clear();
    m_cmdHandlers.clear();
    // The flags and names return to their defaults so that the next skin starts without the
    // settings of this one. Click-through is kept.
    m_cmdHandlerNames.clear();
    m_volumeSwitch = m_useVolumeSeek = m_topmost = false;
}

// A known name for which no handler comes back, for instance because there is no application
// object, is passed over without a log line.
void CMPSkinWnd::CreateCmdHandler(std::wstring_view name) {
    IMPApp* app = IMPApp::Find();
    std::unique_ptr<ISkinCmdHandler> handler;
    if (app && (name == L"ch_common" || name == L"ch_floating_lyr"))
        handler = app->CreateCmdHandler(name);
    if (!handler) {
        if (name != L"ch_common" && name != L"ch_floating_lyr")
            TS_LOG(kLogError, L"Unknow command handler: %s", std::wstring(name).c_str());
        return;
    }
    // The handler gets its window before it joins the list, so no command can reach it without
    // one.
    handler->SetSkinWnd(this);
    m_cmdHandlers.push_back(std::move(handler));
}

std::vector<ISkinCmdHandler*> CMPSkinWnd::HandlerList() const {
    std::vector<ISkinCmdHandler*> list;
    for (const auto& handler : m_cmdHandlers)
        list.push_back(handler.get());
    return list;
}

// Handles a command from a skin control. The auto switch hears of each one, whoever takes it
// afterwards. The base comes next, then the two switches, the handlers, and last the slider
// switch.
bool CMPSkinWnd::OnSkinCommand(uint32_t cmdId) {
    CDispatchScope scope(*this);
    m_autoSwitch.OnSkinCommand(cmdId);
    if (CSkinWnd::OnSkinCommand(cmdId))
        return true;
    if (cmdId == ID_TOPMOST || cmdId == ID_CLICK_THROUGH) {
        // The button's command is mapped to its menu twin, so that button and menu share one path
        // for storing and applying the change.
        OnCommand(static_cast<int>(cmdId == ID_TOPMOST ? IDM_TOPMOST : IDM_CLICK_THROUGH), 0);
        return true;
    }
    for (ISkinCmdHandler* handler : HandlerList()) {
        if (handler->OnSkinCommand(cmdId))
            return true;
    }
    // Works only when the skin set EnableVolumeSwitch; otherwise the command is reported as not
    // handled.
    if (cmdId == ID_VOLUME_SEEK_SWITCH && m_volumeSwitch) {
        m_useVolumeSeek = !m_useVolumeSeek;
        WriteShellInt(kDefaultSection, L"UseVolumeSeek", m_useVolumeSeek ? 1 : 0);
        UpdateVolumeSeekCtrls();
        return true;
    }
    return false;
}

void CMPSkinWnd::OnCtrlNotify(const IUIObjNotify& event) {
    for (ISkinCmdHandler* handler : HandlerList()) {
        if (handler->OnCtrlNotify(event))
            return;
    }
}

bool CMPSkinWnd::GetCheckState(uint32_t cmdId) {
    if (cmdId == IDM_CLICK_THROUGH) {
        CMPSkinFactory* factory = Factory();
        // Uses the same test as OnCommand, so the check mark shows the flag that the menu item
        // would flip.
        return IsIndividualProperties() || !factory ? m_clickThrough : factory->IsClickThrough();
    }
    if (cmdId == IDM_TOPMOST)
        return IsTopmost();
    for (ISkinCmdHandler* handler : HandlerList()) {
        bool checked = false;
        // The return value says whether the handler knows the command, and the out parameter
        // carries the state. The first handler that knows it decides, even when the answer is
        // unchecked.
        if (handler->GetCheckState(cmdId, checked))
            return checked;
    }
    return false;
}

bool CMPSkinWnd::GetRadioState(uint32_t cmdId) {
    // The window's menu asks for each item of a group: the item is checked when it is the group's
    // answer.
    uint32_t checked = 0;
    if (cmdId >= IDM_OPACITY_100 && cmdId <= IDM_OPACITY_10) {
        checked = OpacityRadioId(GetShellInt(GetSettingsSection().c_str(), L"WindowOpaquePercent", 100));
        return checked == cmdId;
    }
    if (cmdId >= IDM_STYLE_MULTI_ROW && cmdId <= IDM_STYLE_VOBSUB) {
        const std::wstring style = GetLyrDisplayStyle(L"");
        // The first style is the fallback: an empty or unknown style name checks the multi-row
        // item, so the loop can start at 1.
        checked = IDM_STYLE_MULTI_ROW;
        for (uint32_t i = 1; i < std::size(kStyleNames); ++i) {
            if (SkinNameEqual(style, kStyleNames[i]))
                checked = IDM_STYLE_MULTI_ROW + i;
        }
        return checked == cmdId;
    }
    for (ISkinCmdHandler* handler : HandlerList()) {
        if (handler->GetRadioState(cmdId, checked))
            return checked == cmdId;
    }
    return false;
}

void CMPSkinWnd::OnEvent(IEvent* event) {
    if (event)
        m_autoSwitch.OnEvent(*event);
}

// --- player controls ---------------------------------------------------------------------------------

void CMPSkinWnd::OnUIObjectAdded(CUIObject* object) {
    CSkinWnd::OnUIObjectAdded(object);
    // An object that is already bound is skipped, so that its handlers are not created and
    // registered a second time.
    if (!object || m_playerCtrls.count(object))
        return;
    auto handlers = BindPlayerCtrlHandlers(object);
    // Objects without handlers get no entry, so FindPlayerCtrls returns null for them and never an
    // empty list.
    if (!handlers.empty())
        m_playerCtrls.emplace(object, std::move(handlers));
}

void CMPSkinWnd::OnUIObjectRemoved(CUIObject* object) {
    // A container that leaves takes its children with it.
    std::erase_if(m_playerCtrls, [&](const auto& entry) { return IsWithin(entry.first, object); });
    // Called after the erase: the handlers hold plain pointers to their controls, and the parent
    // links that IsWithin follows must still be intact.
    CSkinWnd::OnUIObjectRemoved(object);
}

// The pointer leads into the map and holds only until the object's entry is removed or the skin is
// cleared.
const std::vector<std::unique_ptr<CPlayerCtrlHandler>>* CMPSkinWnd::FindPlayerCtrls(CUIObject* object) const {
    auto at = m_playerCtrls.find(object);
    return at == m_playerCtrls.end() ? nullptr : &at->second;
}

// Shows either the three seek parts or the volume slider, never both. A skin that did not enable
// the switch keeps the visibility it chose itself.
void CMPSkinWnd::UpdateVolumeSeekCtrls() {
    if (!m_volumeSwitch)
        return;
    for (uint32_t id : {ID_SEEK_PART_1, ID_SEEK_PART_2, ID_SEEK_PART_3}) {
        if (CUIObject* object = FindUIObjectById(id))
            object->SetVisible(!m_useVolumeSeek);
    }
    if (CUIObject* volume = FindUIObjectById(ID_VOLUME))
        volume->SetVisible(m_useVolumeSeek);
    Invalidate(nullptr, false);
}

// --- switches ----------------------------------------------------------------------------------------

std::wstring CMPSkinWnd::GetSettingsSection() const {
    return IsIndividualProperties() ? GetName() : std::wstring(kDefaultSection);
}

// For a window embedded in another, this is the outermost frame, since the topmost state belongs
// to top-level windows.
HWND CMPSkinWnd::TopLevelAncestor() const {
    HWND root = m_hwnd ? GetAncestor(m_hwnd, GA_ROOT) : nullptr;
    return root ? root : m_hwnd;
}

void CMPSkinWnd::SetOwnTopmost(bool on) {
    // The zero place and size are ignored because of the NOMOVE and NOSIZE flags, and the window
    // is not activated.
    if (HWND top = TopLevelAncestor())
        SetWindowPos(top, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// A child window is left alone. The percentage comes from the settings, with 100 when none is
// stored.
void CMPSkinWnd::ApplyOwnOpacity() {
    if (!m_hwnd || GetParent(m_hwnd))
        return;
    const int alpha = OpacityAlpha(GetShellInt(GetSettingsSection().c_str(), L"WindowOpaquePercent", 100));
    CMPSkinFactory* factory = Factory();
    // A window that shares its properties takes over the factory's click-through, so one that
    // opens after the switch was turned on joins the others.
    if (!IsIndividualProperties() && factory && factory->IsClickThrough())
        m_clickThrough = true;
    SetTranslucency(alpha, false, 0, m_clickThrough);
}

// --- display style -----------------------------------------------------------------------------------

std::wstring CMPSkinWnd::GetLyrDisplayStyle(const wchar_t* def) const {
    std::wstring style = def ? def : L"";
    ::GetLyrDisplayStyle(const_cast<CMPSkinWnd*>(this), style);
    return style;
}

void CMPSkinWnd::SetLyrDisplayStyle(const wchar_t* style) {
    ::SetLyrDisplayStyle(this, style);
}

// --- place -------------------------------------------------------------------------------------------

void CMPSkinWnd::RestoreWndRect() {
    if (!m_hwnd || GetParent(m_hwnd))
        return;
    // Restored first, so that the rectangle read next is the normal one and not the maximized one.
    if (IsZoomed(m_hwnd))
        ShowWindow(SW_RESTORE);
    RECT current = {};
    GetWindowRect(current);
    SetSavedRect(current);
    const wchar_t* section = GetName().c_str();
    const int skinWidth = GetSkinWidth() > 0 ? GetSkinWidth() : current.right - current.left;
    const int skinHeight = GetSkinHeight() > 0 ? GetSkinHeight() : current.bottom - current.top;
    RECT rect;
    rect.left = GetShellInt(section, L"wnd_left", current.left);
    rect.top = GetShellInt(section, L"wnd_top", current.top);
    rect.right = rect.left + GetShellInt(section, L"wnd_width", skinWidth);
    rect.bottom = rect.top + GetShellInt(section, L"wnd_height", skinHeight);
    // A main window that was never placed starts in the middle of the work area, clear of the
    // floating lyrics strip at the top left.
    constexpr int kUnset = INT32_MIN;
    // The factory marks its main window only once it is built, so the class tells here.
    const bool mainWnd = IsMainWnd() || dynamic_cast<CMPSkinMainWndBase*>(this) != nullptr;
    // The values are read again with a default that no real place has, which tells a missing entry
    // from a stored one. Both must be missing before the window is centred.
    if (mainWnd && GetShellInt(section, L"wnd_left", kUnset) == kUnset &&
        GetShellInt(section, L"wnd_top", kUnset) == kUnset) {
        RECT work = {};
        // A 1000 x 500 window in a 1280 x 720 work area at the origin gets left 140 and top 110.
        // As 140 < 640, 110 < 160 and 160 + 500 <= 720, its top then moves to 160. A window larger
        // than the area starts at the area's corner.
        if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
            const int width = rect.right - rect.left;
            const int height = rect.bottom - rect.top;
            rect.left = work.left + std::max(0, int(work.right - work.left - width) / 2);
            rect.top = work.top + std::max(0, int(work.bottom - work.top - height) / 2);
            // Below the floating strip's first place (640 x 150 at the origin) when there is room.
            constexpr int kBelowFloatingStrip = 160;
            if (rect.left < 640 && rect.top < work.top + kBelowFloatingStrip &&
                work.top + kBelowFloatingStrip + height <= work.bottom)
                rect.top = work.top + kBelowFloatingStrip;
            rect.right = rect.left + width;
            rect.bottom = rect.top + height;
        }
    }
    // The scale factor of a skin window is 1.
    CSkinWndResizer& resizer = GetResizer();
    // A fixed size wins over the stored one, which may come from another skin: 500 stored with a
    // fixed skin width of 300 gives 300. The minimum is applied last and so holds in each case.
    if (resizer.IsFixedWidth())
        rect.right = rect.left + GetSkinWidth();
    if (resizer.IsFixedHeight())
        rect.bottom = rect.top + GetSkinHeight();
    rect.right = std::max(rect.right, rect.left + resizer.GetMinWidth());
    rect.bottom = std::max(rect.bottom, rect.top + resizer.GetMinHeight());
    if (EqualRect(&rect, &current))
        return;
    MoveWndRect(rect, true);
}

// Stores the place under the window's own name, even when its other settings are shared, so a
// window without a name is not saved.
void CMPSkinWnd::SaveWndRect() {
    if (!m_hwnd || GetParent(m_hwnd) || GetName().empty())
        return;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    RECT rect = GetSavedRect();
    int sizeMode = 2;
    if (GetWindowPlacement(m_hwnd, &placement)) {
        // This is the rectangle of the restored state, so a maximized or minimized window does not
        // store its temporary size. SizeMode records the state: 0 minimized, 1 maximized, 2
        // otherwise.
        rect = placement.rcNormalPosition;
        sizeMode = placement.showCmd == SW_SHOWMAXIMIZED ? 1 : placement.showCmd == SW_SHOWMINIMIZED ? 0 : 2;
    }
    const wchar_t* section = GetName().c_str();
    WriteShellInt(section, L"wnd_left", rect.left);
    WriteShellInt(section, L"wnd_top", rect.top);
    WriteShellInt(section, L"wnd_width", rect.right - rect.left);
    WriteShellInt(section, L"wnd_height", rect.bottom - rect.top);
    WriteShellInt(section, L"SizeMode", sizeMode);
}
