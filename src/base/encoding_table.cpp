// The table of encodings and the lookups in it, apart from the conversions, which are the system's.

#include "base/encoding.h"

namespace {

// Rows are as stored files and the encoding dialog know them, odd ones included: three rows convert with
// 1252, "iso-8859-15" among them, and the UTF-16 rows carry the system code page.
constexpr EncodingInfo kEncodings[kEncodingCount] = {
    {0, 0, 1, "", "", "systemdefault"},
    {1, 0, 1, "unicode", "", "Unicode"},
    {2, 0, 1, "Unicode (Big-Endian)", "", "Unicode (Big-Endian)"},
    {3, 65001, 1, "utf-8", "", "Unicode (UTF-8)"},
    {4, 1256, 178, "windows-1256", "arabic", "Arabic"},
    {5, 1257, 186, "windows-1257", "baltic", "Baltic (Windows)"},
    {6, 1250, 1, "windows-1250", "", "Central European (Windows)"},
    {7, 936, 134, "gb2312", "gb2312", "Chinese Simplified (GB2312)"},
    {8, 950, 136, "big5", "big5", "Chinese Traditional (Big5)"},
    {9, 1251, 1, "windows-1251", "", "Cyrillic (Windows)"},
    {10, 1253, 161, "windows-1253", "greek", "Greek (Windows)"},
    {11, 1255, 177, "windows-1255", "hebrew", "Hebrew (Windows)"},
    {12, 932, 128, "shift_jis", "shiftjis", "Japanese (Shift-JIS)"},
    {13, 949, 129, "ks_c_5601-1987", "hangeul", "Korean"},
    {14, 1252, 1, "iso-8859-15", "", "Latin 9 (ISO)"},
    {15, 874, 222, "windows-874", "Thai", "Thai (Windows)"},
    {16, 1254, 162, "windows-1254", "turkish", "Turkish (Windows)"},
    {17, 1258, 163, "windows-1258", "vietnamese", "Vietnamese (Windows)"},
    {18, 1252, 1, "Windows-1252", "", "Western European (Windows)"},
    {19, 1250, 238, "Windows-1250", "easteurope", "Eastern European (Windows)"},
    {20, 1251, 204, "Windows-1251", "russian", "Russian (Windows)"},
};

template <class Char>
unsigned AsciiLower(Char c) {
    unsigned u = unsigned(c) & (sizeof(Char) == 1 ? 0xFFu : 0xFFFFFFFFu);
    return u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u;
}

// Equal with A-Z and a-z the same. Table names are ASCII.
template <class Char>
bool NameEquals(const Char* name, const char* tableName) {
    for (; *name && *tableName; ++name, ++tableName)
        if (AsciiLower(*name) != AsciiLower(*tableName))
            return false;
    return !*name && !*tableName;
}

} // namespace

const EncodingInfo& GetEncodingInfo(int index) {
    return index >= 0 && index < kEncodingCount ? kEncodings[index] : kEncodings[0];
}

int GetEncodingIdByNameW(const wchar_t* name) {
    if (!name)
        return 0;
    for (const EncodingInfo& row : kEncodings)
        if (NameEquals(name, row.webName) || NameEquals(name, row.shortName) ||
            NameEquals(name, row.displayName))
            return row.id;
    return 0;
}

int GetEncodingIdByNameA(const char* name) {
    if (!name)
        return 0;
    for (const EncodingInfo& row : kEncodings)
        if (NameEquals(name, row.webName) || NameEquals(name, row.shortName))
            return row.id;
    return 0;
}

const EncodingInfo& GetEncodingInfoByName(const wchar_t* name) {
    if (!name)
        return kEncodings[0];
    for (const EncodingInfo& row : kEncodings)
        if (NameEquals(name, row.displayName) || NameEquals(name, row.webName) ||
            NameEquals(name, row.shortName))
            return row;
    return kEncodings[0];
}

void GetEncodingDisplayNames(std::vector<std::wstring>& list) {
    for (const EncodingInfo& row : kEncodings) {
        if (row.id == kEncodingUtf16Le || row.id == kEncodingUtf8)
            continue;
        std::wstring name;
        for (const char* p = row.displayName; *p; ++p)
            name.push_back(wchar_t(static_cast<unsigned char>(*p)));
        list.push_back(std::move(name));
    }
}

bool IsAsciiW(std::wstring_view text) {
    for (wchar_t c : text)
        if (unsigned(c) >= 128)
            return false;
    return true;
}

bool IsAsciiA(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 128)
            return false;
    return true;
}
