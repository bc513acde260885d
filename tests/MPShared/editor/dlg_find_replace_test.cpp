/*
 * Types Enter and Alt+F into the search box of a real dialog window and checks that the sink gets
 * one find-next code, with the box's text already in findText.
 */
#include "MPShared/editor/dlg_find_replace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/win32/window_test_support.h"

namespace {

class RecordingSink : public IFindReplaceNotify {
public:
    void OnFindReplace(int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

// The dialog lives in the player's loop: its keys come only through our hook.
TEST(DlgFindReplaceTest, KeysInTheTextBoxRunFindNext) {
    WindowTestEnv env;
    const struct {
        const char* what;
        UINT message;
        WPARAM key;
    } cases[] = {
        {"Enter", WM_KEYDOWN, VK_RETURN},
        {"Alt+F", WM_SYSCHAR, 'f'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSink sink;
        CDlgFindReplace dialog;
        ASSERT_TRUE(dialog.Create(nullptr, &sink, false));
        HWND text = GetDlgItem(dialog.GetHwnd(), CDlgFindReplace::kIdFindText);
        SetWindowTextW(text, L"chorus");
        // Posted, because a sent message goes straight to the window procedure, past the message
        // loop and its hooks. For WM_SYSCHAR, bit 29 of lParam says that Alt is down; the 1 is the
        // repeat count.
        PostMessageW(text, c.message, c.key, c.message == WM_SYSCHAR ? (1 | (1 << 29)) : 1);
        EXPECT_TRUE(RunHostLoopUntil([&] { return !sink.codes.empty(); }));
        EXPECT_EQ(sink.codes, std::vector<int>{IFindReplaceNotify::kFindNext});
        EXPECT_EQ(dialog.findText, L"chorus");
        dialog.DestroyWindow();
    }
}

} // namespace
