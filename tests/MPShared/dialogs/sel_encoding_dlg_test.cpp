/*
 * Runs the encoding dialog modally and checks which entry it preselects, what its preview shows
 * and which encoding it leaves behind. Run installs a ModalDriver before DoModal blocks the
 * thread; the driver's first step records the opening state, lets the test act and presses OK, and
 * its second cancels a dialog that is still there. One test covers the opening choice, the other
 * compares the preview with a round trip through the encoding.
 */
#include "MPShared/dialogs/sel_encoding_dlg.h"

#include "MPShared/dialogs/dialogs_test_support.h"
#include "MPShared/dialogs/res/dialog_ids.h"
#include "base/encoding.h"
#include "base/win32/modal_driver.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// What the dialog showed when it opened.
struct Opened {
    std::wstring title, selected, preview;
    int entries = 0;
};

std::wstring SelectedEntry(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_ENCODING_LIST);
    const LRESULT at = SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (at == CB_ERR)
        return L"";
    // CB_GETLBTEXT is not told the size of the buffer, so entries must stay below 128 characters.
    wchar_t text[128] = {};
    SendMessageW(list, CB_GETLBTEXT, WPARAM(at), LPARAM(text));
    return text;
}

// Selects the entry as the user would, the list telling its dialog.
void ChooseEntry(HWND dialog, const wchar_t* name) {
    HWND list = GetDlgItem(dialog, IDC_ENCODING_LIST);
    // Searches from the first entry and matches a prefix without regard to case, so the name must
    // not also begin an earlier entry.
    SendMessageW(list, CB_SELECTSTRING, WPARAM(-1), LPARAM(name));
    // CB_SELECTSTRING sends no CBN_SELCHANGE; without this message the dialog would not learn of
    // the new choice and the preview would stay as it was.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_ENCODING_LIST, CBN_SELCHANGE), LPARAM(list));
}

class SelEncodingDlgTest : public DialogsTest {
protected:
    // Runs the dialog; act is the user's part once it is open, then OK is pressed (and, when OK is
    // refused, Cancel after it).
    INT_PTR Run(CDlgSelEncoding& dialog, Opened& opened, const std::function<void(HWND)>& act = {}) {
        HWND open = nullptr;
        ModalDriver driver({[&] {
                                open = ActiveDialog();
                                if (!open)
                                    return false;
                                // Taken before act runs, so it holds the dialog's own choice and
                                // not the test's.
                                opened = {
                                    WindowText(open), SelectedEntry(open),
                                    WindowText(GetDlgItem(open, IDC_ENCODING_PREVIEW)),
                                    int(SendDlgItemMessageW(open, IDC_ENCODING_LIST, CB_GETCOUNT, 0, 0))};
                                if (act)
                                    act(open);
                                PressButton(open, IDOK);
                                return true;
                            },
                            [&] {
                                if (IsWindow(open))
                                    PressButton(open, IDCANCEL);
                                return true;
                            }});
        const INT_PTR result = dialog.DoModal(nullptr);
        EXPECT_FALSE(driver.TimedOut());
        return result;
    }
};

TEST_F(SelEncodingDlgTest, PreselectsUnicodeUnlessAskedForUtf8) {
    // Encoding 9 has an entry of its own, as the next test shows, yet unicode is selected and 1
    // comes back. Leaving out utf-8 shortens the list from 21 to 20 entries, and a request for 3
    // then selects nothing and stays 3 after Cancel.
    struct Case {
        int encoding;
        bool noUtf8;
        const wchar_t* selected;
        int entries;
        INT_PTR result;
        int after;
    };
    const Case cases[] = {
        {9, false, L"unicode", 21, IDOK, 1},
        {3, false, L"utf-8", 21, IDOK, 3},
        // Nothing to select: OK is refused until an entry is chosen.
        {3, true, L"", 20, IDCANCEL, 3},
    };
    for (const Case& c : cases) {
        CDlgSelEncoding dialog;
        dialog.encoding = c.encoding;
        dialog.noUtf8 = c.noUtf8;
        dialog.text = L"Grüße";
        Opened opened;
        EXPECT_EQ(c.result, Run(dialog, opened)) << c.encoding << c.noUtf8;
        EXPECT_EQ(c.selected, opened.selected);
        EXPECT_EQ(c.entries, opened.entries);
        EXPECT_EQ(c.result == IDOK ? L"Grüße" : L"", opened.preview);
        EXPECT_EQ(c.after, dialog.encoding);
        EXPECT_EQ(L"Advanced Save Options", opened.title);
    }
}

TEST_F(SelEncodingDlgTest, PreviewShowsWhatTheEncodingKeepsAndBigEndianSavesAsUnicode) {
    struct Case {
        const wchar_t* entry;
        int encoding; // after OK
        bool lossless;
    };
    const Case cases[] = {
        // Big-endian UTF-16 previews unchanged, so it is saved as the UTF-16 that keeps everything.
        {L"Unicode (Big-Endian)", kEncodingUtf16Le, true},
        {L"utf-8", kEncodingUtf8, true},
        {L"systemdefault", GetSystemEncoding().id, false},
        {L"Cyrillic (Windows)", 9, false},
    };
    // Greek and Chinese together do not fit the Cyrillic code page; the systemdefault row likewise
    // needs a system encoding that lacks some of these characters.
    const std::wstring text = L"Ωmega and 中文";
    for (const Case& c : cases) {
        CDlgSelEncoding dialog;
        dialog.text = text;
        dialog.caption = L"Save As";
        Opened opened;
        std::wstring preview;
        EXPECT_EQ(IDOK, Run(dialog, opened, [&](HWND open) {
                      ChooseEntry(open, c.entry);
                      preview = WindowText(GetDlgItem(open, IDC_ENCODING_PREVIEW));
                  }));
        EXPECT_EQ(L"Save As", opened.title);
        EXPECT_EQ(c.encoding, dialog.encoding) << c.entry;
        // For a lossy row the expected preview is computed by converting to bytes and back with
        // the encoding the dialog returned.
        const std::wstring kept =
            c.lossless ? text : MultiByteToWideStr(WideToMultiByteStr(text, c.encoding), c.encoding);
        EXPECT_EQ(kept, preview) << c.entry;
        // Guards the table: a row marked lossy must really lose something, or the preview check
        // above would prove little.
        EXPECT_EQ(c.lossless, kept == text) << c.entry;
    }
}

} // namespace
