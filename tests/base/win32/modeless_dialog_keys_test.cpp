#include "base/win32/modeless_dialog_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "base/strings.h"
#include "base/sys_helpers.h"
#include "base/win32/base_dialog.h"
#include "base/win32/test_resource.h"
#include "base/win32/window_test_support.h"

namespace {

using CKeyDialog = CRecordingDialog;

bool HookHere() {
    return HasModelessDialogHook(GetCurrentThreadId());
}

// Holds the thread's Shift key down, as GetKeyState sees it, while it lives.
class ShiftDown {
public:
    explicit ShiftDown(bool down) : m_down(down) { Set(down); }
    ~ShiftDown() { Set(false); }
    ShiftDown(const ShiftDown&) = delete;
    ShiftDown& operator=(const ShiftDown&) = delete;

private:
    void Set(bool down) {
        if (!m_down)
            return;
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_SHIFT] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }
    bool m_down;
};

TEST(ModelessDialogKeysTest, TheHostsLoopDeliversTabEnterAndEscape) {
    WindowTestEnv env;
    EXPECT_FALSE(HookHere());
    const struct {
        const char* what;
        UINT key;
        bool shift;
        int focus;           // the control that has the focus afterwards; 0: the dialog is gone
        const char* handler; // what ended the dialog
    } cases[] = {
        {"Tab", VK_TAB, false, IDC_OPEN, nullptr},
        {"Shift+Tab", VK_TAB, true, IDCANCEL, nullptr},
        {"Enter presses the default button", VK_RETURN, false, 0, "OnOK"},
        {"Escape", VK_ESCAPE, false, 0, "OnCancel"},
    };
    // Every dialog is the thread's only one: each installs the hook afresh.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CKeyDialog dialog(IDD_TEST_ANCHORS);
        ASSERT_TRUE(dialog.Create(IDD_TEST_ANCHORS, nullptr));
        EXPECT_TRUE(HookHere());
        HWND window = dialog.GetHwnd();
        HWND edit = GetDlgItem(window, IDC_EDIT);
        ShowWindow(window, SW_SHOW);
        SetActiveWindow(window);
        SetFocus(edit);
        {
            ShiftDown shift(c.shift);
            PostMessageW(edit, WM_KEYDOWN, c.key, 1);
            if (c.focus)
                EXPECT_TRUE(RunHostLoopUntil([&] { return GetFocus() == GetDlgItem(window, c.focus); }));
            else
                EXPECT_TRUE(RunHostLoopUntil([&] { return !IsWindow(window); }));
        }
        EXPECT_EQ(dialog.Count("OnOK") + dialog.Count("OnCancel"), c.handler ? 1 : 0);
        if (c.handler) {
            EXPECT_EQ(dialog.Count(c.handler), 1);
        }
        dialog.DestroyWindow();
        EXPECT_FALSE(HookHere());
    }
}

// A page goes with the dialog that holds it: Escape in the page closes the holder.
TEST(ModelessDialogKeysTest, KeysInAPageReachTheDialogThatHoldsIt) {
    WindowTestEnv env;
    CKeyDialog dialog(IDD_TEST_ANCHORS);
    ASSERT_TRUE(dialog.Create(IDD_TEST_ANCHORS, nullptr));
    CKeyDialog page(IDD_TEST_PAGE);
    ASSERT_TRUE(page.Create(IDD_TEST_PAGE, &dialog));
    EXPECT_FALSE(RegisterModelessDialog(page.GetHwnd()));
    HWND window = dialog.GetHwnd();
    PostMessageW(GetDlgItem(page, IDC_EDIT), WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_TRUE(RunHostLoopUntil([&] { return !IsWindow(window); }));
    EXPECT_EQ(dialog.Count("OnCancel"), 1);
    EXPECT_EQ(page.Count("OnCancel"), 0);
    EXPECT_FALSE(HookHere());
}

// Presses Escape in the modal test dialog once it is there.
void CALLBACK EscapeInModal(HWND, UINT, UINT_PTR id, DWORD) {
    if (HWND dialog = FindWindowW(L"#32770", L"Preferences")) {
        KillTimer(nullptr, id);
        PostMessageW(GetDlgItem(dialog, IDC_EDIT), WM_KEYDOWN, VK_ESCAPE, 1);
    }
}

// A modal dialog's own loop handles its keys; the hook of a modeless dialog beside it leaves them alone.
TEST(ModelessDialogKeysTest, ModalDialogsBesideAModelessOneEndOnce) {
    WindowTestEnv env;
    CKeyDialog modeless(IDD_TEST_ANCHORS);
    ASSERT_TRUE(modeless.Create(IDD_TEST_ANCHORS, nullptr));
    CKeyDialog modal(IDD_TEST_CONTROLS);
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &EscapeInModal);
    EXPECT_EQ(modal.DoModal(nullptr), IDCANCEL);
    KillTimer(nullptr, timer);
    EXPECT_EQ(modal.Count("OnCancel"), 1);
    EXPECT_EQ(modeless.Count("OnCancel"), 0);
    EXPECT_TRUE(IsWindow(modeless.GetHwnd()));
    modeless.DestroyWindow();
}

