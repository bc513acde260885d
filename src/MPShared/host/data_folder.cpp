/*
 * Decides once where writable files live, and supplies the default display settings and the web
 * links. The folder is either the application folder or a per-user one; the choice, the creation
 * of the folder and the move of existing files happen inside the first GetDataFolder call, and the
 * result is cached under one lock. Links are put together on request from a fixed table, the brand
 * flag and the host names in install.ini. The brand flag is an atomic of its own and does not use
 * the folder lock.
 */
#include "MPShared/host/data_folder.h"

#include "base/app_env.h"
#include "base/events.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/strings.h"
#include "base/sys_helpers.h"
#include "base/thread.h"
#include "base/web_text.h"

#include <windows.h>

#include <shlobj.h>

#include <atomic>
#include <iterator>

namespace {

constexpr wchar_t kInstallFile[] = L"install.ini";
constexpr wchar_t kDataSubFolder[] = L"Tunestrand\\";

// Files that a first start with per-user settings takes along from the application folder.
constexpr const wchar_t* kMovedFiles[] = {
    L"Tunestrand.ini",   L"TSLyrics.S2L",   L"TLyrics.S2L",   L"FontColorCustom.the",
    L"dbSearchCache.db", L"dbLyrUpload.db", L"LocalLrcDb.ds",
};

// A static inside a function is built on first use, so the lock and the two strings below also
// work when another file's static initialiser asks for the folder.
Mutex& FolderLock() {
    static Mutex lock;
    return lock;
}
// Empty means not computed yet. Read and written only with FolderLock held.
std::wstring& CachedFolder() {
    static std::wstring folder;
    return folder;
}
std::wstring& UserRootOverride() {
    static std::wstring folder;
    return folder;
}
std::atomic<uint32_t> g_brandFlag{1};

std::wstring InstallIniPath() {
    return GetAppDir() + kInstallFile;
}

// Per-user is the default: it holds without install.ini, and when PerUserSettings is missing or
// not 0. With PerUserSettings=0 the application folder is used, but only if it can be written;
// otherwise the answer is per-user again.
bool UsesPerUserFolder(const std::wstring& appDir) {
    std::wstring ini = InstallIniPath();
    if (!FileExists(ini.c_str()))
        return true;
    if (GetPrivateProfileIntW(L"install", L"PerUserSettings", 1, ini.c_str()) != 0)
        return true;
    return !IsPathWritable(appDir.c_str());
}

// Takes no lock itself, because GetDataFolder already holds FolderLock when this runs. Empty means
// that the shell gave no folder.
std::wstring UserRoot() {
    if (!UserRootOverride().empty())
        return UserRootOverride();
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, folder)) || !folder[0])
        return {};
    return folder;
}

// Each failure on the way falls back to the application folder, so the result is a usable path
// even when no per-user folder can be found or made.
std::wstring ComputeDataFolder() {
    std::wstring appDir = GetAppDir();
    if (IsPreWin2000() || !UsesPerUserFolder(appDir))
        return appDir;
    std::wstring root = UserRoot();
    if (root.empty())
        return appDir;
    AddBackslashStr(root);
    std::wstring folder = root + kDataSubFolder;
    // An existing folder ends the work here, so files are moved only by the start that creates the
    // folder, and later starts leave the user's files alone.
    if (IsDirectory(folder.c_str()))
        return folder;
    // The second check accepts a folder that another process created between the test above and
    // this call.
    if (!CreateDirectories(folder.c_str()) && !IsDirectory(folder.c_str()))
        return appDir;
    // A failed move is ignored and the file stays where it was. Without a replace flag,
    // MoveFileExW does not overwrite a file already at the target; the copy flag is needed when
    // the two folders are on different volumes.
    for (const wchar_t* name : kMovedFiles) {
        std::wstring from = appDir + name;
        if (FileExists(from.c_str()))
            MoveFileExW(from.c_str(), (folder + name).c_str(), MOVEFILE_COPY_ALLOWED);
    }
    return folder;
}

// Deployment values, section "online" of install.ini; empty when not set.
std::wstring InstallValue(const wchar_t* key) {
    wchar_t value[260] = {};
    GetPrivateProfileStringW(L"online", key, L"", value, 260, InstallIniPath().c_str());
    return value;
}

