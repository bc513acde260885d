/*
 * Holds the table of key bindings, stores it as a CSV file and runs the command bound to a pressed
 * key. Global records are registered with Windows for the owner window and arrive through
 * OnGlobalHotkey; local ones are looked up by RunLocalKey when a window gets a key. Both are found
 * by an id made from key and modifiers, and the first match wins, so the order of the records
 * matters. The table is to be loaded before Attach, which registers what it finds there.
 */
#include "MPShared/shell/mp_hotkey.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "MPShared/host/command_table.h"
#include "MPShared/host/data_folder.h"
#include "MPShared/shell/mp_skin_factory.h"
#include "MPShared/shell/shell_settings.h"
#include "base/csv.h"
#include "base/win32/hotkey_ctrl.h"
#include "skin/skin_wnd.h"

namespace {

constexpr int kOpenFailed = 35;
constexpr int kBadFormat = 42;
constexpr wchar_t kFileName[] = L"hotkeys.cfg";
constexpr wchar_t kTagCurrent[] = L"HotkeysV1.1";
constexpr wchar_t kTagOld[] = L"HotkeysV1.0";

// The same values as the MOD_ flags of Windows, which lets Register pass a record's modifiers to
// RegisterHotKey unchanged.
constexpr uint16_t kAlt = 1, kCtrl = 2, kShift = 4, kWin = 8;
constexpr int64_t kAllModifiers = kAlt | kCtrl | kShift | kWin;
constexpr int64_t kMaxVirtualKey = 0xFF;

// Works out the id along with the row, so that defaults and loaded records can be compared by id.
constexpr HotkeyRecord Row(uint32_t cmdId, uint16_t key, uint16_t modifiers, bool global) {
    return {cmdId, uint8_t(global ? 1 : 0), key, modifiers, MakeHotkeyId(key, modifiers)};
}

// Ctrl+P is bound twice: the first binding, play/pause, is the one a key finds.
constexpr HotkeyRecord kDefaults[] = {
    Row(ID_BACKWARD_LYRICS, VK_UP, kCtrl | kShift, true),
    Row(ID_FORWARD_LYRICS, VK_DOWN, kCtrl | kShift, true),
    Row(ID_TOPMOST, 'T', kCtrl | kShift, true),
    Row(CMD_TOGGLE_MP, 'M', kCtrl | kAlt, true),
    Row(ID_HELP, VK_F1, 0, false),
    Row(ID_SEARCH_LYRICS, 'D', kCtrl, false),
    Row(CMD_RELOAD_LYR, VK_F5, 0, false),
    Row(ID_LYR_EDITOR, 'E', kCtrl, false),
    Row(ID_NEW_LRC, 'N', kCtrl, false),
    Row(ID_OPEN_LRC, 'O', kCtrl, false),
    Row(ID_SAVE_LRC, 'S', kCtrl, false),
    Row(ID_JUMP, 'J', kCtrl, false),
    Row(ID_FORWARD_REMAIN_LINES, VK_F11, 0, false),
    Row(ID_BACKWARD_REMAIN_LINES, VK_F12, 0, false),
    Row(ID_INSERTTAG_DOWN, VK_F7, 0, false),
    Row(ID_INSERTTAG, VK_F7, kCtrl, false),
    Row(ID_FORWARD_CUR_LINE, VK_ADD, kCtrl, false),
    Row(ID_FORWARD_CUR_LINE, VK_OEM_PLUS, kCtrl, false),
    Row(ID_BACKWARD_CUR_LINE, VK_SUBTRACT, kCtrl, false),
    Row(ID_BACKWARD_CUR_LINE, VK_OEM_MINUS, kCtrl, false),
    Row(ID_FORWARD, VK_NEXT, kCtrl, false),
    Row(ID_BACKWARD, VK_PRIOR, kCtrl, false),
    Row(ID_PLAYPAUSE, 'P', kCtrl, false),
    Row(ID_MINIMIZE, 'M', kCtrl, false),
    Row(ID_TOPMOST, 'T', kCtrl, false),
    Row(CMD_PREFERENCES, 'P', kCtrl, false),
    Row(CMD_COPY_SONG_FILE_LYR, VK_F12, kCtrl, false),
};

// Menu item -> command; 55-60 are the editor's clean-up commands, which have no names.
constexpr std::pair<uint32_t, uint32_t> kMenuCommands[] = {
    {40062, ID_SEARCH_LYRICS},
    {40178, ID_RATE_LYR},
    {40190, ID_OPEN_LRC},
    {40059, ID_SAVE_LRC},
    {40060, ID_SAVE_LRC_AS},
    {40230, ID_ADVANCED_SAVE_LYR},
    {40123, ID_UPLOAD_LYR},
    {40070, ID_EXTERNAL_LYR_EDIT},
    {40138, CMD_COPY_SONG_FILE_LYR},
    {40191, ID_FORWARD_LYRICS},
    {40192, ID_BACKWARD_LYRICS},
    {40129, ID_SAVE_LYR_IN_SONG_FILE},
    {40203, ID_DISPLAY_OPT},
    {1176, ID_CLICK_THROUGH},
    {40018, CMD_PREFERENCES},
    {40227, CMD_FLOATING_LYRICS},
    {40014, ID_MINIMIZE},
    {40001, ID_TOPMOST},
    {40000, ID_CLOSE},
    {40186, ID_FORWARD_REMAIN_LINES},
    {40187, ID_BACKWARD_REMAIN_LINES},
    {40183, ID_FORWARD_CUR_LINE},
    {40184, ID_BACKWARD_CUR_LINE},
    {40207, 60},
    {40188, 59},
    {40182, 58},
    {40176, ID_EDIT_TAG},
    {40253, ID_INSERTTAG_DOWN},
    {40252, ID_INSERTTAG},
    {40254, ID_JUMP},
    {40218, ID_EDIT_UNDO},
    {40219, ID_EDIT_REDO},
    {40220, ID_EDIT_CUT},
    {40217, ID_EDIT_COPY},
    {40221, ID_EDIT_PASTE},
    {40222, ID_EDIT_DELETE},
    {40233, ID_EDIT_FIND},
    {40234, ID_EDIT_REPLACE},
    {40189, ID_AUTO_FILL_LYR_INFO},
    {40179, 55},
    {40180, 56},
    {40181, 57},
    {1294, ID_PLAY},
    {40116, ID_PREVIOUS},
    {40175, ID_PAUSE},
    {40117, ID_PLAYPAUSE},
    {40005, ID_STOP},
    {40118, ID_NEXT},
    {40245, ID_BACKWARD},
    {40246, ID_FORWARD},
    {40071, ID_HELP},
    {40006, ID_QUIT},
};

// A whole field of decimal digits, optionally after a minus sign.
bool ParseNumber(std::wstring_view text, int64_t& value) {
    const bool negative = !text.empty() && text[0] == L'-';
    if (negative)
        text.remove_prefix(1);
    // Ten digits hold any 32-bit number and cannot overflow the 64-bit value. An empty field and a
    // lone minus sign fail here.
    if (text.empty() || text.size() > 10)
        return false;
    value = 0;
    for (wchar_t c : text) {
        // Blanks and a plus sign fail as well. The value may then hold the digits read so far, so
        // it counts only when the result is true.
        if (c < L'0' || c > L'9')
            return false;
        value = value * 10 + (c - L'0');
    }
    if (negative)
        value = -value;
    return true;
}

// Local records and records without a key are never registered with Windows.
bool HasKey(const HotkeyRecord& record) {
    return record.global && record.virtualKey != 0;
}

uint16_t KeyboardModifiers() {
    uint16_t modifiers = 0;
    // A negative state means that the key is down. The Windows key is not looked at, so that flag
    // is never part of the result.
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= kCtrl;
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= kShift;
    if (GetKeyState(VK_MENU) < 0)
        modifiers |= kAlt;
    return modifiers;
}

} // namespace

