// About, the lyrics' information, the save prompt and the frame around a page.

#include "MPShared/dialogs/app_dlgs.h"

#include "MPShared/dialogs/dialogs_test_support.h"
#include "MPShared/dialogs/res/dialog_ids.h"
#include "MPShared/dialogs/dialog_driver.h"
#include "base/win32/graphics_hook.h"
#include "base/win32/modal_driver.h"
#include "gfx/win32/graphics_factory.h"
#include "lyrics/lyrics_document.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Changes the calling thread's key table, which GetKeyState reads; 0x80 is the bit for a key that
// is down. The whole table is read first so that the other keys keep their state. The change lasts
// until the key is set again.
void SetKey(BYTE key, bool down) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[key] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

class AppDlgsTest : public DialogsTest {
protected:
    // The links paint through the program's canvas.
    AppDlgsTest() { RegisterGraphicsBackEnd(); }
    // Takes the back end out again, so that it does not stay registered for tests that follow.
    ~AppDlgsTest() override { SetGraphicsBackEnd(nullptr); }
};

// An untouched "-500" must come back as -500, so the sign survives the trip through the text
// field. Text that is no number, such as "abc", reads as 0.
TEST_F(AppDlgsTest, TagInformationReadsBackTextsAndASignedDelay) {
    struct Case {
        const wchar_t* delayTyped;
        int button;
        int32_t offset;
        const wchar_t* title;
    };
    const Case cases[] = {
        {nullptr, IDOK, -500, L"Night Song"}, // shown as it was and read back
        {L"abc", IDOK, 0, L"Night Song"},
        {L"1200", IDCANCEL, -500, L"Old"},
    };
    for (const Case& c : cases) {
        CTagInfoDlg dialog;
        dialog.tags.title = L"Old";
        dialog.tags.artist = L"Artist";
        dialog.tags.offset = -500;
        dialog.tags.encodingName = L"utf-8";
        std::wstring shownDelay, shownArtist;
        EXPECT_EQ(c.button, DriveDialog(
                                [&](HWND open) {
                                    shownDelay = WindowText(GetDlgItem(open, IDC_TAG_DELAY));
                                    shownArtist = WindowText(GetDlgItem(open, IDC_TAG_ARTIST));
                                    // Typed in every case, also before cancel: there the title
                                    // must stay "Old" and the offset -500 although "Night Song"
                                    // and "1200" are in the fields.
                                    SetDlgItemTextW(open, IDC_TAG_TITLE, L"Night Song");
                                    if (c.delayTyped)
                                        SetDlgItemTextW(open, IDC_TAG_DELAY, c.delayTyped);
                                },
                                c.button, [&] { return dialog.DoModal(nullptr); }));
        EXPECT_EQ(L"-500", shownDelay);
        EXPECT_EQ(L"Artist", shownArtist);
        EXPECT_EQ(c.offset, dialog.tags.offset);
        EXPECT_EQ(c.title, dialog.tags.title);
        EXPECT_EQ(L"utf-8", dialog.tags.encodingName);
    }
}

