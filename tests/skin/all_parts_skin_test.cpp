// The committed skin that uses every element name of the factory's table, opened in a real window:
// layout at several sizes, and mouse and keys giving the right commands.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/test_data.h"
#include "base/utf.h"
#include "gfx/win32/gdi_glyph_builder.h"
#include "skin/controls/skin_list_ctrl.h"
#include "skin/controls/skin_nstatus_button.h"
#include "skin/controls/skin_rate_ctrl.h"
#include "skin/controls/skin_scroll_bar.h"
#include "skin/controls/skin_seek_ctrl.h"
#include "skin/controls/skin_static_text.h"
#include "skin/controls/skin_tab_header.h"
#include "skin/controls/skin_toggle_ctrl_container.h"
#include "skin/skin_wnd_test_support.h"

namespace {

// The pictures the skin names; colours are 0x00BBGGRR.
void WritePictures(SkinWndFixture& skin) {
    struct Picture {
        const wchar_t* name;
        int width, height;
        // A plain function pointer, so the lambdas below cannot capture anything, and sizes they
        // depend on are written out as numbers.
        uint32_t (*colour)(int x, int y);
    };
    static const Picture kPictures[] = {
        {L"red.bmp", 30, 20, [](int, int y) { return y < 2 ? 0x8080FFu : 0x2020C0u; }},
        {L"green.bmp", 30, 20, [](int, int y) { return y < 2 ? 0x80FF80u : 0x20A020u; }},
        {L"wide.bmp", 84, 20, [](int x, int y) { return y < 2 || x < 1 || x > 82 ? 0xFF8080u : 0xA04020u; }},
        {L"blue.bmp", 30, 20, [](int, int y) { return y < 2 ? 0xFF8080u : 0xA04020u; }},
        {L"icon_grey.bmp", 16, 16, [](int x, int y) { return (x + y) % 4 ? 0x808080u : 0x404040u; }},
        {L"icon_gold.bmp", 16, 16, [](int x, int y) { return (x + y) % 4 ? 0x30C0F0u : 0x2080A0u; }},
        {L"close.bmp", 16, 16, [](int x, int y) { return x == y || x == 15 - y ? 0xFFFFFFu : 0x3030A0u; }},
        {L"close_hot.bmp", 16, 16,
         [](int x, int y) { return x == y || x == 15 - y ? 0xFFFFFFu : 0x2020F0u; }},
        {L"caption.bmp", 100, 22,
         [](int x, int y) {
             // Grey ends of 10 pixels, coloured pieces of 10 beside them, and a middle that
             // darkens by one step per row: row 21 gives 0xB8C8D8 - 0x151515 = 0xA3B3C3. No
             // channel drops below zero within 22 rows, so no borrow runs into the next colour.
             return x < 10 || x >= 90 ? 0x707070u : x < 20 || x >= 80 ? 0x60A0D0u : 0xB8C8D8u - 0x010101u * y;
         }},
        {L"column.bmp", 6, 30, [](int, int y) { return y < 10 || y >= 20 ? 0xD0D0D0u : 0x805020u; }},
        {L"stars.bmp", 24, 12,
         [](int x, int y) {
             // Two cells of 12 pixels with a disc in the middle of each, bright on the left and
             // grey on the right. Pixel (18, 6) has 18 % 12 - 6 = 0, so it lies inside the disc,
             // and as x is not below 12 it is grey.
             return (x % 12 - 6) * (x % 12 - 6) + (y - 6) * (y - 6) < 25 ? (x < 12 ? 0x00D0FFu : 0x505050u)
                                                                         : 0x30241Cu;
         }},
        {L"tools.bmp", 48, 24,
         [](int x, int y) { return x < 16 || y % 6 < 2 ? 0x503C2Cu : 0x2080E0u + 0x2000u * (x / 16); }},
        {L"tabs.bmp", 16, 54, [](int, int y) { return y < 18   ? 0x806060u
                                                      : y < 36 ? 0xC07040u
                                                               : 0xA06050u; }},
        {L"seek.bmp", 60, 24, [](int x, int) { return x < 20   ? 0x30A0FFu
                                                      : x < 40 ? 0xE0E0E0u
                                                               : 0x404040u; }},
        // Vertical bar: 14-pixel buttons, a 20-pixel thumb, a 10-pixel track, three states across.
        {L"vbar.bmp", 36, 58,
         [](int x, int y) {
             // Rows 0 to 13 and 44 to 57 are the buttons, 14 to 33 the thumb and 34 to 43 the
             // track, 58 in all. The buttons brighten with the state: x = 24 is state 2, so
             // 0x808080 + 0x404040 = 0xC0C0C0.
             return y < 14 || y >= 44 ? 0x808080u + 0x202020u * uint32_t(x / 12)
                    : y < 34          ? 0xC06000u
                                      : 0x303030u;
         }},
        // The same, horizontal: pieces along x, states down.
        {L"hbar.bmp", 58, 36,
         [](int x, int y) {
             return x < 14 || x >= 44 ? 0x808080u + 0x202020u * uint32_t(y / 12)
                    : x < 34          ? 0xC06000u
                                      : 0x303030u;
         }},
        // White bars on dark blue, one 9-pixel glyph per character of the default set.
        {L"digits.bmp", 9 * 39, 12,
         [](int x, int y) {
             // Glyph 0 stays blank. The others have a bar in columns 2 to 6 that grows by one row
             // every three glyphs: glyph 9 gets 9 / 3 + 1 = 4 rows from the bottom, and glyph 38
             // gets 13, more than the 12 there are, so its bar has the full height.
             return x / 9 > 0 && x % 9 > 1 && x % 9 < 7 && 11 - y < x / 9 / 3 + 1 ? 0xFFFFFFu : 0x401000u;
         }},
    };
    for (const Picture& picture : kPictures)
        skin.WriteFile(picture.name, MakeBmp24(picture.width, picture.height, picture.colour));
}

std::string SkinXml() {
    return ReadBytes(TestDataPath(L"skins/allparts/Brightdeck.xml"));
}

// The window as the screen shows it, as a 24-bit BMP.
void SaveScreenshot(HWND window, const char* path) {
    RECT client;
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    std::string bytes = MakeBmp24(client.right, client.bottom, [&](int x, int y) {
        const COLORREF c = GetPixel(dc, x, y);
        // COLORREF is 0x00BBGGRR, the order the pictures use too, so no channels need swapping.
        return uint32_t(c);
    });
    ReleaseDC(window, dc);
    WriteFileBytes(Utf8ToUtf16(path), bytes);
}

class AllPartsSkinTest : public ::testing::Test {
protected:
    // The control table, the skin file and its pictures are put in place before Open creates the
    // window. A failed ASSERT here skips the test body but still runs TearDown.
    void SetUp() override {
        GfxRaw::UseGdiGlyphBuilder();
        skin.Factory().SetControlTable(g_skinControlTable);
        const std::string xml = SkinXml();
        ASSERT_FALSE(xml.empty());
        skin.WriteFile(L"Brightdeck.xml", xml);
        WritePictures(skin);
        window = skin.Open();
        ASSERT_NE(window, nullptr);
        SetWindowPos(window->GetHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        PumpPending();
    }
    // The glyph builder is not part of the fixture object, so it has to be taken back by hand for
    // the tests that follow.
    void TearDown() override { GfxRaw::SetGlyphBuilderFactory(nullptr); }

    // Keeps the environment's cursor, in screen coordinates, in step with the client coordinates
    // in the message, so code that asks for either gets the same point. SendMessageW returns after
    // the window has handled the message.
    void Mouse(UINT message, UINT keys, int x, int y) {
        POINT screen = {x, y};
        ClientToScreen(window->GetHwnd(), &screen);
        skin.Env().cursor = {screen.x, screen.y};
        SendMessageW(window->GetHwnd(), message, keys, MAKELPARAM(x, y));
    }
    // Moves first, so the press comes at a point where the window has already seen the mouse. dx
    // and dy count from the rectangle's top left corner and pick the part to hit in controls such
    // as the toolbar and the tabs.
    void Click(const CRect& rect, int dx = 4, int dy = 4) {
        const int x = rect.left + dx, y = rect.top + dy;
        Mouse(WM_MOUSEMOVE, 0, x, y);
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
        Mouse(WM_LBUTTONUP, 0, x, y);
    }
    void Key(UINT key) {
        SendMessageW(window->GetHwnd(), WM_KEYDOWN, key, 1);
        // Bits 30 and 31 say that the key was down before and is now released, as in a real
        // WM_KEYUP.
        SendMessageW(window->GetHwnd(), WM_KEYUP, key, 1 | 0xC0000000u);
    }
    CUIObject* Object(const wchar_t* id) { return window->FindUIObjectById(skin.Factory().GetCmdId(id)); }
    template <class T>
    T* Control(const wchar_t* id) {
        return dynamic_cast<T*>(Object(id));
    }
    std::wstring Status() {
        auto* status = Control<CSkinStaticText>(L"status");
        // A missing status control thus fails the text comparison instead of crashing the test.
        return status ? status->GetText() : L"(none)";
    }
    void Resize(int width, int height) {
        window->MoveWnd(400, 300, width, height, true);
        PumpPending();
    }

    SkinWndFixture skin;
    CSkinWnd* window = nullptr;
};

TEST_F(AllPartsSkinTest, TheSkinNamesEveryElementOfTheTable) {
    const std::string xml = SkinXml();
    // The table ends with a row whose name is null.
    for (const SkinControlRow* row = g_skinControlTable; row->elementName; ++row) {
        // The space after the name keeps a short element name from matching the start of a longer
        // one.
        const std::string tag = "<" + Utf16ToUtf8(row->elementName) + " ";
        EXPECT_NE(xml.find(tag), std::string::npos) << tag;
    }
    for (const wchar_t* id :
         {L"caption", L"menubar", L"play",   L"text_button", L"focus_button", L"tog",  L"image",  L"xscale",
          L"deco",    L"list_a",  L"filter", L"frame",       L"toolbar",      L"tabs", L"page_a", L"osbar_v",
          L"osbar_h", L"hbar",    L"time",   L"scroll",      L"fade",         L"grip"})
        EXPECT_NE(Object(id), nullptr) << Utf16ToUtf8(id);
}

TEST_F(AllPartsSkinTest, AnchoredControlsFollowTheWindowSize) {
    // Grows and shrinks the same window, so a rectangle left over from the previous size would
    // show.
    for (auto [width, height] : {std::pair{480, 360}, {640, 480}, {400, 300}, {560, 330}}) {
        Resize(width, height);
        RECT client;
        window->GetClientRect(client);
        const int w = client.right, h = client.bottom;
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        EXPECT_EQ(Object(L"close")->GetRect(), CRect(w - 20, 3, w - 4, 19));
        EXPECT_EQ(Object(L"caption")->GetRect(), CRect(0, 0, w, 22));
        // The list gives the right of its place to its bar.
        auto* list = Control<CSkinListCtrl>(L"list_a");
        auto* bar = dynamic_cast<CSkinVScrollBar*>(list->GetScrollBar());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(list->GetRect().right, bar->GetRect().left);
        // For a client width of 480 the bar ends at 10 + 240 - 32 = 218, and the frame runs from
        // 242 to 454. w / 2 drops the half pixel of an odd width, so w / 2 + w / 2 cannot be
        // shortened to w: at 481 the frame still ends at 454.
        EXPECT_EQ(bar->GetRect().right, 10 + w / 2 - 32);
        EXPECT_EQ(Object(L"list_a")->GetRect().bottom, 100 + h - 196);
        EXPECT_EQ(Object(L"frame")->GetRect(), CRect(w / 2 + 2, 100, w / 2 + 2 + w / 2 - 28, 100 + h - 174));
        EXPECT_EQ(Object(L"status")->GetRect(), CRect(w / 2 + 2, h - 42, w - 10, h - 26));
        EXPECT_EQ(Object(L"grip")->GetRect(), CRect(w - 12, h - 12, w, h));
        // Nothing of the left column runs into the right one.
        EXPECT_LE(Object(L"filter")->GetRect().right, Object(L"frame")->GetRect().left);
        // The frame's page fills its client area below the tabs.
        const CRect client_area = Object(L"client")->GetRect();
        EXPECT_EQ(Object(L"page_a")->GetRect(),
                  CRect(client_area.left, client_area.top + 20, client_area.right, client_area.bottom));
    }
}

TEST_F(AllPartsSkinTest, MouseAndKeysGiveTheRightCommands) {
    PaintNow(window->GetHwnd());
    EXPECT_EQ(Status(), L"ready");

    // The caption's button posts its command.
    Click(Object(L"close")->GetRect());
    EXPECT_TRUE(PumpUntil([&] { return Status() == L"close button"; })) << Utf16ToUtf8(Status());

    // A plain button hides the square; the N-status button steps through its three states.
    Click(Object(L"square_button")->GetRect());
    EXPECT_TRUE(PumpUntil([&] { return !Object(L"square")->GetVisibleFlag(); }));
    auto* play = Control<CSkinNStatusButton>(L"play");
    ASSERT_NE(play, nullptr);
    // The third click wraps around to 0. The state is read without pumping in between, because
    // Click sends its messages and the window handles them before it returns.
    for (int expected : {1, 2, 0}) {
        Click(play->GetRect());
        EXPECT_EQ(play->GetStatus(), expected);
    }

    // The text button runs two commands: the status, and the toggle container's switch to its second child.
    Click(Object(L"text_button")->GetRect());
    EXPECT_TRUE(PumpUntil([&] { return Status() == L"text button"; })) << Utf16ToUtf8(Status());
    auto* toggle = Control<CSkinToggleCtrlContainer>(L"tog");
    ASSERT_NE(toggle, nullptr);
    // Puts the environment's tick 5000 ahead, so that a switch timed by it can finish without the
    // test waiting that long.
    skin.Env().tick += 5000;
    EXPECT_TRUE(
        PumpUntil([&] { return Object(L"tog_b")->GetVisibleFlag() && !Object(L"tog_a")->GetVisibleFlag(); }));

    // The rating and the seek control run theirs at once.
    auto* rate = Control<CSkinRateCtrl>(L"CMD_RATED");
    ASSERT_NE(rate, nullptr);
    Click(rate->GetRect(), 2, 2);
    EXPECT_EQ(rate->GetRating(), 4);
    EXPECT_EQ(Status(), L"rated");
    auto* seek = Control<CSkinSeekCtrl>(L"CMD_SEEKED");
    ASSERT_NE(seek, nullptr);
    const CRect s = seek->GetRect();
    // Presses three quarters along, for instance at 75 of a width of 100, so a position above 0
    // has to follow.
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, s.left + s.Width() * 3 / 4, s.top + 3);
    Mouse(WM_LBUTTONUP, 0, s.left + s.Width() * 3 / 4, s.top + 3);
    EXPECT_GT(seek->GetScrollPos(), 0);
    EXPECT_EQ(Status(), L"seek moved");

