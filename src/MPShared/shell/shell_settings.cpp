/*
 * Forwards each read and write to the program-wide settings store, which is looked up anew on
 * every call: without a store a read yields the caller's default and a write is dropped. The
 * opacity helpers are plain arithmetic and touch no settings.
 */
#include "MPShared/shell/shell_settings.h"

#include <algorithm>

#include "MPShared/host/command_table.h"
#include "base/profile.h"
#include "base/program_wide.h"

std::wstring GetShellString(const wchar_t* section, const wchar_t* key, const wchar_t* def) {
    CProfile* settings = ProgramWide<CProfile>::Find();
    return settings ? settings->GetString(section, key, def) : std::wstring(def);
}

int GetShellInt(const wchar_t* section, const wchar_t* key, int def) {
    CProfile* settings = ProgramWide<CProfile>::Find();
    return settings ? settings->GetInt(section, key, def) : def;
}

void WriteShellString(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
    if (CProfile* settings = ProgramWide<CProfile>::Find())
        settings->WriteString(section, key, value);
}

void WriteShellInt(const wchar_t* section, const wchar_t* key, int value) {
    if (CProfile* settings = ProgramWide<CProfile>::Find())
        settings->WriteInt(section, key, value);
}

// Integer division rounds down: 50 gives 12750 / 100 = 127, and 0 is raised to 10 and gives 25.
int OpacityAlpha(int percent) {
    return std::clamp(percent, 10, 100) * 255 / 100;
}

// Relies on the ten item ids being consecutive. 87 fails the bound 95, passes 85 and gives the
// second item.
unsigned OpacityRadioId(int percent) {
    // 95 and up is the first item, then one item for every 10 below, the last one below 15.
    for (unsigned id = IDM_OPACITY_100, bound = 95; id < IDM_OPACITY_10; ++id, bound -= 10) {
        if (percent >= static_cast<int>(bound))
            return id;
    }
    return IDM_OPACITY_10;
}
