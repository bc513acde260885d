#pragma once

// Themes: named sets of display settings for the main and the floating lyrics. "Themes.xml" holds the
// themes that come with the program, "ThemesCust.xml" the user's own. Both sit in the application folder;
// where that cannot be written they go to the data folder, and a copy there is read in preference.
//
// <Themes><Theme Name="..."><NormalLyr><LyrColors><BgColor>#000000</BgColor>...</LyrColors>...
// </NormalLyr><FloatingLyr>...</FloatingLyr></Theme>...</Themes>

#include "base/xml.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A group of display settings that a theme carries or not; the user picks groups before loading or
// saving. The choice is kept in section "ThemeItems" under the group's name.
struct ThemeItemGroup {
    int32_t index;
    const wchar_t* name; // also the XML element
    std::span<const wchar_t* const> keys;
    int32_t checkBoxId; // in the theme-items dialog
    bool selected;
};

// The four groups, in file order; their selected flags hold for the library's life.
std::span<ThemeItemGroup> ThemeItemGroups();

// Where a themes file is read and written: the data folder's copy when there is one, else the
// application folder's.
std::wstring ThemesFilePath(const wchar_t* fileName);

class CThemesDoc {
public:
    CThemesDoc();

    // An absent file leaves the document empty and is success. A file that is there but cannot be read
    // or parsed is remembered, so that Save never writes over it.
    bool Load(const wchar_t* fileName);
    // Writes the document when a change was made since loading; false when that write failed or was
    // refused because the file on disk could not be read.
    bool Save();

    // The first "Theme" whose "Name" equals the name, A-Z case ignored; null when none.
    CXmlNode* FindTheme(const std::wstring& name) const;
    bool RemoveTheme(const std::wstring& name);
    // Writes the theme's settings of the selected groups with their change events; false when the
    // document has no such theme.
    bool ApplyTheme(const std::wstring& name) const;
    // Replaces any theme of that name with one built from the current settings of the selected groups.
    bool AddTheme(const std::wstring& name);
    void GetThemeNames(std::vector<std::wstring>& names) const;

    const std::wstring& GetPath() const { return m_path; }
    bool IsDamaged() const { return m_damaged; }

    CXmlDoc doc;

private:
    std::wstring m_fileName;
    std::wstring m_path;
    bool m_damaged = false;
    bool m_changed = false;
};

class CThemesStore {
public:
    // Both files, each by itself; true when both loaded.
    bool Load();
    // Writes what changed; true when every change was written. The path of a file that was not is in
    // GetFailedPath.
    bool Save();

    // Both documents' names, sorted by UTF-16 code units; a name in both is listed twice.
    void GetThemeNames(std::vector<std::wstring>& names) const;
    // The user's theme of that name, else the built-in one.
    bool ApplyTheme(const std::wstring& name) const;
    // Into the user's file; a built-in theme of that name goes. Both refuse, changing neither document,
    // while the user's file could not be read; Save then reports that file.
    bool SaveCurrentAsTheme(const std::wstring& name);
    bool RemoveTheme(const std::wstring& name);

    const std::wstring& GetFailedPath() const { return m_failedPath; }
    bool IsFailedFileDamaged() const { return m_failedDamaged; }

    CThemesDoc builtIn;
    CThemesDoc user;

private:
    bool RefusedForDamagedUserFile();

    std::wstring m_failedPath;
    bool m_failedDamaged = false;
    bool m_refused = false;
};

inline constexpr wchar_t kBuiltInThemesFile[] = L"Themes.xml";
inline constexpr wchar_t kUserThemesFile[] = L"ThemesCust.xml";
