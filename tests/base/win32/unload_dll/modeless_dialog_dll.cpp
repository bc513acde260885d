// A module that opens a modeless dialog of the framework, so that a test can unload it with the dialog
// still open, as a player may.
#include <windows.h>

#include "base/app_env.h"
#include "base/program_wide.h"
#include "base/win32/base_dialog.h"
#include "base/win32/modeless_dialog_keys.h"

extern "C" __declspec(dllexport) HWND OpenModelessDialog() {
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<const wchar_t*>(&OpenModelessDialog), &self);
    SetModuleInstance(self);
    // Left to the end of the process: the test takes the window over before the module goes.
    new ProgramWide<CWndHandleMap>;
    auto* dialog = new CBaseDialog(0);
    if (!dialog->CreateIndirect(L"Find", 0, 0, 120, 60, nullptr, WS_POPUP | WS_CAPTION, nullptr, 0))
        return nullptr;
    return dialog->GetHwnd();
}

extern "C" __declspec(dllexport) bool HasHookHere() {
    return HasModelessDialogHook(GetCurrentThreadId());
}
