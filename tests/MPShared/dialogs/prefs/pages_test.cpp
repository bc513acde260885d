// The pages of the lyrics, system and advanced settings, driven through their controls, and the page
// base's bindings.

#include "MPShared/dialogs/prefs/pref_items.h"
#include "MPShared/dialogs/prefs/preference_dlg.h"

#include "MPShared/dialogs/dialogs_test_support.h"
#include "MPShared/dialogs/prefs/prefs_driver.h"
#include "MPShared/host/command_table.h"
#include "MPShared/online/client_session.h"
#include "MPShared/online/http_protocol.h"
#include "MPShared/online/lyrics_download_mgr.h"
#include "MPShared/online/secret_settings.h"
#include "MPShared/shell/mp_hotkey.h"
#include "base/events.h"
#include "base/registry.h"
#include "base/shell.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/search/local_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PrefPagesTest : public DialogsTest {
protected:
    PrefPagesTest() {
        m_dispatcher->RegisterHandler(ET_SETTING_CHANGED, &m_events);
        m_dispatcher->RegisterHandler(ET_MAIN_DISPLAY_SETTING_CHANGED, &m_events);
        m_hotkeys->LoadOrDefaults();
        PreferenceServices& services = GetPreferenceServices();
        services.chooseFolder = [this](CBaseWnd*, const std::wstring& initial, std::wstring& folder) {
            m_folderAsked.push_back(initial);
            folder = m_chosenFolder;
            return !folder.empty();
        };
        services.systemProxy = [this](bool& enabled, std::wstring& host, int& port) {
            enabled = m_systemProxyOn;
            host = L"sys.proxy";
            port = 8080;
            return true;
        };
    }
    ~PrefPagesTest() override {
        m_dialog.DestroyWindow();
        GetPreferenceServices() = PreferenceServices();
    }
    HWND Open(int pageId) {
        EXPECT_TRUE(m_dialog.ShowPage(nullptr, pageId, false));
        return m_dialog.GetCurrentPage()->GetHwnd();
    }
    void Close() { SendMessageW(m_dialog.GetHwnd(), WM_COMMAND, IDOK, 0); }
    CProfile& Settings() { return *m_profile; }
    std::wstring Value(HWND page, const wchar_t* row) {
        return ListText(GetDlgItem(page, IDC_ADV_LIST), RowOf(page, row), 1);
    }
    bool Marked(HWND page, const wchar_t* row) {
        return ListImage(GetDlgItem(page, IDC_ADV_LIST), RowOf(page, row)) == 0;
    }
    // The action, with its menu read.
    std::vector<MenuEntry> Act(HWND page, const wchar_t* row, const wchar_t* action,
                               std::vector<ModalDriver::Step> then = {}) {
        std::vector<MenuEntry> menu;
        // A whole label is taken as it stands: "Play" is also the start of "Play/Pause".
        EXPECT_EQ(1, SelectRows(page, row, std::wstring_view(row).starts_with(L"Shortcut: "))) << row;
        EXPECT_TRUE(ChooseAction(page, action, &menu, std::move(then)));
        return menu;
    }

    ProgramWide<CEventsDispatcher> m_dispatcher;
    ProgramWide<CTSData> m_document;
    ProgramWide<CLyricsLocalSearch> m_localSearch;
    ProgramWide<CLyricsDownloadMgr> m_downloads;
    ProgramWide<CMPHotkey> m_hotkeys;
    CEventRecorder m_events;
    CPreferenceDlg m_dialog;
    std::wstring m_chosenFolder = L"C:\\Lyrics";
    std::vector<std::wstring> m_folderAsked;
    bool m_systemProxyOn = true;
};

// --- the page base -----------------------------------------------------------------------------------

constexpr int kCheck = 10, kCheckText = 11, kCombo = 12, kRadioA = 13, kRadioB = 14;

