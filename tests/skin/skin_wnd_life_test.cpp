// The skin window's life: timers, activation and mouse idleness, commands that rebuild or destroy the
// window while they run in it, its region, and opening and closing without leaving anything behind.

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <vector>

#include "skin/skin_wnd_test_support.h"

namespace {

const char kLifeSkin[] = R"(
<DynCmds>
  <cmd ID="rebuild" func="change_skin_wnd" param="main"/>
  <cmd ID="close" func="openclose_skin_wnd" param="main"/>
  <cmd ID="both" func="multi_cmd" param="rebuild, close"/>
  <cmd ID="first" func="set_property" param="FgColor, #010203"/>
  <cmd ID="second" func="set_property" param="FgColor, #040506"/>
</DynCmds>
<skinwnd Name="main" MinWidth="300" MinHeight="200" PaintBg="true" BgColor="#336699" Region="shape.tr2"
         OnCreateCommand="first , second">
  <Box ID="ticker" Left="10" Top="10" Width="40" Height="20" Timer="10" Flags="3" ToolTip="Ticks"/>
  <Box ID="other" Left="60" Top="10" Width="40" Height="20" Timer="500" Flags="3"/>
  <Box ID="active" Left="110" Top="10" Width="40" Height="20" HideIfWndInactive="true"/>
  <Box ID="idle" Left="160" Top="10" Width="40" Height="20" HideIfMouseInactive="true"/>
  <Container ID="group" Left="0" Top="50" Width="w" Height="h-50">
    <Box ID="inner" Left="10" Top="10" Width="40" Height="20" Timer="20" Flags="3"/>
  </Container>
</skinwnd>)";

// An L-shaped outline: the full width on top, the left half below; anchored to the right and bottom.
const char kShape[] = "txtrgn2\n0, 0, 0, 0\n0, 0, 300, 200\n0, 0, 300, 100\n0, 100, 150, 100\n";

class SkinWndLifeTest : public ::testing::Test {
protected:
    CSkinWnd* OpenLifeSkin() {
        m_skin.WriteSkin(kLifeSkin);
        m_skin.WriteFile(L"shape.tr2", kShape);
        return m_skin.Open();
    }
    uint32_t Id(const wchar_t* name) { return m_skin.Factory().GetCmdId(name); }
    CTestBox* Box(CSkinWnd* window, const wchar_t* name) { return m_skin.Find(window, name); }

    SkinWndFixture m_skin;
};

TEST_F(SkinWndLifeTest, ObjectTimersAreNumberedFrom121AndGoWithTheirObjects) {
    CSkinWnd* window = OpenLifeSkin();
    ASSERT_NE(window, nullptr);
    CTestBox* ticker = Box(window, L"ticker");
    EXPECT_EQ(ticker->timerId, 121u);
    EXPECT_EQ(Box(window, L"other")->timerId, 122u);
    EXPECT_EQ(Box(window, L"inner")->timerId, 123u);
    EXPECT_EQ(window->GetTimerCount(), 3u);
    EXPECT_TRUE(PumpUntil([&] { return ticker->timerHits >= 2; }));

    window->UnregisterTimer(ticker, 999); // not registered: ignored
    window->UnregisterTimers(ticker);
    EXPECT_EQ(window->GetTimerCount(), 2u);
    const int hits = ticker->timerHits;
    PumpUntil([] { return false; }, 60);
    EXPECT_EQ(ticker->timerHits, hits);

    // Removing a container lets go of the timers of everything inside.
    ASSERT_TRUE(window->RemoveUIObject(m_skin.Find<CSkinContainer>(window, L"group"), true));
    EXPECT_EQ(window->GetTimerCount(), 1u);
    window->ClearSkin();
    EXPECT_EQ(window->GetTimerCount(), 0u);
    EXPECT_EQ(CTestBox::s_alive, 0);
}

TEST_F(SkinWndLifeTest, ActivationAndMouseIdlenessHideTheirObjects) {
    CSkinWnd* window = OpenLifeSkin();
    ASSERT_NE(window, nullptr);
    HWND hwnd = window->GetHwnd();
    CTestBox* active = Box(window, L"active");
    CTestBox* idle = Box(window, L"idle");

    SendMessageW(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(window->IsActive());
    EXPECT_FALSE(active->IsVisible());
    EXPECT_EQ(window->GetHoverState(), 0);
    SendMessageW(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(window->IsActive());
    EXPECT_TRUE(active->IsVisible());
    EXPECT_EQ(window->GetHoverState(), 1);

    // The idle timer's tick hides the object; the next mouse move shows it again.
    EXPECT_TRUE(idle->IsVisible());
    SendMessageW(hwnd, WM_TIMER, kSkinTimerMouseInactive, 0);
    EXPECT_TRUE(window->IsMouseInactive());
    EXPECT_FALSE(idle->IsVisible());
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(250, 150));
    EXPECT_FALSE(window->IsMouseInactive());
    EXPECT_TRUE(idle->IsVisible());
}

TEST_F(SkinWndLifeTest, CreateCommandsRunInOrderAfterBuilding) {
    CSkinWnd* window = OpenLifeSkin();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetFgColor(), 0x060504u);
}

