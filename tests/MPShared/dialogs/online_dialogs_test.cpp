/*
 * Plays the user in the rating, error and login dialogs, and checks how fetched search pages are
 * kept. Drive starts a modal dialog while a list of steps polls for its window and works its
 * controls; RecordOpen takes the place of the call that would open an address. What happened is
 * then read from g_opened, from the profile and from the messages the test application collected.
 * g_opened is shared by the whole file, so it is emptied for each fixture and again before each
 * table case that checks it.
 */
#include "MPShared/dialogs/dialogs_test_support.h"
#include "MPShared/dialogs/internet_error.h"
#include "MPShared/dialogs/login_dlg.h"
#include "MPShared/dialogs/rate_lyrics_dlg.h"
#include "MPShared/dialogs/res/dialog_ids.h"
#include "MPShared/dialogs/search_pages.h"
#include "MPShared/online/client_session.h"
#include "base/win32/modal_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Addresses handed to RecordOpen, in call order. A global, because RecordOpen is a plain function
// with no object to write to.
std::vector<std::wstring> g_opened;

// The text is copied into a string, so the address need not outlive the call.
void RecordOpen(HWND, const wchar_t* address) {
    g_opened.push_back(address);
}

// The other fields keep their defaults: the tests judge these rows by location alone.
LyricsItem Row(const wchar_t* location) {
    LyricsItem item;
    item.location = location;
    return item;
}

TEST(SearchPagesTest, OnlyHttpRowsAreKeptAndPagesAreKeptByTheNumberAskedFor) {
    CLyricsItemList results;
    for (const wchar_t* location : {L"http://a.example/1.lrc", L"HTTP://a.example/2.lrc",
                                    L"C:\\lyrics\\x.lrc", L"\\\\server\\share\\x.lrc", L"file:///C:/x.lrc",
                                    L"https://a.example/3.lrc", L"http://", L"song://id3v2/uslt/eng"})
        results.AddUnique(Row(location));
    CSearchPages pages;
    // The server claims it sent page 7 of 3: the page asked for stands.
    pages.Accept(0, 7, 3, results);
    // The caller's own list is checked here, not the kept copy: after Accept it holds the web rows
    // only, in their first order.
    ASSERT_EQ(results.GetCount(), 2u);
    EXPECT_EQ(results.GetAt(0)->location, L"http://a.example/1.lrc");
    EXPECT_EQ(results.GetAt(1)->location, L"HTTP://a.example/2.lrc");
    // Pages count from 0, so page 0 of 3 has a next page and no previous one.
    EXPECT_EQ(pages.GetPage(), 0);
    EXPECT_EQ(pages.GetPageCount(), 3);
    EXPECT_TRUE(pages.HasNext());
    EXPECT_FALSE(pages.HasPrev());
    ASSERT_TRUE(pages.Find(0));
    EXPECT_EQ(pages.Find(0)->GetCount(), 2u);
    // Page 1 was never fetched: a missing page is searched for, not taken from a neighbour.
    EXPECT_FALSE(pages.Find(1));

    CLyricsItemList second;
    second.AddUnique(Row(L"http://a.example/9.lrc"));
    // Page 2 was asked for, so the claimed page -5 is ignored, and the claimed count of 1073741824
    // is cut to kMaxPages.
    pages.Accept(2, -5, 1 << 30, second);
    EXPECT_EQ(pages.GetPage(), 2);
    EXPECT_EQ(pages.GetPageCount(), CSearchPages::kMaxPages);
    ASSERT_TRUE(pages.Find(2));
    EXPECT_FALSE(pages.Find(1));

    // A count below the page just fetched cannot hide it; a single page is not kept.
    CSearchPages single;
    CLyricsItemList one;
    one.AddUnique(Row(L"http://a.example/1.lrc"));
    // A claimed count of 0 becomes 1, because page 0 has just arrived.
    single.Accept(0, 0, 0, one);
    EXPECT_EQ(single.GetPageCount(), 1);
    EXPECT_FALSE(single.Find(0));
    // Page 4 against a claimed count of 2: the count is raised to 4 + 1 = 5, which makes this the
    // last page.
    single.Accept(4, 0, 2, one);
    EXPECT_EQ(single.GetPageCount(), 5);
    EXPECT_FALSE(single.HasNext());
}

