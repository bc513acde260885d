#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One section header of an ini text with the key/value lines under it, as written in the text: keys keep
// their case and surrounding blanks, values are untrimmed. A name that appears twice gives two entries.
struct IniTextSection {
    std::wstring name;
    std::vector<std::pair<std::wstring, std::wstring>> entries;
};

// Splits the text of a settings file into sections in file order. Lines before the first header, lines
// without '=' and headers without ']' (with the lines up to the next valid header) are dropped.
std::vector<IniTextSection> ParseIniText(std::wstring_view text);