// A page of every binding kind on controls of its own.
class CBindingsPage : public CPreferencePageBase {
public:
    CBindingsPage() : CPreferencePageBase(0, L"Bindings") {}
    bool OnInitDialog() override {
        CPreferencePageBase::OnInitDialog();
        const auto make = [this](const wchar_t* cls, DWORD style, int id) {
            CreateWindowExW(0, cls, L"x", WS_CHILD | WS_VISIBLE | style, 0, 20 * id, 100, 60, m_hwnd,
                            reinterpret_cast<HMENU>(intptr_t(id)), nullptr, nullptr);
        };
        make(L"BUTTON", BS_AUTOCHECKBOX, kCheck);
        make(L"BUTTON", BS_AUTOCHECKBOX, kCheckText);
        make(L"COMBOBOX", CBS_DROPDOWNLIST, kCombo);
        make(L"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, kRadioA);
        make(L"BUTTON", BS_AUTORADIOBUTTON, kRadioB);
        for (const wchar_t* item : {L"Red", L"Green"})
            SendDlgItemMessageW(m_hwnd, kCombo, CB_ADDSTRING, 0, LPARAM(item));
        AddCheckBinding(ET_SETTING_CHANGED, L"S", L"Check", true, kCheck);
        AddCheckTextBinding({0, L"S", L"CheckText", L"FALSE", 0, kCheckText});
        AddComboBinding({ET_SETTING_CHANGED, L"S", L"Colour", L"Red", kCombo, {L"Red", L"Green"}});
        AddRadioBinding({0, L"S", L"Radio", L"", 7, {kRadioA, kRadioB}, {}, {7, 9}});
        LoadBindings();
        return true;
    }
    void OnCommand(int id, int code) override { OnBindingCommand(id, code); }
};

TEST_F(PrefPagesTest, BindingsShowTheSettingAndWriteOnlyWhatTheUserChanged) {
    const struct {
        const wchar_t* checkText;
        bool checked;
    } texts[] = {{L"TRUE", true}, {L"true", true}, {L"1", true}, {L"yes", false}, {L"", false}};
    for (const auto& t : texts) {
        if (&t != texts)
            Settings().WriteInt(L"S", L"Check", 1);
        Settings().WriteString(L"S", L"CheckText", t.checkText);
        Settings().WriteString(L"S", L"Colour", L"gREEN");
        Settings().WriteInt(L"S", L"Radio", 5);
        CBindingsPage page;
        ASSERT_TRUE(page.CreateIndirect(L"", 0, 0, 200, 200, nullptr, WS_POPUP, L"MS Shell Dlg", 8));
        HWND window = page.GetHwnd();
        EXPECT_EQ(t.checked, IsItemChecked(window, kCheckText)) << t.checkText;
        EXPECT_TRUE(IsItemChecked(window, kCheck)) << "the default, then 1";
        EXPECT_EQ(1, SendDlgItemMessageW(window, kCombo, CB_GETCURSEL, 0, 0));
        EXPECT_FALSE(IsItemChecked(window, kRadioA) || IsItemChecked(window, kRadioB)) << "5 is no value";

        m_events.seen.clear();
        // The stored item again, and a notification that is not a choice: nothing written.
        SendDlgItemMessageW(window, kCombo, CB_SETCURSEL, 1, 0);
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(kCombo, CBN_SELCHANGE), 0);
        SendDlgItemMessageW(window, kCombo, CB_SETCURSEL, 0, 0);
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(kCombo, CBN_DROPDOWN), 0);
        EXPECT_EQ(L"gREEN", Settings().GetString(L"S", L"Colour", L""));
        EXPECT_TRUE(m_events.seen.empty());

        SendMessageW(window, WM_COMMAND, MAKEWPARAM(kCombo, CBN_SELCHANGE), 0);
        ClickItem(window, kCheck);
        ClickItem(window, kCheckText);
        ClickItem(window, kRadioB);
        EXPECT_EQ(L"Red", Settings().GetString(L"S", L"Colour", L""));
        EXPECT_EQ(0, Settings().GetInt(L"S", L"Check", 1));
        EXPECT_EQ(t.checked ? L"FALSE" : L"TRUE", Settings().GetString(L"S", L"CheckText", L""));
        EXPECT_EQ(9, Settings().GetInt(L"S", L"Radio", 0));
        EXPECT_EQ((std::vector<SeenEvent>{{ET_SETTING_CHANGED, L"Colour", L"Red"},
                                          {ET_SETTING_CHANGED, L"Check", L"0"}}),
                  m_events.seen);
        page.DestroyWindow();
    }
}

