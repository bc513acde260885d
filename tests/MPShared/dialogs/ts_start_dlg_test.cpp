// The start dialog: the players that have the library loaded, found by their notify windows.

#include "MPShared/dialogs/ts_start_dlg.h"

#include "MPShared/dialogs/dialog_driver.h"
#include "MPShared/dialogs/dialogs_test_support.h"
#include "MPShared/dialogs/res/tool_dialog_ids.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

// A player's notify window: answers whether the program runs there and counts start requests.
struct FakeNotify {
    bool running = false;
    int startRequests = 0;
    HWND window = nullptr;
};

// The class is served by the test's own thread, so requests are answered only while that thread
// handles messages. 101 is answered from the running flag, 100 adds to the count, and other codes
// return 0.
LRESULT CALLBACK FakeNotifyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until Make has stored the pointer, so messages sent during window creation fall through
    // to DefWindowProcW.
    auto* fake = reinterpret_cast<FakeNotify*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_USER + 1 && fake) {
        if (wParam == 101)
            return fake->running ? 1 : 0;
        if (wParam == 100)
            ++fake->startRequests;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

struct Row {
    std::wstring title, state;
    bool selected = false;
};

// Sets up two fake players as top-level windows of this process, Alpha running and Beta not, which
// the dialog is expected to list. The tests read the list back as rows and look players up by
// title, because windows of other programs may add rows of their own.
class TSStartDlgTest : public DialogsTest {
protected:
    TSStartDlgTest() {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = FakeNotifyProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"TSNotifyWnd";
        RegisterClassW(&windowClass);
        // Other test programs may have notify windows too: ours carry the process id.
        const std::wstring id = std::to_wstring(GetCurrentProcessId());
        m_alphaTitle = L"Tunestrand for Alpha " + id;
        m_betaTitle = L"Tunestrand for Beta " + id;
        m_alpha.running = true;
        Make(m_alpha, m_alphaTitle);
        Make(m_beta, m_betaTitle);
    }
    // The windows go first, since a window class cannot be unregistered while one of its windows
    // exists. A window that a test destroyed itself is null here and is skipped.
    ~TSStartDlgTest() override {
        for (FakeNotify* fake : {&m_alpha, &m_beta})
            if (fake->window)
                DestroyWindow(fake->window);
        UnregisterClassW(L"TSNotifyWnd", GetModuleHandleW(nullptr));
    }
    static void Make(FakeNotify& fake, const std::wstring& title) {
        // Without WS_VISIBLE the window never appears on screen, and without a parent it is a
        // top-level window.
        fake.window = CreateWindowExW(0, L"TSNotifyWnd", title.c_str(), WS_POPUP, 0, 0, 1, 1, nullptr,
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
        // The window keeps the bare address, so the FakeNotify must stay in place for as long as
        // the window lives; as members of the fixture both do.
        SetWindowLongPtrW(fake.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&fake));
    }
    // Copies the rows out, because the list control is gone once the dialog has closed. Column 0
    // is the title, column 1 the state.
    static std::vector<Row> Rows(HWND dialog) {
        HWND list = GetDlgItem(dialog, IDC_START_LIST);
        std::vector<Row> rows(size_t(ListView_GetItemCount(list)));
        for (int r = 0; r < int(rows.size()); ++r) {
            wchar_t text[300] = {};
            ListView_GetItemText(list, r, 0, text, 300);
            rows[size_t(r)].title = text;
            ListView_GetItemText(list, r, 1, text, 300);
            rows[size_t(r)].state = text;
            rows[size_t(r)].selected = ListView_GetItemState(list, r, LVIS_SELECTED) != 0;
        }
        return rows;
    }
    // Gives -1 for a title that is not listed, which Select in turn takes as no selection.
    static int RowOf(const std::vector<Row>& rows, const std::wstring& title) {
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r].title == title)
                return int(r);
        return -1;
    }
    static void Select(HWND dialog, int row) {
        HWND list = GetDlgItem(dialog, IDC_START_LIST);
        // Item -1 addresses all rows, so the old selection is cleared before one row, or none, is
        // selected.
        ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        if (row >= 0)
            ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }

    std::wstring m_alphaTitle, m_betaTitle;
    FakeNotify m_alpha, m_beta;
};

