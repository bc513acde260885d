// The settings-file parser on any text: what it gives keeps to the form it documents, and writing
// that out plainly ("[name]", then "key=value" lines) parses to the same sections.

#include "base/ini_text.h"
#include "check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

std::wstring Format(const std::vector<IniTextSection>& sections) {
    std::wstring text;
    for (const IniTextSection& section : sections) {
        text += L"[" + section.name + L"]\n";
        for (const auto& [key, value] : section.entries)
            text += key + L"=" + value + L"\n";
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One unit per byte, as the parser looks at ASCII alone; in an array of exactly that size, so
    // that a read past the end is seen.
    const std::vector<wchar_t> text(data, data + size);
    std::vector<IniTextSection> sections = ParseIniText({text.data(), text.size()});
    for (const IniTextSection& section : sections) {
        const std::wstring& name = section.name;
        Check(name.find_first_of(L"]\n") == std::wstring::npos);
        Check(name.empty() || (name.front() != L' ' && name.front() != L'\t' && name.back() != L' '));
        for (const auto& [key, value] : section.entries) {
            Check(key.find_first_of(L"=\n") == std::wstring::npos && (key.empty() || key[0] != L'['));
            Check(value.find_first_of(L"\r\n") == std::wstring::npos);
        }
    }

    std::vector<IniTextSection> again = ParseIniText(Format(sections));
    Check(again.size() == sections.size());
    for (size_t i = 0; i < sections.size(); ++i)
        Check(again[i].name == sections[i].name && again[i].entries == sections[i].entries);
    return 0;
}
