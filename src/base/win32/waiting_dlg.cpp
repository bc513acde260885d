#include "base/win32/waiting_dlg.h"

#include "base/win32/resource.h"
#include "base/win32/work_obj.h"

CWaitingDlg::CWaitingDlg() : CBaseDialog(IDD_WAITING) {}

int CWaitingDlg::RunModal(CBaseWnd* parent, CWorkObjBase* work, const wchar_t* title, const wchar_t* text) {
    m_work = work;
    m_title = title ? std::optional<std::wstring>(title) : std::nullopt;
    m_text = text ? std::optional<std::wstring>(text) : std::nullopt;
    const int result = static_cast<int>(DoModal(parent));
    if (m_work) {
        // Only the work's end closes the dialog, unless its window was taken away: then stop what can
        // be stopped before waiting.
        if (!m_work->IsDone() && m_work->IsCancellable())
            m_work->Cancel();
        m_work->Join();
    }
    return result;
}

INT_PTR CWaitingDlg::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // DM_SETDEFID has the same number: the work's flag tells them apart.
    if (message == WM_TS_WORK_DONE && m_work && m_work->IsDone()) {
        if (m_work->IsCancelled())
            CBaseDialog::OnCancel();
        else
            CBaseDialog::OnOK();
        return TRUE;
    }
    return CBaseDialog::DialogProc(message, wParam, lParam);
}

void CWaitingDlg::OnCancel() {
    if (m_work && m_work->IsCancellable())
        m_work->Cancel();
}

void CWaitingDlg::OnOK() {}

bool CWaitingDlg::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    if (m_title)
        SetWindowText(m_title->c_str());
    if (m_text) {
        m_localizer.ExcludeDlgItem(IDC_WAITING_TEXT);
        SetDlgItemTextW(m_hwnd, IDC_WAITING_TEXT, m_text->c_str());
    }
    // Nothing else would ever end the dialog.
    if (!m_work || !m_work->Start(this)) {
        CBaseDialog::OnCancel();
        return true;
    }
    if (m_work->IsCancellable())
        EnableWindow(GetDlgItem(m_hwnd, IDCANCEL), TRUE);
    return true;
}

void CWaitingDlg::OnLanguageChanged() {
    CBaseDialog::OnLanguageChanged();
    if (m_hwnd && m_title)
        SetWindowText(m_title->c_str());
}
