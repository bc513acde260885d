/*
 * Builds the rows of the advanced settings and gives them their value text, their menu of actions
 * and the effect of choosing one. Integer rows share one path: GetValue() reads the profile, and a
 * choice row's DoAction() turns the chosen index into a value for SetValue(), which stores it and
 * in some rows also updates the running object. Search folder and shortcut rows work on the live
 * search and hotkey objects instead. Tables of yes/no rows and of commands feed
 * MakeAdvancedItems(), which fixes the order. The indices that DoAction() takes leave out the
 * blank entries of the menu.
 */
#include "MPShared/dialogs/prefs/pref_items.h"

#include "MPShared/dialogs/prefs/preference_dlg.h"
#include "MPShared/dialogs/prefs/shortcut_key_dlg.h"
#include "MPShared/host/command_table.h"
#include "MPShared/host/host_events.h"
#include "MPShared/host/mp_app.h"
#include "MPShared/online/lyrics_download_mgr.h"
#include "MPShared/shell/mp_hotkey.h"
#include "MPShared/shell/mp_skin_factory.h"
#include "MPShared/shell/mp_skin_main_wnd.h"
#include "base/events.h"
#include "base/fmt_str.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/shell.h"
#include "base/strings.h"
#include "base/win32/hotkey_ctrl.h"
#include "base/win32/widget_localization.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/search/local_search.h"

#include <algorithm>

namespace {

// Sections and keys are looked up exactly as spelled here and below; another spelling would no
// longer find the values that users have stored.
constexpr wchar_t kDefaultSection[] = L"Tunestrand";
constexpr wchar_t kDisplaySection[] = L"LyrDispaly";
constexpr wchar_t kDownloadSection[] = L"Download";

std::wstring Tr(const wchar_t* english) {
    return TranslateText(english);
}

std::wstring MakeOptionLabel(const wchar_t* group, const wchar_t* option) {
    return Tr(group) + L" " + Tr(option);
}

CProfile* Profile() {
    return ProgramWide<CProfile>::Find();
}

// Serves both as the editor used when none is stored and as the value that counts as default.
std::wstring NotepadPath() {
    std::wstring path;
    GetNotepadPath(path);
    return path;
}

// The commands whose keys the page lists, by group.
struct CommandGroup {
    const wchar_t* text;
    std::vector<uint32_t> cmdIds;
};

// Built on the first call and kept for the rest of the run, so the pointers that GroupOf() hands
// out stay valid. No id stands in two groups, which makes the group found the only one.
const std::vector<CommandGroup>& CommandGroups() {
    // Ids without a description in the command table get no row.
    static const std::vector<CommandGroup> groups = {
        {L"Playback:", {14, 13, 16, 66, 67, 18, 17, 19, 20}},
        {L"General:", {65, 2, 1, 10, 110, 64, 111}},
        {L"UI:", {21, 22, 23, 24, 109, 4, 6, 7}},
        {L"Lyrics:", {61, 63, 62, 112}},
        {L"Lyrics Editor:",
         {43, 35, 36, 37, 38, 45, 28, 26, 27, 33, 25, 31, 32, 29, 30, 34, 55, 56, 57, 58, 59, 60}},
    };
    return groups;
}

// Null for a command that the page does not list; GetCommandActionName() then does without the
// group.
const CommandGroup* GroupOf(uint32_t cmdId) {
    for (const CommandGroup& group : CommandGroups())
        if (std::find(group.cmdIds.begin(), group.cmdIds.end(), cmdId) != group.cmdIds.end())
            return &group;
    return nullptr;
}

// The yes/no rows of the page, in their places among the others.
struct BoolRow {
    const wchar_t* group;
    const wchar_t* option;
    const wchar_t* section;
    const wchar_t* key;
    // Zero stores the value without asking for a notification; see CPfItemInt::SetValue().
    uint32_t eventType;
    int def;
};

constexpr BoolRow kUiRows[] = {
    {L"UI:", L"Activate, minimize and restore with player window", kDefaultSection, L"ActivateWithWinamp", 0,
     1},
    {L"UI:", L"Hide toolbar", kDefaultSection, L"HideToolbar", ET_SETTING_CHANGED, 0},
    {L"UI:", L"Auto hide Tunestrand if no lyrics is opened", kDefaultSection, L"AutoHideIfNoLyrics", 0, 0},
    {L"UI:", L"Auto hide tunestrand when playing movie", kDefaultSection, L"AutoHideOnPlayMovie", 0, 1},
    {L"UI:", L"Auto adjust window width with lyrics", kDefaultSection, L"AutoAdjustWndWidth", 0, 0},
    {L"UI:", L"Auto adjust window height with lyrics", kDefaultSection, L"AutoAdjustWndHeight", 0, 1},
    {L"Lyrics Display:", L"Allow to adjust the vertical position of lyrics", kDisplaySection,
     L"EnableAdjustVertAlign", ET_MAIN_DISPLAY_SETTING_CHANGED, 0},
};

constexpr BoolRow kDownloadRows[] = {
    {L"Lyrics Download:", L"Only download synchronized lyrics with .lrc extension", kDownloadSection,
     L"OnlyDlSyncLyr", 0, 0},
    {L"Lyrics Download:", L"Pop up lyrics searching dialog when lyrics are found", kDownloadSection,
     L"DownLrcUserSelect", 0, 1},
    {L"Lyrics Download:", L"Save downloaded lyrics in the a, b, c... folder of downloaded folder",
     kDownloadSection, L"DownSaveByABC", 0, 0},
};

// The position is the row number. It ends the profile key, "TrayIcon0" to "TrayIcon2", and tells
// the tray icon which control is meant, so reordering the texts alone would attach them to other
// settings.
constexpr const wchar_t* kTrayRows[] = {L"Previous Track", L"Play/Pause", L"Next Track"};

// The row class is a parameter so that a setting with a side effect can use the same table form
// with a subclass of CPfItemBool. The constructor takes the event before the section and key,
// unlike the order in BoolRow.
template <class Item>
std::unique_ptr<CPreferItem> MakeRow(const BoolRow& row) {
    return std::make_unique<Item>(MakeOptionLabel(row.group, row.option), row.eventType, row.section, row.key,
                                  row.def);
}

} // namespace