TEST_F(TSStartDlgTest, ListsEachPlayerWithItsStateAndStartsTheChosenOne) {
    // That player's remote window brings the row of its helper program, last.
    WNDCLASSW remoteClass = {};
    remoteClass.lpfnWndProc = DefWindowProcW;
    remoteClass.hInstance = GetModuleHandleW(nullptr);
    remoteClass.lpszClassName = L"COWON Jet-Audio Remocon Class";
    RegisterClassW(&remoteClass);
    HWND remote = CreateWindowExW(0, remoteClass.lpszClassName, L"Jet-Audio Remote Control", WS_POPUP, 0, 0,
                                  1, 1, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    std::vector<Row> rows;
    std::wstring columns[2];
    CTSStartDlg dialog;
    EXPECT_EQ(IDOK, DriveDialog(
                        [&](HWND open) {
                            // Read before Select changes anything, so the selected flags are those
                            // the dialog set itself.
                            rows = Rows(open);
                            HWND header = ListView_GetHeader(GetDlgItem(open, IDC_START_LIST));
                            for (int c = 0; c < 2; ++c) {
                                wchar_t text[64] = {};
                                HDITEMW item = {};
                                item.mask = HDI_TEXT;
                                item.pszText = text;
                                item.cchTextMax = 64;
                                Header_GetItem(header, c, &item);
                                columns[c] = text;
                            }
                            // Chosen by title, since the position of Alpha depends on which other
                            // windows were found.
                            Select(open, RowOf(rows, m_alphaTitle));
                        },
                        IDOK, [&] { return dialog.DoModal(nullptr); }));
    EXPECT_EQ(L"Tunestrand", columns[0]);
    EXPECT_EQ(L"state", columns[1]);
    ASSERT_GE(RowOf(rows, m_alphaTitle), 0);
    ASSERT_GE(RowOf(rows, m_betaTitle), 0);
    EXPECT_EQ(L"Running", rows[size_t(RowOf(rows, m_alphaTitle))].state);
    EXPECT_EQ(L"Closed", rows[size_t(RowOf(rows, m_betaTitle))].state);
    EXPECT_TRUE(rows[0].selected);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(L"Tunestrand for JetAudio", rows.back().title);
    EXPECT_EQ(L"Closed", rows.back().state);
    // The window is destroyed before its class is unregistered, as in the fixture, and both go
    // before the next test so that the JetAudio row does not turn up there.
    DestroyWindow(remote);
    UnregisterClassW(remoteClass.lpszClassName, GetModuleHandleW(nullptr));
    // The request may still be on its way when DoModal returns, so messages are pumped until
    // Alpha's window has counted it. Beta's count then shows that only the chosen player was
    // asked.
    EXPECT_TRUE(PumpUntil([&] { return m_alpha.startRequests == 1; }));
    EXPECT_EQ(0, m_beta.startRequests);
    EXPECT_EQ(250, m_profile->GetInt(L"Tunestrand", L"TsStartDlg_List_0", 0));
    EXPECT_EQ(100, m_profile->GetInt(L"Tunestrand", L"TsStartDlg_List_1", 0));
}

TEST_F(TSStartDlgTest, AGonePlayerIsReportedNoSelectionWaitsAndADoubleClickStarts) {
    // Each flag starts with the value that fails its check, so a dialog that never opened cannot
    // pass.
    bool openAfterGone = false, openAfterNone = false, betaListed = true;
    CTSStartDlg dialog;
    EXPECT_EQ(IDOK, DriveDialog(
                        [&](HWND open) {
                            // Beta is selected while its window exists and destroyed afterwards,
                            // so the dialog holds a row for a player that is gone when OK arrives.
                            Select(open, RowOf(Rows(open), m_betaTitle));
                            DestroyWindow(m_beta.window);
                            // Keeps the fixture's destructor from destroying the window a second
                            // time.
                            m_beta.window = nullptr;
                            // SendMessageW returns only after the dialog has handled OK, so
                            // whether it stayed open can be checked right away.
                            SendMessageW(open, WM_COMMAND, IDOK, 0);
                            openAfterGone = IsWindow(open) && IsWindowVisible(open);
                            betaListed = RowOf(Rows(open), m_betaTitle) >= 0;

                            Select(open, -1);
                            SendMessageW(open, WM_COMMAND, IDOK, 0);
                            openAfterNone = IsWindow(open) && IsWindowVisible(open);

                            // Looked up again, because the list was filled anew and Alpha may
                            // stand in another row.
                            const int alpha = RowOf(Rows(open), m_alphaTitle);
                            Select(open, alpha);
                            // Builds the notification a list view sends for a double-click, with
                            // the row in iItem. The double-click itself must end the dialog with
                            // IDOK, as the button given to DriveDialog is 0.
                            NMITEMACTIVATE click = {};
                            click.hdr.hwndFrom = GetDlgItem(open, IDC_START_LIST);
                            click.hdr.idFrom = IDC_START_LIST;
                            click.hdr.code = NM_DBLCLK;
                            click.iItem = alpha;
                            SendMessageW(open, WM_NOTIFY, IDC_START_LIST, reinterpret_cast<LPARAM>(&click));
                        },
                        0, [&] { return dialog.DoModal(nullptr); }));
    EXPECT_TRUE(openAfterGone);
    EXPECT_FALSE(betaListed) << "the list is filled again";
    // Exactly one message: the vanished player caused it, and OK without a selection added none.
    ASSERT_EQ(1u, m_app.messages.size());
    EXPECT_EQ(L"The selected player maybe closed!", m_app.messages[0].text);
    EXPECT_EQ(UINT(MB_ICONINFORMATION), m_app.messages[0].type & MB_ICONMASK);
    EXPECT_TRUE(openAfterNone);
    EXPECT_TRUE(PumpUntil([&] { return m_alpha.startRequests == 1; }));
}

} // namespace
