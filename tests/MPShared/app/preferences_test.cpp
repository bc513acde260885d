// Every option of the lyrics, system and advanced preference pages, changed through the dialog's
// controls in a started application: it takes effect at once and is read back after a restart.

#include "MPShared/app/app_fixture.h"
#include "MPShared/app/app_globals.h"
#include "MPShared/app/command_dialogs.h"
#include "MPShared/app/common_cmd_handler.h"
#include "MPShared/dialogs/prefs/preference_dlg.h"
#include "MPShared/dialogs/prefs/prefs_driver.h"
#include "MPShared/host/command_table.h"
#include "MPShared/online/client_session.h"
#include "MPShared/shell/mp_hotkey.h"
#include "MPShared/shell/mp_skin_main_wnd.h"
#include "base/events.h"
#include "base/profile.h"
#include "skin/skin_wnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Drives the preference dialog in a started application and checks each change in up to four
// places: the events sent, the live objects, the settings file and the state after a restart. A
// table of Option entries holds the action and the expected results, and one test walks it in a
// single run, so the changes pile up and are checked together at the end. Folder and file choices
// are answered by replaced services, which TearDown puts back. A second test checks which page the
// commands open, and over which kind of window.
class PreferencesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_EQ(1, Start(7));
        // Comes after the start, as the dispatcher is reached through the application's globals.
        Listen();
        PreferenceServices& services = GetPreferenceServices();
        // Answers at once, so no folder picker waits for a user. It reads the member at the time
        // of the call and captures the fixture, which is why TearDown has to replace it.
        services.chooseFolder = [this](CBaseWnd*, const std::wstring&, std::wstring& folder) {
            folder = m_chosenFolder;
            return true;
        };
        services.openFile = [](CBaseWnd*, const std::wstring&, const std::wstring&, const wchar_t*,
                               std::wstring& path) {
            // The "editor" option expects this same path after the restart.
            path = L"C:\\Tools\\Editor.exe";
            return true;
        };
    }
    void TearDown() override {
        // The dispatcher must let go of m_events before the fixture is destroyed, and it is still
        // reached through the globals here, ahead of the base class's TearDown.
        Globals().dispatcher->RemoveAllHandlers();
        GetPreferenceServices() = PreferenceServices();
        AppFixture::TearDown();
    }
    void Listen() {
        for (uint32_t type : {ET_MAIN_DISPLAY_SETTING_CHANGED, ET_SETTING_CHANGED})
            Globals().dispatcher->RegisterHandler(type, &m_events);
    }
    void Restart() {
        // Listen is not called again after this, so the checks that follow a restart look at
        // settings, objects and controls, not at events.
        HostCallback(HM_STOP, 0, 0);
        ASSERT_EQ(1, Start(7));
    }
    CAppGlobals& Globals() { return GetAppGlobals(); }
    CPreferenceDlg& Dialog() { return *ProgramWide<CPreferenceDlg>::Find(); }
    // The page, opened as the command table opens it over the main window.
    HWND OpenPage(int pageId) {
        GetCommandDialogs().preferences(Globals().app->GetMainWnd(), pageId, false);
        CPreferencePageBase* page = Dialog().GetCurrentPage();
        // Null when the dialog has no current page; the caller has to test for it before using the
        // controls.
        return page ? page->GetHwnd() : nullptr;
    }
    // SendMessageW returns only after the dialog has handled the OK, so whatever closing stores is
    // written by the next statement.
    void CloseDialog() { SendMessageW(Dialog().GetHwnd(), WM_COMMAND, IDOK, 0); }
    // What the settings file holds, read by a store of its own.
    std::wstring Stored(const wchar_t* section, const wchar_t* key) {
        // A fresh store opened on the same path sees only what has reached the file, not a value
        // still held in the application's own profile object.
        CProfile file;
        file.Open(Globals().profile->GetPath().c_str(), L"Tunestrand");
        // No option expects "(none)", so a key that was never written fails the comparison instead
        // of passing as a default.
        return file.GetString(section, key, L"(none)");
    }

    CEventRecorder m_events;
    // Has no closing backslash: the download folder is expected back with one added, "C:\Lyrics
    // Here\", while the search folder is looked up just as it stands here.
    std::wstring m_chosenFolder = L"C:\\Lyrics Here";
};