class OnlineDialogsTest : public DialogsTest {
protected:
    OnlineDialogsTest() { g_opened.clear(); }

    // Opens nothing but the dialog; the steps play the user.
    void Drive(std::vector<ModalDriver::Step> steps, const std::function<void()>& run) {
        // The driver must exist before run is called, because DoModal does not return until the
        // dialog closes. A step that returns false, usually because no dialog is up yet, is tried
        // again; true moves on to the next.
        ModalDriver driver(std::move(steps));
        run();
        EXPECT_FALSE(driver.TimedOut());
        // A dialog that closed too early would leave steps unplayed, and their checks would be
        // skipped without notice.
        EXPECT_TRUE(driver.Finished());
    }

    // A missing key and an erased value both read as empty.
    std::wstring Stored(const wchar_t* key) { return m_profile->GetDefSectionString(key, L""); }
};

// The number goes out as "&rating=" added to the page address. The schemes http and https are
// accepted in either letter case; for any other address nothing is opened.
TEST_F(OnlineDialogsTest, RatingOpensOnlyAWebPageWithTheChosenNumber) {
    const struct {
        const wchar_t* page;
        const wchar_t* opened;
    } cases[] = {
        {L"http://rate.example/?id=5", L"http://rate.example/?id=5&rating=3"},
        {L"HTTPS://rate.example/?id=5", L"HTTPS://rate.example/?id=5&rating=3"},
        {L"C:\\windows\\system32\\calc.exe", nullptr},
        {L"\\\\server\\share\\x.exe", nullptr},
        {L"file:///C:/x.exe?", nullptr},
        {L"mailto:a@b.example?", nullptr},
    };
    for (const auto& c : cases) {
        g_opened.clear();
        CDlgRateLyrics dialog(&RecordOpen);
        dialog.rateUrl = c.page;
        std::wstring entries;
        Drive({[&] {
                  HWND d = ActiveDialog();
                  if (!d)
                      return false;
                  HWND list = GetDlgItem(d, IDC_RATING_LIST);
                  // The list starts on the last of its five entries. Index 2 is then chosen, which
                  // is the third entry and goes out as rating=3, so the number is the index plus
                  // one.
                  EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 4);
                  EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 5);
                  SendMessageW(list, CB_SETCURSEL, 2, 0);
                  PressButton(d, IDOK);
                  return true;
              }},
              [&] { EXPECT_EQ(dialog.DoModal(nullptr), IDOK); });
        // A refused address still ends the dialog with IDOK; the only difference is that nothing
        // was recorded.
        if (c.opened)
            EXPECT_EQ(g_opened, std::vector<std::wstring>{c.opened}) << c.page;
        else
            EXPECT_TRUE(g_opened.empty()) << c.page;
    }
}

TEST_F(OnlineDialogsTest, RatingStoresTheHideLinkBoxAtOnce) {
    CDlgRateLyrics dialog(&RecordOpen);
    Drive({[&] {
              HWND d = ActiveDialog();
              if (!d)
                  return false;
              EXPECT_EQ(IsDlgButtonChecked(d, IDC_HIDE_RATE_LINK), BST_UNCHECKED);
              // BM_CLICK changes the box and notifies the dialog before SendDlgItemMessageW
              // returns, so the profile can be read on the next line while the dialog is still
              // open.
              SendDlgItemMessageW(d, IDC_HIDE_RATE_LINK, BM_CLICK, 0, 0);
              EXPECT_EQ(m_profile->GetInt(L"Tunestrand", L"HideRateLink", 0), 1);
              // Posted rather than sent, so that this step has returned before the dialog handles
              // the cancel and closes.
              PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
              return true;
          }},
          [&] { EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL); });
    EXPECT_TRUE(g_opened.empty());
}