enum LinkHost { kNoLink, kWeb, kSecondWeb, kForum, kSignup, kWebPort1212, kMailto, kContact };

// The path may be null only for kNoLink, kMailto and kContact, whose branches in BuildLink do not
// read it. The other hosts append it to a string and need at least an empty text.
struct LinkForm {
    LinkHost host;
    const wchar_t* path;
};
struct LinkRow {
    LinkForm standard; // brand flag 1
    LinkForm local;    // brand flag 0
};

// The position in this array is the index that callers pass to GetWebLink, so rows may be added at
// the end but not removed or reordered. Unused numbers keep a kNoLink row for that reason.
constexpr LinkRow kLinks[] = {
    /* 0 */ {{kWeb, L""}, {kWeb, L""}},
    /* 1 */ {{kNoLink, nullptr}, {kNoLink, nullptr}},
    /* 2 */ {{kWeb, L"tsskin.htm"}, {kWeb, L""}},
    /* 3 */ {{kWeb, L"tsplugin.htm"}, {kWeb, L""}},
    /* 4 */ {{kNoLink, nullptr}, {kNoLink, nullptr}},
    /* 5 */ {{kForum, L""}, {kForum, L""}},
    /* 6 */ {{kWeb, L"tspromote.htm"}, {kWeb, L"promote.htm"}},
    /* 7 */ {{kNoLink, nullptr}, {kNoLink, nullptr}},
    /* 8 */ {{kSecondWeb, L"gdiplus/"}, {kWeb, L"gdiplus/"}},
    /* 9 */ {{kSecondWeb, L"tsver.xml"}, {kWeb, L"tsverchs.xml"}},
    /* 10 */ {{kNoLink, nullptr}, {kNoLink, nullptr}},
    /* 11 */ {{kNoLink, nullptr}, {kNoLink, nullptr}},
    /* 12 */ {{kSignup, L"eng/signup.htm"}, {kWebPort1212, L"chs/signup.htm"}},
    /* 13 */ {{kSignup, L"eng/login.htm"}, {kWebPort1212, L"chs/login.htm"}},
    /* 14 */ {{kSecondWeb, L"lyr/rate.aspx?fid="}, {kWeb, L"lyr/rate.aspx?fid="}},
    /* 15 */ {{kMailto, nullptr}, {kMailto, nullptr}},
    /* 16 */ {{kContact, nullptr}, {kContact, nullptr}},
};

std::wstring HttpLink(const std::wstring& host, const wchar_t* path) {
    if (host.empty())
        return {};
    return L"http://" + host + L"/" + path;
}

std::wstring BuildLink(const LinkForm& form) {
    switch (form.host) {
    case kWeb: return HttpLink(InstallValue(L"WebHost"), form.path);
    case kSecondWeb: return HttpLink(InstallValue(L"SecondWebHost"), form.path);
    case kForum: return HttpLink(InstallValue(L"ForumHost"), form.path);
    case kSignup: return HttpLink(InstallValue(L"SignupHost"), form.path);
    // Only the host part of WebHost is used, so a port configured there does not end up in front
    // of the fixed one.
    case kWebPort1212: {
        std::wstring host;
        int port = 0;
        SplitHostPort(InstallValue(L"WebHost"), host, port);
        return host.empty() ? std::wstring() : HttpLink(host + L":1212", form.path);
    }
    case kMailto: {
        std::wstring contact = InstallValue(L"Contact");
        return contact.empty() ? contact : L"mailto:" + contact;
    }
    case kContact: return InstallValue(L"Contact");
    case kNoLink: break;
    }
    return {};
}

