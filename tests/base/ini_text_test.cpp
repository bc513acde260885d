#include "base/ini_text.h"

#include <gtest/gtest.h>

namespace {

// "[name]<key>=<value>..." for each section, in order.
std::wstring Render(const std::vector<IniTextSection>& sections) {
    std::wstring out;
    for (const IniTextSection& s : sections) {
        out += L"[" + s.name + L"]";
        for (const auto& [key, value] : s.entries)
            out += L"<" + key + L">=<" + value + L">";
    }
    return out;
}

struct ParseCase {
    const wchar_t* text;
    const wchar_t* expected;
};

const ParseCase kCases[] = {
    // Keys and values keep their blanks; CR goes, LF ends the line.
    {L"[Main]\r\nSkin = Blue \r\nCOUNT=3\r\n", L"[Main]<Skin >=< Blue ><COUNT>=<3>"},
    {L"[Main]\nk=a=b\n  k2 =\n", L"[Main]<k>=<a=b><  k2 >=<>"},
    // Header names: blanks after '[' skipped, spaces trimmed, the rest of the line ignored.
    {L"[ \t Main  ]tail\nk=v", L"[Main]<k>=<v>"},
    {L"\n \t[A]\n[]\nk=v", L"[A][]<k>=<v>"},
    // Before the first header nothing counts; after a header without ']' nothing counts up to the next.
    {L"k=v\n[Bad\nx=1\n[Good]\ny=2", L"[Good]<y>=<2>"},
    // Only an unindented '[' ends a section; lines without '=' are dropped, comments are keys.
    {L"[S]\n  [T]\nk=v\nno equals\n;c=1\n\n", L"[S]<k>=<v><;c>=<1>"},
    // A repeated section is reported again; merging is the reader's business.
    {L"[S]\na=1\n[s]\na=2", L"[S]<a>=<1>[s]<a>=<2>"},
    {L"", L""},
    {L"[S", L""},
};

TEST(IniText, ParsesSectionsKeysAndValuesAsWritten) {
    for (const ParseCase& c : kCases)
        EXPECT_EQ(Render(ParseIniText(c.text)), c.expected) << "text: " << testing::PrintToString(c.text);
}

} // namespace