// Each thread has a hook of its own, for as long as it has dialogs.
TEST(ModelessDialogKeysTest, TheHookBelongsToTheThreadOfTheDialogs) {
    WindowTestEnv env;
    const DWORD mainThread = GetCurrentThreadId();
    bool hookThere = false, otherThreadClean = true, closed = false;
    DWORD workerThread = 0;
    std::thread worker([&] {
        workerThread = GetCurrentThreadId();
        CKeyDialog dialog(IDD_TEST_ANCHORS);
        if (!dialog.Create(IDD_TEST_ANCHORS, nullptr))
            return;
        hookThere = HookHere();
        otherThreadClean = !HasModelessDialogHook(mainThread);
        HWND window = dialog.GetHwnd();
        PostMessageW(GetDlgItem(window, IDC_EDIT), WM_KEYDOWN, VK_ESCAPE, 1);
        closed = RunHostLoopUntil([&] { return !IsWindow(window); });
        dialog.DestroyWindow();
    });
    worker.join();
    EXPECT_TRUE(hookThere);
    EXPECT_TRUE(otherThreadClean);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(HasModelessDialogHook(workerThread));
}

INT_PTR CALLBACK AnswerNothing(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

int g_keysSeen = 0;

// Counts the keys taken off the queue. Installed before the module's hook, it is called after it, and
// only when that hook passed the message on.
LRESULT CALLBACK CountKeys(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE && reinterpret_cast<MSG*>(lParam)->message == WM_KEYDOWN)
        ++g_keysSeen;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A player may unload the module while one of its dialogs is open. The hook must go with it: left
// behind, it would call into code that is gone on the next message the thread takes (Wine swallows the
// fault, and the hooks after it are never called).
TEST(ModelessDialogKeysTest, UnloadingTheModuleRemovesTheHook) {
    WindowTestEnv env;
    HHOOK counter = SetWindowsHookExW(WH_GETMESSAGE, &CountKeys, nullptr, GetCurrentThreadId());
    ASSERT_NE(counter, nullptr);
    wchar_t path[MAX_PATH] = {};
    ASSERT_TRUE(GetModuleDirectory(path, nullptr));
    StrCatW(path, L"modeless_dialog_dll.dll");
    HMODULE module = LoadLibraryW(path);
    ASSERT_NE(module, nullptr);
    auto open =
        reinterpret_cast<HWND (*)()>(reinterpret_cast<void*>(GetProcAddress(module, "OpenModelessDialog")));
    auto hooked =
        reinterpret_cast<bool (*)()>(reinterpret_cast<void*>(GetProcAddress(module, "HasHookHere")));
    ASSERT_TRUE(open && hooked);
    HWND dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(hooked());
    // The dialog's own code goes too; the test's answers in its place.
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(&AnswerNothing));
    ASSERT_TRUE(FreeLibrary(module));
    ASSERT_EQ(GetModuleHandleW(path), nullptr) << "the module stayed loaded";

    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    g_keysSeen = 0;
    PostMessageW(edit, WM_KEYDOWN, VK_TAB, 1);
    EXPECT_TRUE(RunHostLoopUntil([] { return g_keysSeen == 1; }));
    UnhookWindowsHookEx(counter);
    DestroyWindow(edit);
    DestroyWindow(dialog);
}

} // namespace