// Default display settings: the key, then the main and the floating display's value; null where the
// section has no default. Numbers are stored as integers.
struct DisplayDefault {
    const wchar_t* key;
    const wchar_t* main;
    const wchar_t* floating;
    bool number;
};
constexpr DisplayDefault kDisplayDefaults[] = {
    {L"Font", L"Verdana, 16, bold, 0, 0, Tahoma", L"Verdana, 35, bold, 0, 0, Tahoma", false},
    {L"FgColor", L"#FFFFFF", L"#0000FF", false},
    {L"FgLowColor", L"#B2B2B2", L"#8080FF", false},
    {L"BgColor", L"#576C91", L"#576C91", false},
    {L"FocusLineBgColor", L"#8A94AA", nullptr, false},
    {L"TagColor", L"#FF8242", nullptr, false},
    {L"LyrDrawOpt", nullptr, L"fadeout", false},
    {L"OutlineLyrText", nullptr, L"1", true},
    {L"HilightBorderColor", L"#000000", L"#000000", false},
    {L"LowlightBorderColor", L"#000000", L"#000000", false},
    {L"HilightOBM", L"1", L"2", true},
    {L"HilightGradient1", L"#FFFF80", L"#FFFFA4", false},
    {L"HilightGradient2", L"#FF2D2D", L"#FFFF00", false},
    {L"HilightGradient3", L"#AE0000", L"#FE6001", false},
    {L"HilightAutoGradient", L"#FF0000", L"#FFFF00", false},
    {L"LowlightOBM", L"1", L"2", true},
    {L"LowlightGradient1", L"#0000A0", L"#912F00", false},
    {L"LowlightGradient2", L"#0080FF", L"#FF8040", false},
    {L"LowlightGradient3", L"#0000FF", L"#973100", false},
    {L"LowlightAutoGradient", L"#0000A0", L"#FF8040", false},
};

// A null value skips the key for that section: OutlineLyrText has no main value, so only the
// floating section gets its default, the integer 1.
void SetDefault(CProfile& profile, const wchar_t* section, const wchar_t* key, const wchar_t* value,
                bool number) {
    if (!value)
        return;
    if (number)
        profile.SetDefaultInt(section, key, ParseSignedIntW(value));
    else
        profile.SetDefaultString(section, key, value);
}

} // namespace

// The lock is held through the whole computation, so two threads asking first cannot both create
// the folder and move files. The result is a copy, which stays valid when ResetDataFolder clears
// the cache.
std::wstring GetDataFolder() {
    CMutexLock lock(&FolderLock());
    std::wstring& cached = CachedFolder();
    if (cached.empty()) {
        cached = ComputeDataFolder();
        AddBackslashStr(cached);
    }
    return cached;
}

void GetDataFolderBuf(wchar_t (&buffer)[260]) {
    StrCopyW(buffer, GetDataFolder().c_str());
}

void ResetDataFolder() {
    CMutexLock lock(&FolderLock());
    CachedFolder().clear();
}

// Does not touch the cached folder: once GetDataFolder has run, a new root takes effect only after
// ResetDataFolder.
void SetUserDataRoot(const wchar_t* folder) {
    CMutexLock lock(&FolderLock());
    UserRootOverride() = folder ? folder : L"";
}

// Without a registered CProfile nothing happens. The section names are keys of the stored settings
// and must stay letter for letter the same as in WriteDisplaySetting.
void SetDisplayDefaults() {
    CProfile* profile = ProgramWide<CProfile>::Find();
    if (!profile)
        return;
    profile->LoadFile();
    for (const DisplayDefault& row : kDisplayDefaults) {
        SetDefault(*profile, L"LyrDispaly", row.key, row.main, row.number);
        SetDefault(*profile, L"FloatingLyr", row.key, row.floating, row.number);
    }
}

bool WriteDisplaySetting(const wchar_t* key, const wchar_t* text, bool notify) {
    return WriteProfileStringAndNotify(ET_MAIN_DISPLAY_SETTING_CHANGED, L"LyrDispaly", key, text, notify);
}

void SetBrandFlag(uint32_t flag) {
    g_brandFlag.store(flag);
}

uint32_t GetBrandFlag() {
    return g_brandFlag.load();
}

// Any flag other than 0 selects the standard column. Index 6 gives "tspromote.htm" with flag 1 and
// "promote.htm" with flag 0, both on WebHost.
std::wstring GetWebLink(int index) {
    if (index < 0 || index >= int(std::size(kLinks)))
        return {};
    const LinkRow& row = kLinks[index];
    return BuildLink(GetBrandFlag() ? row.standard : row.local);
}

std::wstring GetInstallValue(const wchar_t* key) {
    return InstallValue(key);
}
