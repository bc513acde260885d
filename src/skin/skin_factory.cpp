/*
 * Opens a skin and keeps track of the windows that show it: LoadSkin closes the current skin, sets
 * the resource folders and parses the skin file, and OpenSkin then fits open windows to it or
 * makes new ones. Windows, menus and main window names are looked up in the shared m_skinDoc.
 * CloseSkin writes the names of the open windows to the settings and OpenSkin reads them back
 * after loading, which carries the set of windows from one skin to the next. Command names become
 * ids, and ExecuteDynamicCmd runs the skin's own commands through ExecuteFunc, which may call back
 * into it.
 */
#include "skin/skin_factory.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "base/app_env.h"
#include "base/files.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/result_codes.h"
#include "base/strings.h"
#include "base/win32/popup_menu.h"
#include "base/win32/widget_localization.h"
#include "skin/skin_container.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

constexpr const wchar_t* kSkinWndClass = L"CMPSkin";

const std::wstring* FindAttributeNoCase(const CXmlNode* node, std::wstring_view name) {
    if (!node)
        return nullptr;
    for (const XmlAttribute& attribute : node->attributes) {
        if (SkinNameEqual(attribute.name, name))
            return &attribute.value;
    }
    return nullptr;
}

std::wstring AttributeNoCase(const CXmlNode* node, std::wstring_view name) {
    const std::wstring* value = FindAttributeNoCase(node, name);
    return value ? *value : std::wstring();
}

const CXmlNode* FindChildNoCase(const CXmlNode* node, std::wstring_view name) {
    if (!node)
        return nullptr;
    for (const std::unique_ptr<CXmlNode>& child : node->children) {
        if (SkinNameEqual(child->name, name))
            return child.get();
    }
    return nullptr;
}

// Comma-separated parts, blanks trimmed; an empty text has no parts.
std::vector<std::wstring> SplitList(std::wstring_view text) {
    std::vector<std::wstring> parts;
    SplitToVector(text, L',', parts);
    TrimAllStr(parts);
    return parts;
}

// The same without empty parts.
std::vector<std::wstring> SplitNames(std::wstring_view text) {
    std::vector<std::wstring> names = SplitList(text);
    std::erase_if(names, [](const std::wstring& name) { return name.empty(); });
    return names;
}

// A separator is refused outright, so a\b fails even though it stays below the root; the second
// test covers names without a separator that would still lead elsewhere.
bool IsPlainFolderName(std::wstring_view name) {
    return name.find_first_of(L"\\/") == std::wstring_view::npos && IsContainedRelativePath(name);
}

CProfile* Settings() {
    return ProgramWide<CProfile>::Find();
}

} // namespace

CSkinFactory::CSkinFactory() = default;

CSkinFactory::~CSkinFactory() = default;

void CSkinFactory::GetSnapWindows(std::vector<CBaseWnd*>& windows) {
    windows.insert(windows.end(), m_skinWnds.begin(), m_skinWnds.end());
}

void CSkinFactory::GetDockedWindows(std::vector<CBaseWnd*>& windows) {
    GetSnapWindows(windows);
}

void CSkinFactory::SetSkinFileName(const wchar_t* name) {
    m_skinFileName = name ? name : L"";
}

void CSkinFactory::SetScriptHost(ISkinScriptHost* host) {
    // Null is replaced by a host of the factory's own, so the script calls elsewhere need no test.
    m_scriptHost = host ? host : &m_nullScriptHost;
}

// Command names and ids.

uint32_t CSkinFactory::GetCmdId(const wchar_t* name) {
    std::wstring toolTip;
    return GetCmdIdAndTip(name, toolTip);
}