// --- integer rows ------------------------------------------------------------------------------------

CPfItemInt::CPfItemInt(std::wstring label, uint32_t eventType, std::wstring section, std::wstring key,
                       int def)
    : CPreferItem(std::move(label)), m_eventType(eventType), m_section(std::move(section)),
      m_key(std::move(key)), m_default(def) {}

std::wstring CPfItemInt::GetValueText() {
    return std::to_wstring(GetValue());
}

void CPfItemInt::FillActions(std::vector<std::wstring>& actions, int&) {
    actions.push_back(Tr(L"Edit..."));
}

// Read from the profile on each call and not cached, so a value changed elsewhere shows the next
// time the row is asked.
int CPfItemInt::GetValue() {
    CProfile* profile = Profile();
    return profile ? profile->GetInt(m_section.c_str(), m_key.c_str(), m_default) : m_default;
}

// The last argument asks for the notification, which needs an event type; rows made with type 0
// are just stored.
void CPfItemInt::SetValue(int value) {
    WriteProfileIntAndNotify(m_eventType, m_section.c_str(), m_key.c_str(), value, m_eventType != 0);
}

void CPfItemChoice::FillActions(std::vector<std::wstring>& actions, int& checked) {
    actions = ChoiceTexts();
    // A value that matches no choice leaves the caller's checked index alone.
    const int at = ChoiceOf(GetValue());
    if (at >= 0 && size_t(at) < actions.size())
        checked = at;
}

