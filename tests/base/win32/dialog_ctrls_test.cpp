/*
 * Attaches the custom controls to items of a live dialog, sends them mouse, key and paint
 * messages, and checks the pixels, the control's own state and what the dialog was told. SetUp
 * shows the dialog, lets the pending messages run and then empties its log, so that what it holds
 * later stems from the test. A click that opens the colour dialog does not return before that
 * dialog closes, so the driver with the answers is created first. What a control tells the dialog
 * may arrive after the click, hence the pumping before the log is read.
 */
#include "base/win32/dialog_ctrls.h"

#include <gtest/gtest.h>

#include <colordlg.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/win32/base_dialog.h"
#include "base/win32/modal_driver.h"
#include "base/win32/resource.h"
#include "base/win32/test_resource.h"
#include "base/win32/window_test_support.h"

namespace {

// A link that notes what it would open instead of starting a browser.
class CNotingLink : public CHyperLinkCtrl {
public:
    std::vector<std::wstring> opened;

protected:
    // Replaces the opening alone; whether an address gets this far is still decided by the base
    // class.
    void OpenAddress(const std::wstring& address) override { opened.push_back(address); }
};

class DialogCtrlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dialog.Create(IDD_TEST_CUSTOM, nullptr));
        m_dialog.ShowWindow(SW_SHOW);
        PumpPending();
        m_dialog.log.clear();
    }
    // Runs after the test's local controls are gone, and also after a failed SetUp, when there may
    // be no window to destroy.
    void TearDown() override {
        if (m_dialog.IsWindow())
            m_dialog.DestroyWindow();
    }

    // What the controls told the dialog (the colour dialog's activations aside).
    std::vector<std::string> Commands() const {
        std::vector<std::string> commands;
        // rfind with position 0 looks at the start of the entry only, so it tests for a prefix.
        for (const std::string& entry : m_dialog.log)
            if (entry.rfind("OnCommand", 0) == 0)
                commands.push_back(entry);
        return commands;
    }
    void Click(HWND item, int x, int y) {
        // Sent, not posted: everything the click causes directly, a modal dialog included, is over
        // when Click returns.
        SendMessageW(item, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(item, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    WindowTestEnv m_env;
    DcOnlyGraphics m_graphics;
    // Declared last, so it is destroyed before the environment and the graphics above.
    CRecording<CBaseDialog> m_dialog{IDD_TEST_CUSTOM};
};

// The colour dialog that a control of the test dialog opened; null while there is none.
HWND ColorDialogOver(HWND owner) {
    // The test dialog has the same window class, so it is skipped, and the owner tells the colour
    // dialog from others.
    for (HWND dialog : ThreadWindows(L"#32770"))
        if (dialog != owner && GetWindow(dialog, GW_OWNER) == owner)
            return dialog;
    return nullptr;
}

// The user of the colour dialog over owner: mixes the colour and takes it, or cancels (colour
// CLR_NONE).
ModalDriver::Step AnswerColorDialog(HWND owner, COLORREF color, int* shown) {
    // Captured by value, because the step runs after this function has returned. The counter
    // behind shown must outlive the driver.
    return [=] {
        const HWND dialog = ColorDialogOver(owner);
        if (!dialog)
            return false;
        // Counts each dialog once, since both ways on from here finish the step.
        if (shown)
            ++*shown;
        // CLR_NONE has its top byte set, which RGB() never produces, so it cannot be mistaken for
        // a colour to mix.
        if (color == CLR_NONE) {
            PressButton(dialog, IDCANCEL);
            return true;
        }
        SendMessageW(dialog, WM_COMMAND, COLOR_MIX, 0);
        SetDlgItemInt(dialog, COLOR_RED, GetRValue(color), FALSE);
        SetDlgItemInt(dialog, COLOR_GREEN, GetGValue(color), FALSE);
        SetDlgItemInt(dialog, COLOR_BLUE, GetBValue(color), FALSE);
        PressButton(dialog, IDOK);
        return true;
    };
}

TEST_F(DialogCtrlsTest, ALinkOpensOnceAClickAndLooksVisitedFromTheNextPaintOn) {
    CNotingLink link;
    ASSERT_TRUE(link.SubclassDlgItem(&m_dialog, IDC_LINK, L"https://www.tunestrand.example/"));
    const HWND item = link.GetHwnd();
    PaintNow(item);
    EXPECT_GT(CountPixels(item, CHyperLinkCtrl::kLinkColor), 0);
    EXPECT_EQ(CountPixels(item, CHyperLinkCtrl::kVisitedColor), 0);

    SendMessageW(item, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    // A cursor resource is loaded once and shared, so loading it again gives the same handle and
    // the two can be compared.
    EXPECT_EQ(GetCursor(), LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_LINK_CURSOR)));
    EXPECT_EQ(GetCursor(), link.GetLinkCursor().GetHandle());
    Click(item, 5, 5);
    EXPECT_EQ(link.opened, std::vector<std::wstring>{L"https://www.tunestrand.example/"});
    EXPECT_TRUE(link.IsVisited());
    // Not repainted at once.
    EXPECT_FALSE(GetUpdateRect(item, nullptr, FALSE));
    // This paint shows the change of colour; the click itself had asked for none.
    PaintNow(item);
    EXPECT_EQ(CountPixels(item, CHyperLinkCtrl::kLinkColor), 0);
    EXPECT_GT(CountPixels(item, CHyperLinkCtrl::kVisitedColor), 0);

    // A visited link still opens again.
    Click(item, 5, 5);
    EXPECT_EQ(link.opened.size(), 2u);
    // The static never saw the clicks, so it told the dialog nothing.
    PumpPending();
    EXPECT_TRUE(Commands().empty());
}

// The first and last columns that hold a link-coloured pixel.
std::pair<int, int> InkColumns(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    // Without any such pixel the result is the width and -1, first greater than last, which the
    // caller can test for.
    int first = client.right;
    int last = -1;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            if (GetPixel(dc, x, y) == CHyperLinkCtrl::kLinkColor) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    ReleaseDC(window, dc);
    return {first, last};
}

TEST_F(DialogCtrlsTest, ALinkPutsItsTextWhereItsItemAlignsIt) {
    struct Case {
        const wchar_t* kind;
        LONG style;
        int expected; // -1 left, 0 centred, 1 right
    };
    const Case cases[] = {
        {L"Static", SS_LEFT | SS_NOTIFY, -1},     {L"Static", SS_CENTER | SS_NOTIFY, 0},
        {L"Static", SS_RIGHT | SS_NOTIFY, 1},     {L"Button", BS_PUSHBUTTON, 0},
        {L"Button", BS_PUSHBUTTON | BS_LEFT, -1},
    };
    for (const Case& c : cases) {
        // The item is 200 pixels wide, so its columns run from 0 to 199.
        const HWND item = CreateWindowW(c.kind, L"Home", WS_CHILD | WS_VISIBLE | c.style, 10, 120, 200, 20,
                                        m_dialog, reinterpret_cast<HMENU>(4100), nullptr, nullptr);
        ASSERT_NE(item, nullptr);
        {
            // The inner scope lets go of the item before the window is destroyed.
            CNotingLink link;
            ASSERT_TRUE(link.SubclassDlgItem(&m_dialog, 4100, L"https://www.tunestrand.example/"));
            PaintNow(item);
            const auto [first, last] = InkColumns(item);
            // Fails when nothing was drawn in the link colour, before the margins are worked out
            // from meaningless columns.
            ASSERT_LE(first, last);
            const int left = first;
            // Blank columns on the right: ink from 80 to 119 leaves 80 on either side. A few
            // pixels of tolerance allow for the blank edge of the letters.
            const int right = 199 - last;
            if (c.expected < 0)
                EXPECT_LT(left, 4) << c.style;
            else if (c.expected > 0)
                EXPECT_LT(right, 4) << c.style;
            else
                EXPECT_LE(std::abs(left - right), 3) << c.style;
        }
        DestroyWindow(item);
    }
}

// The scheme may be in any case. A mail address needs something after its colon and may hold a
// space, as in the subject, but a quote or a line break rules out both kinds.
TEST_F(DialogCtrlsTest, ALinkOpensOnlyWebAddressesAndMailOnesWhenMadeForMail) {
    const struct {
        const wchar_t* address;
        bool opened;     // a web link
        bool openedMail; // a link made for mail
    } cases[] = {
        {L"http://www.tunestrand.example/lyrics?id=5", true, true},
        {L"HTTPS://www.tunestrand.example/", true, true},
        {L"mailto:lyrics@tunestrand.example?subject=Report bug", false, true},
        {L"MAILTO:lyrics@tunestrand.example", false, true},
        {L"mailto:", false, false},
        {L"mailto:a@b.example\" -x", false, false},
        {L"mailto:a@b.example\r\nx", false, false},
        {L"file:///C:/windows/notepad.exe", false, false},
        {L"C:\\windows\\notepad.exe", false, false},
        {L"javascript:alert(1)", false, false},
        {L"http://www.tunestrand.example/\" -new-window", false, false},
        {L"", false, false},
    };
    CNotingLink link;
    for (const auto& c : cases) {
        for (const bool mail : {false, true}) {
            // The same link is attached to the same item each time, and the new address and
            // targets replace the earlier ones.
            ASSERT_TRUE(link.SubclassDlgItem(&m_dialog, IDC_LINK, c.address,
                                             mail ? CHyperLinkCtrl::Targets::WebAndMail
                                                  : CHyperLinkCtrl::Targets::Web));
            // The list only grows, so it is emptied to count this click alone.
            link.opened.clear();
            Click(link, 5, 5);
            EXPECT_EQ(link.opened.size(), (mail ? c.openedMail : c.opened) ? 1u : 0u) << c.address << mail;
        }
    }
}

TEST_F(DialogCtrlsTest, AColourChosenIsKeptShownAndAnnounced) {
    CWidgetColorButton button;
    // There is no item with this number, so attaching must fail; the same button can still be
    // attached afterwards.
    EXPECT_FALSE(button.SubclassDlgItem(&m_dialog, 4711));
    ASSERT_TRUE(button.SubclassDlgItem(&m_dialog, IDC_COLOR));
    // Until a colour is set, the button has the system's button colour, fully opaque.
    EXPECT_EQ(button.GetColor().color, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(static_cast<uint8_t>(button.GetColor().alpha), 0xFF);
    ColorAlpha start;
    start.color = RGB(200, 0, 0);
    start.alpha = 128;
    button.SetColor(start);
    const HWND item = button.GetHwnd();
    PaintNow(item);
    RECT client;
    GetClientRect(item, &client);
    const int area = client.right * client.bottom;
    // The colour has to fill the whole client area, without a border.
    EXPECT_EQ(CountPixels(item, RGB(200, 0, 0)), area);

    int shown = 0;
    {
        // The answers are used up in order: the first click is cancelled, the second chooses a
        // colour.
        ModalDriver driver({AnswerColorDialog(m_dialog, CLR_NONE, &shown),
                            AnswerColorDialog(m_dialog, RGB(10, 20, 30), &shown)});
        Click(item, 3, 3);
        // Gives an announcement that is still in the queue the chance to show up; otherwise the
        // empty log would prove nothing.
        PumpPending();
        EXPECT_EQ(button.GetColor().color, RGB(200, 0, 0));
        EXPECT_TRUE(Commands().empty());

        Click(item, 3, 3);
        EXPECT_FALSE(driver.TimedOut());
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(button.GetColor().color, RGB(10, 20, 30));
    // The colour dialog knows no alpha, so the button has to keep the old one.
    EXPECT_EQ(static_cast<uint8_t>(button.GetColor().alpha), 128);
    ASSERT_TRUE(PumpUntil([&] { return !Commands().empty(); }));
    EXPECT_EQ(Commands(), std::vector<std::string>{"OnCommand " + std::to_string(IDC_COLOR) + " 0"});
    // UpdateWindow paints only what has been marked invalid, so the new colour shows that the
    // choice itself asked for a repaint.
    UpdateWindow(item);
    EXPECT_EQ(CountPixels(item, RGB(10, 20, 30)), area);
}

TEST_F(DialogCtrlsTest, SpaceOnAColourButtonOpensTheDialogAndAnnouncesOnlyAChoice) {
    CWidgetColorButton button;
    ASSERT_TRUE(button.SubclassDlgItem(&m_dialog, IDC_COLOR));
    const HWND item = button.GetHwnd();
    SetFocus(item);
    // Sends the whole key press, down and up, so the test does not depend on which of the two
    // opens the dialog.
    auto space = [&] {
        SendMessageW(item, WM_KEYDOWN, VK_SPACE, 0x00390001);
        SendMessageW(item, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001u));
    };
    int shown = 0;
    {
        ModalDriver driver({AnswerColorDialog(m_dialog, CLR_NONE, &shown),
                            AnswerColorDialog(m_dialog, RGB(40, 50, 60), &shown)});
        space();
        PumpPending();
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(Commands().empty());
        space();
        EXPECT_FALSE(driver.TimedOut());
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(button.GetColor().color, RGB(40, 50, 60));
    ASSERT_TRUE(PumpUntil([&] { return !Commands().empty(); }));
    // Pumps once more after the first announcement, so that a second one would be seen too.
    PumpPending();
    EXPECT_EQ(Commands(), std::vector<std::string>{"OnCommand " + std::to_string(IDC_COLOR) + " 0"});
}

TEST_F(DialogCtrlsTest, AGradientMarkerChangesItsStopAndTheGradientAllThree) {
    CWidgetGradientCtrl gradient;
    ASSERT_TRUE(gradient.SubclassDlgItem(&m_dialog, IDC_GRADIENT));
    const HWND item = gradient.GetHwnd();
    RECT client;
    GetClientRect(item, &client);
    const int w = client.right;
    const int h = client.bottom;
    auto stops = [&] {
        ColorAlpha top, middle, bottom;
        gradient.GetColors(top, middle, bottom);
        return std::vector<COLORREF>{top.color, middle.color, bottom.color};
    };
    // COLORREF holds blue, green and red from high to low: the stops are green, red and blue from
    // top to bottom.
    EXPECT_EQ(stops(), (std::vector<COLORREF>{0x00FF00, 0x0000FF, 0xFF0000}));

    int shown = 0;
    // The clicks must come in the order of these answers. A dialog opened too early would use up
    // the first one and shift the rest.
    ModalDriver driver({AnswerColorDialog(m_dialog, RGB(1, 2, 3), &shown),
                        AnswerColorDialog(m_dialog, RGB(4, 5, 6), &shown),
                        AnswerColorDialog(m_dialog, CLR_NONE, &shown)});
    // Before the first paint there is no picture to click on.
    Click(item, w / 3, h / 2);
    EXPECT_EQ(shown, 0);
    // From this paint on, clicks can be matched to the parts of the picture.
    PaintNow(item);

    // The middle marker, then the gradient.
    Click(item, w - 12, (h - 25) / 2 + 12);
    // The click aimed at the middle of a 25 pixel band centred in the height: with h = 125 that is
    // 50 + 12 = 62. Only the middle stop may change.
    EXPECT_EQ(stops(), (std::vector<COLORREF>{0x00FF00, RGB(1, 2, 3), 0xFF0000}));
    // A third of the way across lies the gradient itself, so the chosen colour goes to all three
    // stops.
    Click(item, w / 3, h / 2);
    EXPECT_EQ(stops(), (std::vector<COLORREF>{RGB(4, 5, 6), RGB(4, 5, 6), RGB(4, 5, 6)}));
    ASSERT_TRUE(PumpUntil([&] { return Commands().size() >= 2; }));
    // A cancelled choice for the bottom marker; a click beside the picture opens nothing.
    Click(item, w - 12, h - 12);
    Click(item, w - 22, 2);
    // Two choices and one cancelled dialog make three; the click beside the picture adds none.
    EXPECT_EQ(shown, 3);
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_EQ(stops(), (std::vector<COLORREF>{RGB(4, 5, 6), RGB(4, 5, 6), RGB(4, 5, 6)}));
    PumpPending();
    const std::string changed = "OnCommand " + std::to_string(IDC_GRADIENT) + " 0";
    // Two choices, two announcements: neither the cancelled dialog nor the click beside the
    // picture told the dialog anything.
    EXPECT_EQ(Commands(), (std::vector<std::string>{changed, changed}));
}

TEST_F(DialogCtrlsTest, AnImageButtonStretchesItsBitmapAndPaintsNothingWithout) {
    CWidgetImageButton button;
    ASSERT_TRUE(button.SubclassDlgItem(&m_dialog, IDC_IMAGE));
    const HWND item = button.GetHwnd();
    RECT client;
    GetClientRect(item, &client);
    const int area = client.right * client.bottom;
    // Marks the area, which an empty button leaves alone.
    HDC dc = GetDC(item);
    // The owner object deletes the brush when the test ends.
    CHandleOwner<HBRUSH, &::DeleteObject> green(CreateSolidBrush(RGB(0, 255, 0)));
    FillRect(dc, &client, green.Get());
    ReleaseDC(item, dc);
    PaintNow(item, false);
    EXPECT_EQ(CountPixels(item, RGB(0, 255, 0)), area);

    // 32-bit pixels are B, G, R, unused: 0x00FF0000 is red.
    const DWORD red[4] = {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000};
    // SetImage takes the bitmap over, so the test must not delete it.
    HBITMAP first = CreateBitmap(2, 2, 1, 32, red);
    button.SetImage(first);
    EXPECT_EQ(button.GetImageWidth(), 2);
    EXPECT_EQ(button.GetImageHeight(), 2);
    PaintNow(item, false);
    // Four equal pixels stretched over the item make all of it red, however the scaling picks or
    // blends them.
    EXPECT_EQ(CountPixels(item, RGB(255, 0, 0)), area);

    // The button deletes what it held.
    button.SetImage(nullptr);
    // GetObjectType returns 0 for a handle that is no longer a GDI object, which shows the
    // deletion.
    EXPECT_EQ(GetObjectType(first), 0u);
    EXPECT_EQ(button.GetImageWidth(), 0);
}

// An item class of the test's own that notes the messages its procedure gets.
struct ItemProbe {
    // Static because the window procedure has no object of its own to note things in.
    static inline std::vector<UINT> seen;
    static inline bool ownProcAtEnd = false;

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        seen.push_back(message);
        // WM_NCDESTROY is the last message a window gets, so whatever a wrapper put in must be
        // gone by now: the class's own procedure is back and the user data is zero.
        if (message == WM_NCDESTROY)
            ownProcAtEnd = GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Proc) &&
                           GetWindowLongPtrW(window, GWLP_USERDATA) == 0;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    static HWND Create(HWND parent, int id) {
        WNDCLASSW info = {};
        info.lpfnWndProc = Proc;
        info.hInstance = GetModuleHandleW(nullptr);
        info.lpszClassName = L"TsItemProbe";
        RegisterClassW(&info);
        // For a child window the menu argument carries its number; the step through INT_PTR widens
        // the int to the size of a pointer.
        return CreateWindowW(L"TsItemProbe", L"", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), info.hInstance, nullptr);
    }
    static bool Saw(UINT message) { return std::find(seen.begin(), seen.end(), message) != seen.end(); }
};

TEST_F(DialogCtrlsTest, AnItemKeepsItsOtherMessagesAndGetsItsProcedureBackWhenDestroyed) {
    const HWND item = ItemProbe::Create(m_dialog, 4000);
    ASSERT_NE(item, nullptr);
    CNotingLink link;
    ASSERT_TRUE(link.SubclassDlgItem(&m_dialog, 4000, L"http://www.tunestrand.example/"));
    // The wrapper can be found from the bare window handle as long as it is attached.
    EXPECT_EQ(CBaseWnd::FromAttached(item), &link);
    // Another wrapper cannot take it over; the link itself may attach again.
    CWidgetColorButton other;
    EXPECT_FALSE(other.SubclassDlgItem(&m_dialog, 4000));
    EXPECT_TRUE(link.SubclassDlgItem(&m_dialog, 4000, L"http://www.tunestrand.example/"));

    // Drops the messages from creating and attaching, so that only those sent below are judged.
    ItemProbe::seen.clear();
    SetWindowTextW(item, L"Lyrics");
    Click(item, 1, 1);
    SendMessageW(item, WM_RBUTTONUP, 0, 0);
    EXPECT_TRUE(ItemProbe::Saw(WM_SETTEXT));
    EXPECT_TRUE(ItemProbe::Saw(WM_RBUTTONUP));
    // The link keeps the left button to itself, while the new text and the right button reached
    // the item.
    EXPECT_FALSE(ItemProbe::Saw(WM_LBUTTONDOWN));
    EXPECT_FALSE(ItemProbe::Saw(WM_LBUTTONUP));
    EXPECT_EQ(link.opened.size(), 1u);

    DestroyWindow(item);
    EXPECT_TRUE(ItemProbe::Saw(WM_DESTROY));
    // DestroyWindow sends its messages before it returns, so the note made at the last one is
    // there already.
    EXPECT_TRUE(ItemProbe::ownProcAtEnd);
    // The stale handle stays until the next attach.
    EXPECT_EQ(link.GetHwnd(), item);
}

} // namespace
