/*
 * Reads and writes single registry values; each access opens the key, does its work and closes it,
 * so no handle outlives a call. Reads fetch the type and raw bytes through QueryValue and convert
 * them with DwordOf or TextOf. Writes go through SetValue, which creates a missing key. The
 * functions that set defaults look for the value first and write only when they do not find it.
 */
#include <windows.h>

#include "base/registry.h"

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace {

// Owns one key handle and closes it on every way out of a function. Copying is deleted because two
// owners would close the same handle twice.
class RegKey {
public:
    RegKey() = default;
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    ~RegKey() {
        if (m_key)
            RegCloseKey(m_key);
    }
    // For a call that fills in the handle. Use it on an empty object only: a handle already held
    // would be overwritten and never closed.
    HKEY* Out() { return &m_key; }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

struct RegValue {
    DWORD type = 0;
    std::vector<BYTE> data;
};

std::optional<RegValue> QueryValue(HKEY root, const wchar_t* subKey, const wchar_t* name) {
    RegKey key;
    if (!root || RegOpenKeyExW(root, subKey, 0, KEY_QUERY_VALUE, key.Out()) != ERROR_SUCCESS)
        return std::nullopt;
    RegValue value;
    DWORD size = 0;
    // Without a buffer this call reports just the type and the size in bytes.
    LONG rc = RegQueryValueExW(key.Get(), name, nullptr, &value.type, nullptr, &size);
    while (rc == ERROR_SUCCESS || rc == ERROR_MORE_DATA) {
        value.data.resize(size);
        DWORD got = size;
        rc = RegQueryValueExW(key.Get(), name, nullptr, &value.type, value.data.data(), &got);
        if (rc == ERROR_SUCCESS) {
            // Fewer bytes may arrive than were announced, so the data is cut to what was really
            // read.
            value.data.resize(got);
            return value;
        }
    }
    return std::nullopt;
}

bool IsText(const RegValue& value) {
    return value.type == REG_SZ || value.type == REG_EXPAND_SZ;
}

// Stored strings may lack their terminator; the text ends at the first NUL or at the data's end.
std::wstring TextOf(const RegValue& value) {
    // The division drops an odd last byte: 7 bytes give 3 characters.
    std::wstring text(value.data.size() / sizeof(wchar_t), L'\0');
    if (!text.empty())
        memcpy(text.data(), value.data.data(), text.size() * sizeof(wchar_t));
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

std::optional<DWORD> DwordOf(const RegValue& value) {
    // The size test keeps the copy below from reading past data shorter than a DWORD.
    if (value.type != REG_DWORD || value.data.size() < sizeof(DWORD))
        return std::nullopt;
    DWORD v;
    memcpy(&v, value.data.data(), sizeof v);
    return v;
}

bool SetValue(HKEY root, const wchar_t* subKey, const wchar_t* name, DWORD type, const void* data,
              DWORD bytes) {
    RegKey key;
    if (!root || RegCreateKeyExW(root, subKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.Out(), nullptr) !=
                     ERROR_SUCCESS)
        return false;
    return RegSetValueExW(key.Get(), name, 0, type, static_cast<const BYTE*>(data), bytes) == ERROR_SUCCESS;
}

bool ValueExists(HKEY root, const wchar_t* subKey, const wchar_t* name) {
    RegKey key;
    if (!root || RegOpenKeyExW(root, subKey, 0, KEY_QUERY_VALUE, key.Out()) != ERROR_SUCCESS)
        return false;
    // No type or data is asked for, so a value of any type counts as existing, even one the
    // readers cannot convert.
    return RegQueryValueExW(key.Get(), name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

} // namespace

bool RegWriteString(HKEY root, const wchar_t* subKey, const wchar_t* name, const wchar_t* value) {
    if (!value)
        value = L"";
    return SetValue(root, subKey, name, REG_SZ, value, static_cast<DWORD>(wcslen(value) * sizeof(wchar_t)));
}

bool RegWriteDword(HKEY root, const wchar_t* subKey, const wchar_t* name, uint32_t value) {
    DWORD v = value;
    return SetValue(root, subKey, name, REG_DWORD, &v, sizeof v);
}

int RegReadInt(HKEY root, const wchar_t* subKey, const wchar_t* name, int def) {
    std::optional<RegValue> value = QueryValue(root, subKey, name);
    if (!value)
        return def;
    if (std::optional<DWORD> v = DwordOf(*value))
        return static_cast<int>(*v);
    // Text is read as far as it is a decimal number: "12px" gives 12 and "abc" gives 0, not the
    // default. Text over 255 characters and other types give the default.
    if (IsText(*value) && value->data.size() <= 255 * sizeof(wchar_t))
        return static_cast<int>(wcstol(TextOf(*value).c_str(), nullptr, 10));
    return def;
}

int RegReadString(HKEY root, const wchar_t* subKey, const wchar_t* name, const wchar_t* def, wchar_t* buffer,
                  int size) {
    if (!buffer || size <= 0)
        return 0;
    // The default remains when the value is missing or is neither a DWORD nor text, and it is cut
    // to the buffer like a stored value.
    std::wstring text = def ? def : L"";
    if (std::optional<RegValue> value = QueryValue(root, subKey, name)) {
        // The number is shown as signed, so 0xFFFFFFFF reads as "-1", in line with RegReadInt.
        if (std::optional<DWORD> v = DwordOf(*value))
            text = std::to_wstring(static_cast<int>(*v));
        else if (IsText(*value))
            text = TextOf(*value);
    }
    // One place is kept for the terminator: size 4 and "abcdef" give "abc" and the result 3.
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    wmemcpy(buffer, text.data(), n);
    buffer[n] = L'\0';
    return static_cast<int>(n);
}

bool RegSetDefaultString(HKEY root, const wchar_t* subKey, const wchar_t* name, const wchar_t* value) {
    // True means that the value was there already or has now been written, so it does not tell the
    // caller which.
    return ValueExists(root, subKey, name) || RegWriteString(root, subKey, name, value);
}

bool RegSetDefaultDword(HKEY root, const wchar_t* subKey, const wchar_t* name, uint32_t value) {
    return ValueExists(root, subKey, name) || RegWriteDword(root, subKey, name, value);
}