// An index outside the list is ignored, so no value is made up from it.
void CPfItemChoice::DoAction(int i) {
    if (i >= 0 && size_t(i) < ChoiceTexts().size())
        SetValue(ChoiceValue(i));
}

std::wstring CPfItemBool::GetValueText() {
    return Tr(GetValue() != 0 ? L"Yes" : L"No");
}

// Yes is choice 0 and No is choice 1, so the index is not the stored value.
std::vector<std::wstring> CPfItemBool::ChoiceTexts() {
    return {Tr(L"Yes"), Tr(L"No")};
}

// The download manager is told directly, since this row is made with event type 0 and nothing else
// would announce the change.
void CPfItemBoolEnableAutoDlLyr::SetValue(int value) {
    CPfItemBool::SetValue(value);
    if (CLyricsDownloadMgr* downloads = ProgramWide<CLyricsDownloadMgr>::Find())
        downloads->SetAutoDownload(value != 0);
}

CPfItemTrayIconPlayerCtrl::CPfItemTrayIconPlayerCtrl(std::wstring label, int row)
    : CPfItemBool(std::move(label), 0, kDefaultSection, L"TrayIcon" + std::to_wstring(row), 0), m_row(row) {}

void CPfItemTrayIconPlayerCtrl::SetValue(int value) {
    // Stored even when there is no main window; the tray icon is then simply not updated.
    if (CProfile* profile = Profile())
        profile->WriteDefSectionInt(m_key.c_str(), value);
    IMPApp* app = IMPApp::Find();
    if (auto* main = app ? dynamic_cast<CMPSkinMainWnd*>(app->GetMainWnd()) : nullptr) {
        main->GetTrayIcon().SetPlayerCtrlEnabled(m_row, value != 0);
        main->GetTrayIcon().UpdatePlayerCtrlIcons();
    }
}

// Brings a stored percentage onto one of the ten choices by rounding down: 47 gives 40, 5 is
// raised to 10 and 130 is lowered to 100. The clamp comes first, as a 5 would otherwise round to
// 0.
int CPfItemWndOpacity::GetValue() {
    return std::clamp(CPfItemChoice::GetValue(), 10, 100) / 10 * 10;
}

// The value is stored first, then the windows are told to apply the opacity; this call passes them
// no value.
void CPfItemWndOpacity::SetValue(int value) {
    CPfItemChoice::SetValue(value);
    if (CMPSkinFactory* factory = GetMPSkinFactory())
        factory->ApplyOpacityAll();
}

std::vector<std::wstring> CPfItemWndOpacity::ChoiceTexts() {
    std::vector<std::wstring> texts;
    for (int v = 10; v <= 100; v += 10)
        texts.push_back(std::to_wstring(v));
    return texts;
}

std::vector<std::wstring> CPfItemLyrLineSpacing::ChoiceTexts() {
    std::vector<std::wstring> texts;
    for (int v = 0; v <= 10; ++v)
        texts.push_back(std::to_wstring(v));
    return texts;
}

void CPfItemLyrDelayTime::SetValue(int value) {
    // The open document gets the new delay at once; the profile keeps it for later.
    if (CTSData* document = ProgramWide<CTSData>::Find())
        document->delay = value;
    CPfItemChoice::SetValue(value);
}

std::vector<std::wstring> CPfItemLyrDelayTime::ChoiceTexts() {
    std::vector<std::wstring> texts;
    // -5.0 to 5.0 in half seconds, written without the locale.
    for (int tenths = -50; tenths <= 50; tenths += 5) {
        // The sign is written apart from the digits: -5 / 10 is 0 and would lose the minus in
        // "-0.5", and -15 % 10 is -5 and would put a second one into "-1.5".
        const int magnitude = tenths < 0 ? -tenths : tenths;
        texts.push_back((tenths < 0 ? L"-" : L"") + std::to_wstring(magnitude / 10) + L"." +
                        std::to_wstring(magnitude % 10));
    }
    return texts;
}