// The stored numbers are button ids: 6 is yes, 7 is no and 2 is cancel. A remembered yes or no is
// returned without a dialog, unless Ctrl is down or the caller insists on asking; a remembered
// cancel does not count as an answer.
TEST_F(AppDlgsTest, SavePromptAnswersFromTheRememberedChoiceUnlessCtrlOrCancelWasIt) {
    ProgramWide<CTSData> document;
    document->location = L"C:\\Lyrics\\Artist - Title.lrc";
    struct Case {
        const char* what;
        int noPrompt;
        int remembered;
        bool ctrl;
        bool alwaysAsk;
        bool shown;
    };
    const Case cases[] = {
        {"remembered no", 1, 7, false, false, false},    {"remembered yes", 1, 6, false, false, false},
        {"ctrl held", 1, 7, true, false, true},          {"always ask", 1, 7, false, true, true},
        {"remembered cancel", 1, 2, false, false, true}, {"prompting", 0, 7, false, false, true},
    };
    // The icon comes from the program's module, as in the library.
    const HINSTANCE module = GetModuleInstance();
    // Points the program's module at the test executable, which holds the icon resource, and is
    // put back at the end. LoadIconW returns the same shared handle for the same resource, so the
    // handles can be compared directly.
    SetModuleInstance(GetModuleHandleW(nullptr));
    const HICON ownIcon = LoadIconW(GetModuleInstance(), MAKEINTRESOURCEW(IDI_SAVE_PROMPT));
    ASSERT_TRUE(ownIcon);
    for (const Case& c : cases) {
        m_profile->WriteInt(L"Tunestrand", L"SaveNoPrompt", c.noPrompt);
        m_profile->WriteInt(L"Tunestrand", L"SavePromptDefValue", c.remembered);
        // Set before the prompt opens and released after it, so that "always ask" does not inherit
        // the key from "ctrl held".
        SetKey(VK_CONTROL, c.ctrl);
        bool shown = false;
        int second = -1;
        std::wstring text;
        HICON icon = nullptr;
        CSavePromptDlg dialog;
        const int result = int(DriveDialog(
            [&](HWND open) {
                shown = true;
                text = WindowText(GetDlgItem(open, IDC_SAVE_FILE_TEXT));
                icon = HICON(SendDlgItemMessageW(open, IDC_SAVE_ICON, STM_GETICON, 0, 0));
                // A second prompt while the first is open must return IDCANCEL at once, even when
                // told to ask.
                second = CSavePromptDlg().Prompt(nullptr, true);
                // With the box ticked, the answer pressed next is stored. "remembered cancel" thus
                // goes from 2 to 7, and "prompting" has SaveNoPrompt go from 0 to 1.
                CheckDlgButton(open, IDC_SAVE_NO_PROMPT, BST_CHECKED);
            },
            IDNO, [&] { return dialog.Prompt(nullptr, c.alwaysAsk); }));
        SetKey(VK_CONTROL, false);
        if (!c.shown) {
            // The driver would press "no", so "remembered yes" returning 6 and not 7 shows that
            // the stored answer was used.
            EXPECT_EQ(c.remembered, result) << c.what;
            continue;
        }
        EXPECT_TRUE(shown) << c.what;
        EXPECT_EQ(IDNO, result) << c.what;
        EXPECT_EQ(IDCANCEL, second) << c.what;
        EXPECT_EQ(L"The lyrics of the Artist - Title.lrc file have changed.", text) << c.what;
        EXPECT_EQ(ownIcon, icon) << c.what;
        EXPECT_EQ(7, m_profile->GetInt(L"Tunestrand", L"SavePromptDefValue", -1)) << c.what;
        EXPECT_EQ(1, m_profile->GetInt(L"Tunestrand", L"SaveNoPrompt", -1)) << c.what;
    }
    SetModuleInstance(module);
}

// The version line is put together at run time, with the player's name in it. A language change
// that reloads the dialog's texts must not put the bare resource text back.
TEST_F(AppDlgsTest, AboutKeepsItsVersionTextThroughALanguageChange) {
    CDlgAbout dialog;
    std::wstring before, after, title;
    EXPECT_EQ(IDOK, DriveDialog(
                        [&](HWND open) {
                            title = WindowText(open);
                            before = WindowText(GetDlgItem(open, IDC_ABOUT_VERSION));
                            // Sent and not posted, so the dialog has handled the change before the
                            // text is read again.
                            SendMessageW(open, WM_TS_LANGUAGE_CHANGED, 0, 0);
                            after = WindowText(GetDlgItem(open, IDC_ABOUT_VERSION));
                        },
                        IDOK, [&] { return dialog.DoModal(nullptr); }));
    EXPECT_EQ(L"About Tunestrand", title);
    EXPECT_EQ(L"Tunestrand 1.0.0 for Test Player", before);
    EXPECT_EQ(before, after);
}

// The title is read while the dialog is open, as the window is gone once DoModal returns.
TEST_F(AppDlgsTest, FrameTakesTheTitleItIsGiven) {
    CFrameDlg frame;
    std::wstring title;
    EXPECT_EQ(IDCANCEL, DriveDialog([&](HWND open) { title = WindowText(open); }, IDCANCEL,
                                    [&] { return frame.DoModal(L"Tunestrand setup", nullptr, nullptr); }));
    EXPECT_EQ(L"Tunestrand setup", title);
}

} // namespace
