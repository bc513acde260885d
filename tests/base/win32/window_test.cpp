/*
 * Tests the window base class with real windows: message dispatch, lifetime, handle lookup, styles
 * and placement. The fixture opens a visible parent with one child, both of a recording type that
 * logs each handler call as a line of text. Most tests send a message synchronously and compare
 * the log, so the order and number of calls count as well as their arguments. The lifetime tests
 * create windows of their own, as they have to watch creation and destruction from the start.
 */
#include "base/win32/base_wnd.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/scroll_bar.h"
#include "base/win32/graphics_hook.h"
#include "base/win32/window_styles.h"
#include "base/win32/window_test_support.h"

namespace {

using CRecordingWnd = CRecording<CBaseWnd>;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_parent.Create(L"Parent", 100, 100, 400, 300, nullptr, WS_OVERLAPPEDWINDOW, 0));
        ASSERT_TRUE(m_child.Create(L"Child", 10, 10, 200, 150, &m_parent, WS_CHILD | WS_VISIBLE, 7));
        m_parent.ShowWindow(SW_SHOW);
        // Handles what creating and showing the windows left in the queue. Otherwise such messages
        // could arrive during a test and add entries to the logs cleared below.
        PumpPending();
        m_parent.log.clear();
        m_child.log.clear();
    }
    void TearDown() override {
        // The parent may be missing if SetUp failed. Destroying it destroys the child too.
        if (m_parent.IsWindow())
            m_parent.DestroyWindow();
    }

    // Declared first, so it outlives both window objects.
    WindowTestEnv m_env;
    CRecordingWnd m_parent;
    CRecordingWnd m_child;
};

TEST_F(WindowTest, EachMessageReachesExactlyOneHandler) {
    // DefWindowProcW passes context menus and wheel turns on to the parent and destroys a window on
    // WM_CLOSE: a handled message that reached it as well would show in the parent's log or end the child.
    NMHDR doubleClick = {m_child.GetHwnd(), 42, static_cast<UINT>(NM_DBLCLK)};
    // Several rows pin how packed values are read. Mouse and window coordinates are signed 16-bit
    // words: -20 must not arrive as 65516. The scroll position is unsigned: 40000 must not turn
    // into -25536. In the second WM_ACTIVATE row only the high word is set, so the parameter as a
    // whole is not zero, yet the window counts as inactive.
    const struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* handler;
    } cases[] = {
        {WM_MOVE, 0, MAKELPARAM(-20, 30), "OnMove -20 30"},
        {WM_ACTIVATE, WA_ACTIVE, 0, "OnActivate 1"},
        {WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0, "OnActivate 0"},
        {WM_SETFOCUS, 0, 0, "OnSetFocus"},
        {WM_KILLFOCUS, 0, 0, "OnKillFocus"},
        {WM_CLOSE, 0, 0, "OnClose"},
        {WM_NOTIFY, 42, reinterpret_cast<LPARAM>(&doubleClick), "OnCtrlEvent 42 0 0x1 0"},
        {WM_CONTEXTMENU, 0, MAKELPARAM(-300, 200), "OnContextMenu -300 200"},
        {WM_KEYDOWN, 'A', 0, "OnKeyDown 65"},
        {WM_KEYUP, VK_F10, 0, "OnKeyUp 121"},
        {WM_CHAR, 'x', 0, "OnChar 120"},
        {WM_COMMAND, MAKEWPARAM(300, 5), 0, "OnCommand 300 5"},
        {WM_TIMER, 17, 0, "OnTimer 17"},
        {WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40000), 0, "OnHScroll 4 40000"},
        {WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0, "OnVScroll 1 0"},
        {WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(-1, 5), "OnMouseMove 4 -1 5"},
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4), "OnLButtonDown 1 3 4"},
        {WM_LBUTTONUP, 0, MAKELPARAM(3, 4), "OnLButtonUp 0 3 4"},
        {WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 4), "OnLButtonDblClk 1 3 4"},
        {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(8, 9), "OnRButtonDown 2 8 9"},
        {WM_RBUTTONUP, 0, MAKELPARAM(8, 9), "OnRButtonUp 0 8 9"},
        {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -WHEEL_DELTA), MAKELPARAM(-50, 60),
         "OnMouseWheel -120 8 -50 60"},
        {WM_DROPFILES, 0, 0, "OnDropFiles"},
        {WM_TS_LANGUAGE_CHANGED, 0, 0, "OnLanguageChanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handler);
        m_child.log.clear();
        m_parent.log.clear();
        EXPECT_EQ(SendMessageW(m_child, c.message, c.wParam, c.lParam), 0);
        // Compares the whole log, so a second handler called for the same message fails the case
        // too.
        EXPECT_EQ(m_child.log, std::vector<std::string>{c.handler});
        EXPECT_TRUE(m_parent.log.empty());
        // The window is reused by the next row, so even WM_CLOSE must leave it alive.
        EXPECT_TRUE(m_child.IsWindow());
    }

    // What no handler takes goes to DefWindowProcW.
    m_child.log.clear();
    SendMessageW(m_child, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Renamed"));
    wchar_t buffer[32] = {};
    GetWindowTextW(m_child, buffer, 32);
    EXPECT_STREQ(buffer, L"Renamed");
    EXPECT_EQ(m_child.log, std::vector<std::string>{});
}