// The inverse of the list above, for a value in milliseconds with zero in the middle at index 10:
// 1500 gives 13, the text "1.5", and -1500 gives 7, "-1.5". Values between two steps go towards
// zero, so 700 shows as "0.5", and values beyond five seconds take the end entries.
int CPfItemLyrDelayTime::ChoiceOf(int value) {
    return std::clamp(value / 500 + 10, 0, 20);
}

std::wstring CPfItemSystemTrayIcon::GetValueText() {
    const std::vector<std::wstring> texts = ChoiceTexts();
    // The three texts are indexed by the value itself. Anything else is shown as the last one,
    // which is also the row's default.
    const int value = GetValue();
    return StripMenuAccel(texts[size_t(value >= 0 && value <= 2 ? value : 2)]);
}

std::vector<std::wstring> CPfItemSystemTrayIcon::ChoiceTexts() {
    return {Tr(L"&Taskbar only"), Tr(L"S&ystem tray only"), Tr(L"T&askbar and system tray")};
}

// --- search folders ----------------------------------------------------------------------------------

std::wstring CPfItemLyrSearchFolder::GetValueText() {
    std::wstring text;
    // Every folder is followed by "; ", the last one too; without folders the text is empty.
    if (CLyricsLocalSearch* search = ProgramWide<CLyricsLocalSearch>::Find())
        for (size_t i = 0; i < search->GetSearchFolderCount(); ++i)
            text += search->GetSearchFolder(i)->folder + L"; ";
    return text;
}

void CPfItemLyrSearchFolder::FillActions(std::vector<std::wstring>& actions, int&) {
    actions.push_back(Tr(L"Add folder..."));
    CLyricsLocalSearch* search = ProgramWide<CLyricsLocalSearch>::Find();
    if (!search || search->GetSearchFolderCount() == 0)
        return;
    // A blank entry sets the folders apart from the add command and is left out when there are
    // none. DoAction() does not count it.
    actions.emplace_back();
    for (size_t i = 0; i < search->GetSearchFolderCount(); ++i)
        actions.push_back(Tr(L"Remove folder:") + L" " + search->GetSearchFolder(i)->folder);
}

void CPfItemLyrSearchFolder::DoAction(int i) {
    CLyricsLocalSearch* search = ProgramWide<CLyricsLocalSearch>::Find();
    CProfile* profile = Profile();
    if (!search || !profile)
        return;
    // Entry 1 is folder 0, entry 2 is folder 1, in the order in which FillActions() listed them.
    // The list is saved and the song looked up again just when a folder was really removed.
    if (i >= 1) {
        if (search->RemoveSearchFolder(size_t(i - 1))) {
            search->SaveSearchFolders();
            PostSongChangedEvent();
        }
        return;
    }
    std::wstring last = profile->GetDefSectionString(L"LastSelectFolder", L"");
    last.resize(std::min<size_t>(last.size(), MAX_PATH));
    std::wstring folder;
    // The folder picker is supplied from outside and may be unset; then, as after a cancelled or
    // empty choice, nothing changes.
    const auto& choose = GetPreferenceServices().chooseFolder;
    if (!choose || !choose(m_owner, last, folder) || folder.empty())
        return;
    folder.resize(std::min<size_t>(folder.size(), MAX_PATH));
    profile->WriteDefSectionString(L"LastSelectFolder", folder.c_str());
    // The folder is already remembered as the last one chosen at this point, so even a duplicate
    // moves the starting place of the next choice.
    if (search->HasSearchFolder(folder))
        return;
    search->AddSearchFolder(folder, true);
    // The playing song's lyrics are looked up again, in the new folder too.
    PostSongChangedEvent();
    search->SaveSearchFolders();
}

