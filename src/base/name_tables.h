#pragma once

#include <cstdint>

// {value, name} rows, ended by a row whose name is null.
struct NameValuePair {
    int32_t value;
    const wchar_t* name;
};

// {code, text} rows, ended by a row whose text is null.
struct CodeTextPair {
    uint32_t code;
    const wchar_t* text;
};

// The value of the first row whose name equals `name` ignoring case; `defaultValue` when none does.
// A null table counts as empty.
int32_t LookupValueByName(const NameValuePair* table, const wchar_t* name, int32_t defaultValue);

// The text of the first row with `code`; `defaultText` when none has it.
const wchar_t* LookupTextByCode(const CodeTextPair* table, uint32_t code, const wchar_t* defaultText);

// "a|b|c": the values of the named rows ORed together; blanks around names are ignored and unknown
// names add nothing.
int32_t ParseFlagNames(const NameValuePair* table, const wchar_t* text);