TEST_F(WindowTest, SizeStateIsAnnouncedOnceAndAfterTheSize) {
    const WPARAM kinds[] = {SIZE_MINIMIZED, SIZE_RESTORED, SIZE_RESTORED, SIZE_MINIMIZED,
                            SIZE_MINIMIZED, SIZE_MAXSHOW,  SIZE_MAXHIDE,  SIZE_MAXIMIZED};
    for (WPARAM kind : kinds)
        SendMessageW(m_child, WM_SIZE, kind, MAKELPARAM(640, 480));
    // Minimizing reports state 0 each time, without a size. The first restore gives the size and
    // then state 2; the second gives the size alone, as the state is unchanged. SIZE_MAXSHOW and
    // SIZE_MAXHIDE concern other windows and log nothing. Maximizing gives the size, then state 1.
    const std::vector<std::string> expected = {
        "OnSizeState 0", "OnSize 640 480", "OnSizeState 2",  "OnSize 640 480",
        "OnSizeState 0", "OnSizeState 0",  "OnSize 640 480", "OnSizeState 1",
    };
    EXPECT_EQ(m_child.log, expected);
    EXPECT_EQ(m_child.GetSizeState(), kSizeMaximized);
}

TEST_F(WindowTest, KeyboardContextMenuReportsTheCursorPosition) {
    SetCursorPos(123, 234);
    POINT cursor;
    // Read back rather than assumed, since the system may keep the cursor from the requested
    // point.
    GetCursorPos(&cursor);
    // An lParam of -1 marks a menu opened by keyboard, which carries no position of its own.
    SendMessageW(m_child, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_child.GetHwnd()), -1);
    ASSERT_EQ(m_child.log.size(), 1u);
    EXPECT_EQ(m_child.log[0], "OnContextMenu " + std::to_string(cursor.x) + " " + std::to_string(cursor.y));
}

TEST_F(WindowTest, PaintHandsOverTheRegisteredDevice) {
    // Static, like the device below, so that the lambdas can use it without a capture; only
    // lambdas without captures convert to plain function pointers.
    static int released = 0;
    // A made-up address that is compared but never dereferenced.
    static ITSGraphicsBase* const kDevice = reinterpret_cast<ITSGraphicsBase*>(0x1000);
    static const GraphicsBackEnd backEnd = {
        [](HDC, int) { return kDevice; },
        [](ITSGraphicsBase* device) { released += device == kDevice; },
        [](ITSGraphicsBase*) { return HDC{}; },
    };
    // Without an invalid area UpdateWindow would send no WM_PAINT. This first paint runs with no
    // back end and logs "OnPaint 0"; the one after registration logs "OnPaint 1" and releases its
    // device once.
    InvalidateRect(m_child, nullptr, FALSE);
    UpdateWindow(m_child);
    SetGraphicsBackEnd(&backEnd);
    InvalidateRect(m_child, nullptr, FALSE);
    UpdateWindow(m_child);
    // The registration outlasts this test, so a later paint would otherwise be handed the made-up
    // device.
    SetGraphicsBackEnd(nullptr);
    EXPECT_EQ(m_child.log, (std::vector<std::string>{"OnPaint 0", "OnPaint 1"}));
    EXPECT_EQ(released, 1);
}