// The default is to have no search folders; without a search object there is nothing to reset
// either.
bool CPfItemLyrSearchFolder::IsDefault() {
    CLyricsLocalSearch* search = ProgramWide<CLyricsLocalSearch>::Find();
    return !search || search->GetSearchFolderCount() == 0;
}

void CPfItemLyrSearchFolder::ResetToDefault() {
    CLyricsLocalSearch* search = ProgramWide<CLyricsLocalSearch>::Find();
    if (!search)
        return;
    // Folders go from the end, so the index passed is the last valid one each time round.
    while (search->GetSearchFolderCount() > 0)
        search->RemoveSearchFolder(search->GetSearchFolderCount() - 1);
    search->SaveSearchFolders();
}

// --- external editor ---------------------------------------------------------------------------------

std::wstring CPfItemLyrExternalEditor::GetValueText() {
    // Falls back to Notepad while no editor is stored.
    return GetProfilePath(kDefaultSection, L"LyricsEditor", NotepadPath().c_str());
}

void CPfItemLyrExternalEditor::FillActions(std::vector<std::wstring>& actions, int&) {
    actions.push_back(Tr(L"Browse..."));
}

void CPfItemLyrExternalEditor::DoAction(int i) {
    std::wstring path;
    // The file picker is supplied from outside and may be unset. The path is stored after a
    // confirmed choice that is not empty.
    const auto& open = GetPreferenceServices().openFile;
    if (i == 0 && open &&
        open(m_owner, Tr(L"Browse external lyrics editor program"), NotepadPath(),
             // NOLINTNEXTLINE(bugprone-string-literal-with-embedded-nul): a filter list, read up to "\0\0"
             L"Executable file(*.exe)\0*.exe\0\0", path) &&
        !path.empty())
        WriteProfilePath(kDefaultSection, L"LyricsEditor", path.c_str());
}

bool CPfItemLyrExternalEditor::IsDefault() {
    // The letter case counts: another spelling is the user's.
    return GetValueText() == NotepadPath();
}

// Writes the Notepad path out instead of removing the key; IsDefault() then finds the two equal.
void CPfItemLyrExternalEditor::ResetToDefault() {
    WriteProfilePath(kDefaultSection, L"LyricsEditor", NotepadPath().c_str());
}

// --- shortcut keys -----------------------------------------------------------------------------------

CPfItemShortcut::CPfItemShortcut(std::wstring label, uint32_t cmdId, CBaseWnd* owner,
                                 std::function<void()> refreshAll)
    : CPreferItem(std::move(label)), m_cmdId(cmdId), m_owner(owner), m_refreshAll(std::move(refreshAll)) {}

std::wstring CPfItemShortcut::GetValueText() {
    std::wstring text;
    CMPHotkey* hotkeys = ProgramWide<CMPHotkey>::Find();
    // Walks the hotkeys of this one command: -1 starts before the first record, each index found
    // is where the next search goes on, and a negative result ends the walk.
    for (int at = hotkeys ? hotkeys->FindNextByCmd(m_cmdId, -1) : -1; at >= 0;
         at = hotkeys->FindNextByCmd(m_cmdId, at)) {
        const HotkeyRecord* record = hotkeys->GetAt(size_t(at));
        if (!text.empty())
            text += L"; ";
        if (record->global)
            text += Tr(L"Global:") + L" ";
        text += GetHotkeyText(record->virtualKey, record->modifiers);
    }
    return text;
}

void CPfItemShortcut::FillActions(std::vector<std::wstring>& actions, int&) {
    actions.push_back(Tr(L"Add Shortcut Key..."));
    actions.push_back(Tr(L"Add Global Hotkey..."));
    CMPHotkey* hotkeys = ProgramWide<CMPHotkey>::Find();
    // Lets the blank entry appear once, before the first key; std::exchange returns the old value
    // and clears the flag in one step. A command without keys gets just the two add entries.
    bool first = true;
    for (int at = hotkeys ? hotkeys->FindNextByCmd(m_cmdId, -1) : -1; at >= 0;
         at = hotkeys->FindNextByCmd(m_cmdId, at)) {
        const HotkeyRecord* record = hotkeys->GetAt(size_t(at));
        if (std::exchange(first, false))
            actions.emplace_back();
        actions.push_back(Tr(record->global ? L"Remove Global Hotkey:" : L"Remove Shortcut Key:") + L" " +
                          GetHotkeyText(record->virtualKey, record->modifiers));
    }
}

