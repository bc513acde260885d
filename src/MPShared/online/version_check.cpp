#include "MPShared/online/version_check.h"

#include "MPShared/host/data_folder.h"
#include "MPShared/host/mp_app.h"
#include "base/files.h"
#include "base/log.h"
#include "base/result_codes.h"
#include "base/win32/widget_localization.h"

#include <windows.h>

namespace {

// Web link 9; empty when no web host is configured.
std::wstring VersionFileUrl() {
    return GetWebLink(9);
}

// The old file goes first, so that a failed download leaves nothing to evaluate.
int FetchVersionFile(CDownloadMgr& downloads, const std::wstring& url, uint32_t kind) {
    const std::wstring path = GetVersionFilePath();
    if (FileExists(path.c_str())) {
        ClearReadOnlyAttribute(path.c_str());
        if (!DeleteFileW(path.c_str()))
            TS_LOG(kLogError, L"Delete File: %s, FAILED!", path.c_str());
    }
    return downloads.AddTask(url, nullptr, path, kind, nullptr, false, true);
}

} // namespace

void AutoCheckNewVersion(CDownloadMgr& downloads) {
    const std::wstring url = VersionFileUrl();
    if (url.empty() || !IsVersionCheckDue())
        return;
    // Stored before the download: a failed check waits a week as well.
    WriteCheckVersionTime();
    FetchVersionFile(downloads, url, DK_AUTO_VERSION_CHECK);
}

int CheckNewVersion(CDownloadMgr& downloads) {
    const std::wstring url = VersionFileUrl();
    if (url.empty()) {
        if (IMPApp* app = IMPApp::Find())
            app->MsgBox(TranslateText(L"No lyrics server is configured.").c_str(),
                        MB_OK | MB_ICONINFORMATION);
        return RC_CONNECT_FAILED;
    }
    return FetchVersionFile(downloads, url, DK_MANUAL_VERSION_CHECK);
}