// Logs every message the object is given.
class CMessageLogWnd : public CBaseWnd {
public:
    bool failCreate = false;
    std::vector<UINT> messages;

    // With failCreate set the base version is not called at all, and creation is refused.
    bool OnCreate() override { return !failCreate && CBaseWnd::OnCreate(); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Logged before the base class acts, so the message is on record whatever its handling
        // does.
        messages.push_back(message);
        return CBaseWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(WindowLifeTest, AttachesFromCreationToDestruction) {
    WindowTestEnv env;
    CMessageLogWnd window;
    ASSERT_TRUE(window.Create(L"Life", 0, 0, 100, 100, nullptr, WS_OVERLAPPEDWINDOW, 0));
    // WM_GETMINMAXINFO comes before the object is attached and goes to the system alone.
    ASSERT_FALSE(window.messages.empty());
    EXPECT_EQ(window.messages.front(), static_cast<UINT>(WM_NCCREATE));
    HWND handle = window.GetHwnd();
    EXPECT_EQ(CBaseWnd::FromAttached(handle), &window);

    // A second window registers the same class again.
    CMessageLogWnd second;
    ASSERT_TRUE(second.Create(L"Second", 0, 0, 100, 100, nullptr, WS_OVERLAPPEDWINDOW, 0));
    second.DestroyWindow();

    // Drops the creation messages, leaving only those of the destruction.
    window.messages.clear();
    EXPECT_TRUE(window.DestroyWindow());
    // The handle was saved earlier because the object forgets it on destruction.
    EXPECT_EQ(window.GetHwnd(), nullptr);
    EXPECT_FALSE(IsWindow(handle));
    // WM_NCDESTROY follows WM_DESTROY after the detach and no longer reaches the object.
    ASSERT_FALSE(window.messages.empty());
    EXPECT_EQ(window.messages.back(), static_cast<UINT>(WM_DESTROY));
}

TEST(WindowLifeTest, OnCreateFalseFailsCreation) {
    WindowTestEnv env;
    CMessageLogWnd window;
    window.failCreate = true;
    EXPECT_FALSE(window.Create(L"Refused", 0, 0, 100, 100, nullptr, WS_OVERLAPPEDWINDOW, 0));
    // After a refused creation the object holds no handle to the window that was begun.
    EXPECT_EQ(window.GetHwnd(), nullptr);
}

TEST(WindowLifeTest, AnExceptionStaysInsideTheWindowProcedure) {
    WindowTestEnv env;
    struct CThrowingWnd : CBaseWnd {
        void OnTimer(UINT_PTR) override { throw std::runtime_error("handler failed"); }
    } window;
    ASSERT_TRUE(window.Create(L"Throws", 0, 0, 100, 100, nullptr, WS_OVERLAPPEDWINDOW, 0));
    // The system calls the window procedure, so an exception must not leave it. The sender gets 0
    // and the window goes on living.
    EXPECT_EQ(SendMessageW(window, WM_TIMER, 1, 0), 0);
    EXPECT_TRUE(window.IsWindow());
    window.DestroyWindow();
}

// Stands for a scroll bar object that gets its control's scroll messages.
struct CScrollSink : IScrollNotify {
    std::vector<std::string> log;
    void OnVScroll(int code, int position, IScrollBar*) override {
        log.push_back("V " + std::to_string(code) + " " + std::to_string(position));
    }
    void OnHScroll(int code, int position, IScrollBar*) override {
        log.push_back("H " + std::to_string(code) + " " + std::to_string(position));
    }
};

TEST_F(WindowTest, ScrollMessagesGoToTheControlsSinkAndNeverToAWrapperInItsUserData) {
    HWND withSink = CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | SBS_VERT, 0, 0, 20, 100, m_child,
                                    nullptr, GetModuleInstance(), nullptr);
    HWND withWrapper = CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | SBS_HORZ, 0, 0, 100, 20, m_child,
                                       nullptr, GetModuleInstance(), nullptr);
    ASSERT_TRUE(withSink && withWrapper);
    CScrollSink sink;
    SetScrollNotifyOf(withSink, &sink);
    // A subclassed control keeps its wrapper in the user data; that is no sink.
    CBaseWnd wrapper;
    // Taking this pointer for a scroll sink would call through an object of an unrelated type. The
    // message must go to the parent's own handler instead.
    SetWindowLongPtrW(withWrapper, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&wrapper));

    // The control's handle in lParam is what leads the parent to the sink. SB_PAGEDOWN is 3, hence
    // the entry "V 3 12" and nothing in the child's log.
    SendMessageW(m_child, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 12), reinterpret_cast<LPARAM>(withSink));
    SendMessageW(m_child, WM_HSCROLL, MAKEWPARAM(SB_LINEUP, 3), reinterpret_cast<LPARAM>(withWrapper));
    EXPECT_EQ(sink.log, std::vector<std::string>{"V 3 12"});
    EXPECT_EQ(m_child.log, std::vector<std::string>{"OnHScroll 0 3"});

    // Null removes the sink, after which the same control's messages reach the window's own
    // handler again.
    SetScrollNotifyOf(withSink, nullptr);
    EXPECT_EQ(GetScrollNotifyOf(withSink), nullptr);
    SendMessageW(m_child, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 1), reinterpret_cast<LPARAM>(withSink));
    EXPECT_EQ(m_child.log.back(), "OnVScroll 1 1");
    // The control lives on until TearDown, while the wrapper ends with this function; its address
    // must not stay behind.
    SetWindowLongPtrW(withWrapper, GWLP_USERDATA, 0);
}