    // The toolbar's second button, and the second tab.
    const CRect tools = Object(L"toolbar")->GetRect();
    // 16 + 5 is 21, inside the second button when each is 16 pixels wide.
    Click(tools, 16 + 5, 5);
    EXPECT_TRUE(PumpUntil([&] { return Status() == L"tool two"; })) << Utf16ToUtf8(Status());
    auto* tabs = Control<CSkinTabHeader>(L"tabs");
    ASSERT_NE(tabs, nullptr);
    Click(tabs->GetRect(), 90, 5);
    EXPECT_EQ(tabs->GetActiveTab(), 1);
    EXPECT_TRUE(Object(L"page_b")->GetVisibleFlag());
    EXPECT_FALSE(Object(L"page_a")->GetVisibleFlag());
    // Goes back to the first tab, so the switch is checked in both directions.
    Click(tabs->GetRect(), 30, 5);
    EXPECT_EQ(tabs->GetActiveTab(), 0);

    // Tab moves the focus between the two lists; a key reaches the focused one only.
    auto* listA = Control<CSkinListCtrl>(L"list_a");
    auto* listB = Control<CSkinListCtrl>(L"list_b");
    ASSERT_NE(listA, nullptr);
    ASSERT_NE(listB, nullptr);
    listA->AddColumn(L"Title", 200);
    listB->AddColumn(L"Album", 200);
    for (int i = 0; i < 30; ++i) {
        listA->InsertItem(-1, (L"Song " + std::to_wstring(i + 1)).c_str(), 0, i, true);
        listB->InsertItem(-1, (L"Album " + std::to_wstring(i + 1)).c_str(), 0, i, true);
    }
    window->SetFocusUIObject(listA);
    Key(VK_TAB);
    EXPECT_EQ(window->GetFocusUIObject(), listB);
    Key(VK_DOWN);
    Key(VK_DOWN);
    // The caret starts at -1, no row, so two presses lead over 0 to 1; list A, without the focus,
    // still has its -1.
    EXPECT_EQ(listB->GetCaretRow(), 1);
    EXPECT_EQ(listA->GetCaretRow(), -1);
    Key(VK_TAB);
    EXPECT_EQ(window->GetFocusUIObject(), listA);
    Key(VK_DOWN);
    EXPECT_EQ(listA->GetCaretRow(), 0);

    Resize(480, 360);
    window->Invalidate(nullptr, false);
    PaintNow(window->GetHwnd());
    // Both environment variables are optional and come after the checks: the first names a file
    // for a screenshot, the second keeps the window open for a while.
    if (const char* shot = std::getenv("TS_ALL_PARTS_SHOT"))
        SaveScreenshot(window->GetHwnd(), shot);
    // The condition stays false, so messages are pumped until the given milliseconds run out. atoi
    // gives 0 for text that does not start with a number.
    if (const char* hold = std::getenv("TS_HOLD_WINDOW_MS"))
        PumpUntil([] { return false; }, static_cast<DWORD>(std::atoi(hold)));
}

} // namespace
