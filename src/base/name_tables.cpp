/*
 * Linear searches over tables that end at a row with a null pointer, and a parser that turns a '|'
 * list into a bit mask through the name search.
 */
#include "base/name_tables.h"

#include "base/strings.h"

#include <string>
#include <vector>

int32_t LookupValueByName(const NameValuePair* table, const wchar_t* name, int32_t defaultValue) {
    if (!table || !name)
        return defaultValue;
    for (; table->name; ++table) {
        if (StrEqualNoCase(table->name, name))
            return table->value;
    }
    return defaultValue;
}

const wchar_t* LookupTextByCode(const CodeTextPair* table, uint32_t code, const wchar_t* defaultText) {
    if (!table)
        return defaultText;
    for (; table->text; ++table) {
        if (table->code == code)
            return table->text;
    }
    return defaultText;
}

int32_t ParseFlagNames(const NameValuePair* table, const wchar_t* text) {
    if (!text)
        return 0;
    std::vector<std::wstring> parts;
    SplitToVector(text, L'|', parts);
    int32_t flags = 0;
    // With rows {1, "a"} and {4, "c"}, the text "A | c" gives 1 | 4 = 5.
    for (std::wstring& part : parts) {
        TrimCharStr(part, L' ');
        flags |= LookupValueByName(table, part.c_str(), 0);
    }
    return flags;
}