void CPfItemShortcut::DoAction(int i) {
    CMPHotkey* hotkeys = ProgramWide<CMPHotkey>::Find();
    if (!hotkeys || i < 0)
        return;
    // Entries from 2 on remove a key. FillActions() listed them in the order of FindNextByCmd(),
    // so the same walk finds the record: i = 2 is the first key, i = 4 takes two more steps.
    if (i >= 2) {
        int at = hotkeys->FindNextByCmd(m_cmdId, -1);
        for (int n = 2; at >= 0 && n < i; ++n)
            at = hotkeys->FindNextByCmd(m_cmdId, at);
        // A negative index means that the command has fewer keys than the entry supposed, and
        // nothing is removed.
        if (at >= 0)
            hotkeys->RemoveAt(size_t(at));
        return;
    }
    CDlgShortcutKey dialog(TranslateText(GetLabel()));
    if (dialog.DoModal(m_owner) != IDOK)
        return;
    const uint16_t key = uint16_t(dialog.virtualKey);
    const uint16_t modifiers = uint16_t(dialog.modifiers);
    // The search goes by key and modifiers alone, so a shortcut and a global hotkey on the same
    // keys count as a conflict.
    const int taken = hotkeys->FindByKey(key, modifiers);
    if (taken >= 0) {
        const uint32_t other = hotkeys->GetAt(size_t(taken))->cmdId;
        // The command has this key already, so there is nothing to add or to ask.
        if (other == m_cmdId)
            return;
        wchar_t question[1024];
        FormatStr(question, std::size(question), Tr(L"This hotkey is currently used by action: %s.").c_str(),
                  TranslateText(GetCommandActionName(other)).c_str());
        const std::wstring text = std::wstring(question) + L"\r\n" + Tr(L"Do you want to replace it?");
        // Declining leaves both commands as they were, since nothing has been changed up to here.
        if (m_owner->MessageBox(text.c_str(), MB_YESNO | MB_ICONINFORMATION, L"Tunestrand") != IDYES)
            return;
        hotkeys->RemoveAt(size_t(taken));
        // The other command has just lost a key, so its row shows an outdated text; this row alone
        // could not put that right.
        if (m_refreshAll)
            m_refreshAll();
    }
    // Entry 1 was "Add Global Hotkey...", entry 0 the plain shortcut. Any earlier owner of the key
    // has been removed by now.
    hotkeys->Add(m_cmdId, i == 1, key, modifiers);
}

bool CPfItemShortcut::IsDefault() {
    CMPHotkey* hotkeys = ProgramWide<CMPHotkey>::Find();
    return !hotkeys || hotkeys->IsDefault(m_cmdId);
}

void CPfItemShortcut::ResetToDefault() {
    if (CMPHotkey* hotkeys = ProgramWide<CMPHotkey>::Find())
        hotkeys->ResetToDefault(m_cmdId);
}

// --- the rows ----------------------------------------------------------------------------------------