TEST_F(WindowTest, HandleMapGivesOnePlainWrapperPerHandle) {
    CBaseWnd* wrapper = CBaseWnd::FromHandle(m_child);
    ASSERT_NE(wrapper, nullptr);
    // The map hands out a wrapper of its own even for a window that already has an attached
    // object. To reach the owning object, FromAttached is needed.
    EXPECT_NE(wrapper, &m_child);
    EXPECT_EQ(wrapper->GetHwnd(), m_child.GetHwnd());
    EXPECT_EQ(CBaseWnd::FromHandle(m_child), wrapper);
    EXPECT_EQ(m_child.GetParentWnd(), CBaseWnd::FromHandle(m_parent));
    // A null handle still yields a wrapper, one with a null handle inside. FindWnd differs: with
    // no match it returns a null pointer.
    CBaseWnd* none = CBaseWnd::FromHandle(nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetHwnd(), nullptr);
    // The wrapper is no attached object: the window's user data still names its owner.
    EXPECT_EQ(CBaseWnd::FromAttached(m_child), &m_child);
    // Other test programs may show windows of the same class and title at the same time.
    const std::wstring title = L"Parent of " + std::to_wstring(GetCurrentProcessId());
    m_parent.SetWindowText(title.c_str());
    EXPECT_EQ(FindWnd(L"CBaseWnd", title.c_str()), CBaseWnd::FromHandle(m_parent));
    EXPECT_EQ(FindWnd(L"CBaseWnd", L"No such window"), nullptr);
}

