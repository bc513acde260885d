#pragma once

// The table of key bindings of the application's commands. A binding is local (it acts while one of
// the skin windows has the keyboard) or global (registered with the system and acting everywhere,
// while "EnableGlobalHotkey" is set). The table lives in "hotkeys.cfg" in the data folder; a missing
// or foreign file gives the built-in default table. Everything here runs on the user-interface thread.

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CSkinWnd;

struct HotkeyRecord {
    uint32_t cmdId = 0;
    uint8_t global = 0;
    uint16_t virtualKey = 0; // 0: none
    uint16_t modifiers = 0;  // the system's hotkey flags: 1 Alt, 2 Ctrl, 4 Shift, 8 Win
    uint16_t hotkeyId = 0;   // MakeHotkeyId(virtualKey, modifiers)
};

// The id that registers a key with the system and that incoming keys are looked up by.
constexpr uint16_t MakeHotkeyId(uint32_t virtualKey, uint32_t modifiers) {
    return static_cast<uint16_t>(((modifiers | 0xC0) & 0xFF) * 256 + virtualKey);
}

// One line of "hotkeys.cfg" after its command name: the numbers, with the global field only in the
// current format. False for a line to skip: a field that is not a whole, optionally negative decimal
// number, too few fields, a key beyond 255 or modifiers other than the four flags.
bool ParseHotkeyFields(std::span<const std::wstring> numbers, bool withGlobal, HotkeyRecord& record);

// The built-in default table, in its order.
std::span<const HotkeyRecord> DefaultHotkeys();

class CMPHotkey {
public:
    CMPHotkey() = default;
    virtual ~CMPHotkey();
    CMPHotkey(const CMPHotkey&) = delete;
    CMPHotkey& operator=(const CMPHotkey&) = delete;

    // Load, or the default table when that fails.
    void LoadOrDefaults();
    // 0, 35 when the file cannot be opened, 42 for a missing or foreign format tag. Registers nothing.
    int Load();
    // 0 or 35.
    int Save();
    // The window that receives the global keys; registers them when "EnableGlobalHotkey" is set.
    void Attach(HWND owner);
    HWND GetOwner() const { return m_owner; }
    // Forgets the owner when it is that window (its registrations end with it).
    void Detach(HWND owner);
    void RegisterAll();
    void UnregisterAll();
    // Unregisters, then empties the table.
    void Shutdown();

    // Each change saves the file at once; a global binding with a key is registered or unregistered.
    void Add(uint32_t cmdId, bool global, uint16_t virtualKey, uint16_t modifiers);
    bool RemoveAt(size_t index);
    const HotkeyRecord* GetAt(size_t index) const;
    size_t GetCount() const { return m_records.size(); }
    // The first binding of the key, global or local; -1 when none.
    int FindByKey(uint16_t virtualKey, uint16_t modifiers) const;
    // The first binding of the command after the index (-1: from the start); -1 when none.
    int FindNextByCmd(uint32_t cmdId, int after) const;
    // The command's keys are those of the default table (the global flag is not compared).
    bool IsDefault(uint32_t cmdId) const;
    void ResetToDefault(uint32_t cmdId);
    // The translated text of the command's first key; false when it has none.
    bool GetKeyText(uint32_t cmdId, std::wstring& text) const;

    // WM_HOTKEY of the owner: the first open skin window runs the command of the first global binding.
    void OnGlobalHotkey(uint32_t hotkeyId);
    // A key-down of a skin window: true when a local binding ran its command there.
    bool OnWindowKeyDown(CSkinWnd* window, uint32_t virtualKey);
    // The same, with the modifiers given (1 Alt, 2 Ctrl, 4 Shift) in place of the keyboard's state.
    bool RunLocalKey(CSkinWnd* window, uint32_t virtualKey, uint32_t modifiers);

    bool IsGlobalEnabled() const { return m_globalEnabled; }

private:
    static std::wstring FilePath();
    void Register(const HotkeyRecord& record);
    void Unregister(const HotkeyRecord& record);

    HWND m_owner = nullptr;
    bool m_globalEnabled = false;
    std::vector<HotkeyRecord> m_records;
};

// The command of a menu item; 0 when the item is not in the table.
uint32_t MenuIdToCommandId(uint32_t menuId);