// Reads key and modifiers, with the global flag in front in the current format. "1", "77", "3" is
// a global Ctrl+Alt+M: 77 is the code of M, and 3 is Alt 1 plus Ctrl 2. Extra fields are ignored.
// The record is written only after the checks have passed, and its command id is left to the
// caller.
bool ParseHotkeyFields(std::span<const std::wstring> numbers, bool withGlobal, HotkeyRecord& record) {
    const size_t needed = withGlobal ? 3 : 2;
    if (numbers.size() < needed)
        return false;
    int64_t values[3] = {};
    for (size_t i = 0; i < needed; ++i) {
        if (!ParseNumber(numbers[i], values[i]))
            return false;
    }
    size_t at = 0;
    // Old records carry no global field: they are local.
    const bool global = withGlobal && values[at++] != 0;
    // For an old record the index was not moved above, so the key is the first value and the
    // modifiers the second; otherwise they are the second and the third.
    const int64_t key = values[at++];
    const int64_t modifiers = values[at];
    // A key beyond one byte would spill into the modifiers' byte of the id and take another key's
    // binding; only the four modifier flags exist.
    if (key < 0 || key > kMaxVirtualKey || modifiers < 0 || modifiers > kAllModifiers)
        return false;
    record.global = global ? 1 : 0;
    record.virtualKey = static_cast<uint16_t>(key);
    record.modifiers = static_cast<uint16_t>(modifiers);
    // The id is not stored in the file and has to be made anew from key and modifiers.
    record.hotkeyId = MakeHotkeyId(record.virtualKey, record.modifiers);
    return true;
}