// --- advanced ----------------------------------------------------------------------------------------

TEST_F(PrefPagesTest, TheSearchKeepsTheRowsHoldingEveryWordInTheirOrder) {
    HWND page = Open(kPrefPageAdvanced);
    HWND list = GetDlgItem(page, IDC_ADV_LIST);
    const int all = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    EXPECT_EQ(20 + 44, all) << "twenty options and a shortcut row per described command";
    const auto rows = [&] {
        std::vector<std::wstring> texts;
        for (int row = 0; row < int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); ++row)
            texts.push_back(ListText(list, row, 0));
        return texts;
    };
    const std::vector<std::wstring> before = rows();
    TypeItem(page, IDC_ADV_SEARCH, L" AUTO  lyr");
    ASSERT_TRUE(PumpUntil([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) != all; }));
    EXPECT_EQ((std::vector<std::wstring>{L"UI: Auto hide Tunestrand if no lyrics is opened",
                                         L"UI: Auto adjust window width with lyrics",
                                         L"UI: Auto adjust window height with lyrics",
                                         L"Lyrics Download: Auto download lyrics",
                                         L"Shortcut: Lyrics Editor: Auto fill artist, album and title info"}),
              rows());
    TypeItem(page, IDC_ADV_SEARCH, L"");
    ASSERT_TRUE(PumpUntil([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == all; }));
    EXPECT_EQ(before, rows());
}

TEST_F(PrefPagesTest, RowsOfferTheirValuesWithTheCurrentOneChecked) {
    Settings().WriteInt(L"Tunestrand", L"WindowOpaquePercent", 55);
    Settings().WriteInt(L"LyrDispaly", L"LineSpacing", 12);
    HWND page = Open(kPrefPageAdvanced);
    EXPECT_EQ(L"50", Value(page, L"opaque"));
    EXPECT_TRUE(Marked(page, L"opaque"));
    std::vector<MenuEntry> menu = Act(page, L"opaque", L"80");
    ASSERT_EQ(12u, menu.size());
    EXPECT_TRUE(menu[4].checked && menu[4].text == L"50");
    EXPECT_TRUE(menu[10].text.empty() && menu[11].text == L"Reset Selected Settings" && !menu[11].greyed);
    EXPECT_EQ(80, Settings().GetInt(L"Tunestrand", L"WindowOpaquePercent", 0));
    EXPECT_EQ(L"80", Value(page, L"opaque"));

    // A value outside the offered ones checks none.
    menu = Act(page, L"line spacing", L"");
    EXPECT_EQ(L"12", Value(page, L"line spacing"));
    EXPECT_TRUE(std::none_of(menu.begin(), menu.end(), [](const MenuEntry& e) { return e.checked; }));

    Act(page, L"in System tray and taskbar", L"S&ystem tray only");
    EXPECT_EQ(L"System tray only", Value(page, L"in System tray and taskbar"));
    EXPECT_EQ(1, Settings().GetInt(L"Tunestrand", L"ShowIconOn", 2));
}

TEST_F(PrefPagesTest, ResettingTheDelayShiftsTheShownLyricsBackAtOnce) {
    HWND page = Open(kPrefPageAdvanced);
    std::vector<MenuEntry> menu = Act(page, L"delay time", L"-1.5");
    ASSERT_GE(menu.size(), 21u);
    EXPECT_EQ(L"-5.0", menu[0].text);
    EXPECT_EQ(L"5.0", menu[20].text);
    EXPECT_TRUE(menu[10].checked && menu[10].text == L"0.0");
    EXPECT_EQ(-1500, m_document->delay);
    EXPECT_EQ(L"-1500", Value(page, L"delay time"));
    EXPECT_TRUE(Marked(page, L"delay time"));

    Act(page, L"delay time", L"Reset Selected Settings");
    EXPECT_EQ(0, m_document->delay);
    EXPECT_EQ(0, Settings().GetInt(L"LyrDispaly", L"LyrDelayTime", -1));
    EXPECT_FALSE(Marked(page, L"delay time"));
}

