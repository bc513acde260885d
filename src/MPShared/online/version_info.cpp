// The version file and the day of the last check; the checks themselves are in version_check.cpp.

#include "MPShared/host/data_folder.h"
#include "MPShared/online/version_check.h"
#include "base/dates.h"
#include "base/fmt_str.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/xml.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>

namespace {

constexpr VersionNumber kProgramVersion{6, 8, 429};
constexpr wchar_t kCheckTimeKey[] = L"CheckVerTime";

// One "%d" conversion: blanks skipped, an optional sign, at least one digit; too large clamps.
bool ReadDecimal(std::wstring_view text, size_t& at, int& value) {
    while (at < text.size() && (text[at] == L' ' || (text[at] >= L'\t' && text[at] <= L'\r')))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == L'-' || text[at] == L'+'))
        negative = text[at++] == L'-';
    const size_t first = at;
    long long number = 0;
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at)
        number = std::min<long long>(number * 10 + (text[at] - L'0'), INT_MAX);
    if (at == first)
        return false;
    value = int(negative ? -number : number);
    return true;
}

// Up to count numbers with the separator between them; how many were read.
int ReadNumbers(std::wstring_view text, wchar_t separator, int* numbers, int count) {
    size_t at = 0;
    int read = 0;
    while (read < count && ReadDecimal(text, at, numbers[read])) {
        ++read;
        if (at >= text.size() || text[at] != separator)
            break;
        ++at;
    }
    return read;
}

} // namespace

bool VersionNumber::Parse(std::wstring_view text) {
    int numbers[3] = {0, 0, 0};
    if (ReadNumbers(text, L'.', numbers, 3) < 2)
        return false;
    major = numbers[0];
    minor = numbers[1];
    build = numbers[2];
    return true;
}

bool VersionNumber::IsNewerThan(const VersionNumber& other) const {
    if (major != other.major)
        return major > other.major;
    if (minor != other.minor)
        return minor > other.minor;
    return build > other.build;
}

VersionNumber GetProgramVersion() {
    return kProgramVersion;
}

bool ReadVersionInfo(const CXmlNode& root, VersionInfo& info) {
    if (root.name != L"tunestrandinfo")
        return false;
    const CXmlNode* current = root.FindChild(L"curversion");
    if (!current)
        return false;
    const std::wstring* version = current->FindAttribute(L"version");
    VersionInfo read;
    if (!version || !read.version.Parse(*version))
        return false;
    read.downloadPage = current->GetAttribute(L"NewVerDlPage");
    if (const CXmlNode* feature = current->FindChild(L"feature"))
        read.features = feature->value;
    info = std::move(read);
    return true;
}

bool ReadVersionInfo(std::string_view xml, VersionInfo& info) {
    CXmlDoc doc;
    return doc.LoadBuffer(xml.data(), xml.size()) && ReadVersionInfo(*doc.Root(), info);
}

std::wstring GetVersionFilePath() {
    return GetDataFolder() + kVersionFileName;
}

bool IsVersionCheckDue() {
    CProfile* profile = ProgramWide<CProfile>::Find();
    if (!profile)
        return true;
    wchar_t stored[64] = {};
    profile->GetBase64String(profile->GetDefaultSection().c_str(), kCheckTimeKey, L"", stored,
                             int(std::size(stored)));
    int date[3] = {0, 0, 0}; // year, month, day
    if (ReadNumbers(stored, L'-', date, 3) < 3)
        return true;
    const int last = DateToDayNumber(date[1], date[2], date[0]);
    // A day in the future (the clock was wrong) counts as far away as it is.
    return last == 0 || std::abs(GetTodayDayNumber() - last) > 7;
}

void WriteCheckVersionTime() {
    CProfile* profile = ProgramWide<CProfile>::Find();
    if (!profile)
        return;
    SYSTEMTIME today;
    GetLocalTime(&today);
    wchar_t text[64];
    FormatStr(text, std::size(text), L"%d-%d-%d", today.wYear, today.wMonth, today.wDay);
    profile->WriteBase64String(profile->GetDefaultSection().c_str(), kCheckTimeKey, text);
}