std::span<const HotkeyRecord> DefaultHotkeys() {
    return kDefaults;
}

// 0 stands for a menu item without a command.
uint32_t MenuIdToCommandId(uint32_t menuId) {
    for (const auto& [menu, command] : kMenuCommands) {
        if (menu == menuId)
            return command;
    }
    return 0;
}

CMPHotkey::~CMPHotkey() {
    UnregisterAll();
}

std::wstring CMPHotkey::FilePath() {
    return GetDataFolder() + kFileName;
}

// The defaults replace a file that cannot be opened or has no known tag. A good file without
// bindings is kept as an empty table, so a user who removed them all does not get them back.
void CMPHotkey::LoadOrDefaults() {
    if (Load() != 0)
        m_records.assign(std::begin(kDefaults), std::end(kDefaults));
}

int CMPHotkey::Load() {
    m_records.clear();
    CCSVFile file;
    if (!file.Open(FilePath().c_str(), kCsvRead))
        return kOpenFailed;
    std::wstring field;
    if (!file.ReadLine() || !file.ReadField(field))
        return kBadFormat;
    // The tag decides whether the lines carry the global field.
    const bool current = field == kTagCurrent;
    if (!current && field != kTagOld)
        return kBadFormat;
    std::vector<std::wstring> numbers;
    while (file.ReadLine()) {
        if (!file.ReadField(field))
            continue;
        const uint32_t cmdId = CmdIdFromName(field.c_str());
        // A command name that is not known costs its own line and no more; the rest of the file is
        // still read.
        if (cmdId == 0)
            continue;
        numbers.clear();
        while (file.ReadField(field))
            numbers.push_back(field);
        HotkeyRecord record;
        record.cmdId = cmdId;
        // A line with missing or bad numbers is dropped in the same way.
        if (ParseHotkeyFields(numbers, current, record))
            m_records.push_back(record);
    }
    return 0;
}

// Writes the current format whichever one was read, so an old file is converted at its first save.
int CMPHotkey::Save() {
    CCSVFile file;
    if (!file.Open(FilePath().c_str(), kCsvWrite))
        return kOpenFailed;
    file.WriteField(kTagCurrent);
    bool ok = file.WriteLine();
    for (const HotkeyRecord& record : m_records) {
        const wchar_t* name = CmdNameFromId(record.cmdId);
        // A command without a name could not be found again by Load, so it is left out.
        if (!name)
            continue;
        file.WriteField(name);
        file.WriteField(record.global ? L"1" : L"0");
        file.WriteField(std::to_wstring(record.virtualKey));
        file.WriteField(std::to_wstring(record.modifiers));
        // The write stands before the test of ok, so the remaining lines are still written after
        // one has failed.
        ok = file.WriteLine() && ok;
    }
    // Close is called first in any case, and its failure counts as a failed save.
    return file.Close() && ok ? 0 : kOpenFailed;
}