TEST_F(PrefPagesTest, SeveralRowsOfferOnlyTheirResetGreyedWhileAllAreDefault) {
    HWND page = Open(kPrefPageAdvanced);
    std::vector<MenuEntry> menu;
    ASSERT_EQ(3, SelectRows(page, L"System tray icon player control"));
    ASSERT_TRUE(ChooseAction(page, L"", &menu));
    ASSERT_EQ(1u, menu.size());
    EXPECT_TRUE(menu[0].greyed);

    Act(page, L"control: Next Track", L"Yes");
    EXPECT_EQ(1, Settings().GetInt(L"Tunestrand", L"TrayIcon2", 0));
    menu.clear();
    SelectRows(page, L"System tray icon player control");
    ASSERT_TRUE(ChooseAction(page, L"Reset Selected Settings", &menu));
    EXPECT_FALSE(menu[0].greyed);
    EXPECT_EQ(0, Settings().GetInt(L"Tunestrand", L"TrayIcon2", 1));
    EXPECT_FALSE(Marked(page, L"control: Next Track"));
}

TEST_F(PrefPagesTest, SearchFoldersAreAddedOnceAndAllGoOnReset) {
    HWND page = Open(kPrefPageAdvanced);
    for (const wchar_t* folder : {L"C:\\One", L"C:\\Two", L"c:\\one"}) {
        m_chosenFolder = folder;
        Act(page, L"search folder", L"Add folder...");
    }
    EXPECT_EQ(2u, m_localSearch->GetSearchFolderCount());
    EXPECT_EQ(L"c:\\one", Settings().GetString(L"Tunestrand", L"LastSelectFolder", L""));
    EXPECT_EQ(L"C:\\Two", m_folderAsked.back()) << "the last choice starts the next";
    EXPECT_EQ(L"C:\\One; C:\\Two; ", Value(page, L"search folder"));
    std::vector<MenuEntry> menu = Act(page, L"search folder", L"Remove folder: C:\\One");
    EXPECT_EQ(L"Add folder...", menu[0].text);
    EXPECT_TRUE(menu[1].text.empty());
    EXPECT_EQ(L"C:\\Two; ", Value(page, L"search folder"));
    m_chosenFolder = L"C:\\Three";
    Act(page, L"search folder", L"Add folder...");
    Act(page, L"search folder", L"Reset Selected Settings");
    EXPECT_EQ(0u, m_localSearch->GetSearchFolderCount());
    EXPECT_FALSE(Marked(page, L"search folder"));
}

TEST_F(PrefPagesTest, TheEditorRowCountsAnotherSpellingOfNotepadAsChanged) {
    std::wstring notepad;
    GetNotepadPath(notepad);
    std::wstring upper = notepad;
    for (wchar_t& c : upper)
        c = wchar_t(towupper(c));
    WriteProfilePath(L"Tunestrand", L"LyricsEditor", upper.c_str());
    HWND page = Open(kPrefPageAdvanced);
    EXPECT_TRUE(Marked(page, L"External Lyrics Editor"));
    Act(page, L"External Lyrics Editor", L"Reset Selected Settings");
    EXPECT_EQ(notepad, GetProfilePath(L"Tunestrand", L"LyricsEditor", L""));
    EXPECT_FALSE(Marked(page, L"External Lyrics Editor"));
}

