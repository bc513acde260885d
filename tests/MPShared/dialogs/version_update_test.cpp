/*
 * Feeds version files straight to CVersionUpdate, without a download, and checks what the user
 * gets to see. Evaluate writes the file, hands over a finished task of the given kind, and answers
 * a dialog if one opens; its result is empty when none did. Pages that would be opened land in
 * g_opened, message boxes in m_app.messages, and complaints about bad files in the log. The tests
 * compare these three and whether the check still counts as due.
 */
#include "MPShared/dialogs/version_update.h"

#include "MPShared/dialogs/dialogs_test_support.h"
#include "MPShared/dialogs/res/dialog_ids.h"
#include "MPShared/online/version_check.h"
#include "base/win32/modal_driver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Global because RecordOpen is a plain function with no object to write to; the fixture empties it
// for each test.
std::vector<std::wstring> g_opened;

void RecordOpen(HWND, const wchar_t* address) {
    g_opened.push_back(address);
}

// The page goes into the attribute as it is, so callers must escape it for XML themselves. The
// feature text has a bare line feed, which the dialog is expected to show as a carriage return and
// line feed.
std::string VersionFile(const std::string& version, const std::string& page = "") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<tunestrandinfo><curversion version=\"" + version +
           "\" NewVerDlPage=\"" + page + "\"><feature>Faster search\nBetter displays</feature></curversion>" +
           "</tunestrandinfo>";
}

// What the user saw of the new-version dialog.
struct SeenDialog {
    std::wstring caption;
    std::wstring features;
    std::wstring texts;
};

class VersionUpdateTest : public DialogsTest {
protected:
    VersionUpdateTest() { g_opened.clear(); }

    // Evaluates the file as the download's end would; a dialog that opens is answered with the button.
    std::optional<SeenDialog> Evaluate(const std::string& file, uint32_t kind,
                                       int button = IDC_VISIT_WEBSITE) {
        DownloadTask task;
        task.destPath = GetVersionFilePath();
        task.kind = kind;
        WriteFileBytes(task.destPath, file);
        std::optional<SeenDialog> seen;
        // Must exist before OnDownloadEnd, which does not return while the dialog is open. The
        // texts are read before the button is pressed, since the controls vanish with the dialog.
        ModalDriver driver({[&] {
            HWND dialog = ActiveDialog();
            if (!dialog)
                return false;
            seen = SeenDialog{WindowText(dialog), WindowText(GetDlgItem(dialog, IDC_VERSION_FEATURES)),
                              AllTexts(dialog)};
            PressButton(dialog, button);
            return true;
        }});
        CVersionUpdate(&RecordOpen).OnDownloadEnd(task);
        EXPECT_FALSE(driver.TimedOut());
        return seen;
    }
};

TEST_F(VersionUpdateTest, NewerVersionShowsWhatIsNewAndOpensOnlyAWebPage) {
    const struct {
        const char* page;
        const wchar_t* opened;
    } cases[] = {
        {"https://get.example/6.9?x=1&amp;y=2", L"https://get.example/6.9?x=1&y=2"},
        {"HTTP://get.example/", L"HTTP://get.example/"},
        {"", L"http://site.example/"},
        {"javascript:alert(1)", L"http://site.example/"},
        {"file:///C:/windows/system32/calc.exe", L"http://site.example/"},
        {"C:\\windows\\system32\\calc.exe", L"http://site.example/"},
        {"http://get.example/&quot; evil", L"http://site.example/"},
        {"http://get.example/\x01x", L"http://site.example/"},
        {"http://", L"http://site.example/"},
    };
    for (const auto& c : cases) {
        g_opened.clear();
        const std::optional<SeenDialog> seen = Evaluate(VersionFile("6.9", c.page), DK_AUTO_VERSION_CHECK);
        ASSERT_TRUE(seen) << c.page;
        EXPECT_EQ(seen->caption, L"New version notice");
        EXPECT_EQ(seen->features, L"Faster search\r\nBetter displays");
        EXPECT_NE(seen->texts.find(L"New Version Notice"), std::wstring::npos);
        // Compares the whole list, so one press must open exactly one page.
        EXPECT_EQ(g_opened, std::vector<std::wstring>{c.opened}) << c.page;
    }
    EXPECT_TRUE(m_app.messages.empty());
    // Evaluating the file also marks the check as done; a download of another kind leaves it due,
    // as a later test shows.
    EXPECT_FALSE(IsVersionCheckDue());

    // Close opens nothing; a manual check shows the dialog the same way.
    g_opened.clear();
    EXPECT_TRUE(Evaluate(VersionFile("7.0.0", "https://get.example/"), DK_MANUAL_VERSION_CHECK, IDCANCEL));
    EXPECT_TRUE(g_opened.empty());
    EXPECT_TRUE(m_app.messages.empty());
}