void CMPHotkey::Attach(HWND owner) {
    // A hotkey belongs to the window it was registered for, so the old owner's keys are released
    // while m_owner still names it.
    if (m_owner && m_owner != owner)
        UnregisterAll();
    m_owner = owner;
    // Global keys are off unless the setting turns them on. The owner is remembered in both cases.
    m_globalEnabled = GetShellInt(kDefaultSection, L"EnableGlobalHotkey", 0) != 0;
    if (m_globalEnabled)
        RegisterAll();
}

void CMPHotkey::Detach(HWND owner) {
    // A window that has already been replaced as owner must not release the keys of its successor.
    if (owner != m_owner)
        return;
    UnregisterAll();
    m_owner = nullptr;
}

void CMPHotkey::Register(const HotkeyRecord& record) {
    // A key that another program holds simply does not work.
    if (m_owner && HasKey(record))
        RegisterHotKey(m_owner, record.hotkeyId, record.modifiers, record.virtualKey);
}

void CMPHotkey::Unregister(const HotkeyRecord& record) {
    if (m_owner && HasKey(record))
        UnregisterHotKey(m_owner, record.hotkeyId);
}

void CMPHotkey::RegisterAll() {
    for (HotkeyRecord& record : m_records) {
        record.hotkeyId = MakeHotkeyId(record.virtualKey, record.modifiers);
        Register(record);
    }
}

// Releases the keys but keeps the records, so RegisterAll can bring them back.
void CMPHotkey::UnregisterAll() {
    for (const HotkeyRecord& record : m_records)
        Unregister(record);
}

void CMPHotkey::Shutdown() {
    // Must come first: releasing needs both the records and the owner. Afterwards the destructor
    // finds nothing left to release. The file is not touched, so the saved bindings stay.
    UnregisterAll();
    m_records.clear();
    m_owner = nullptr;
}

// Does not look for an existing binding of the same key. The new record goes to the end, where an
// earlier one with the same id is found before it.
void CMPHotkey::Add(uint32_t cmdId, bool global, uint16_t virtualKey, uint16_t modifiers) {
    const HotkeyRecord record{cmdId, uint8_t(global ? 1 : 0), virtualKey, modifiers,
                              MakeHotkeyId(virtualKey, modifiers)};
    Register(record);
    m_records.push_back(record);
    Save();
}

bool CMPHotkey::RemoveAt(size_t index) {
    if (index >= m_records.size())
        return false;
    // The key has to be released while the record still exists. Records behind the removed one
    // move down by one, so indexes held by a caller change.
    Unregister(m_records[index]);
    m_records.erase(m_records.begin() + std::ptrdiff_t(index));
    Save();
    return true;
}

const HotkeyRecord* CMPHotkey::GetAt(size_t index) const {
    return index < m_records.size() ? &m_records[index] : nullptr;
}

// Compares ids alone, so a global and a local record count alike; -1 when no record has the key.
int CMPHotkey::FindByKey(uint16_t virtualKey, uint16_t modifiers) const {
    const uint16_t id = MakeHotkeyId(virtualKey, modifiers);
    auto at = std::find_if(m_records.begin(), m_records.end(),
                           [&](const HotkeyRecord& record) { return record.hotkeyId == id; });
    return at == m_records.end() ? -1 : int(at - m_records.begin());
}

// Starting with -1 and passing back each result visits the records of a command in table order,
// until -1 comes back.
int CMPHotkey::FindNextByCmd(uint32_t cmdId, int after) const {
    for (size_t i = size_t(std::max(after + 1, 0)); i < m_records.size(); ++i) {
        if (m_records[i].cmdId == cmdId)
            return int(i);
    }
    return -1;
}

