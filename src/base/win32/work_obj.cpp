#include "base/win32/work_obj.h"

#include "base/log.h"
#include "base/win32/base_wnd.h"

CWorkObjBase::~CWorkObjBase() {
    m_thread.Join();
}

void CWorkObjBase::Cancel() {
    m_cancelled = true;
}

bool CWorkObjBase::Start(CBaseWnd* dialog) {
    if (m_thread.IsRunning())
        return false;
    m_dialog = dialog;
    m_notify = dialog ? dialog->GetHwnd() : nullptr;
    m_done = false;
    return m_thread.Start(ThreadProc, reinterpret_cast<intptr_t>(this));
}

void CWorkObjBase::ThreadProc(intptr_t argument) {
    auto* work = reinterpret_cast<CWorkObjBase*>(argument);
    try {
        work->DoWork();
    } catch (...) {
        // The dialog must hear of the end all the same, or it would wait for ever.
        TS_LOG(kLogError, L"The work of a waiting dialog ended in an exception");
    }
    const HWND notify = work->m_notify;
    work->m_done = true;
    PostMessageW(notify, WM_TS_WORK_DONE, 0, 0);
}