// The keyboard state that the hotkey box reads, for the modifier flags (1 Alt, 2 Ctrl, 4 Shift, 8 Win).
void HoldModifiers(uint16_t modifiers, bool down) {
    BYTE keys[256];
    GetKeyboardState(keys);
    const struct {
        uint16_t flag;
        BYTE key;
    } rows[] = {{1, VK_MENU}, {2, VK_CONTROL}, {4, VK_SHIFT}, {8, VK_LWIN}};
    for (const auto& row : rows)
        if (modifiers & row.flag)
            keys[row.key] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

TEST_F(PrefPagesTest, AKeyOfAnotherCommandMovesOnlyWhenTheUserAgrees) {
    // Ctrl+Shift+K, which nothing has by default, given to "Stop".
    const HotkeyRecord key{ID_STOP, 0, 'K', 6, 0};
    const HotkeyRecord* stop = &key;
    ASSERT_EQ(-1, m_hotkeys->FindByKey(stop->virtualKey, stop->modifiers));
    m_hotkeys->Add(ID_STOP, false, stop->virtualKey, stop->modifiers);
    HWND page = Open(kPrefPageAdvanced);
    const std::wstring stopKeys = Value(page, L"Playback: Stop");
    std::wstring question;
    // The key goes down and up in the hotkey box with its modifiers held; then the question is answered.
    const auto typeKey = [stop] {
        HWND dialog = ActiveDialog();
        HWND box = dialog ? GetDlgItem(dialog, IDC_SHORTCUT_HOTKEY) : nullptr;
        if (!box)
            return false;
        HoldModifiers(stop->modifiers, true);
        PostMessageW(box, WM_KEYDOWN, stop->virtualKey, 0);
        PostMessageW(box, WM_KEYUP, stop->virtualKey, 0);
        PressButton(dialog, IDOK);
        return true;
    };
    const auto pressStopKey = [&](int answer) {
        const auto reply = [&question, answer, stop] {
            HWND box = ActiveDialog();
            if (!box || GetDlgItem(box, IDC_SHORTCUT_HOTKEY))
                return false;
            HoldModifiers(stop->modifiers, false);
            question = AllTexts(box);
            PressButton(box, answer);
            return true;
        };
        return std::vector<ModalDriver::Step>{typeKey, reply};
    };
    Act(page, L"Shortcut: Playback: Play", L"Add Shortcut Key...", pressStopKey(IDNO));
    EXPECT_NE(std::wstring::npos,
              question.find(
                  L"This hotkey is currently used by action: Playback: Stop.\r\nDo you want to replace it?"))
        << question;
    EXPECT_EQ(stopKeys, Value(page, L"Playback: Stop"));
    EXPECT_TRUE(m_hotkeys->IsDefault(ID_PLAY));

    Act(page, L"Shortcut: Playback: Play", L"Add Shortcut Key...", pressStopKey(IDYES));
    EXPECT_EQ(ID_PLAY,
              m_hotkeys->GetAt(size_t(m_hotkeys->FindByKey(stop->virtualKey, stop->modifiers)))->cmdId);
    EXPECT_FALSE(Marked(page, L"Playback: Stop")) << "back to its defaults";
    EXPECT_NE(stopKeys, Value(page, L"Playback: Stop"));
    EXPECT_NE(std::wstring::npos, Value(page, L"Playback: Play").find(stopKeys));
}

TEST(StripMenuAccel, CutsABracketedAcceleratorOrDropsTheFirstAmpersand) {
    const struct {
        const wchar_t* text;
        const wchar_t* stripped;
    } cases[] = {
        {L"Open(&O)", L"Open"},
        {L"S&ystem tray only", L"System tray only"},
        {L"No accelerator", L"No accelerator"},
        {L"Open(&O) more", L"Open(O) more"},
        {L"A&&B", L"A&B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.stripped, StripMenuAccel(c.text)) << c.text;
}

// --- download and output -----------------------------------------------------------------------------

TEST_F(PrefPagesTest, TheDownloadFolderAndTheTagBoxesFollowTheirSwitches) {
    HWND page = Open(kPrefPageLyricsDownload);
    EXPECT_TRUE(IsItemChecked(page, IDC_DL_IN_FOLDER));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_DL_FOLDER)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_DL_SYLT)));
    EXPECT_TRUE(IsItemChecked(page, IDC_DL_SYLT) && IsItemChecked(page, IDC_DL_USLT));
    EXPECT_TRUE(IsItemChecked(page, IDC_DL_KEEP_NAME));

    ClickItem(page, IDC_DL_FOLDER);
    EXPECT_EQ(L"C:\\Lyrics\\", WindowText(GetDlgItem(page, IDC_DL_FOLDER)));
    EXPECT_EQ(L"C:\\Lyrics\\", m_downloads->GetDownloadFolder());
    m_chosenFolder = L"c:\\lyrics\\";
    m_downloads->SetDownloadFolder(L"unchanged");
    ClickItem(page, IDC_DL_FOLDER);
    EXPECT_EQ(L"unchanged", m_downloads->GetDownloadFolder()) << "the same folder again";

    ClickItem(page, IDC_DL_EMBEDDED);
    ClickItem(page, IDC_DL_SYLT);
    ClickItem(page, IDC_DL_EMBEDDED);
    for (int id : {IDC_DL_SYLT, IDC_DL_USLT, IDC_DL_LYRICS3})
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, id)));
    EXPECT_EQ(0, Settings().GetInt(L"Download", L"DownSaveId3v2Sylt", 1)) << "kept while disabled";
    EXPECT_EQ(0, Settings().GetInt(L"Download", L"DownSaveEmbeded", 1));

    ClickItem(page, IDC_DL_IN_SONG_DIR);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_DL_FOLDER)));
    EXPECT_EQ(0, Settings().GetInt(L"Download", L"DownSaveInSongDir", 1));
}

