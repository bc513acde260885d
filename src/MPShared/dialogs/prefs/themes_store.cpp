/*
 * Keeps named sets of look settings as XML and writes them back to the settings store on request.
 * A theme element has a Name attribute and one child per display mode; below that come item
 * groups, then one element per setting. BuildMode fills this tree from the store and ApplyMode
 * does the reverse, both skipping groups that are not selected in the shared g_groups. CThemesDoc
 * handles one file and CThemesStore pairs the built-in file with the user's. Load comes first,
 * since it sets the path that Save needs, and theme edits stay in memory until Save.
 */
#include "MPShared/dialogs/prefs/themes_store.h"

#include "MPShared/host/data_folder.h"
#include "base/app_env.h"
#include "base/events.h"
#include "base/files.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/strings.h"

#include <algorithm>
#include <iterator>

namespace {

// Each name is both the key in the settings store and the element name in a theme, so renaming one
// cuts it off from themes already saved.
constexpr const wchar_t* kColorKeys[] = {
    L"BgColor",
    L"TagColor",
    L"FocusLineBgColor",
    L"OutlineLyrText",
    L"HilightOBM",
    L"FgColor",
    L"HilightGradient1",
    L"HilightGradient2",
    L"HilightGradient3",
    L"HilightAutoGradient",
    L"HilightBorderColor",
    L"HilightPattern",
    L"LowlightOBM",
    L"FgLowColor",
    L"LowlightGradient1",
    L"LowlightGradient2",
    L"LowlightGradient3",
    L"LowlightAutoGradient",
    L"LowlightBorderColor",
    L"LowlightPattern",
};
constexpr const wchar_t* kFontKeys[] = {L"Font", L"LineSpacing"};
constexpr const wchar_t* kStyleKeys[] = {L"LyrAlign", L"LyrDrawOpt", L"Karaoke", L"LyrDisplayStyle"};
constexpr const wchar_t* kBgPicKeys[] = {L"UseBgImage", L"BgPicFolder", L"UseAlbumArtAsBg", L"DarkenLyrBg",
                                         L"SlideDelayTime"};

// Not constant, because the selected flags are changed through ThemeItemGroups. The background
// picture starts unselected, so by default it is neither saved nor applied.
ThemeItemGroup g_groups[] = {
    {0, L"LyrColors", kColorKeys, 1168, true},
    {1, L"LyrFont", kFontKeys, 1165, true},
    {2, L"LyrStyle", kStyleKeys, 1166, true},
    {3, L"LyrBgPic", kBgPicKeys, 1167, false},
};

constexpr wchar_t kRootName[] = L"Themes";
constexpr wchar_t kNameAttribute[] = L"Name";

// The two display modes as a theme and the settings store name them.
struct ThemeMode {
    const wchar_t* element;
    const wchar_t* section;
    uint32_t eventType;
};
// The element names belong to the theme file and the sections to the settings store; for the
// normal display the two differ.
constexpr ThemeMode kModes[] = {
    {L"NormalLyr", L"LyrDispaly", ET_MAIN_DISPLAY_SETTING_CHANGED},
    {L"FloatingLyr", L"FloatingLyr", ET_FLOATING_DISPLAY_SETTING_CHANGED},
};

bool SameName(const std::wstring& a, const std::wstring& b) {
    return ToLowerStr(a) == ToLowerStr(b);
}

// Only settings present in the theme are written, so the others keep their current values. Each
// write sends its own notification with the event type of that display mode.
void ApplyMode(const CXmlNode& mode, const ThemeMode& target) {
    for (const ThemeItemGroup& group : g_groups) {
        if (!group.selected)
            continue;
        if (const CXmlNode* items = mode.FindChild(group.name))
            for (const auto& item : items->children)
                WriteProfileStringAndNotify(target.eventType, target.section, item->name.c_str(),
                                            item->value.c_str(), true);
    }
}

void BuildMode(CXmlNode& mode, const ThemeMode& source) {
    CProfile* profile = ProgramWide<CProfile>::Find();
    for (const ThemeItemGroup& group : g_groups) {
        if (!group.selected)
            continue;
        CXmlNode* items = mode.AddChild(group.name);
        for (const wchar_t* key : group.keys) {
            std::wstring value = profile ? profile->GetString(source.section, key, L"") : std::wstring();
            // An empty or unset value is left out of the theme, so applying the theme later leaves
            // that setting alone instead of blanking it.
            if (!value.empty())
                items->AddChild(key)->value = std::move(value);
        }
    }
}

} // namespace

std::span<ThemeItemGroup> ThemeItemGroups() {
    return g_groups;
}

// A copy in the data folder wins over the one in the application folder. When neither exists the
// application path is still returned, and Save may later move the file to the data folder.
std::wstring ThemesFilePath(const wchar_t* fileName) {
    std::wstring inData = GetDataFolder() + fileName;
    if (FileExists(inData.c_str()))
        return inData;
    return GetAppDir() + fileName;
}

CThemesDoc::CThemesDoc() {
    doc.CreateRoot(kRootName);
}

bool CThemesDoc::Load(const wchar_t* fileName) {
    m_fileName = fileName;
    m_path = ThemesFilePath(fileName);
    m_damaged = false;
    m_changed = false;
    // A missing file is not an error: the document starts empty and Save can create the file.
    if (!FileExists(m_path.c_str())) {
        doc.CreateRoot(kRootName);
        return true;
    }
    if (doc.LoadFile(m_path.c_str(), true))
        return true;
    // The empty root keeps lookups working, while m_damaged stops Save from replacing the
    // unreadable file with this empty tree.
    doc.CreateRoot(kRootName);
    m_damaged = true;
    return false;
}

