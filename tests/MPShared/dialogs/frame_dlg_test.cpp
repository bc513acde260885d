// The frame around a single page: it takes the page's size and closes by its own button.

#include "MPShared/dialogs/app_dlgs.h"

#include "MPShared/dialogs/dialog_driver.h"
#include "MPShared/dialogs/dialogs_test_support.h"
#include "MPShared/dialogs/prefs/preference_pages.h"

#include <gtest/gtest.h>

namespace {

class FrameDlgTest : public DialogsTest {};

// Gives a window's place in the client coordinates of another one. A RECT is laid out as two
// POINTs, so both corners are converted in one call.
RECT ClientRectOf(HWND window, HWND parent) {
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

TEST_F(FrameDlgTest, TheWholePageShowsAndTheCloseButtonEndsTheFrame) {
    PrefPagePtr page = CreatePageStartup(false);
    CFrameDlg frame;
    RECT client = {}, shown = {}, button = {};
    SIZE own = {};
    EXPECT_EQ(IDCANCEL, DriveDialog(
                            [&](HWND open) {
                                // All measuring happens while the frame is open; the rectangles
                                // are kept outside the callback for the checks after it.
                                GetClientRect(open, &client);
                                shown = ClientRectOf(page->GetHwnd(), open);
                                // The page's template size, as a fresh copy of it has.
                                PrefPagePtr other = CreatePageStartup(false);
                                // Created under the same frame but not placed by it, so it keeps
                                // the size from its template. It is destroyed before the frame
                                // closes.
                                other->Create(other->GetTemplateId(), &frame);
                                RECT rect;
                                GetWindowRect(other->GetHwnd(), &rect);
                                own = {rect.right - rect.left, rect.bottom - rect.top};
                                other->DestroyWindow();
                                HWND close = GetDlgItem(open, IDCANCEL);
                                ASSERT_TRUE(close && IsWindowVisible(close));
                                button = ClientRectOf(close, open);
                                // Posted, so the click is handled after this callback has
                                // returned. DriveDialog gets 0 and presses nothing itself.
                                PostMessageW(close, BM_CLICK, 0, 0);
                            },
                            0, [&] { return frame.DoModal(L"Tunestrand setup", nullptr, page.get()); }));
    EXPECT_EQ(own.cx, shown.right - shown.left);
    EXPECT_EQ(own.cy, shown.bottom - shown.top);
    RECT inside;
    for (const RECT& part : {shown, button}) {
        // The intersection equals the part just when the part lies wholly inside the client area;
        // a cut edge would make it smaller.
        IntersectRect(&inside, &part, &client);
        EXPECT_TRUE(EqualRect(&inside, &part));
        EXPECT_GT(part.left, 0);
        EXPECT_LT(part.bottom, client.bottom);
    }
    // The button stands under the page, at its right edge.
    EXPECT_GT(button.top, shown.bottom);
    EXPECT_EQ(shown.right, button.right);
}

} // namespace