TEST_F(PrefPagesTest, ThePluginButtonsActOnTheSelectedPlugin) {
    std::vector<std::wstring> calls;
    PreferenceServices& services = GetPreferenceServices();
    services.outputPlugins = [] {
        return std::vector<std::wstring>{L"Lights (tsp_lights.dll)", L"Pad (tsp_pad.dll)"};
    };
    const auto record = [&calls](const wchar_t* what) {
        return [&calls, what](int index, CBaseWnd*) { calls.push_back(what + std::to_wstring(index)); };
    };
    services.configurePlugin = record(L"configure ");
    services.pluginAbout = record(L"about ");
    services.uninstallPlugin = record(L"uninstall ");
    HWND page = Open(kPrefPageLyrOutput);
    HWND list = GetDlgItem(page, IDC_OUT_LIST);
    EXPECT_EQ(2, SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int id : {IDC_OUT_CONFIGURE, IDC_OUT_ABOUT, IDC_OUT_UNINSTALL})
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, id)));
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_OUT_LIST, LBN_SELCHANGE), LPARAM(list));
    for (int id : {IDC_OUT_CONFIGURE, IDC_OUT_ABOUT, IDC_OUT_UNINSTALL})
        ClickItem(page, id);
    EXPECT_EQ((std::vector<std::wstring>{L"configure 1", L"about 1", L"uninstall 1"}), calls);
    EXPECT_EQ(2, SendMessageW(list, LB_GETCOUNT, 0, 0)) << "listed until the next start";
}

// --- internet and startup ----------------------------------------------------------------------------

TEST_F(PrefPagesTest, ThePasswordIsStoredProtectedAndAnOlderPlainOneMovesThere) {
    Settings().WriteString(L"Tunestrand", L"ProxyPass", L"old secret");
    HWND page = Open(kPrefPageInternet);
    EXPECT_EQ(L"old secret", WindowText(GetDlgItem(page, IDC_NET_PASSWORD)));
    EXPECT_TRUE(IsItemChecked(page, IDC_NET_NO_PROXY));
    Close();
    EXPECT_EQ(L"", Settings().GetString(L"Tunestrand", L"ProxyPass", L"x"));
    wchar_t stored[512] = {};
    Settings().GetBase64String(L"Tunestrand", L"ProxyPassEnc", L"", stored, 512);
    EXPECT_EQ(std::wstring::npos, std::wstring(stored).find(L"secret")) << stored;
    EXPECT_EQ(L"old secret", UnprotectSecret(stored, SecretBytes::kUtf16));

    // Earlier versions kept the password itself there.
    Settings().WriteBase64String(L"Tunestrand", L"ProxyPassEnc", L"plain one");
    page = Open(kPrefPageInternet);
    EXPECT_EQ(L"plain one", WindowText(GetDlgItem(page, IDC_NET_PASSWORD)));
}

