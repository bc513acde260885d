// The Help commands open the built help file beside the library.

#include "MPShared/app/command_dialogs.h"

#include "base/app_env.h"
#include "base/temp_folder.h"
#include "base/win32/window_test_support.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

#ifdef TS_HELP_CHM_PATH
TEST(HelpTopicTest, TheHelpRowOpensTheHelpFileBesideTheLibrary) {
    TempFolder folder;
    ASSERT_TRUE(CopyFileW(TS_HELP_CHM_PATH, (folder / L"help.chm").c_str(), FALSE));
    const std::wstring appDir = GetAppDir();
    SetAppDir(folder.Path().c_str());
    ResetCommandDialogs();
    GetCommandDialogs().help(nullptr, L"help.chm::/upload.htm");
    HWND viewer = nullptr;
    // The viewer's title is the help file's own.
    EXPECT_TRUE(
        PumpUntil([&] { return (viewer = FindWindowW(nullptr, L"Tunestrand Help")) != nullptr; }, 15000));
    if (viewer) {
        PostMessageW(viewer, WM_CLOSE, 0, 0);
        PumpUntil([&] { return !IsWindow(viewer); });
    }
    SetAppDir(appDir.c_str());
}
#endif

} // namespace
