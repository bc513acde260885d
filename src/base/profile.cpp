/*
 * Keeps settings either in the registry or in an ini file with a copy in memory. Open chooses by
 * setting m_root, and later reads and writes branch on it: a root leads to the Reg functions below
 * m_path, null leads to ReadIni and WriteIni, which work with m_sections. Public methods lock
 * m_lock themselves or through the method they call, and they nest, so the mutex must allow the
 * same thread to lock it again. The private helpers take no lock and rely on their caller holding
 * it. The free functions at the end encode text or work on the program-wide store.
 */
#include <windows.h>

#include "base/profile.h"

#include <cwchar>
#include <string_view>

#include "base/app_env.h"
#include "base/base64.h"
#include "base/encoding.h"
#include "base/files.h"
#include "base/ini_text.h"
#include "base/paths.h"
#include "base/program_wide.h"
#include "base/strings.h"
#include "base/text_buf.h"
#include "base/text_file.h"

namespace {

// What GetString reads from the file at most, as the system reader sees it.
constexpr int kValueSize = 1024;

// The roots are predefined handles that need no closing, which is why Close merely sets m_root to
// null.
struct RegistryRoot {
    const wchar_t* name;
    HKEY root;
};
// Compared in this order.
const RegistryRoot kRegistryRoots[] = {
    {L"LOCAL_MACHINE", HKEY_LOCAL_MACHINE}, {L"CURRENT_USER", HKEY_CURRENT_USER},     {L"USERS", HKEY_USERS},
    {L"CLASSES_ROOT", HKEY_CLASSES_ROOT},   {L"CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
};

bool HasAny(const wchar_t* text, const wchar_t* set) {
    return wcspbrk(text, set) != nullptr;
}

// A null value means there is no text to check, as for integers written to the registry. An empty
// section passes, but an empty key does not.
bool IsSafeEntry(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
    if (!section || !key || !*key || key[0] == L'[')
        return false;
    return !HasAny(section, L"\r\n[]") && !HasAny(key, L"\r\n=") && !(value && HasAny(value, L"\r\n"));
}

bool IsAbsoluteIniPath(const wchar_t* path) {
    // The length is tested first, so that the characters at 1 and 2 exist. A single leading '\' is
    // enough to count as absolute.
    return wcslen(path) >= 4 && (path[0] == L'\\' || (path[1] == L':' && path[2] == L'\\'));
}

const wchar_t* OrEmpty(const wchar_t* text) {
    return text ? text : L"";
}

int CopyOut(const std::wstring& text, wchar_t* buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    return static_cast<int>(StrCopyNW(buffer, static_cast<size_t>(size), text.c_str(), text.size()));
}

// Values in a settings file never hold a line feed, so this default tells "missing" from any value.
constexpr const wchar_t* kMissing = L"\n\x01";

// A new file starts as UTF-16LE, so that the system writer keeps text outside the code page.
void CreateUnicodeFile(const std::wstring& path) {
    static const unsigned char kBom[] = {0xFF, 0xFE};
    // Without this test an existing settings file would be replaced by the bare two-byte mark.
    if (!FileExists(path.c_str()))
        WriteFileAtomically(path.c_str(), kBom, sizeof kBom);
}

} // namespace

CProfile::~CProfile() {
    Close();
}

void CProfile::Open(const wchar_t* path, const wchar_t* defaultSection) {
    CMutexLock lock(&m_lock);
    // Drops the old store's values, so that none of them answers for the new path, and resets
    // m_root to null, which the ini branch at the end relies on.
    Close();
    m_defaultSection = OrEmpty(defaultSection);
    // The store then stays closed: reads give their default unless a value was put in memory, and
    // writes fail.
    if (!path || !*path)
        return;
    constexpr std::wstring_view kPrefix = L"HKEY_";
    std::wstring_view text = path;
    // "HKEY_CURRENT_USER\Software\X" sets the root to HKEY_CURRENT_USER and m_path to
    // "Software\X\". The match is case-sensitive, and a path with an unknown root falls through to
    // the ini branch.
    if (text.starts_with(kPrefix)) {
        std::wstring_view rest = text.substr(kPrefix.size());
        for (const RegistryRoot& r : kRegistryRoots) {
            if (!rest.starts_with(r.name))
                continue;
            rest.remove_prefix(wcslen(r.name));
            if (rest.starts_with(L'\\'))
                rest.remove_prefix(1);
            m_root = r.root;
            m_path = rest;
            AddBackslashStr(m_path);
            return;
        }
    }
    m_path = IsAbsoluteIniPath(path) ? std::wstring(path) : GetAppDir() + path;
}

bool CProfile::LoadFile() {
    CMutexLock lock(&m_lock);
    if (m_root || m_path.empty())
        return false;
    CTextBufW text;
    if (!ReadTextFile(m_path.c_str(), text, kEncodingSystem))
        return false;
    // Entries go over what memory already holds: a key found in the file replaces the remembered
    // value, and other remembered keys stay.
    for (IniTextSection& parsed : ParseIniText(text.View()))
        for (auto& [key, value] : parsed.entries)
            StoreValue(parsed.name.c_str(), ToLowerStr(key), std::move(value));
    return true;
}

void CProfile::Close() {
    CMutexLock lock(&m_lock);
    m_path.clear();
    m_defaultSection.clear();
    m_root = nullptr;
    m_sections.clear();
}

// The pointer leads into m_sections and is valid only until a section is added or the store is
// closed.
CProfile::Section* CProfile::FindSection(const wchar_t* name) {
    for (Section& s : m_sections)
        if (StrEqualNoCase(s.name.c_str(), name))
            return &s;
    return nullptr;
}

// The map compares keys exactly, so the key must already be lower-cased. Null means that memory
// knows nothing of the key; a key known to be absent from the file gives the mark that ReadIni
// stored.
const std::wstring* CProfile::FindValue(const wchar_t* section, const std::wstring& lowerKey) {
    Section* s = FindSection(section);
    if (!s)
        return nullptr;
    auto it = s->values.find(lowerKey);
    return it == s->values.end() ? nullptr : &it->second;
}

void CProfile::StoreValue(const wchar_t* section, std::wstring lowerKey, std::wstring value) {
    Section* s = FindSection(section);
    if (!s)
        s = &m_sections.emplace_back(Section{section, {}});
    s->values[std::move(lowerKey)] = std::move(value);
}

std::wstring CProfile::ReadIni(const wchar_t* section, const wchar_t* key, const wchar_t* def) {
    // A key the file lacks is remembered as absent, not as the default it was first asked with: that
    // default would answer a later read that asks with another one.
    static constexpr wchar_t kAbsent[] = L"\x1\x2";
    std::wstring lowerKey = ToLowerStr(key);
    // Memory answers first, so a change made to the file by another program is not seen for a key
    // that was already read.
    if (const std::wstring* value = FindValue(section, lowerKey))
        return *value == kAbsent ? OrEmpty(def) : *value;
    if (m_path.empty())
        return OrEmpty(def);
    wchar_t buffer[kValueSize];
    // The mark is passed as the default, so getting it back means that the file lacks the key. The
    // buffer limits a value to 1023 characters.
    GetPrivateProfileStringW(section, key, kAbsent, buffer, kValueSize, m_path.c_str());
    // The mark is stored too, so that a missing key costs one file access and not one per read.
    StoreValue(section, std::move(lowerKey), buffer);
    return wcscmp(buffer, kAbsent) == 0 ? OrEmpty(def) : buffer;
}

bool CProfile::WriteIni(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
    if (m_path.empty())
        return false;
    CreateUnicodeFile(m_path);
    bool written = WritePrivateProfileStringW(section, key, value, m_path.c_str()) != FALSE;
    // Memory takes the value even when the file could not be written: later reads return it, while
    // the result tells the caller that it was not saved.
    StoreValue(section, ToLowerStr(key), value);
    return written;
}

std::wstring CProfile::SubKey(const wchar_t* section) const {
    // In registry mode m_path is empty or ends with '\', so "Software\X\" and "Main" give
    // "Software\X\Main".
    return m_path + section;
}

std::wstring CProfile::GetString(const wchar_t* section, const wchar_t* key, const wchar_t* def) {
    if (!section || !key || !*key)
        return {};
    CMutexLock lock(&m_lock);
    if (!m_root)
        return ReadIni(section, key, def);
    wchar_t buffer[kValueSize];
    int n = RegReadString(m_root, SubKey(section).c_str(), key, def, buffer, kValueSize);
    return std::wstring(buffer, static_cast<size_t>(n));
}

int CProfile::GetStringBuf(const wchar_t* section, const wchar_t* key, const wchar_t* def, wchar_t* buffer,
                           int size) {
    return CopyOut(GetString(section, key, def), buffer, size);
}

bool CProfile::WriteString(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
    // WritePrivateProfileStringW takes a null value as an order to delete the key, so null is
    // turned into an empty text first.
    value = OrEmpty(value);
    if (!IsSafeEntry(section, key, value))
        return false;
    CMutexLock lock(&m_lock);
    if (m_root)
        return RegWriteString(m_root, SubKey(section).c_str(), key, value);
    return WriteIni(section, key, value);
}

int CProfile::GetInt(const wchar_t* section, const wchar_t* key, int def) {
    if (!section || !key || !*key)
        return def;
    CMutexLock lock(&m_lock);
    if (m_root)
        return RegReadInt(m_root, SubKey(section).c_str(), key, def);
    // The default travels as text, so 7 becomes "7" and is parsed back to 7 when the key is
    // missing.
    return _wtoi(ReadIni(section, key, std::to_wstring(def).c_str()).c_str());
}

bool CProfile::WriteInt(const wchar_t* section, const wchar_t* key, int value) {
    CMutexLock lock(&m_lock);
    if (m_root) {
        // This branch does not pass through WriteString, which makes the same check for ini mode,
        // so it has to check the names itself.
        if (!IsSafeEntry(section, key, nullptr))
            return false;
        // -1 is stored as 0xFFFFFFFF, and RegReadInt casts it back to -1.
        return RegWriteDword(m_root, SubKey(section).c_str(), key, static_cast<uint32_t>(value));
    }
    return WriteString(section, key, std::to_wstring(value).c_str());
}

void CProfile::SetDefaultString(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
    value = OrEmpty(value);
    if (!IsSafeEntry(section, key, value))
        return;
    // Held from the look-up to the store, so that no other thread can write the key in between and
    // have its value replaced by the default.
    CMutexLock lock(&m_lock);
    if (m_root) {
        RegSetDefaultString(m_root, SubKey(section).c_str(), key, value);
        return;
    }
    // An empty value in the file counts as present and is kept. A key that was read earlier and
    // found absent still gives kMissing here, so its default can be set later.
    std::wstring found = ReadIni(section, key, kMissing);
    if (found == kMissing)
        StoreValue(section, ToLowerStr(key), value);
}

void CProfile::SetDefaultInt(const wchar_t* section, const wchar_t* key, int value) {
    CMutexLock lock(&m_lock);
    if (m_root) {
        if (IsSafeEntry(section, key, nullptr))
            RegSetDefaultDword(m_root, SubKey(section).c_str(), key, static_cast<uint32_t>(value));
        return;
    }
    SetDefaultString(section, key, std::to_wstring(value).c_str());
}

int CProfile::GetBase64String(const wchar_t* section, const wchar_t* key, const wchar_t* def, wchar_t* buffer,
                              int size) {
    // The default is encoded as well, because whatever comes back is decoded below.
    std::wstring stored =
        GetString(section, ProtectProfileText(key).c_str(), ProtectProfileText(OrEmpty(def)).c_str());
    return CopyOut(UnprotectProfileText(stored.c_str()), buffer, size);
}

bool CProfile::WriteBase64String(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
    if (!key)
        return false;
    return WriteString(section, ProtectProfileText(key).c_str(), ProtectProfileText(OrEmpty(value)).c_str());
}

std::wstring CProfile::GetDefSectionString(const wchar_t* key, const wchar_t* def) {
    // The default section is passed on as a pointer into m_defaultSection, so the lock must cover
    // the whole call; otherwise Open or Close on another thread could change the text during the
    // read. The three methods that follow lock for the same reason.
    CMutexLock lock(&m_lock);
    return GetString(m_defaultSection.c_str(), key, def);
}

int CProfile::GetStringInDefSection(const wchar_t* key, const wchar_t* def, wchar_t* buffer, int size) {
    CMutexLock lock(&m_lock);
    return GetStringBuf(m_defaultSection.c_str(), key, def, buffer, size);
}

bool CProfile::WriteDefSectionString(const wchar_t* key, const wchar_t* value) {
    CMutexLock lock(&m_lock);
    return WriteString(m_defaultSection.c_str(), key, value);
}

bool CProfile::WriteDefSectionInt(const wchar_t* key, int value) {
    CMutexLock lock(&m_lock);
    return WriteInt(m_defaultSection.c_str(), key, value);
}

bool CProfile::IsRegistry() const {
    return GetRegistryRoot() != nullptr;
}

HKEY CProfile::GetRegistryRoot() const {
    CMutexLock lock(&m_lock);
    return m_root;
}

std::wstring CProfile::GetPath() const {
    CMutexLock lock(&m_lock);
    return m_path;
}

std::wstring CProfile::GetDefaultSection() const {
    CMutexLock lock(&m_lock);
    return m_defaultSection;
}

std::wstring ProtectProfileText(const wchar_t* text) {
    std::string bytes = WideToMultiByteStr(OrEmpty(text), kEncodingSystem);
    CTextBufA encoded;
    Base64Encode(bytes.data(), bytes.size(), encoded, true, false);
    std::wstring result;
    for (char c : encoded.View())
        result += c == '=' ? L'?' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return result;
}

std::wstring UnprotectProfileText(const wchar_t* text) {
    std::string encoded;
    for (const wchar_t* p = OrEmpty(text); *p; ++p)
        encoded += *p == L'?' ? '=' : static_cast<char>(*p);
    CTextBufA bytes;
    Base64Decode(encoded.c_str(), static_cast<ptrdiff_t>(encoded.size()), bytes);
    return MultiByteToWideStr(bytes.View(), kEncodingSystem);
}

std::wstring GetProfileWString(const wchar_t* section, const wchar_t* key) {
    CProfile* store = ProgramWide<CProfile>::Find();
    return store ? store->GetString(section, key, L"") : std::wstring();
}

bool WriteProfilePath(const wchar_t* section, const wchar_t* key, const wchar_t* path) {
    CProfile* store = ProgramWide<CProfile>::Find();
    if (!store || !path)
        return false;
    std::wstring value = path;
    std::wstring appDir = GetAppDir();
    // With the application in "D:\App\", "D:\Music" is stored as "-:\Music"; if the application
    // later runs from E:, GetProfilePath returns "E:\Music". The letters are compared with case,
    // so "d:\Music" is stored unchanged.
    if (!appDir.empty() && value.size() >= 2 && value[0] == appDir[0] && value[1] == L':')
        value[0] = L'-';
    return store->WriteString(section, key, value.c_str());
}

std::wstring GetProfilePath(const wchar_t* section, const wchar_t* key, const wchar_t* def) {
    CProfile* store = ProgramWide<CProfile>::Find();
    std::wstring value = store ? store->GetString(section, key, def) : OrEmpty(def);
    // This applies to the default too, so a caller may pass one that begins with "-:". Without an
    // application folder the text is returned as stored.
    if (value.starts_with(L"-:")) {
        std::wstring appDir = GetAppDir();
        if (!appDir.empty())
            value[0] = appDir[0];
    }
    return value;
}