TEST_F(PrefPagesTest, ProxyCredentialsGoOnOneLineAndLeaveWithTheirUser) {
    HWND page = Open(kPrefPageInternet);
    const std::wstring user(60, L'u');
    TypeItem(page, IDC_NET_USER, user.c_str());
    TypeItem(page, IDC_NET_PASSWORD, L"pw");
    Close();
    const std::string credentials = GetProxyCredentials();
    EXPECT_EQ(std::string::npos, credentials.find_first_of("\r\n"));
    EXPECT_EQ(84u, credentials.size()) << "63 bytes of Base64 on one line";

    // Removing the user removes what the proxy was sent.
    page = Open(kPrefPageInternet);
    TypeItem(page, IDC_NET_USER, L"");
    Close();
    EXPECT_EQ("", GetProxyCredentials());
    EXPECT_EQ(L"", Settings().GetString(L"Tunestrand", L"ProxyUser", L"x"));

    // Credentials broken into lines by an earlier version, and a header built from broken ones.
    Settings().WriteString(L"Tunestrand", L"Base64ProxyUserPass", L"dXNlcjpwdw==");
    EXPECT_EQ("dXNlcjpwdw==", GetProxyCredentials());
    CHttpRequestProtocol request;
    request.SetHost("lyrics.test", 80);
    request.SetPath("x");
    request.SetProxy(true, "dXNl\r\ncjpwdw==\r\nX-Forged: 1");
    request.SetMask(kHttpReqHost | kHttpReqProxyAuth);
    request.SendHeader();
    EXPECT_NE(std::string::npos,
              request.GetHeader().find("Proxy-Authorization: Basic dXNlcjpwdw==X-Forged: 1\r\n\r\n"))
        << request.GetHeader();
}

TEST_F(PrefPagesTest, TheProxyTypeIsWrittenAtOnceAndTheBoxesBeforeATest) {
    std::vector<std::wstring> tested;
    GetPreferenceServices().connectionTest = [&](CBaseWnd*) {
        tested.push_back(Settings().GetString(L"Tunestrand", L"ProxyServer", L""));
    };
    HWND page = Open(kPrefPageInternet);
    ClickItem(page, IDC_NET_USE_PROXY);
    EXPECT_EQ(4, Settings().GetInt(L"Tunestrand", L"ProxyType", 0));
    TypeItem(page, IDC_NET_ADDRESS, L"typed.proxy");
    EXPECT_EQ(L"", Settings().GetString(L"Tunestrand", L"ProxyServer", L""));
    ClickItem(page, IDC_NET_TEST);
    EXPECT_EQ(std::vector<std::wstring>{L"typed.proxy"}, tested);

    m_systemProxyOn = false;
    ClickItem(page, IDC_NET_FROM_IE);
    EXPECT_TRUE(IsItemChecked(page, IDC_NET_NO_PROXY));
    EXPECT_EQ(1, Settings().GetInt(L"Tunestrand", L"ProxyType", 0));
    m_systemProxyOn = true;
    ClickItem(page, IDC_NET_FROM_IE);
    EXPECT_TRUE(IsItemChecked(page, IDC_NET_USE_PROXY) && !IsItemChecked(page, IDC_NET_NO_PROXY));
    EXPECT_EQ(4, Settings().GetInt(L"Tunestrand", L"ProxyType", 0));
    EXPECT_EQ(L"sys.proxy", WindowText(GetDlgItem(page, IDC_NET_ADDRESS)));
    EXPECT_EQ(L"8080", WindowText(GetDlgItem(page, IDC_NET_PORT)));
}

TEST_F(PrefPagesTest, TheMediaPlayerRunsThePluginAsTheBoxSaysOnceThePageWasShown) {
    const wchar_t* key = L"Software\\Microsoft\\MediaPlayer\\UIPlugins\\{0F3C3B71-TEST}";
    WriteInstall("PlayerPluginClassId=0F3C3B71-TEST\r\n");
    RegDeleteTreeW(HKEY_CURRENT_USER, key);
    Open(kPrefPageInternet);
    Close();
    EXPECT_EQ(-1, RegReadInt(HKEY_CURRENT_USER, key, L"Running", -1)) << "never shown";
    for (int expected : {1, 0}) {
        HWND page = Open(kPrefPageStartup);
        if (expected == 0)
            ClickItem(page, IDC_RUN_WMP);
        Close();
        EXPECT_EQ(expected, RegReadInt(HKEY_CURRENT_USER, key, L"Running", -1));
    }
    EXPECT_EQ(0, Settings().GetInt(L"Tunestrand", L"Windows Media Player", 1));
    RegDeleteTreeW(HKEY_CURRENT_USER, key);
}

} // namespace