uint32_t CSkinFactory::GetCmdIdAndTip(const wchar_t* name, std::wstring& toolTip) {
    // 0 stands for no command. Without a fixed table every name gives 0, and no dynamic id is
    // handed out.
    if (!name || !*name || !m_cmdTable)
        return 0;
    for (const SkinCmdRow* row = m_cmdTable; row->name; ++row) {
        if (SkinNameEqual(row->name, name)) {
            // toolTip is left as it was when the row has none or the name is dynamic.
            if (row->toolTip)
                toolTip = TranslateText(row->toolTip);
            return row->id;
        }
    }
    // A name outside the table gets the next number the first time and the same one afterwards.
    // Counting from a last id of 100, "a" becomes 101, "b" 102, and "a" again stays 101, because
    // the count moves only when an entry was added.
    auto [at, added] = m_dynamicCmdNames.try_emplace(name, m_lastDynamicCmdId + 1);
    if (added)
        ++m_lastDynamicCmdId;
    return at->second;
}

std::wstring CSkinFactory::GetCmdName(uint32_t commandId) const {
    for (const SkinCmdRow* row = m_cmdTable; row && row->name; ++row) {
        if (row->id == commandId)
            return row->name;
    }
    for (const auto& [name, id] : m_dynamicCmdNames) {
        if (id == commandId)
            return name;
    }
    return {};
}

// Skin folders.

const std::wstring& CSkinFactory::GetSkinRootDir() {
    if (!m_skinRootDir.empty())
        return m_skinRootDir;
    std::wstring folder;
    if (CProfile* settings = Settings())
        folder = settings->GetDefSectionString(L"SkinRootDir", L"");
    // A configured folder that does not exist is dropped in favour of the skins folder under
    // GetAppDir(). The result is cached, so a later change of the setting counts only after
    // SetSkinRootDir has emptied it.
    if (folder.empty() || !IsDirectory(folder.c_str()))
        folder = GetAppDir() + L"skins";
    AddBackslashStr(folder);
    m_skinRootDir = std::move(folder);
    return m_skinRootDir;
}

void CSkinFactory::SetSkinRootDir(const wchar_t* folder) {
    // Null or empty clears the cached folder, and the next GetSkinRootDir looks it up again.
    m_skinRootDir = folder ? folder : L"";
    if (!m_skinRootDir.empty())
        AddBackslashStr(m_skinRootDir);
}