TEST_F(VersionUpdateTest, OnlyTheManualCheckSaysUpToDate) {
    // None of these is newer: 6.8 lacks the last part, and 5.9.999 is older by its first part
    // although its other parts are larger than those of 6.8.429.
    for (const char* version : {"6.8.429", "6.8", "5.9.999"}) {
        m_app.messages.clear();
        EXPECT_FALSE(Evaluate(VersionFile(version), DK_AUTO_VERSION_CHECK)) << version;
        EXPECT_TRUE(m_app.messages.empty()) << version;
        EXPECT_FALSE(Evaluate(VersionFile(version), DK_MANUAL_VERSION_CHECK)) << version;
        ASSERT_EQ(m_app.messages.size(), 1u) << version;
        EXPECT_EQ(m_app.messages[0].text, L"Your Tunestrand is up to date.");
        EXPECT_EQ(m_app.messages[0].type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    }
    // Without a main window there is nobody to tell.
    m_app.messages.clear();
    m_app.hasMainWnd = false;
    EXPECT_FALSE(Evaluate(VersionFile("6.8.429"), DK_MANUAL_VERSION_CHECK));
    EXPECT_TRUE(m_app.messages.empty());
}

// The task's kind decides, not the file: even version 9.0 opens no dialog, and the check stays
// due.
TEST_F(VersionUpdateTest, OtherDownloadsAreNotEvaluated) {
    EXPECT_FALSE(Evaluate(VersionFile("9.0"), DK_LYRICS_FILE));
    EXPECT_FALSE(Evaluate(VersionFile("6.8.429"), 0));
    EXPECT_TRUE(m_app.messages.empty());
    EXPECT_TRUE(IsVersionCheckDue());
}

TEST_F(VersionUpdateTest, BadFilesAreOnlyLogged) {
    // Narrowed one character at a time for the comparison with the log, which works as long as the
    // path is plain ASCII.
    const std::string path = [] {
        const std::wstring wide = GetVersionFilePath();
        return std::string(wide.begin(), wide.end());
    }();
    // The first two files cannot be parsed. The others are well-formed but unusable: a root name
    // in the wrong case, no curversion element, a version without a dot, and an empty version.
    const struct {
        std::string file;
        const char* logged;
    } cases[] = {
        {"<?xml version=\"1.0\"?><tunestrandinfo><curversion version=\"9.0\">", "parse xml FILE FAILED: "},
        {"not xml", "parse xml FILE FAILED: "},
        {"<?xml version=\"1.0\"?><TunestrandInfo><curversion version=\"9.0\"/></TunestrandInfo>",
         "xml file data error: "},
        {"<?xml version=\"1.0\"?><tunestrandinfo><feature>x</feature></tunestrandinfo>",
         "xml file data error: "},
        {VersionFile("9"), "xml file data error: "},
        {VersionFile(""), "xml file data error: "},
    };
    for (const auto& c : cases) {
        // Several cases log the same text for the same path, so the count must grow by exactly one
        // each time.
        const size_t before = CountInLog(c.logged + path);
        EXPECT_FALSE(Evaluate(c.file, DK_MANUAL_VERSION_CHECK)) << c.file;
        EXPECT_EQ(CountInLog(c.logged + path), before + 1) << c.file;
    }
    EXPECT_TRUE(m_app.messages.empty());
    // A bad file still counts as a finished check, so the next one is not due at once.
    EXPECT_FALSE(IsVersionCheckDue());
}

} // namespace