// How one option is changed and what shows that it took effect; stored is the file's text afterwards
// (no key: the check after the restart says it all).
struct Option {
    const char* what;
    int page;
    // Gets the window of the page that was just opened, not that of the dialog around it.
    std::function<void(HWND page)> change;
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* stored;
    // The exact list of events, in order, among the two types Listen registers. Left empty, it
    // demands that neither type is seen at all.
    std::vector<SeenEvent> events;
    // Asked right after the change, with the dialog still open unless the change closed it. An
    // empty function skips the check.
    std::function<bool()> live;
    std::function<bool()> afterRestart;
};

// An advanced row, changed through its action menu.
std::function<void(HWND)> Action(const wchar_t* row, const wchar_t* action) {
    // The pointers are captured, not the texts, so both must outlive the function; the table
    // passes string literals. A failed assertion leaves only this lambda: the action is not tried,
    // but the test goes on with the option's other checks.
    return [row, action](HWND page) {
        ASSERT_EQ(1, SelectRows(page, row)) << row;
        ASSERT_TRUE(ChooseAction(page, action)) << row;
    };
}

std::function<void(HWND)> Click(int id) {
    return [id](HWND page) { ClickItem(page, id); };
}

TEST_F(PreferencesTest, EveryOptionTakesEffectAtOnceAndSurvivesARestart) {
    CAppGlobals& g = Globals();
    // Builds a reader without reading yet: the second pair of brackets in setting(...)() fetches
    // the value, so it is the one in force at the time of the check.
    const auto setting = [](const wchar_t* section, const wchar_t* key, int def) {
        return [=] { return GetAppGlobals().profile->GetInt(section, key, def); };
    };
    // The order counts for little except that nothing is undone between entries: each one works on
    // the settings its predecessors left. Entries that stop after the stored text have no events,
    // no live check and no check after the restart.
    const Option options[] = {
        // Lyrics download: read by the download manager when a download ends.
        {"download folder",
         kPrefPageLyricsDownload,
         [](HWND page) { ClickItem(page, IDC_DL_FOLDER); },
         nullptr,
         nullptr,
         nullptr,
         {},
         [&] { return g.downloadMgr->GetDownloadFolder() == L"C:\\Lyrics Here\\"; },
         [] { return GetProfilePath(L"Download", L"LyricsDownPath", L"") == L"C:\\Lyrics Here\\"; }},
        {"song's folder",
         kPrefPageLyricsDownload,
         Click(IDC_DL_IN_SONG_DIR),
         L"Download",
         L"DownSaveInSongDir",
         L"0",
         {},
         [&] { return setting(L"Download", L"DownSaveInSongDir", 1)() == 0; }},
        {"in the song file", kPrefPageLyricsDownload, Click(IDC_DL_EMBEDDED), L"Download", L"DownSaveEmbeded",
         L"1"},
        {"no SYLT", kPrefPageLyricsDownload, Click(IDC_DL_SYLT), L"Download", L"DownSaveId3v2Sylt", L"0"},
        {"no USLT", kPrefPageLyricsDownload, Click(IDC_DL_USLT), L"Download", L"DownSaveId3v2Uslt", L"0"},
        {"Lyrics3", kPrefPageLyricsDownload, Click(IDC_DL_LYRICS3), L"Download", L"DownSaveLyrics3v2", L"1"},
        {"song's name", kPrefPageLyricsDownload, Click(IDC_DL_SONG_NAME), L"Download", L"DownSaveName", L"1"},
        // Internet: the sessions read the proxy when they connect.
        {"proxy",
         kPrefPageInternet,
         [](HWND page) {
             // The password has a colon of its own, to show that it survives being joined to the
             // user name with another one. The port is typed as text and has to come back as the
             // number 3128.
             ClickItem(page, IDC_NET_USE_PROXY);
             TypeItem(page, IDC_NET_ADDRESS, L"proxy.example");
             TypeItem(page, IDC_NET_PORT, L"3128");
             TypeItem(page, IDC_NET_USER, L"ann");
             TypeItem(page, IDC_NET_PASSWORD, L"pa:ss");
             // The boxes are stored when the dialog closes.
             SendMessageW(GetParent(page), WM_COMMAND, IDOK, 0);
         },
         L"Tunestrand",
         L"ProxyServer",
         L"proxy.example",
         {},
         [] {
             std::wstring server;
             int port = 0;
             // The server and port are compared only once LoadProxySettings has reported success.
             // The credentials are the Base64 form of user, colon and password.
             return LoadProxySettings(server, port) && server == L"proxy.example" && port == 3128 &&
                    GetProxyCredentials() == "YW5uOnBhOnNz"; // ann:pa:ss
         },
         [] { return GetProxyCredentials() == "YW5uOnBhOnNz"; }},
        // Startup: read at the next start.
        {"no update check", kPrefPageStartup, Click(IDC_START_CHECK_VERSION), L"Tunestrand", L"CheckNewVer",
         L"0"},
        {"not in QCD", kPrefPageStartup, Click(IDC_RUN_QCD), L"Tunestrand", L"Quintessential Player", L"0"},
        {"not in VLC", kPrefPageStartup, Click(IDC_RUN_VLC), L"Tunestrand", L"VLC Media Player", L"0"},
        // Advanced.
        {"opacity", kPrefPageAdvanced, Action(L"Window opaque percent", L"80"), L"Tunestrand",
         L"WindowOpaquePercent", L"80"},
        {"toolbar",
         kPrefPageAdvanced,
         Action(L"Hide toolbar", L"Yes"),
         L"Tunestrand",
         L"HideToolbar",
         L"1",
         {{ET_SETTING_CHANGED, L"HideToolbar", L"1"}}},
        {"with the player", kPrefPageAdvanced, Action(L"Activate, minimize", L"No"), L"Tunestrand",
         L"ActivateWithWinamp", L"0"},
        {"hide without lyrics", kPrefPageAdvanced, Action(L"if no lyrics is opened", L"Yes"), L"Tunestrand",
         L"AutoHideIfNoLyrics", L"1"},
        {"hide for movies", kPrefPageAdvanced, Action(L"when playing movie", L"No"), L"Tunestrand",
         L"AutoHideOnPlayMovie", L"0"},
        {"width", kPrefPageAdvanced, Action(L"window width", L"Yes"), L"Tunestrand", L"AutoAdjustWndWidth",
         L"1"},
        {"height", kPrefPageAdvanced, Action(L"window height", L"No"), L"Tunestrand", L"AutoAdjustWndHeight",
         L"0"},
        {"vertical position",
         kPrefPageAdvanced,
         Action(L"vertical position", L"Yes"),
         L"LyrDispaly",
         L"EnableAdjustVertAlign",
         L"1",
         {{ET_MAIN_DISPLAY_SETTING_CHANGED, L"EnableAdjustVertAlign", L"1"}}},
        {"line spacing",
         kPrefPageAdvanced,
         Action(L"line spacing", L"5"),
         L"LyrDispaly",
         L"LineSpacing",
         L"5",
         {{ET_MAIN_DISPLAY_SETTING_CHANGED, L"LineSpacing", L"5"}}},
        {"delay",
         kPrefPageAdvanced,
         Action(L"delay time", L"-1.5"),
         L"LyrDispaly",
         L"LyrDelayTime",
         L"-1500",
         {},
         [&] { return g.document->delay == -1500; },
         [&] { return g.document->delay == -1500; }},
        {"auto download",
         kPrefPageAdvanced,
         Action(L"Auto download lyrics", L"No"),
         L"Download",
         L"EnableAuoDownload",
         L"0",
         {},
         [&] { return !g.downloadMgr->IsAutoDownload(); },
         [&] { return !g.downloadMgr->IsAutoDownload(); }},
        {"only synchronised", kPrefPageAdvanced, Action(L"Only download synchronized", L"Yes"), L"Download",
         L"OnlyDlSyncLyr", L"1"},
        {"no search dialog", kPrefPageAdvanced, Action(L"Pop up lyrics searching", L"No"), L"Download",
         L"DownLrcUserSelect", L"0"},
        {"a, b, c", kPrefPageAdvanced, Action(L"a, b, c", L"Yes"), L"Download", L"DownSaveByABC", L"1"},
        {"search folder",
         kPrefPageAdvanced,
         Action(L"Lyrics search folder", L"Add folder..."),
         nullptr,
         nullptr,
         nullptr,
         {},
         [&] { return g.localSearch->HasSearchFolder(L"C:\\Lyrics Here"); },
         [&] { return g.localSearch->HasSearchFolder(L"C:\\Lyrics Here"); }},
        {"editor",
         kPrefPageAdvanced,
         Action(L"External Lyrics Editor", L"Browse..."),
         nullptr,
         nullptr,
         nullptr,
         {},
         nullptr,
         [] { return GetProfilePath(L"Tunestrand", L"LyricsEditor", L"") == L"C:\\Tools\\Editor.exe"; }},
        {"tray: previous", kPrefPageAdvanced, Action(L"control: Previous Track", L"Yes"), L"Tunestrand",
         L"TrayIcon0", L"1"},
        {"tray: play", kPrefPageAdvanced, Action(L"control: Play/Pause", L"Yes"), L"Tunestrand", L"TrayIcon1",
         L"1"},
        {"tray: next", kPrefPageAdvanced, Action(L"control: Next Track", L"Yes"), L"Tunestrand", L"TrayIcon2",
         L"1"},
        {"tray only",
         kPrefPageAdvanced,
         Action(L"in System tray and taskbar", L"S&ystem tray only"),
         L"Tunestrand",
         L"ShowIconOn",
         L"1",
         {{ET_SETTING_CHANGED, L"ShowIconOn", L"1"}},
         [&] {
             // A main window of another type gives null and fails the check instead of crashing. A
             // tool window has no task-bar button, which is how "tray only" shows.
             auto* main = dynamic_cast<CMPSkinMainWnd*>(g.app->GetMainWnd());
             return main && (GetWindowLongW(main->GetHwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
         }},
    };
    for (const Option& option : options) {
        SCOPED_TRACE(option.what);
        // Opened anew for each option, since the proxy entry closes the dialog as part of its
        // change.
        HWND page = OpenPage(option.page);
        ASSERT_TRUE(page);
        // Cleared after the page is open, so that events raised by opening it are not counted as
        // the option's.
        m_events.seen.clear();
        option.change(page);
        // Lets messages still in the queue be handled before the recorder is compared.
        PumpPending();
        // Setting "Hide toolbar" to Yes must give just one event, ET_SETTING_CHANGED with
        // "HideToolbar" and "1"; a repeated or additional one fails too.
        EXPECT_EQ(option.events, m_events.seen);
        if (option.live) {
            EXPECT_TRUE(option.live());
        }
    }
    CloseDialog();
    // A pass of its own after all the changes, so it also catches an option that overwrote the
    // value of an earlier one.
    for (const Option& option : options)
        if (option.key) {
            EXPECT_EQ(option.stored, Stored(option.section, option.key)) << option.what;
        }

    Restart();
    // The functions go through the globals again on each call, so they see the objects of the new
    // start.
    for (const Option& option : options)
        if (option.afterRestart) {
            EXPECT_TRUE(option.afterRestart()) << option.what;
        }
    // The pages show what was stored.
    HWND page = OpenPage(kPrefPageLyricsDownload);
    EXPECT_TRUE(IsItemChecked(page, IDC_DL_IN_SONG_DIR));
    EXPECT_TRUE(IsItemChecked(page, IDC_DL_SONG_NAME));
    EXPECT_FALSE(IsItemChecked(page, IDC_DL_SYLT));
    page = OpenPage(kPrefPageInternet);
    EXPECT_TRUE(IsItemChecked(page, IDC_NET_USE_PROXY));
    EXPECT_EQ(L"pa:ss", WindowText(GetDlgItem(page, IDC_NET_PASSWORD)));
    page = OpenPage(kPrefPageAdvanced);
    // The menu offered -1.5 seconds; the file holds -1.5 * 1000 = -1500, and the row shows that
    // stored number.
    EXPECT_EQ(L"-1500", ListText(GetDlgItem(page, IDC_ADV_LIST), RowOf(page, L"delay time"), 1));
    CloseDialog();

    // A host of that name finds the program switched off.
    HostCallback(HM_STOP, 0, 0);
    // The "not in QCD" entry stored 0 under a key of exactly this name, and the start is expected
    // to return 0 for it.
    m_host.playerName = "Quintessential Player";
    EXPECT_EQ(0, Start(7));
}

TEST_F(PreferencesTest, TheCommandsOpenTheirPageOverTheMainAndTheFloatingWindow) {
    // The dialog is not closed between the passes, so the second also checks that an open dialog
    // changes to floating mode and goes back from the display page to the themes.
    for (bool floating : {false, true}) {
        CMPCommonCmdHandler handler(floating);
        EXPECT_TRUE(handler.OnSkinCommand(CMD_PREFERENCES));
        ASSERT_TRUE(Dialog().GetHwnd());
        EXPECT_EQ(floating, Dialog().IsFloatingMode());
        EXPECT_EQ(kPrefPageThemes, Dialog().GetCurrentPage()->GetPageId());
        // Sent while the dialog is open on the themes, so the page has to change.
        EXPECT_TRUE(handler.OnSkinCommand(ID_DISPLAY_OPT));
        EXPECT_EQ(kPrefPageLyrDisplay, Dialog().GetCurrentPage()->GetPageId());
    }
    // The stop closes it.
    HostCallback(HM_STOP, 0, 0);
    EXPECT_FALSE(Dialog().GetHwnd());
}

} // namespace