bool CSkinFactory::EnumSkins(std::vector<std::wstring>& skinNames) {
    const std::wstring root = GetSkinRootDir();
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((root + L"*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    do {
        const std::wstring name = data.cFileName;
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == L"." || name == L"..")
            continue;
        // A folder counts as a skin only if it holds the skin file; names are added to what the
        // caller's list already has.
        if (FileExists((root + name + L"\\" + m_skinFileName).c_str()))
            skinNames.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return true;
}

// Loading and closing.

int32_t CSkinFactory::LoadSkin(const wchar_t* skinName, const wchar_t* skinFolder,
                               const wchar_t* extraFolder) {
    // First of all, since CloseSkin saves the names of the open windows before anything of the new
    // skin replaces them. It also means that a failed load leaves the old skin closed.
    CloseSkin();
    const std::wstring name = skinName ? skinName : L"";
    std::wstring folder = skinFolder ? skinFolder : L"";
    const std::wstring extra = extraFolder ? extraFolder : L"";
    // A folder given by the caller is used as it is; only a bare name is checked and put below the
    // root.
    if (folder.empty()) {
        // The name comes from settings and menus: it must name a folder of the root, nothing above.
        if (!IsPlainFolderName(name)) {
            TS_LOG(kLogError, L"Skin name is not a folder name: %s", name.c_str());
            return RC_NOT_FOUND;
        }
        folder = GetSkinRootDir() + name;
    }
    m_skinName = name;

    m_resMgr.ClearResourceFolders();
    m_resMgr.AddResourceFolder(folder.c_str());
    if (!extra.empty())
        m_resMgr.AddResourceFolder(extra.c_str());
    m_resMgr.AddResourceFolder(GetSkinRootDir().c_str());

    wchar_t path[MAX_PATH] = {};
    if (!m_resMgr.FindResourceFile(path, m_skinFileName.c_str())) {
        TS_LOG(kLogError, L"Can't find skin file in dir: %s, %s", folder.c_str(), extra.c_str());
        return RC_OPEN_FILE_FAILED;
    }
    return ParseSkinXml(path);
}

int32_t CSkinFactory::ParseSkinXml(const wchar_t* path) {
    m_skinFilePath = path ? path : L"";
    if (!path || !m_skinDoc.LoadFile(path)) {
        TS_LOG(kLogError, L"Failed to read skin file: %s", m_skinFilePath.c_str());
        return RC_PARSE_XML_FAILED;
    }
    const CXmlNode* root = m_skinDoc.Root();
    if (!SkinNameEqual(root->name, L"skin")) {
        TS_LOG(kLogError, L"The root of the skin file is not skin: %s", m_skinFilePath.c_str());
        // A document of another kind must not stay behind, or FindSkinWndElement and
        // GetMainWndName would search it.
        m_skinDoc.FreeRoot();
        return RC_INVALID_FILE_FORMAT;
    }

    for (std::wstring entry : SplitNames(AttributeNoCase(root, L"ExtraResouceFolder"))) {
        std::replace(entry.begin(), entry.end(), L'/', L'\\');
        // SplitNames has dropped empty entries, so front() has a character to look at. The entry
        // /common/img becomes \common\img and then common\img, which is taken as relative to the
        // skin root.
        if (entry.front() == L'\\')
            entry.erase(0, 1);
        if (!IsContainedRelativePath(entry)) {
            TS_LOG(kLogError, L"Extra resource folder leaves the skin root: %s", entry.c_str());
            continue;
        }
        m_resMgr.AddResourceFolder((GetSkinRootDir() + entry).c_str(), 1);
    }

    if (const CXmlNode* templates = FindChildNoCase(root, L"DynControls"))
        m_dynControls = templates->Clone();
    if (const CXmlNode* commands = FindChildNoCase(root, L"DynCmds")) {
        for (const std::unique_ptr<CXmlNode>& command : commands->children) {
            if (!SkinNameEqual(command->name, L"cmd"))
                continue;
            DynamicCmd cmd;
            // GetCmdId hands out an id for a name the fixed table lacks and gives the table's id
            // otherwise, so a skin can attach a function to a fixed command too. Entries without
            // an ID give 0 and are left out.
            cmd.id = GetCmdId(AttributeNoCase(command.get(), L"ID").c_str());
            cmd.func = AttributeNoCase(command.get(), L"func");
            cmd.param = AttributeNoCase(command.get(), L"param");
            if (cmd.id != 0)
                m_dynamicCmds.push_back(std::move(cmd));
        }
    }
    if (const CXmlNode* hue = FindChildNoCase(root, L"AdjustHue"))
        m_resMgr.LoadHueList(hue);

    const std::wstring scripts = AttributeNoCase(root, L"Script");
    if (!scripts.empty())
        m_scriptHost->LoadSkinScripts(scripts.c_str());
    return RC_SUCCEED;
}

void CSkinFactory::CloseSkin() {
    m_scriptHost->CloseSkinScripts();
    m_dynControls.reset();
    m_dynamicCmds.clear();
    m_skinDoc.FreeRoot();

    // A window whose skin failed to load has no name: it says nothing about what the user had open.
    std::wstring others;
    // Stays false when no open window has a name, or none is open yet; the saved list is then left
    // alone for OpenSkin to read. With only the main window open it becomes true, and an empty
    // list replaces the old one.
    bool named = false;
    CProfile* settings = Settings();
    // ClearSkin may close windows and so change m_skinWnds; the loop runs over a copy and skips
    // those that are gone.
    const std::vector<CSkinWnd*> windows = m_skinWnds;
    for (CSkinWnd* window : windows) {
        if (!IsSkinWndOpen(window))
            continue;
        // Read before ClearSkin, after which the window no longer has a name.
        const std::wstring name = window->GetName();
        if (!name.empty()) {
            named = true;
            if (window->IsMainWnd()) {
                if (settings)
                    settings->WriteDefSectionString(L"DefaultSkinWnd", name.c_str());
            } else {
                if (!others.empty())
                    others += L',';
                others += name;
            }
        }
        window->ClearSkin();
    }
    if (named && settings)
        settings->WriteDefSectionString(L"LatestOpenedSkinWnds", others.c_str());

    m_resMgr.Clear();
    // Dynamic ids belong to one skin: the next one starts counting anew, so an id kept from the
    // old skin may mean another command.
    m_dynamicCmdNames.clear();
    m_lastDynamicCmdId = kFirstDynamicCmdIdBase;
}

bool CSkinFactory::CanOpenSkin(const wchar_t*) {
    return true;
}

int32_t CSkinFactory::OpenSkin(const wchar_t* skinName, const wchar_t* skinFolder,
                               const wchar_t* extraFolder) {
    // Loading comes before the settings are read, because CloseSkin inside it has just written the
    // window names that are read below.
    int32_t result = LoadSkin(skinName, skinFolder, extraFolder);
    if (result != RC_SUCCEED)
        return result;

    CProfile* settings = Settings();
    // Read unsigned: a negative hue is as out of range as a large one.
    uint32_t hue = settings ? static_cast<uint32_t>(settings->GetInt(m_skinName.c_str(), L"Hue", 0)) : 0;
    // A stored -1 turns into 4294967295 and is cut to 360, as 500 is; 90 stays 90.
    m_resMgr.SetHue(static_cast<float>(std::min<uint32_t>(hue, 360)), 0.5f, 0.5f);

    std::vector<std::wstring> names;
    std::wstring preferred;
    if (settings) {
        names = SplitNames(settings->GetDefSectionString(L"LatestOpenedSkinWnds", L""));
        preferred = settings->GetDefSectionString(L"DefaultSkinWnd", L"");
    }
    std::wstring mainName;
    result = GetMainWndName(preferred.c_str(), mainName);
    if (result != RC_SUCCEED) {
        TS_LOG(kLogError, L"Can't get main window name: %s", m_skinFilePath.c_str());
        return result;
    }
    // The main window gets its name separately; left in the list, it would be given to another
    // window as well.
    std::erase_if(names, [&](const std::wstring& name) { return SkinNameEqual(name, mainName); });

    // A copy, since ChangeSkin and DestroyWindow may change m_skinWnds. The first window takes the
    // main element and the rest share out the other names.
    std::vector<CSkinWnd*> others = m_skinWnds;
    if (others.empty()) {
        result = CreateMainWnd(L"Tunestrand", mainName.c_str(), mainName.c_str(), nullptr);
    } else {
        result = others.front()->ChangeSkin(mainName);
        others.erase(others.begin());
    }
    if (result != RC_SUCCEED)
        return result;

    // `next` runs through the names over both loops, and a name is used up even when its change
    // fails. With names x, y, z and two windows, if x fails the first window takes y, the second
    // z, and nothing is left to create.
    size_t next = 0;
    for (CSkinWnd* window : others) {
        if (!IsSkinWndOpen(window))
            continue;
        // A window the new skin has no element for would stay blank.
        while (next < names.size() && window->ChangeSkin(names[next++]) != RC_SUCCEED)
            continue;
        if (window->GetName().empty())
            window->DestroyWindow();
    }
    for (; next < names.size(); ++next) {
        if (!FindSkinWnd(names[next].c_str()))
            CreateSkinWnd(false, kSkinWndClass, names[next].c_str(), names[next].c_str(), nullptr);
    }
    return RC_SUCCEED;
}

int32_t CSkinFactory::GetMainWndName(const wchar_t* preferred, std::wstring& name) {
    const CXmlNode* root = m_skinDoc.Root();
    const std::vector<std::wstring> mainWnds = SplitNames(AttributeNoCase(root, L"mainwnds"));
    if (preferred && *preferred) {
        // The wanted name counts only if mainwnds lists it; after it come defmainwnd and then the
        // first entry. The list's own spelling is returned, not the caller's.
        for (const std::wstring& entry : mainWnds) {
            if (SkinNameEqual(entry, preferred)) {
                name = entry;
                return RC_SUCCEED;
            }
        }
    }
    const std::wstring defaultMain = AttributeNoCase(root, L"defmainwnd");
    if (!defaultMain.empty()) {
        name = defaultMain;
        return RC_SUCCEED;
    }
    if (!mainWnds.empty()) {
        name = mainWnds.front();
        return RC_SUCCEED;
    }
    TS_LOG(kLogError, L"No mainwnds is defined: %s", m_skinFilePath.c_str());
    return RC_NOT_FOUND;
}

// Windows.

int32_t CSkinFactory::ShowSkinWnd(bool showInTaskbar, const wchar_t* className, const wchar_t* windowName,
                                  const wchar_t* skinWndName, CSkinWnd** window) {
    if (CSkinWnd* open = FindSkinWnd(skinWndName)) {
        open->ShowWindow(SW_SHOW);
        if (open->IsIconic())
            open->ShowWindow(SW_RESTORE);
        open->SetForegroundWindow();
        if (window)
            *window = open;
        return RC_SUCCEED;
    }
    return CreateSkinWnd(showInTaskbar, className, windowName, skinWndName, window);
}

int32_t CSkinFactory::ToggleSkinWnd(bool showInTaskbar, const wchar_t* className, const wchar_t* windowName,
                                    const wchar_t* skinWndName, CSkinWnd** window) {
    if (CSkinWnd* open = FindSkinWnd(skinWndName)) {
        open->DestroyWindow();
        if (window)
            *window = nullptr;
        return RC_SUCCEED;
    }
    return CreateSkinWnd(showInTaskbar, className, windowName, skinWndName, window);
}

int32_t CSkinFactory::CreateSkinWnd(bool showInTaskbar, const wchar_t* className, const wchar_t* windowName,
                                    const wchar_t* skinWndName, CSkinWnd** window) {
    if (window)
        *window = nullptr;
    if (!FindSkinWndElement(skinWndName))
        return RC_NOT_FOUND;
    CSkinWnd* created = NewSkinWnd(skinWndName, showInTaskbar);
    if (!created)
        return RC_FAILED;
    // Set before creation, because a window that fails halfway may already have a handle;
    // destroying it then has to free the object too.
    created->SetSelfDeleting(true);
    const int32_t result = created->CreateSkinWnd(className, windowName, this, skinWndName);
    if (result != RC_SUCCEED) {
        // A window that came into being deletes itself as it goes.
        if (created->GetHwnd())
            created->DestroyWindow();
        else
            delete created;
        return result;
    }
    if (!showInTaskbar)
        created->SetToolWindow(true);
    if (window)
        *window = created;
    return RC_SUCCEED;
}

int32_t CSkinFactory::CreateMainWnd(const wchar_t* className, const wchar_t* windowName,
                                    const wchar_t* preferredMainWnd, CSkinWnd** window) {
    std::wstring mainName;
    int32_t result = GetMainWndName(preferredMainWnd, mainName);
    if (result != RC_SUCCEED) {
        TS_LOG(kLogError, L"Can't get main window name: %s", m_skinFilePath.c_str());
        return result;
    }
    CSkinWnd* created = nullptr;
    result = CreateSkinWnd(true, className, windowName, mainName.c_str(), &created);
    if (result == RC_SUCCEED)
        created->SetMainWnd(true);
    if (window)
        *window = created;
    return result;
}

void CSkinFactory::AddSkinWnd(CSkinWnd* window) {
    // A window is listed once, however often it registers, so RemoveSkinWnd can stop at the first
    // match. The list does not own the windows.
    if (window && !IsSkinWndOpen(window))
        m_skinWnds.push_back(window);
}

void CSkinFactory::RemoveSkinWnd(CSkinWnd* window) {
    auto at = std::find(m_skinWnds.begin(), m_skinWnds.end(), window);
    if (at != m_skinWnds.end())
        m_skinWnds.erase(at);
}

void CSkinFactory::Quit() {
    PostQuitMessage(0);
}

CSkinWnd* CSkinFactory::NewSkinWnd(const wchar_t*, bool) {
    return new CSkinWnd;
}

CSkinWnd* CSkinFactory::FindSkinWnd(const wchar_t* name) {
    if (!name)
        return nullptr;
    for (CSkinWnd* window : m_skinWnds) {
        if (SkinNameEqual(window->GetName(), name))
            return window;
    }
    return nullptr;
}

bool CSkinFactory::IsSkinWndOpen(const CSkinWnd* window) const {
    // Compares addresses only, so callers can test a pointer from an earlier copy of the list
    // after the window has been deleted.
    return window && std::find(m_skinWnds.begin(), m_skinWnds.end(), window) != m_skinWnds.end();
}

CSkinWnd* CSkinFactory::GetFirstSkinWnd() const {
    return m_skinWnds.empty() ? nullptr : m_skinWnds.front();
}

const CXmlNode* CSkinFactory::FindSkinWndElement(const wchar_t* name) const {
    const CXmlNode* root = m_skinDoc.Root();
    // The result points into m_skinDoc and is valid until CloseSkin frees the tree.
    if (!root || !name || !*name)
        return nullptr;
    for (const std::unique_ptr<CXmlNode>& child : root->children) {
        if (SkinNameEqual(child->name, L"skinwnd") &&
            SkinNameEqual(AttributeNoCase(child.get(), L"Name"), name))
            return child.get();
    }
    return nullptr;
}

const CXmlNode* CSkinFactory::GetMenusElement() const {
    return FindChildNoCase(m_skinDoc.Root(), L"Menus");
}

void CSkinFactory::AdjustColorHue(uint32_t& colour) {
    m_resMgr.AdjustColorHue(colour);
}

void CSkinFactory::AdjustHue(float hue, float saturation, float lightness) {
    m_resMgr.SetHue(hue, saturation, lightness);
    const std::vector<CSkinWnd*> windows = m_skinWnds;
    for (CSkinWnd* window : windows) {
        if (!IsSkinWndOpen(window))
            continue;
        window->AdjustHue(hue, saturation, lightness);
        window->Invalidate(nullptr, false);
    }
}

// Objects.

CUIObject* CSkinFactory::CreateUIObject(CSkinWnd* window, const wchar_t* elementName) {
    CUIObject* object = CreateSkinControl(m_controlTable, elementName);
    if (object) {
        object->SetSkinWnd(window);
        object->SetParent(window ? window->GetRootContainer() : nullptr);
    }
    return object;
}

CUIObject* CSkinFactory::CreateDynControl(CSkinContainer* container, const wchar_t* elementName,
                                          const wchar_t* name, uint32_t id, const wchar_t* left,
                                          const wchar_t* top, const wchar_t* width, const wchar_t* height) {
    if (!m_dynControls || !container || !elementName)
        return nullptr;
    const CXmlNode* found = nullptr;
    for (const std::unique_ptr<CXmlNode>& child : m_dynControls->children) {
        // The first template whose element matches wins; a given name must match its Name
        // attribute exactly, character for character.
        if (SkinNameEqual(child->name, elementName) &&
            (!name || !*name || AttributeNoCase(child.get(), L"Name") == name)) {
            found = child.get();
            break;
        }
    }
    if (!found)
        return nullptr;
    CSkinWnd* window = container->GetSkinWnd();
    CUIObject* object = CreateUIObject(window, found->name.c_str());
    if (!object)
        return nullptr;
    // Before loading: a template that names its command keeps it.
    object->SetId(id != 0 ? id : window ? static_cast<uint32_t>(window->NextDynCtrlId()) : 0);
    object->LoadFromXml(container, found);
    auto given = [](const wchar_t* value) { return value && *value; };
    // Size and position count only in pairs: a width without a height changes nothing. They are
    // set after loading, so they win over the template, and before AddChild, which lays the object
    // out from them.
    if (given(width) && given(height)) {
        object->SetProperty(L"Width", width);
        object->SetProperty(L"Height", height);
    }
    if (given(left) && given(top)) {
        object->SetProperty(L"Left", left);
        object->SetProperty(L"Top", top);
    }
    // From here on the container owns the object; the caller gets a pointer to use, not to delete.
    container->AddChild(object);
    return object;
}

bool CSkinFactory::CreateSkinMenu(CSkinWnd*, std::unique_ptr<CTSMenu>& menu, const wchar_t*) {
    // Whatever menu the caller held is dropped, and none takes its place: the container's menu
    // tests then find null.
    menu.reset();
    return false;
}

// Dynamic commands and the built-in functions.

int32_t CSkinFactory::ExecuteDynamicCmd(uint32_t commandId, CSkinWnd* window) {
    auto at = std::find_if(m_dynamicCmds.begin(), m_dynamicCmds.end(),
                           [&](const DynamicCmd& cmd) { return cmd.id == commandId; });
    if (at == m_dynamicCmds.end())
        return RC_NOT_FOUND;
    // A skin may make commands call themselves, directly or through others. Past a limit the whole
    // outermost command winds up, with one record in the log.
    if (m_cmdDepth == 0) {
        m_cmdSteps = 0;
        m_cmdLimitHit = false;
    }
    // Once the limit is hit every further command of this run fails at once, up to the outermost
    // one, and the next run clears the flag.
    if (m_cmdLimitHit)
        return RC_FAILED;
    // Depth stops chains like a calling a; the step count stops wide ones that never get deep. If
    // a runs b twice, b runs c twice and c runs d twice, four levels take 1+2+4+8 = 15 steps.
    if (m_cmdDepth >= kMaxDynamicCmdDepth || m_cmdSteps >= kMaxDynamicCmdSteps) {
        TS_LOG(kLogError, L"Dynamic commands nest too deep: %s", GetCmdName(commandId).c_str());
        m_cmdLimitHit = true;
        return RC_FAILED;
    }
    ++m_cmdSteps;
    // A copy: the command may close the skin, which frees the list.
    const DynamicCmd command = *at;
    std::optional<CSkinWnd::CDispatchScope> scope;
    if (window)
        scope.emplace(*window);
    ++m_cmdDepth;
    const int32_t result = ExecuteFunc(command, window);
    --m_cmdDepth;
    return result;
}

namespace {

void SetCtrlVisible(CUIObject* control, bool visible) {
    if (control)
        control->SetVisible(visible);
}

} // namespace

int32_t CSkinFactory::ExecuteFunc(const DynamicCmd& command, CSkinWnd* window) {
    const std::wstring& func = command.func;
    const std::wstring& param = command.param;
    // Parts keep their place even when empty, so in "ctl,,x" x is still the third.
    const std::vector<std::wstring> parts = SplitList(param);
    auto control = [&](const std::wstring& cmdName) -> CUIObject* {
        // The lookup goes from the name to a command id to the object with that id; without a
        // window it gives null.
        const uint32_t id = GetCmdId(cmdName.c_str());
        return window && id ? window->FindUIObjectById(static_cast<int>(id)) : nullptr;
    };
    auto invalidate = [&] {
        if (window)
            window->Invalidate(nullptr, false);
    };

    // Function names are compared exactly, while command names go through SkinNameEqual. This
    // function and the other window functions take the whole param as one window name, commas
    // included.
    if (func == L"change_skin_wnd")
        return window ? window->ChangeSkin(param) : RC_FAILED;
    if (func == L"create_skin_wnd")
        return ShowSkinWnd(false, kSkinWndClass, param.c_str(), param.c_str(), nullptr);
    if (func == L"openclose_skin_wnd") {
        // Three cases: a minimised window is brought to the front, an open one is closed, a
        // missing one is created.
        if (CSkinWnd* open = FindSkinWnd(param.c_str())) {
            if (open->IsIconic())
                open->BringToFront();
            else
                open->DestroyWindow();
            return RC_SUCCEED;
        }
        return CreateSkinWnd(false, kSkinWndClass, param.c_str(), param.c_str(), nullptr);
    }
    // Asks only whether a window with this name is registered; a minimised one counts too.
    if (func == L"is_skin_wnd_visible")
        return FindSkinWnd(param.c_str()) ? RC_SUCCEED : RC_FAILED;
    if (func == L"load_ctrl_visible_state") {
        if (parts.size() != 1 && parts.size() != 2)
            return RC_FAILED;
        for (const std::wstring& part : parts) {
            if (CUIObject* ctrl = control(part)) {
                const std::wstring state = ctrl->GetStateString(L"VisibleState", L"");
                // No saved state leaves the control as it is.
                if (!state.empty())
                    ctrl->SetVisible(ParseSkinBool(state));
            }
        }
        invalidate();
        return RC_SUCCEED;
    }
    if (func == L"save_ctrl_visible_state") {
        for (const std::wstring& part : parts) {
            if (CUIObject* ctrl = control(part))
                ctrl->WriteStateInt(L"VisibleState", ctrl->IsVisible() ? 1 : 0);
        }
        return RC_SUCCEED;
    }
    if (func == L"toggle_ctrl_visible") {
        // One part flips the control, a second one sets it: "ctl" toggles, "ctl,0" hides.
        CUIObject* ctrl = parts.size() == 1 || parts.size() == 2 ? control(parts[0]) : nullptr;
        if (!ctrl)
            return RC_FAILED;
        ctrl->SetVisible(parts.size() == 2 ? ParseSkinBool(parts[1]) : !ctrl->GetVisibleFlag());
        invalidate();
        return RC_SUCCEED;
    }
    if (func == L"show_hide_ctrl") {
        if (parts.size() != 2)
            return RC_FAILED;
        SetCtrlVisible(control(parts[0]), true);
        SetCtrlVisible(control(parts[1]), false);
        invalidate();
        return RC_SUCCEED;
    }
    if (func == L"set_property") {
        // The value is one part, so a value with a comma makes three and is refused.
        if (parts.size() != 2 || !window)
            return RC_FAILED;
        window->SetProperty(parts[0], parts[1]);
        invalidate();
        return RC_SUCCEED;
    }
    if (func == L"set_ctrl_property") {
        if (parts.size() != 3)
            return RC_FAILED;
        if (CUIObject* ctrl = control(parts[0]))
            ctrl->SetProperty(parts[1].c_str(), parts[2].c_str());
        return RC_SUCCEED;
    }
    if (func == L"multi_cmd") {
        int32_t result = RC_NOT_FOUND;
        for (const std::wstring& part : parts) {
            // A part may have closed the window the command runs in; the rest has nowhere to go.
            if (window && !IsSkinWndOpen(window))
                break;
            // An empty part gives id 0, which no command has, and so counts as not found. A failed
            // part does not stop the rest, and the result is that of the last part run: a failing
            // and then a succeeding one gives success.
            result = ExecuteDynamicCmd(GetCmdId(part.c_str()), window);
            if (m_cmdLimitHit)
                break;
            if (result != RC_SUCCEED)
                TS_LOG(kLogError, L"Execute subcommand failed: %s, %s", part.c_str(),
                       CErrorInfo(result).GetErrorText());
        }
        return result;
    }
    return RC_NOT_FOUND;
}
