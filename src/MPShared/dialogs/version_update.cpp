/*
 * Takes over when a version file has been downloaded: parses it, compares its version with the
 * program's and shows the matching window. The task's kind decides only whether an up-to-date
 * result is reported; a newer version opens the dialog either way. The dialog's button opens the
 * download page through a replaceable opener and then closes it.
 */
#include "MPShared/dialogs/version_update.h"

#include "MPShared/dialogs/res/dialog_ids.h"
#include "MPShared/host/data_folder.h"
#include "MPShared/host/mp_app.h"
#include "MPShared/online/version_check.h"
#include "base/log.h"
#include "base/shell.h"
#include "base/web_text.h"
#include "base/win32/widget_ctrls.h"
#include "base/win32/widget_localization.h"
#include "base/xml.h"
#include "skin/skin_wnd.h"

namespace {

// A multi-line edit breaks lines at CR LF only; the file may bring bare LFs.
std::wstring WithCrLf(const wchar_t* text) {
    std::wstring out;
    for (const wchar_t* c = text; *c; ++c) {
        // Only a lone LF gains a CR; an existing CR LF pair stays as it is. The test for the first
        // character keeps c[-1] inside the text.
        if (*c == L'\n' && (c == text || c[-1] != L'\r'))
            out += L'\r';
        out += *c;
    }
    return out;
}

} // namespace

void CVersionUpdate::OnDownloadEnd(const DownloadTask& task) {
    if (task.kind != DK_AUTO_VERSION_CHECK && task.kind != DK_MANUAL_VERSION_CHECK)
        return;
    const bool reportUpToDate = task.kind == DK_MANUAL_VERSION_CHECK;
    // Written before the file is parsed, so an unreadable file counts as a check as well. Such a
    // failure goes to the log only, even for a manual check.
    WriteCheckVersionTime();
    CXmlDoc doc;
    if (!doc.LoadFile(task.destPath.c_str())) {
        TS_LOG(kLogError, L"parse xml FILE FAILED: %s", task.destPath.c_str());
        return;
    }
    VersionInfo info;
    if (!ReadVersionInfo(*doc.Root(), info)) {
        TS_LOG(kLogError, L"xml file data error: %s", task.destPath.c_str());
        return;
    }
    IMPApp* app = IMPApp::Find();
    CSkinWnd* mainWnd = app ? app->GetMainWnd() : nullptr;
    if (info.version.IsNewerThan(GetProgramVersion())) {
        // The dialog keeps just a pointer to the features text. That holds because info lives
        // until the modal loop has ended.
        CVersionUpdateDlg dialog(info.features.c_str(), info.downloadPage, m_opener);
        dialog.DoModal(mainWnd);
    } else if (reportUpToDate && mainWnd) {
        app->MsgBox(TranslateText(L"Your $Product$ is up to date.").c_str(), MB_OK | MB_ICONINFORMATION);
    }
}

CVersionUpdateDlg::CVersionUpdateDlg(const wchar_t* features, std::wstring downloadPage, PageOpener opener)
    : CBaseDialog(IDD_VERSION_UPDATE), m_features(features), m_downloadPage(std::move(downloadPage)),
      m_opener(opener ? opener : &ShellOpen) {}

bool CVersionUpdateDlg::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    // The features come from the version file and are not a text to translate.
    m_localizer.ExcludeDlgItem(IDC_VERSION_FEATURES);
    CWidgetEditBox features;
    if (m_features && *m_features && features.AttachDlgItem(this, IDC_VERSION_FEATURES))
        features.SetTextScrollEnd(WithCrLf(m_features).c_str());
    m_menu.Create(this, -1);
    return true;
}

void CVersionUpdateDlg::OnCommand(int id, int code) {
    if (id != IDC_VISIT_WEBSITE) {
        CBaseDialog::OnCommand(id, code);
        return;
    }
    const std::wstring target = IsOpenableUrl(m_downloadPage, true) ? m_downloadPage : GetWebLink(0);
    if (!target.empty())
        m_opener(m_hwnd, target.c_str());
    // Closes the dialog even when there was no address to open.
    OnOK();
}

void CVersionUpdateDlg::OnDestroy() {
    m_menu.Destroy();
    CBaseDialog::OnDestroy();
}
