/*
 * Checks the version classes, module folder, monitor geometry and clipboard helpers. Where the
 * answer depends on the machine, the expectation is built from direct Windows calls or kept to a
 * range. The clipboard test replaces whatever the user had copied and ends with an empty
 * clipboard.
 */
#include "base/sys_helpers.h"

#include "base/text_buf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OSVersion, ClassesOfEachSystem) {
    const int nt = VER_PLATFORM_WIN32_NT, win9x = VER_PLATFORM_WIN32_WINDOWS;
    // Class 8 begins at NT 5.2 and still holds for 10.0; 9 takes pairs that fit no other class,
    // such as NT 3.50.
    const struct {
        int platform, major, minor, expected;
    } cases[] = {
        {win9x, 4, 0, 0}, {nt, 4, 0, 1},  {win9x, 4, 10, 2}, {win9x, 4, 90, 3}, {win9x, 4, 20, 4},
        {nt, 3, 51, 5},   {nt, 5, 0, 6},  {nt, 5, 1, 7},     {nt, 5, 2, 8},     {nt, 6, 1, 8},
        {nt, 10, 0, 8},   {nt, 3, 50, 9}, {nt, 4, 10, 9},    {win9x, 5, 0, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyOSVersion(c.platform, c.major, c.minor), c.expected)
            << c.platform << " " << c.major << "." << c.minor;

    const int running = GetOSVersionClass();
    EXPECT_GE(running, 0);
    EXPECT_LE(running, 9);
    EXPECT_EQ(IsPreWin2000(), running <= 4);
}

TEST(ModuleDirectory, IsThePathUpToItsLastBackslash) {
    wchar_t path[MAX_PATH];
    ASSERT_NE(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
    wchar_t dir[MAX_PATH];
    ASSERT_TRUE(GetModuleDirectory(dir, nullptr));
    std::wstring full = path;
    // The + 1 keeps the final backslash, so a file name can be appended directly.
    EXPECT_EQ(std::wstring(dir), full.substr(0, full.rfind(L'\\') + 1));
}

TEST(MonitorRect, AMonitorsFullRectangleOrTheScreen) {
    const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT out;
    // A rectangle far from the screens returns false, yet the output must still be filled with the
    // primary screen.
    EXPECT_FALSE(GetMonitorRect(RECT{-30000, -30000, -29990, -29990}, &out));
    EXPECT_TRUE(EqualRect(&out, &screen));

    const RECT inside = {10, 10, 20, 20};
    if (GetOSVersionClass() >= 2) {
        EXPECT_TRUE(GetMonitorRect(inside, &out));
        RECT common;
        // The overlap equals the small rectangle only if the monitor contains it entirely.
        EXPECT_TRUE(IntersectRect(&common, &out, &inside) && EqualRect(&common, &inside));
    }
}

TEST(MonitorRect, CentringMovesWithoutResizing) {
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 3, 5, 200, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    RECT before;
    GetWindowRect(window, &before);
    RECT monitor;
    // Read before the move, because the expected position is computed from this monitor.
    GetMonitorRect(before, &monitor);
    CenterWindowOnMonitor(window);
    RECT after;
    GetWindowRect(window, &after);
    DestroyWindow(window);
    EXPECT_EQ(after.right - after.left, 200);
    EXPECT_EQ(after.bottom - after.top, 100);
    EXPECT_EQ(after.left, monitor.left + (monitor.right - monitor.left - 200) / 2);
    EXPECT_EQ(after.top, monitor.top + (monitor.bottom - monitor.top - 100) / 2);
}

TEST(Clipboard, TextGoesThereAndBack) {
    // Letters from several scripts and a line break would expose a lossy conversion.
    const wchar_t* text = L"Line one\r\nZeile zw\u00f6lf \u6b4c\u8bcd";
    ASSERT_TRUE(SetClipboardText(text));
    CTextBufW out;
    ASSERT_TRUE(GetClipboardText(out));
    EXPECT_STREQ(out.CStr(), text);

    // An empty text is still a text: reading succeeds with length 0, unlike the emptied clipboard
    // below, where it fails.
    ASSERT_TRUE(SetClipboardText(L""));
    ASSERT_TRUE(GetClipboardText(out));
    EXPECT_EQ(out.Length(), 0u);

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_FALSE(GetClipboardText(out));
}

} // namespace