TEST_F(SkinWndLifeTest, ACommandMayRebuildTheWindowItRunsIn) {
    CSkinWnd* window = OpenLifeSkin();
    ASSERT_NE(window, nullptr);
    CTestBox* ticker = Box(window, L"ticker");
    const uint64_t tickerSerial = ticker->serial;
    bool aliveAfterCommand = false;
    ticker->onDown = [&](CTestBox& box) {
        EXPECT_TRUE(window->OnSkinCommand(Id(L"rebuild")));
        // The tree was rebuilt under the handler, but the box it runs in is still there.
        aliveAfterCommand = CTestBox::Lives(box.serial);
        box.log.push_back(L"after");
    };
    SendMessageW(window->GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    EXPECT_TRUE(aliveAfterCommand);
    EXPECT_FALSE(CTestBox::Lives(tickerSerial)); // gone once the message was done
    CTestBox* fresh = Box(window, L"ticker");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->serial, tickerSerial);
    EXPECT_EQ(window->GetName(), L"main");
    SendMessageW(window->GetHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(20, 20));

    // Rebuilding from the window's own name keeps the name.
    EXPECT_EQ(window->ChangeSkin(window->GetName()), 0);
    EXPECT_EQ(window->GetName(), L"main");
    EXPECT_EQ(window->ChangeSkin(L"nothing"), 13);
    EXPECT_EQ(window->GetName(), L"");
}

TEST_F(SkinWndLifeTest, ACommandMayDestroyTheWindowItRunsIn) {
    CSkinWnd* window = OpenLifeSkin();
    ASSERT_NE(window, nullptr);
    const int windows = CCountedWnd::s_alive;
    bool windowAliveInHandler = false;
    Box(window, L"ticker")->onDown = [&](CTestBox& box) {
        // Rebuilds the window, then destroys it, while this handler still runs in it.
        window->OnSkinCommand(Id(L"both"));
        windowAliveInHandler = CCountedWnd::s_alive == windows && CTestBox::Lives(box.serial);
        box.log.push_back(L"after");
    };
    HWND hwnd = window->GetHwnd();
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    EXPECT_TRUE(windowAliveInHandler);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(CCountedWnd::s_alive, windows - 1);
    EXPECT_TRUE(m_skin.Factory().GetSkinWnds().empty());
    EXPECT_EQ(CTestBox::s_alive, 0);
}

TEST_F(SkinWndLifeTest, TheRegionFollowsTheSizeAndTheWindowOwnsItsCopy) {
    CSkinWnd* window = OpenLifeSkin();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->HasRegion());
    HWND hwnd = window->GetHwnd();
    auto inside = [hwnd](int x, int y) {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        const bool shaped = GetWindowRgn(hwnd, region) != ERROR;
        const bool hit = shaped && PtInRegion(region, x, y);
        DeleteObject(region);
        return hit;
    };
    EXPECT_TRUE(inside(250, 50));
    EXPECT_TRUE(inside(50, 150));
    EXPECT_FALSE(inside(250, 150));
    const unsigned gdi = GdiMark();
    RECT rect;
    window->GetWindowRect(rect);
    for (int width = 310; width <= 400; width += 10)
        window->MoveWnd(rect.left, rect.top, width, 260, true);
    // Anchored to the right and bottom: the notch moved with the edges.
    EXPECT_TRUE(inside(350, 50));
    EXPECT_TRUE(inside(150, 200));
    EXPECT_FALSE(inside(350, 200));
    EXPECT_EQ(GdiMark(), gdi);
}

// The bytes the program's heap holds in blocks in use.
size_t HeapBytesInUse() {
    size_t total = 0;
    HANDLE heaps[] = {GetProcessHeap(), reinterpret_cast<HANDLE>(_get_heap_handle())};
    for (HANDLE heap : heaps) {
        HeapLock(heap);
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heap, &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                total += entry.cbData;
        }
        HeapUnlock(heap);
        if (heaps[0] == heaps[1])
            break;
    }
    return total;
}

BOOL CALLBACK CountWindow(HWND, LPARAM param) {
    ++*reinterpret_cast<int*>(param);
    return TRUE;
}

int ThreadWindows() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST_F(SkinWndLifeTest, OpeningAndClosingTwoHundredTimesLeavesNothingBehind) {
    m_skin.WriteSkin(kLifeSkin);
    m_skin.WriteFile(L"shape.tr2", kShape);
    m_skin.WriteFile(L"bg.bmp", MakeBmp24(40, 40, [](int x, int y) { return uint32_t(x * 6 | y * 6 << 8); }));
    auto cycle = [&] {
        CSkinWnd* window = m_skin.Open();
        ASSERT_NE(window, nullptr);
        window->SetProperty(L"BgImage.Image", L"bg.bmp");
        window->ResetBackBuffer();
        SendMessageW(window->GetHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
        PumpPending();
        m_skin.Factory().CloseSkin();
        EXPECT_EQ(window->GetTimerCount(), 0u);
        m_skin.CloseAll();
    };
    for (int i = 0; i < 10; ++i)
        cycle();
    const int windows = ThreadWindows();
    const unsigned gdi = GdiMark();
    const size_t heap = HeapBytesInUse();
    for (int i = 0; i < 200; ++i)
        cycle();
    EXPECT_EQ(ThreadWindows(), windows);
    // Fewer is no leak: a handle made before the count (a cache of the system's) may go meanwhile.
    EXPECT_LE(GdiMark(), gdi);
    // USER handles are not counted: their slots are shared with every program of the prefix, whose
    // windows come and go meanwhile. The window count above stands for them.
    // Caches and the log may settle a little; a leak of one object per cycle would not fit.
    EXPECT_LT(HeapBytesInUse(), heap + 16 * 1024);
    EXPECT_EQ(CTestBox::s_alive, 0);
    EXPECT_EQ(CCountedWnd::s_alive, 0);
    EXPECT_TRUE(m_skin.Factory().GetSkinWnds().empty());
}

} // namespace
