// The whole check: the version file fetched over loopback HTTP by the lyrics download manager, its
// download-end event evaluated on this thread as the application does.

#include "MPShared/dialogs/dialogs_test_support.h"
#include "MPShared/dialogs/version_update.h"
#include "MPShared/host/msg_wnd.h"
#include "MPShared/online/loopback_server.h"
#include "MPShared/online/lyrics_download_mgr.h"
#include "MPShared/online/version_check.h"
#include "base/result_codes.h"
#include "base/win32/modal_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string HttpFile(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string VersionFile(const char* version) {
    return std::string(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<tunestrandinfo><curversion version=\"") +
           version + "\" NewVerDlPage=\"\"><feature>New things</feature></curversion></tunestrandinfo>";
}

// Event 18 handed to the version evaluation, as the application does.
class VersionEvaluator : public IEventHandler {
public:
    void OnEvent(IEvent* event) override {
        ++ends;
        update.OnDownloadEnd(*static_cast<CEventDownloadEnd*>(event)->task);
    }
    CVersionUpdate update{[](HWND, const wchar_t*) {}};
    int ends = 0;
};

class VersionCheckFlowTest : public DialogsTest {
protected:
    VersionCheckFlowTest() {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        EXPECT_EQ(m_window->Create(), 0);
        m_dispatcher->RegisterHandler(ET_DOWNLOAD_END, &m_evaluator);
    }
    ~VersionCheckFlowTest() override {
        m_downloads.Stop();
        m_dispatcher->UnregisterHandler(ET_DOWNLOAD_END, &m_evaluator);
        PumpPending();
        WSACleanup();
    }

    // A server with the file; the version link points at it.
    std::unique_ptr<LoopbackServer> Serve(const char* version) {
        auto server =
            std::make_unique<LoopbackServer>(std::vector<std::string>{HttpFile(VersionFile(version))});
        WriteInstall("WebHost=site.example\r\nSecondWebHost=127.0.0.1:" + std::to_string(server->Port()) +
                     "\r\n");
        return server;
    }
    bool WaitForEnds(int count) {
        return PumpUntil([&] { return m_evaluator.ends >= count; }, 20000);
    }

    // Events reach this thread through the message window.
    ProgramWide<CEventsDispatcher> m_dispatcher;
    ProgramWide<CMPMsgWnd> m_window;
    VersionEvaluator m_evaluator;
    CLyricsDownloadMgr m_downloads;
};

TEST_F(VersionCheckFlowTest, ManualCheckFetchesTheFileAndSaysUpToDate) {
    auto server = Serve("6.8.429");
    WriteFileBytes(GetVersionFilePath(), "old file");
    SetFileAttributesW(GetVersionFilePath().c_str(), FILE_ATTRIBUTE_READONLY);
    ASSERT_EQ(CheckNewVersion(m_downloads), 0);
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_EQ(server->Request().rfind("GET /tsver.xml HTTP/1.", 0), 0u) << server->Request();
    EXPECT_EQ(ReadFileBytes(GetVersionFilePath()), VersionFile("6.8.429"));
    ASSERT_EQ(m_app.messages.size(), 1u);
    EXPECT_EQ(m_app.messages[0].text, L"Your Tunestrand is up to date.");
    EXPECT_FALSE(IsVersionCheckDue());
}

TEST_F(VersionCheckFlowTest, WeeklyCheckRunsOnceAndShowsANewerVersion) {
    auto server = Serve("6.9.1");
    bool shown = false;
    ModalDriver driver({[&] {
        HWND dialog = ActiveDialog();
        if (!dialog)
            return false;
        shown = WindowText(GetDlgItem(dialog, 1257)) == L"New things";
        PressButton(dialog, IDCANCEL);
        return true;
    }});
    AutoCheckNewVersion(m_downloads);
    EXPECT_FALSE(IsVersionCheckDue()); // stored before the download
    ASSERT_TRUE(WaitForEnds(1));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(m_app.messages.empty());

    EXPECT_EQ(server->Request().rfind("GET /tsver.xml HTTP/1.", 0), 0u) << server->Request();

    // Within the week nothing is fetched: a check would first delete the file it fetched. (The task
    // leaves the queue just after its end was handled.)
    ASSERT_TRUE(PumpUntil([&] { return !m_downloads.IsUrlQueued(GetWebLink(9)); }));
    AutoCheckNewVersion(m_downloads);
    EXPECT_FALSE(m_downloads.IsUrlQueued(GetWebLink(9)));
    EXPECT_TRUE(FileExists(GetVersionFilePath().c_str()));
}

TEST_F(VersionCheckFlowTest, WithoutAWebHostNothingIsFetched) {
    WriteInstall("WebHost=site.example\r\n");
    ASSERT_TRUE(GetWebLink(9).empty());
    AutoCheckNewVersion(m_downloads);
    EXPECT_TRUE(IsVersionCheckDue()); // nothing was checked
    EXPECT_TRUE(m_app.messages.empty());
    EXPECT_EQ(CheckNewVersion(m_downloads), RC_CONNECT_FAILED);
    ASSERT_EQ(m_app.messages.size(), 1u);
    EXPECT_EQ(m_app.messages[0].text, L"No lyrics server is configured.");
    EXPECT_FALSE(FileExists(GetVersionFilePath().c_str()));
}

} // namespace
