// The exports for other programs, through the built library.

#include "MPShared/app/app_fixture.h"
#include "MPShared/dialogs/dialog_driver.h"

#include <gtest/gtest.h>

namespace {

UINT g_frontRequests = 0;

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER && wParam == 4)
        ++g_frontRequests;
    // Counted messages go on to the default as well, which also handles the messages of window
    // creation.
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(SetupExportsTest, SetupAndStartDialogsOpenOrTheRunningProgramComesForward) {
    TempFolder folder;
    PrepareAppFolder(folder);
    FakeHost host;
    FakeHost::current = &host;
    const auto [module, library] = LoadDll(folder);
    ASSERT_NE(nullptr, module);
    const auto setup = reinterpret_cast<TsShowDlgExport>(
        reinterpret_cast<void*>(GetProcAddress(module, TS_SHOW_SETUP_DLG_NAME)));
    const auto start = reinterpret_cast<TsShowDlgExport>(
        reinterpret_cast<void*>(GetProcAddress(module, TS_SHOW_START_DLG_NAME)));
    ASSERT_NE(nullptr, setup);
    ASSERT_NE(nullptr, start);

    struct Case {
        TsShowDlgExport show;
        const wchar_t* title;
    };
    for (const Case& c : {Case{setup, L"Tunestrand setup"}, Case{start, L"Restart Tunestrand"}}) {
        std::wstring title;
        bool hasPage = false;
        DriveDialog(
            [&](HWND open) {
                title = WindowText(open);
                // "#32770" is the system's dialog class; a child of that class is the page.
                hasPage = FindWindowExW(open, nullptr, L"#32770", nullptr) != nullptr;
            },
            IDCANCEL, [&] { return c.show(reinterpret_cast<intptr_t>(module)), INT_PTR(0); });
        EXPECT_EQ(c.title, title);
        EXPECT_EQ(c.show == setup, hasPage) << "the startup page sits inside the frame";
    }
    EXPECT_TRUE(FileExists((folder / L"log.txt").c_str()) ||
                FileExists((folder / L"Tunestrand.ini").c_str()));

    // A running program's main window: no dialog, the window comes to the front.
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"Tunestrand";
    ASSERT_TRUE(RegisterClassW(&windowClass));
    HWND main = CreateWindowExW(0, L"Tunestrand", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    bool shown = false;
    DriveDialog([&](HWND) { shown = true; }, IDCANCEL, [&] { return start(0), INT_PTR(0); });
    EXPECT_FALSE(shown);
    EXPECT_EQ(1u, g_frontRequests);
    // The window goes first, because a class cannot be unregistered while one of its windows
    // exists.
    DestroyWindow(main);
    UnregisterClassW(L"Tunestrand", GetModuleHandleW(nullptr));
    EXPECT_TRUE(FreeLibrary(module));
    FakeHost::current = nullptr;
}

} // namespace
