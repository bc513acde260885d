#include "base/ini_text.h"

namespace {

// The line starting at pos, without its LF; pos moves past the LF.
std::wstring_view TakeLine(std::wstring_view text, size_t& pos) {
    size_t end = text.find(L'\n', pos);
    if (end == std::wstring_view::npos)
        end = text.size();
    std::wstring_view line = text.substr(pos, end - pos);
    pos = end < text.size() ? end + 1 : end;
    return line;
}

// The name of a "[name]" line, trimmed of spaces; false without ']'.
bool ParseHeader(std::wstring_view line, std::wstring& name) {
    size_t begin = line.find_first_not_of(L" \t", 1);
    size_t close = line.find(L']', 1);
    if (close == std::wstring_view::npos)
        return false;
    if (begin == std::wstring_view::npos || begin > close)
        begin = close;
    std::wstring_view inner = line.substr(begin, close - begin);
    size_t first = inner.find_first_not_of(L' ');
    if (first == std::wstring_view::npos)
        inner = {};
    else
        inner = inner.substr(first, inner.find_last_not_of(L' ') - first + 1);
    name.assign(inner);
    return true;
}

} // namespace

std::vector<IniTextSection> ParseIniText(std::wstring_view text) {
    std::vector<IniTextSection> sections;
    bool inSection = false;
    size_t pos = 0;
    while (pos < text.size()) {
        if (!inSection) {
            // Outside a section blanks and empty lines before a header do not count.
            size_t start = text.find_first_not_of(L" \t\n", pos);
            if (start == std::wstring_view::npos)
                break;
            pos = start;
        }
        std::wstring_view line = TakeLine(text, pos);
        if (!line.empty() && line[0] == L'[') {
            std::wstring name;
            inSection = ParseHeader(line, name);
            if (inSection)
                sections.push_back({std::move(name), {}});
            continue;
        }
        if (!inSection)
            continue;
        size_t eq = line.find(L'=');
        if (eq == std::wstring_view::npos)
            continue;
        std::wstring value;
        for (wchar_t c : line.substr(eq + 1))
            if (c != L'\r')
                value += c;
        sections.back().entries.emplace_back(std::wstring(line.substr(0, eq)), std::move(value));
    }
    return sections;
}