std::vector<std::unique_ptr<CPreferItem>> MakeAdvancedItems(CBaseWnd* owner,
                                                            const std::function<void()>& refreshAll) {
    // The order of the calls below is the order of the rows. Labels are translated here, once, so
    // a change of language needs the rows to be made again. Some rows keep the owner as a plain
    // pointer, so the window has to outlive them.
    std::vector<std::unique_ptr<CPreferItem>> items;
    items.push_back(
        std::make_unique<CPfItemWndOpacity>(MakeOptionLabel(L"UI:", L"Window opaque percent (10 - 100)"), 0,
                                            kDefaultSection, L"WindowOpaquePercent", 100));
    for (const BoolRow& row : kUiRows)
        items.push_back(MakeRow<CPfItemBool>(row));
    items.push_back(std::make_unique<CPfItemLyrLineSpacing>(
        MakeOptionLabel(L"Lyrics Display:", L"Lyrics line spacing"), ET_MAIN_DISPLAY_SETTING_CHANGED,
        kDisplaySection, L"LineSpacing", 2));
    items.push_back(std::make_unique<CPfItemLyrDelayTime>(
        MakeOptionLabel(L"Lyrics Display:", L"Global lyrics displaying delay time (seconds)"), 0,
        kDisplaySection, L"LyrDelayTime", 0));
    // Stands apart from kDownloadRows because it needs the class that also switches the download
    // manager.
    items.push_back(MakeRow<CPfItemBoolEnableAutoDlLyr>(
        {L"Lyrics Download:", L"Auto download lyrics", kDownloadSection, L"EnableAuoDownload", 0, 1}));
    for (const BoolRow& row : kDownloadRows)
        items.push_back(MakeRow<CPfItemBool>(row));
    items.push_back(std::make_unique<CPfItemLyrSearchFolder>(
        MakeOptionLabel(L"Lyrics:", L"Lyrics search folder"), owner));
    items.push_back(std::make_unique<CPfItemLyrExternalEditor>(
        MakeOptionLabel(L"Lyrics:", L"External Lyrics Editor"), owner));
    for (int row = 0; row < int(std::size(kTrayRows)); ++row)
        items.push_back(std::make_unique<CPfItemTrayIconPlayerCtrl>(
            Tr(L"System tray icon player control") + L": " + Tr(kTrayRows[row]), row));
    items.push_back(std::make_unique<CPfItemSystemTrayIcon>(
        L"Show $Product$ in System tray and taskbar", ET_SETTING_CHANGED, kDefaultSection, L"ShowIconOn", 2));
    // Each shortcut row keeps its own copy of refreshAll, so the caller's function object need not
    // outlive this call.
    for (const CommandGroup& group : CommandGroups())
        for (uint32_t cmdId : group.cmdIds)
            if (const wchar_t* description = CmdDescFromId(cmdId))
                items.push_back(std::make_unique<CPfItemShortcut>(Tr(L"Shortcut:") + L" " + Tr(group.text) +
                                                                      L" " + Tr(description),
                                                                  cmdId, owner, refreshAll));
    return items;
}

// Makes a menu text fit to be shown as a value. "&Taskbar only" becomes "Taskbar only"; a text
// without an ampersand comes back unchanged.
std::wstring StripMenuAccel(std::wstring_view text) {
    const size_t amp = text.find(L'&');
    if (amp == std::wstring_view::npos)
        return std::wstring(text);
    // "Open(&O)": the bracketed accelerator goes with its bracket.
    if (amp > 0 && text[amp - 1] == L'(' && amp + 3 == text.size() && text[amp + 2] == L')')
        return std::wstring(text.substr(0, amp - 1));
    // Just the first ampersand goes, so a doubled one leaves a single one: "A && B" becomes "A &
    // B".
    std::wstring stripped(text);
    stripped.erase(amp, 1);
    return stripped;
}

// Names a command in the question that CPfItemShortcut::DoAction() asks about a key in use. An id
// without a description gives an empty string.
std::wstring GetCommandActionName(uint32_t cmdId) {
    const wchar_t* description = CmdDescFromId(cmdId);
    if (!description)
        return {};
    const CommandGroup* group = GroupOf(cmdId);
    // A command outside the page's groups is named by its description as it stands in the command
    // table, without group or translation.
    return group ? Tr(group->text) + L" " + Tr(description) : std::wstring(description);
}
