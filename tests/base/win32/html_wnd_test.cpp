/*
 * Hosts a real browser control in a child window and checks its placement, the addresses it
 * accepts and its end, asking the browser itself through IWebBrowser2. The fixture initialises OLE
 * before a browser is made; each CHtmlWnd is local to its test, so it is gone before TearDown
 * destroys the parent and then shuts OLE down. A last test does without OLE and covers a window
 * that has no browser.
 */
#include "base/win32/html_wnd.h"

#include <gtest/gtest.h>

#include <exdisp.h>
#include <oleauto.h>

#include <string>

#include "base/win32/modal_driver.h"
#include "base/win32/window_test_support.h"

// Wine has no HTML engine here: the browser is created, takes addresses and reports them, but never
// finishes loading a page. These tests therefore stop at creation, navigation and destruction.

namespace {

CComOwner<IWebBrowser2> WebBrowserOf(const CHtmlWnd& window) {
    return QueryOwned<IWebBrowser2>(window.GetBrowser(), IID_IWebBrowser2);
}

// The browser hands over a BSTR that the caller must free, so the text is copied first. No
// browser, a failed call or a null string all give an empty text, which matches none of the
// expected addresses.
std::wstring LocationOf(const CHtmlWnd& window) {
    const CComOwner<IWebBrowser2> browser = WebBrowserOf(window);
    BSTR location = nullptr;
    if (!browser || FAILED(browser.Get()->get_LocationURL(&location)) || !location)
        return L"";
    std::wstring text(location);
    SysFreeString(location);
    return text;
}

RECT WindowRectOf(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

// Ordinary lookup finds this operator here, but gtest's comparison templates would not, as it sits
// in an unnamed namespace. That is why rectangles are compared inside EXPECT_TRUE and not with
// EXPECT_EQ.
bool operator==(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b);
}

class HtmlWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        ASSERT_TRUE(m_parent.Create(L"Browser parent", 100, 100, 400, 300, nullptr, WS_OVERLAPPEDWINDOW, 0));
    }
    void TearDown() override {
        m_parent.DestroyWindow();
        OleUninitialize();
    }

    WindowTestEnv m_env;
    CBaseWnd m_parent;
};

TEST_F(HtmlWndTest, TheBrowserFillsTheHostWhereverItSits) {
    CHtmlWnd html;
    // There is no browser before Create; a valid address then yields 0 and is no error.
    EXPECT_EQ(html.Navigate(L"https://example.org/"), 0);
    ASSERT_TRUE(html.Create({10, 20, 310, 220}, &m_parent));
    ASSERT_NE(html.GetBrowser(), nullptr);
    EXPECT_TRUE(GetWindowLongPtrW(html, GWL_STYLE) & WS_VISIBLE);
    RECT host = WindowRectOf(html);
    m_parent.ScreenToClientRect(host);
    EXPECT_TRUE(host == RECT({10, 20, 310, 220}));

    const CComOwner<IWebBrowser2> browser = WebBrowserOf(html);
    ASSERT_TRUE(browser);
    // The browser's position counts from the host, not from the parent: the host at 10, 20 to 310,
    // 220 gives 0, 0 and a size of 300 by 200. Starting at -1 keeps a failed getter from passing
    // as 0.
    long left = -1, top = -1, width = -1, height = -1;
    browser.Get()->get_Left(&left);
    browser.Get()->get_Top(&top);
    browser.Get()->get_Width(&width);
    browser.Get()->get_Height(&height);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);
    const HWND embedded = GetWindow(html, GW_CHILD);
    ASSERT_NE(embedded, nullptr);
    EXPECT_TRUE(WindowRectOf(embedded) == WindowRectOf(html));
}

TEST_F(HtmlWndTest, OnlyWebAddressesAreShown) {
    CHtmlWnd html;
    ASSERT_TRUE(html.Create({0, 0, 300, 200}, &m_parent));
    const wchar_t* shown = L"http://example.org/lyrics?id=7";
    EXPECT_EQ(html.Navigate(shown), CHtmlWnd::kOk);
    EXPECT_EQ(LocationOf(html), shown);
    for (const wchar_t* refused : {L"javascript:alert(1)", L"file:///C:/windows/win.ini", L"about:blank",
                                   L"mailto:someone@example.org", L"C:\\windows\\win.ini", L""}) {
        EXPECT_EQ(html.Navigate(refused), CHtmlWnd::kRefusedAddress) << refused;
        // A refusal must also leave the page shown before in place.
        EXPECT_EQ(LocationOf(html), shown) << refused;
    }
    EXPECT_EQ(html.Navigate(nullptr), CHtmlWnd::kRefusedAddress);
    // The scheme is accepted in any case; the browser reports it in lower case, and messages are
    // pumped until it does.
    EXPECT_EQ(html.Navigate(L"HTTPS://example.org/b"), CHtmlWnd::kOk);
    EXPECT_TRUE(PumpUntil([&] { return LocationOf(html) == L"https://example.org/b"; })) << LocationOf(html);
}

TEST_F(HtmlWndTest, DestroyingWhileLoadingClosesTheBrowserWithoutQuestions) {
    HWND host = nullptr;
    {
        CHtmlWnd html;
        ASSERT_TRUE(html.Create({0, 0, 300, 200}, &m_parent));
        host = html;
        ASSERT_EQ(html.Navigate(L"http://example.org/"), 0);
        const CComOwner<IWebBrowser2> browser = WebBrowserOf(html);
        // Both values start as if loading were over, so a getter that fails cannot make the check
        // below pass.
        VARIANT_BOOL busy = VARIANT_FALSE;
        browser.Get()->get_Busy(&busy);
        READYSTATE state = READYSTATE_COMPLETE;
        browser.Get()->get_ReadyState(&state);
        EXPECT_TRUE(busy == VARIANT_TRUE || state != READYSTATE_COMPLETE);
    }
    EXPECT_FALSE(IsWindow(host));
    PumpPending();
    EXPECT_TRUE(ThreadWindows(L"#32770").empty());
    EXPECT_EQ(GetWindow(m_parent, GW_CHILD), nullptr);
}

TEST_F(HtmlWndTest, ReleasedBrowserIgnoresAddresses) {
    CHtmlWnd html;
    ASSERT_TRUE(html.Create({0, 0, 300, 200}, &m_parent));
    // Gives up the browser but keeps the window, which stays valid without one.
    html.ReleaseBrowser();
    EXPECT_EQ(html.GetBrowser(), nullptr);
    EXPECT_EQ(html.Navigate(L"http://example.org/"), 0);
    EXPECT_TRUE(html.IsWindow());
}

// OLE not initialised on the thread: the window is made but stays empty.
TEST(HtmlWndWithoutOleTest, AWindowWithoutBrowserIgnoresAddresses) {
    WindowTestEnv env;
    CBaseWnd parent;
    ASSERT_TRUE(parent.Create(L"Browser parent", 100, 100, 400, 300, nullptr, WS_OVERLAPPEDWINDOW, 0));
    {
        CHtmlWnd html;
        // False does not mean that there is no window here: the host exists, and its browser is
        // what failed.
        EXPECT_FALSE(html.Create({0, 0, 300, 200}, &parent));
        EXPECT_TRUE(html.IsWindow());
        EXPECT_EQ(html.EmbedBrowser(html, {0, 0, 300, 200}), CHtmlWnd::kCreateFailed);
        EXPECT_EQ(html.GetBrowser(), nullptr);
        EXPECT_EQ(html.Navigate(L"http://example.org/"), 0);
    }
    parent.DestroyWindow();
}

} // namespace
