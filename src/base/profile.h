#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/registry.h"
#include "base/thread.h"

// The settings store: values addressed by section and key, each read with a default. A path beginning
// "HKEY_<root>\" keeps them in the registry (a sub-key per section, REG_SZ and REG_DWORD values); any
// other path names an ini file that is held in memory and written through at once. Every operation
// takes the store's lock, so any thread may read and write; values are returned as copies.
//
// Writes refuse (false, nothing written) a section, key or value holding CR or LF, a key holding '=' or
// beginning with '[', a section holding '[' or ']', and an empty key: such names would let one entry
// forge others in the file.
class CProfile {
public:
    CProfile() = default;
    virtual ~CProfile();
    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;

    // Closes first. A relative ini path is taken from the application folder. Reads no file.
    void Open(const wchar_t* path, const wchar_t* defaultSection);
    // Ini mode: fills the in-memory copy from the file (UTF-16 or UTF-8 by its mark, else the system
    // code page). False when the file cannot be read or in registry mode.
    bool LoadFile();
    // Back to a closed ini store: no path, no default section, nothing in memory.
    void Close();

    // A key not yet in memory is read from the file and kept in memory with its answer, which may be
    // the default. An empty key gives an empty text.
    std::wstring GetString(const wchar_t* section, const wchar_t* key, const wchar_t* def);
    // The same into buffer (bounded, terminated); returns the length written.
    int GetStringBuf(const wchar_t* section, const wchar_t* key, const wchar_t* def, wchar_t* buffer,
                     int size);
    bool WriteString(const wchar_t* section, const wchar_t* key, const wchar_t* value);
    // Decimal text (text that is not a number gives 0); an empty key gives the default.
    int GetInt(const wchar_t* section, const wchar_t* key, int def);
    bool WriteInt(const wchar_t* section, const wchar_t* key, int value);

    // Only when the key has no value yet. Ini mode keeps the value in memory only: it holds for this
    // run and is not saved.
    void SetDefaultString(const wchar_t* section, const wchar_t* key, const wchar_t* value);
    void SetDefaultInt(const wchar_t* section, const wchar_t* key, int value);

    // Protected values: key and value are stored Base64-encoded (see ProtectProfileText).
    int GetBase64String(const wchar_t* section, const wchar_t* key, const wchar_t* def, wchar_t* buffer,
                        int size);
    bool WriteBase64String(const wchar_t* section, const wchar_t* key, const wchar_t* value);

    // The same in the default section.
    std::wstring GetDefSectionString(const wchar_t* key, const wchar_t* def);
    int GetStringInDefSection(const wchar_t* key, const wchar_t* def, wchar_t* buffer, int size);
    bool WriteDefSectionString(const wchar_t* key, const wchar_t* value);
    bool WriteDefSectionInt(const wchar_t* key, int value);

    bool IsRegistry() const;
    // Null in ini mode.
    HKEY GetRegistryRoot() const;
    // Ini mode: the file's full path; registry mode: the sub-key path below the root, ending with '\'.
    std::wstring GetPath() const;
    std::wstring GetDefaultSection() const;

private:
    struct Section {
        std::wstring name;                           // as first seen
        std::map<std::wstring, std::wstring> values; // keys lower-cased (A-Z)
    };

    Section* FindSection(const wchar_t* name);
    const std::wstring* FindValue(const wchar_t* section, const std::wstring& lowerKey);
    void StoreValue(const wchar_t* section, std::wstring lowerKey, std::wstring value);
    std::wstring ReadIni(const wchar_t* section, const wchar_t* key, const wchar_t* def);
    bool WriteIni(const wchar_t* section, const wchar_t* key, const wchar_t* value);
    std::wstring SubKey(const wchar_t* section) const;

    mutable Mutex m_lock;
    std::wstring m_path;
    std::wstring m_defaultSection;
    HKEY m_root = nullptr;
    std::vector<Section> m_sections;
};

// The stored form of a protected text: its bytes in the system code page, standard Base64 without line
// breaks, each '=' replaced by '?'. UnprotectProfileText reverses it.
std::wstring ProtectProfileText(const wchar_t* text);
std::wstring UnprotectProfileText(const wchar_t* text);

// On the global store (ProgramWide<CProfile>); without one, reads give the default and writes false.
std::wstring GetProfileWString(const wchar_t* section, const wchar_t* key);
// A path on the application folder's drive is stored as "-:\..." and read back with that drive.
bool WriteProfilePath(const wchar_t* section, const wchar_t* key, const wchar_t* path);
std::wstring GetProfilePath(const wchar_t* section, const wchar_t* key, const wchar_t* def);
