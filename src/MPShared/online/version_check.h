#pragma once

// The program learns of new versions from a small XML file fetched with the download manager: at
// start-up at most once a week, or when the user asks. The file is evaluated by CVersionUpdate when its
// download has ended.

#include "MPShared/online/download_mgr.h"

#include <string>
#include <string_view>

class CXmlNode;

constexpr const wchar_t* kVersionFileName = L"tsver.xml";

struct VersionNumber {
    int major = 0;
    int minor = 0;
    int build = 0;
    // "%d.%d.%d"; at least two numbers, a missing third counts as 0.
    bool Parse(std::wstring_view text);
    bool IsNewerThan(const VersionNumber& other) const;
};

// The program's own version.
VersionNumber GetProgramVersion();

// What the version file says, once read.
struct VersionInfo {
    VersionNumber version;
    std::wstring downloadPage;
    std::wstring features;
};
// False for a wrong root, no "curversion" or a missing or unparsable "version".
bool ReadVersionInfo(const CXmlNode& root, VersionInfo& info);
// The same from the file's bytes; false as well when they are no XML.
bool ReadVersionInfo(std::string_view xml, VersionInfo& info);

// Data folder + "tsver.xml".
std::wstring GetVersionFilePath();

// Whether "CheckVerTime" is missing, unreadable or more than 7 days away from today.
bool IsVersionCheckDue();
// The weekly check (start-up): nothing when the last check is at most 7 days old.
void AutoCheckNewVersion(CDownloadMgr& downloads);
// The manual check; the result of CDownloadMgr::AddTask. Without a web host for the version file it
// says "No lyrics server is configured." and gives 16, as the automatic check skips silently.
int CheckNewVersion(CDownloadMgr& downloads);
// "CheckVerTime" becomes today.
void WriteCheckVersionTime();