bool CThemesDoc::Save() {
    // Tested first, so a damaged document without changes still counts as saved.
    if (!m_changed)
        return true;
    if (m_damaged || m_path.empty())
        return false;
    if (!doc.SaveFile(m_path.c_str())) {
        // An application folder that cannot be written: the data folder takes the file from now on.
        const std::wstring inData = GetDataFolder() + m_fileName;
        // If the failed path already was the data folder there is nowhere else to try. After a
        // failure m_changed stays set, so a later Save tries again.
        if (inData == m_path || !doc.SaveFile(inData.c_str()))
            return false;
        m_path = inData;
    }
    m_changed = false;
    return true;
}

// Letter case is ignored and the first match wins; themes without a Name are passed over. The
// pointer refers into the document and is valid only until that theme is removed.
CXmlNode* CThemesDoc::FindTheme(const std::wstring& name) const {
    if (!doc.Root())
        return nullptr;
    for (const auto& theme : doc.Root()->children)
        if (const std::wstring* themeName = theme->FindAttribute(kNameAttribute))
            if (SameName(*themeName, name))
                return theme.get();
    return nullptr;
}

bool CThemesDoc::RemoveTheme(const std::wstring& name) {
    CXmlNode* theme = FindTheme(name);
    if (!theme)
        return false;
    auto& children = doc.Root()->children;
    // Compares addresses, so exactly the theme found above goes. It came from this same list, so
    // the search cannot end at end(), which erase must not be given.
    children.erase(std::find_if(children.begin(), children.end(),
                                [&](const auto& child) { return child.get() == theme; }));
    m_changed = true;
    return true;
}

// False only when the theme is missing; one that lacks a display mode leaves that mode's settings
// unchanged and still succeeds.
bool CThemesDoc::ApplyTheme(const std::wstring& name) const {
    const CXmlNode* theme = FindTheme(name);
    if (!theme)
        return false;
    for (const ThemeMode& mode : kModes)
        if (const CXmlNode* settings = theme->FindChild(mode.element))
            ApplyMode(*settings, mode);
    return true;
}

bool CThemesDoc::AddTheme(const std::wstring& name) {
    if (!doc.Root())
        doc.CreateRoot(kRootName);
    // RemoveTheme takes out one match per call. If the file holds both "Blue" and "blue", two
    // rounds remove them and the third ends the loop.
    while (RemoveTheme(name)) {
    }
    CXmlNode* theme = doc.Root()->AddChild(L"Theme");
    theme->AddAttribute(kNameAttribute, name);
    for (const ThemeMode& mode : kModes)
        BuildMode(*theme->AddChild(mode.element), mode);
    m_changed = true;
    return true;
}

// Appends without clearing, so that CThemesStore can gather both documents in one list.
void CThemesDoc::GetThemeNames(std::vector<std::wstring>& names) const {
    if (!doc.Root())
        return;
    for (const auto& theme : doc.Root()->children)
        if (const std::wstring* name = theme->FindAttribute(kNameAttribute))
            names.push_back(*name);
}

bool CThemesStore::Load() {
    // Both results are stored before they are combined, because && on the calls themselves would
    // skip the user file when the built-in one fails.
    const bool builtInLoaded = builtIn.Load(kBuiltInThemesFile);
    const bool userLoaded = user.Load(kUserThemesFile);
    return builtInLoaded && userLoaded;
}

bool CThemesStore::Save() {
    m_failedPath.clear();
    m_failedDamaged = false;
    // A refused change never reached either document, so their own Save could report success; it
    // is recorded as a failure here.
    if (m_refused) {
        m_failedPath = user.GetPath();
        m_failedDamaged = true;
    }
    // Both documents are tried even if the first fails. When both fail, the user file is the one
    // reported, as the later one overwrites the earlier.
    for (CThemesDoc* document : {&builtIn, &user})
        if (!document->Save()) {
            m_failedPath = document->GetPath();
            m_failedDamaged = document->IsDamaged();
        }
    return m_failedPath.empty();
}

void CThemesStore::GetThemeNames(std::vector<std::wstring>& names) const {
    names.clear();
    builtIn.GetThemeNames(names);
    user.GetThemeNames(names);
    // Sorted by character code, so "Zebra" comes before "apple".
    std::sort(names.begin(), names.end());
}

bool CThemesStore::ApplyTheme(const std::wstring& name) const {
    // A user theme takes precedence over a built-in one of the same name.
    return user.FindTheme(name) ? user.ApplyTheme(name) : builtIn.ApplyTheme(name);
}

// A user file that could not be read takes no change, and then neither does the built-in one: a theme
// moved out of it would have nowhere to go.
bool CThemesStore::RefusedForDamagedUserFile() {
    // Remembered in m_refused so that Save can report the refusal afterwards.
    if (user.IsDamaged())
        m_refused = true;
    return m_refused;
}

bool CThemesStore::SaveCurrentAsTheme(const std::wstring& name) {
    if (RefusedForDamagedUserFile())
        return false;
    // The name moves to the user file, so the built-in document no longer offers a theme under it.
    builtIn.RemoveTheme(name);
    return user.AddTheme(name);
}

bool CThemesStore::RemoveTheme(const std::wstring& name) {
    if (RefusedForDamagedUserFile())
        return false;
    builtIn.RemoveTheme(name);
    user.RemoveTheme(name);
    // True means that the change was accepted, even if neither document had the name.
    return true;
}