// True when the command has exactly the keys of its default rows, in whatever order.
// ID_FORWARD_CUR_LINE has two such rows: a missing one fails inside the loop, and a third key is
// left over in the set at the end. A command with neither rows nor records counts as default.
bool CMPHotkey::IsDefault(uint32_t cmdId) const {
    // A multiset, so that the same key bound twice to the command is not mistaken for one binding.
    std::multiset<uint16_t> ids;
    for (const HotkeyRecord& record : m_records) {
        if (record.cmdId == cmdId)
            ids.insert(record.hotkeyId);
    }
    for (const HotkeyRecord& row : kDefaults) {
        if (row.cmdId != cmdId)
            continue;
        auto at = ids.find(row.hotkeyId);
        if (at == ids.end())
            return false;
        ids.erase(at);
    }
    return ids.empty();
}

void CMPHotkey::ResetToDefault(uint32_t cmdId) {
    // Removal moves the next record into the freed place, so the search resumes at the same index.
    // With records at 3 and 4, removing 3 brings the other one to 3, and a search after 2 finds
    // it.
    for (int at = FindNextByCmd(cmdId, -1); at >= 0; at = FindNextByCmd(cmdId, at - 1))
        RemoveAt(size_t(at));
    // The defaults go to the end of the table, behind other commands' records with the same key.
    for (const HotkeyRecord& row : kDefaults) {
        if (row.cmdId == cmdId)
            Add(row.cmdId, row.global != 0, row.virtualKey, row.modifiers);
    }
}

bool CMPHotkey::GetKeyText(uint32_t cmdId, std::wstring& text) const {
    // A key runs the first binding that has it: a key taken by another command is not offered (Ctrl+P
    // plays or pauses, so the preferences show no key).
    for (int at = FindNextByCmd(cmdId, -1); at >= 0; at = FindNextByCmd(cmdId, at)) {
        const HotkeyRecord& record = m_records[size_t(at)];
        // Global and local bindings are searched apart, as they are when a key is pressed. The
        // record itself matches, so the search always finds something and needs no test for the
        // end.
        auto first = std::find_if(m_records.begin(), m_records.end(), [&](const HotkeyRecord& other) {
            return other.global == record.global && other.hotkeyId == record.hotkeyId;
        });
        if (first->cmdId == cmdId) {
            text = GetHotkeyText(record.virtualKey, record.modifiers);
            return true;
        }
    }
    // The text is left untouched when no key can be offered.
    return false;
}

void CMPHotkey::OnGlobalHotkey(uint32_t hotkeyId) {
    auto at = std::find_if(m_records.begin(), m_records.end(), [&](const HotkeyRecord& record) {
        return record.global && record.hotkeyId == hotkeyId;
    });
    if (at == m_records.end())
        return;
    // Copied before the command runs, since running it may change the table.
    const uint32_t cmdId = at->cmdId;
    CMPSkinFactory* factory = GetMPSkinFactory();
    // Windows reports the key to the owner, but the command goes to the factory's first window.
    // Without a factory or a window it is dropped.
    if (CSkinWnd* window = factory ? factory->GetFirstSkinWnd() : nullptr)
        window->OnSkinCommand(cmdId);
}

bool CMPHotkey::OnWindowKeyDown(CSkinWnd* window, uint32_t virtualKey) {
    return RunLocalKey(window, virtualKey, KeyboardModifiers());
}

// Takes the modifiers as an argument and does not read the keyboard itself. The first local record
// with the id wins: with the defaults, Ctrl+P plays or pauses. False means that no command was
// run.
bool CMPHotkey::RunLocalKey(CSkinWnd* window, uint32_t virtualKey, uint32_t modifiers) {
    const uint16_t id = MakeHotkeyId(virtualKey, modifiers);
    auto at = std::find_if(m_records.begin(), m_records.end(), [&](const HotkeyRecord& record) {
        return !record.global && record.hotkeyId == id;
    });
    if (at == m_records.end() || !window)
        return false;
    // The command may change the table (the preferences): the id is taken first.
    const uint32_t cmdId = at->cmdId;
    window->OnSkinCommand(cmdId);
    return true;
}
