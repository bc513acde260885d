/*
 * Walks the top-level notify windows, asks each whether its program is running and lists the
 * answers. The window handle travels in the row's item data, from FillList to OnOK, which posts
 * the start request to it. A row without a handle launches the JetAudio helper instead. Handles
 * can go stale while the dialog is open, so OnOK tests the handle again before using it.
 */
#include "MPShared/dialogs/ts_start_dlg.h"

#include "MPShared/dialogs/res/tool_dialog_ids.h"
#include "MPShared/host/mp_app.h"
#include "base/app_env.h"
#include "base/shell.h"
#include "base/win32/widget_localization.h"

namespace {

constexpr const wchar_t* kColumnsName = L"TsStartDlg_List";
constexpr const wchar_t* kNotifyClass = L"TSNotifyWnd";
constexpr UINT kNotifyMessage = WM_USER + 1;
constexpr WPARAM kStartRequest = 100;
constexpr WPARAM kIsRunning = 101;

// JetAudio runs the library through a helper program of ours, which the row starts.
bool JetAudioRemoteExists() {
    return FindWindowW(L"COWON Jet-Audio Remocon Class", L"Jet-Audio Remote Control") != nullptr;
}

// True only for an answer of 1. A window that fails to reply within two seconds counts as closed;
// the wait applies to each window in turn, so several silent players add up while the list is
// filled.
bool AnswersRunning(HWND notify) {
    DWORD_PTR answer = 0;
    // A hung player must not hang the dialog.
    return SendMessageTimeoutW(notify, kNotifyMessage, kIsRunning, 0, SMTO_ABORTIFHUNG, 2000, &answer) &&
           answer == 1;
}

} // namespace

CTSStartDlg::CTSStartDlg() : CBaseDialog(IDD_TS_START) {}

bool CTSStartDlg::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    m_list.AttachDlgItem(this, IDC_START_LIST);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, TranslateText(L"Tunestrand").c_str(), LVCFMT_LEFT, 250);
    m_list.InsertColumn(1, TranslateText(L"state").c_str(), LVCFMT_LEFT, 100);
    m_list.LoadColumnWidths(kColumnsName);
    FillList();
    return true;
}

void CTSStartDlg::FillList() {
    m_list.DeleteAllItems();
    const std::wstring running = TranslateText(L"Running");
    const std::wstring closed = TranslateText(L"Closed");
    int row = 0;
    // The window found last is where the next search starts; a null result ends the walk.
    for (HWND notify = FindWindowExW(nullptr, nullptr, kNotifyClass, nullptr); notify;
         notify = FindWindowExW(nullptr, notify, kNotifyClass, nullptr)) {
        wchar_t title[257] = {};
        GetWindowTextW(notify, title, int(std::size(title)));
        // InsertItem gives the index the row really got, and the state and handle below must go to
        // that one. A negative index means the row was not added.
        row = m_list.InsertItem(row, title);
        if (row < 0)
            break;
        m_list.SetItemText(row, 1, AnswersRunning(notify) ? running.c_str() : closed.c_str());
        m_list.SetItem(row, 0, LVIF_PARAM, nullptr, 0, 0, 0, reinterpret_cast<LPARAM>(notify));
        ++row;
    }
    // Its item data stays 0: no notify window stands for it.
    if (JetAudioRemoteExists()) {
        row = m_list.InsertItem(m_list.GetItemCount(), L"Tunestrand for JetAudio");
        m_list.SetItemText(row, 1, closed.c_str());
    }
    if (m_list.GetItemCount() > 0)
        m_list.SelectItem(0);
}

// Reached from the OK button and from a double click, which may come with no row selected; the
// dialog then stays open.
void CTSStartDlg::OnOK() {
    const int row = m_list.GetNextSelected(-1);
    if (row < 0)
        return;
    HWND notify = reinterpret_cast<HWND>(m_list.GetItemData(row));
    if (!notify) {
        ShellOpen(m_hwnd, (GetAppDir() + L"JetaudioStarter.exe").c_str());
        CBaseDialog::OnOK();
        return;
    }
    if (::IsWindow(notify)) {
        // Posted, not sent: the dialog closes without waiting for the player to act.
        PostMessageW(notify, kNotifyMessage, kStartRequest, 0);
        CBaseDialog::OnOK();
        return;
    }
    // The player has gone since the list was filled. Listing again drops its row, and the dialog
    // stays open for another choice.
    FillList();
    if (IMPApp* app = IMPApp::Find())
        app->MsgBox(TranslateText(L"The selected player maybe closed!").c_str(), MB_ICONINFORMATION | MB_OK);
}

void CTSStartDlg::OnDestroy() {
    // Read from the list before the base class handles the destruction.
    m_list.SaveColumnWidths(kColumnsName);
    CBaseDialog::OnDestroy();
}

int CTSStartDlg::OnCtrlEvent(const WidgetEvent& event) {
    if (event.controlId == IDC_START_LIST && event.code == kWidgetDblClk)
        OnOK();
    return 0;
}