TEST_F(OnlineDialogsTest, InternetErrorsWithAdviceGetTheHelpDialogOthersAMessageBox) {
    const struct {
        int code;
        const wchar_t* advice; // the start of it; null: a message box
    } cases[] = {
        {10060, L"The server may be too busy"},
        {1011, L"If you access internet via the the network proxy"},
        {1012, L"If you access internet via the the network proxy"},
        {10013, L"Maybe your internet firewall blocked Tunestrand"},
        {10061, L"1. First make sure"},
        {1013, nullptr},
        {16, nullptr},
    };
    for (const auto& c : cases) {
        m_app.messages.clear();
        const std::wstring line = InternetErrorLine(c.code);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. For 10060 the line must begin with "Error Code: 10060,  ".
        EXPECT_EQ(line.rfind(L"Error Code: " + std::to_wstring(c.code) + L",  ", 0), 0u) << line;
        EXPECT_GT(line.size(), 16u);
        std::wstring seenLine, seenAdvice;
        // Drive is not used here: codes without advice show no dialog, the step never finishes,
        // and Drive's check for finished steps would fail.
        ModalDriver driver({[&] {
            HWND d = ActiveDialog();
            if (!d)
                return false;
            seenLine = WindowText(GetDlgItem(d, IDC_ERROR_LINE));
            seenAdvice = WindowText(GetDlgItem(d, IDC_ERROR_ADVICE));
            PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
            return true;
        }});
        ShowInternetError(nullptr, c.code);
        if (c.advice) {
            EXPECT_EQ(seenLine, line);
            EXPECT_EQ(seenAdvice.rfind(c.advice, 0), 0u) << c.code;
            EXPECT_TRUE(m_app.messages.empty());
        } else {
            // Still empty because the step never found a dialog to read.
            EXPECT_TRUE(seenLine.empty()) << c.code;
            ASSERT_EQ(m_app.messages.size(), 1u);
            EXPECT_EQ(m_app.messages[0].text, line);
            // Only the icon bits are compared; the choice of buttons is left open.
            EXPECT_EQ(m_app.messages[0].type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
        }
    }
    // The system's text of a socket error, whole.
    EXPECT_NE(InternetErrorLine(10061).find(L"onnect"), std::wstring::npos) << InternetErrorLine(10061);
    EXPECT_NE(InternetErrorAdvice(10061).find(L"\r\n2. Check whether your internet firewall"),
              std::wstring::npos);
    EXPECT_NE(InternetErrorAdvice(10061).find(L"\r\n3. Check whether you access"), std::wstring::npos);
}

TEST_F(OnlineDialogsTest, ReportBugWritesToTheFeedbackMailboxAndNothingElse) {
    const struct {
        const char* contact;
        const wchar_t* opened; // null: nothing
    } cases[] = {
        {"bugs@site.example", L"mailto:bugs@site.example?subject=Report bug"},
        {"bugs@site.example\" -x", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        // Written before the dialog is made, so that it finds this case's contact. A contact with
        // a quote and a blank, or an empty one, must not become a mail address.
        WriteInstall(std::string("WebHost=site.example\r\nContact=") + c.contact + "\r\n");
        g_opened.clear();
        CErrorResolveDlg dialog(L"Error Code: 10060,  x", L"advice", &RecordOpen);
        Drive({[&] {
                  HWND d = ActiveDialog();
                  if (!d)
                      return false;
                  HWND link = GetDlgItem(d, IDC_REPORT_BUG);
                  // The link is worked with mouse messages: a press and a release at the same
                  // point inside it make one click.
                  SendMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
                  SendMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
                  PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
                  return true;
              }},
              [&] { dialog.DoModal(nullptr); });
        if (c.opened)
            EXPECT_EQ(g_opened, std::vector<std::wstring>{c.opened}) << c.contact;
        else
            EXPECT_TRUE(g_opened.empty()) << c.contact;
    }
}

TEST_F(OnlineDialogsTest, ThePasswordMaskIsStoredProtectedOldClearValuesStillReadAndUntickingErasesIt) {
    // Written in the clear by older versions.
    m_profile->WriteDefSectionString(L"LoginPwdMask", L"0123456789ABCDEF");
    EXPECT_EQ(ReadStoredPasswordMask(), L"0123456789ABCDEF");
    StorePasswordMask(L"FEDCBA9876543210");
    // This looks at the raw stored text, which must not contain the mask. The check for a value
    // that is not empty keeps this from passing because nothing was stored at all.
    EXPECT_EQ(Stored(L"LoginPwdMask").find(L"FEDCBA9876543210"), std::wstring::npos);
    EXPECT_FALSE(Stored(L"LoginPwdMask").empty());
    EXPECT_EQ(ReadStoredPasswordMask(), L"FEDCBA9876543210");

    // The dialog opens with the remembered account; unticking and OK erase the mask (no server is
    // configured, so the login fails and the dialog stays until cancelled).
    m_profile->WriteDefSectionInt(L"rememberPwd", 1);
    m_profile->WriteDefSectionString(L"LoginName", L"tester");
    // A login records its outcome in the program-wide session, so one must exist before OK is
    // pressed with both fields filled.
    ProgramWide<CTSClientSession> session;
    CLoginDlg dialog;
    Drive({[&] {
               HWND d = ActiveDialog();
               if (!d)
                   return false;
               EXPECT_EQ(WindowText(GetDlgItem(d, IDC_LOGIN_NAME)), L"tester");
               // The box is filled with the stored mask itself, not with a password.
               EXPECT_EQ(WindowText(GetDlgItem(d, IDC_PASSWORD)), L"FEDCBA9876543210");
               EXPECT_EQ(IsDlgButtonChecked(d, IDC_REMEMBER_PASSWORD), BST_CHECKED);
               CheckDlgButton(d, IDC_REMEMBER_PASSWORD, BST_UNCHECKED);
               PressButton(d, IDOK);
               return true;
           },
           [&] { return !m_app.messages.empty() && ActiveDialog() != nullptr; },
           [&] {
               // Reached only after the step before has seen both the failure message and an
               // active dialog, so the cancel cannot overtake the login.
               PostMessageW(ActiveDialog(), WM_COMMAND, IDCANCEL, 0);
               return true;
           }},
          [&] { EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL); });
    EXPECT_TRUE(Stored(L"LoginPwdMask").empty());
    EXPECT_EQ(Stored(L"LoginName"), L"tester");
    // The default is 1, so a 0 proves that the setting was written and not merely missing.
    EXPECT_EQ(m_profile->GetInt(m_profile->GetDefaultSection().c_str(), L"rememberPwd", 1), 0);
    ASSERT_FALSE(m_app.messages.empty());
    EXPECT_EQ(m_app.messages.back().text, L"Connect to server FAILED.");
}

TEST_F(OnlineDialogsTest, LoginWithEmptyFieldsAsksForThemAndIgnoreClosesWithOk) {
    CLoginDlg dialog;
    Drive({[&] {
               HWND d = ActiveDialog();
               if (!d)
                   return false;
               // This test stores no account, so OK is pressed with both boxes empty.
               PressButton(d, IDOK);
               return true;
           },
           [&] { return !m_app.messages.empty(); },
           [&] {
               PressButton(ActiveDialog(), IDIGNORE);
               return true;
           }},
          [&] { EXPECT_EQ(dialog.DoModal(nullptr), IDOK); });
    // Exactly one message: the empty fields stopped the login before a connection could fail and
    // add a second.
    ASSERT_EQ(m_app.messages.size(), 1u);
    EXPECT_EQ(m_app.messages[0].text, L"Please input user name and password!");
}

} // namespace