TEST_F(WindowTest, DialogItemTextIsReadWhole) {
    HWND edit =
        CreateWindowExW(0, L"EDIT", nullptr, WS_CHILD, 0, 0, 100, 20, m_parent,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(55)), GetModuleInstance(), nullptr);
    ASSERT_NE(edit, nullptr);
    const std::wstring longText(3000, L'y');
    SetWindowTextW(edit, longText.c_str());
    std::wstring text = L"old";
    EXPECT_EQ(m_parent.GetDlgItemText(55, text), 3000);
    EXPECT_EQ(text, longText);
    SetWindowTextW(edit, L"");
    EXPECT_EQ(m_parent.GetDlgItemText(55, text), 0);
    EXPECT_TRUE(text.empty());
    // A missing item gives 0, just like an empty one, so the length alone cannot tell them apart.
    EXPECT_EQ(m_parent.GetDlgItemText(56, text), 0);
    RECT rect;
    EXPECT_FALSE(m_parent.GetDlgItemRect(56, rect));
}

TEST_F(WindowTest, StyleFunctionsChangeWhatTheySay) {
    HWND window = m_parent.GetHwnd();
    // The result tells whether anything changed: true for the first call, false once the style is
    // already set.
    EXPECT_TRUE(SetToolWindowStyle(window));
    EXPECT_FALSE(SetToolWindowStyle(window));
    EXPECT_TRUE(m_parent.IsToolWindow());
    EXPECT_TRUE(SetAppWindowStyle(window));
    EXPECT_FALSE(SetAppWindowStyle(window));
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);

    m_parent.SetTopmost(true);
    EXPECT_TRUE(m_parent.IsTopmost());
    m_parent.SetTopmost(false);
    EXPECT_FALSE(m_parent.IsTopmost());

    EXPECT_TRUE(HasCaptionStyle(window));
    RemoveCaptionStyle(window);
    EXPECT_FALSE(HasCaptionStyle(window));
    AddCaptionStyle(window);
    EXPECT_TRUE(HasCaptionStyle(window));

    // The layered style is added by the call itself; the window did not need it beforehand.
    EXPECT_NE(SetLayeredAttributes(window, 0, 128, LWA_ALPHA), 0);
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    ClearLayeredStyle(window);
    EXPECT_FALSE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED);

    EXPECT_TRUE(m_child.IsChildWnd());
    EXPECT_FALSE(m_parent.IsChildWnd());
}

TEST_F(WindowTest, ChildWindowsMoveInScreenCoordinates) {
    POINT origin = {0, 0};
    // A child is placed relative to its parent's client area. Taking that area's screen origin as
    // the base makes the checks independent of where the parent stands and how thick its frame is.
    ClientToScreen(m_parent, &origin);
    EXPECT_TRUE(m_child.MoveWindowScreen(origin.x + 30, origin.y + 40, 50, 60, true));
    RECT rect;
    m_child.GetWindowRect(rect);
    EXPECT_EQ(rect.left, origin.x + 30);
    EXPECT_EQ(rect.top, origin.y + 40);
    EXPECT_EQ(rect.right - rect.left, 50);
    m_child.MoveToScreenPos(origin.x + 5, origin.y + 6);
    m_child.GetWindowRect(rect);
    EXPECT_EQ(rect.left, origin.x + 5);
    EXPECT_EQ(rect.top, origin.y + 6);
    // Moving by position alone keeps the size: the height is still 60 from the earlier call.
    EXPECT_EQ(rect.bottom - rect.top, 60);
}

TEST_F(WindowTest, BringingToFrontLeavesTheForegroundLockAsFound) {
    DWORD before = 0;
    SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &before, 0);
    ShowWindow(m_parent, SW_MINIMIZE);
    m_parent.BringToFront();
    // Whether it is in the foreground now depends on what other programs on the desktop do meanwhile.
    EXPECT_FALSE(m_parent.IsIconic());
    EXPECT_TRUE(m_parent.IsWindowVisible());
    // Starts at a value different from the first variable, so two failed queries would not look
    // like a match.
    DWORD after = 1;
    SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &after, 0);
    EXPECT_EQ(after, before);
}

} // namespace
