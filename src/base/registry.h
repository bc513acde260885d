#pragma once

#include <cstdint>

// The registry root handle type, declared as <windows.h> does so that this header does not need it.
struct HKEY__;
typedef HKEY__* HKEY;

// Strings are written as REG_SZ without a terminator (byte count = 2 x length) and read back either way.
// Writers create the key when missing and give true on success.
bool RegWriteString(HKEY root, const wchar_t* subKey, const wchar_t* name, const wchar_t* value);
bool RegWriteDword(HKEY root, const wchar_t* subKey, const wchar_t* name, uint32_t value);

// A REG_DWORD as it is, a REG_SZ of up to 255 characters as decimal text; the default when the key or
// value is missing or of another kind.
int RegReadInt(HKEY root, const wchar_t* subKey, const wchar_t* name, int def);

// The text into buffer (cut to size - 1 characters, always terminated); a REG_DWORD gives its decimal
// text; the default when the key or value is missing. Returns the length of the text in buffer.
int RegReadString(HKEY root, const wchar_t* subKey, const wchar_t* name, const wchar_t* def, wchar_t* buffer,
                  int size);

// Write only when the value does not exist yet.
bool RegSetDefaultString(HKEY root, const wchar_t* subKey, const wchar_t* name, const wchar_t* value);
bool RegSetDefaultDword(HKEY root, const wchar_t* subKey, const wchar_t* name, uint32_t value);
