#include "MPShared/app/setup_exports.h"

#include "MPShared/app/app_globals.h"
#include "MPShared/app/mp_player_app.h"
#include "MPShared/dialogs/app_dlgs.h"
#include "MPShared/dialogs/prefs/preference_pages.h"
#include "MPShared/dialogs/ts_start_dlg.h"

#include <windows.h>

namespace {

HINSTANCE ModuleOf(intptr_t module) {
    if (module)
        return reinterpret_cast<HINSTANCE>(module);
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<const wchar_t*>(&ModuleOf), &self);
    return self;
}

} // namespace

extern "C" void TS_CDECL ShowSetupDlg(intptr_t module) {
    try {
        InitProgramEnv(ModuleOf(module));
        PrefPagePtr page = CreatePageStartup(false);
        CFrameDlg().DoModal(Tr(L"Tunestrand setup").c_str(), nullptr, page.get());
    } catch (...) {
    }
}

extern "C" void TS_CDECL ShowTSStartDlg(intptr_t module) {
    try {
        if (HWND running = FindWindowW(L"Tunestrand", nullptr)) {
            SendMessageW(running, WM_USER, 4, 0);
            return;
        }
        InitProgramEnv(ModuleOf(module));
        CTSStartDlg().DoModal(nullptr);
    } catch (...) {
    }
}
