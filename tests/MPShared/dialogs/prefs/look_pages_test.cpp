// The pages on the program's look, each in the preferences dialog over an application of the test's
// own: what they ask of the application, and what they write and announce.

#include "MPShared/dialogs/prefs/preference_dlg.h"

#include "MPShared/dialogs/dialog_driver.h"
#include "MPShared/dialogs/dialogs_test_support.h"
#include "MPShared/dialogs/prefs/ppage_skin.h"
#include "MPShared/dialogs/prefs/res/look_page_ids.h"
#include "MPShared/dialogs/prefs/settings_events.h"
#include "MPShared/host/player.h"
#include "skin/skin_factory.h"
#include "tunestrand/host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Plays the player's service call. Only the request for the skin name is answered: a is the
// address of the buffer and b its size, which must be at least 6 to hold "Bento" and its closing
// zero.
intptr_t TS_CDECL PlayerWithSkin(intptr_t command, intptr_t a, intptr_t b) {
    if (command != SVC_GET_SKIN_NAME)
        return 0;
    strncpy(reinterpret_cast<char*>(a), "Bento", size_t(b));
    return 1;
}

// The application the pages talk to. The skin calls are noted as text in calls, so a test can
// compare their order and arguments in one go, while the factory is a real one that loads skins
// from the test's folder.
class CSkinsApp : public CFakeApp {
public:
    CSkinFactory* GetSkinFactory() override { return &factory; }
    uint32_t GetHostFlags() const override { return hostFlags; }
    bool IsOwnSkinMode() override { return ownSkinMode; }
    int32_t EnterPlayerSkinMode(bool reloadColours) override {
        calls.push_back(reloadColours ? L"enter, colours" : L"enter");
        // The mode follows the calls, so a page that asks IsOwnSkinMode later, even after being
        // reopened, gets a matching answer.
        ownSkinMode = false;
        return 0;
    }
    void LeavePlayerSkinMode() override {
        calls.push_back(L"leave");
        ownSkinMode = true;
    }
    int32_t ChangeSkin(const wchar_t* name, bool reset) override {
        // Choosing Night with a reset is noted as "change Night, reset".
        calls.push_back(std::wstring(L"change ") + name + (reset ? L", reset" : L""));
        return factory.LoadSkin(name, nullptr, nullptr);
    }

    CSkinFactory factory;
    uint32_t hostFlags = 0;
    bool ownSkinMode = true;
    std::vector<std::wstring> calls;
};

class LookPagesTest : public DialogsTest {
protected:
    LookPagesTest() {
        for (const char* skin : {"Day", "Night"}) {
            // Widens the name character by character, which is right for plain ASCII names only.
            const std::wstring folder = m_folder / (L"skins\\" + std::wstring(skin, skin + strlen(skin)));
            CreateDirectories(folder.c_str());
            WriteFileBytes(folder + L"\\tunestrand.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<skin "
                                                         "defmainwnd=\"main\" mainwnds=\"main\">\n</skin>");
        }
        // LF alone, as an editor may leave it.
        WriteFileBytes(m_folder / L"skins\\Night\\Readme.txt", "Night skin\nby the test");
        // File name and root folder must be set before a page is shown or a skin is loaded, as
        // both rely on the factory finding the skins.
        m_skins.factory.SetSkinFileName(L"tunestrand.xml");
        m_skins.factory.SetSkinRootDir((m_folder / L"skins").c_str());
        m_player->SetService(PlayerWithSkin);
    }
    // Also runs after tests that have closed the dialog themselves, so DestroyWindow must accept
    // being called twice.
    ~LookPagesTest() override { m_dialog.DestroyWindow(); }

    // Returns null if the dialog opened on a different page, so the callers' null checks also
    // prove that the right page is shown.
    HWND ShowPage(int pageId, bool floating = false) {
        m_dialog.ShowPage(nullptr, pageId, floating);
        CPreferencePageBase* page = m_dialog.GetCurrentPage();
        return page && page->GetPageId() == pageId ? page->GetHwnd() : nullptr;
    }
    static std::wstring Text(HWND page, int id) {
        wchar_t text[512] = {};
        GetDlgItemTextW(page, id, text, 512);
        return text;
    }
    static std::vector<std::wstring> ListTexts(HWND list) {
        std::vector<std::wstring> texts;
        for (int i = 0; i < SendMessageW(list, LB_GETCOUNT, 0, 0); ++i) {
            // LB_GETTEXT is given no buffer size, so entries must stay below 128 characters.
            wchar_t text[128] = {};
            SendMessageW(list, LB_GETTEXT, WPARAM(i), LPARAM(text));
            texts.push_back(text);
        }
        return texts;
    }
    static void Choose(HWND page, int id, int item) {
        HWND control = GetDlgItem(page, id);
        const bool list = id == IDC_SKIN_LIST;
        // Setting the selection by message does not notify the parent, so the notification a
        // user's choice would cause is sent by hand below. The skin list is the only list box
        // handled here; other ids are taken for combo boxes.
        SendMessageW(control, list ? LB_SETCURSEL : CB_SETCURSEL, WPARAM(item), 0);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, list ? LBN_SELCHANGE : CBN_SELCHANGE), LPARAM(control));
    }

    ProgramWide<CPlayer> m_player;
    CSkinsApp m_skins;
    SettingEventsRecorder m_events;
    // Declared last and so destroyed first, while the application and the event recorder it uses
    // still exist.
    CPreferenceDlg m_dialog;
};

TEST_F(LookPagesTest, TheSkinChangesOnceTheSelectionRestsAndThePlayerLookComesFirst) {
    m_skins.hostFlags = 1;
    // Stored in lower case although the folder is called Night; the entry must still be selected.
    m_profile->WriteString(L"Tunestrand", L"DefaultSkin", L"night");
    ASSERT_EQ(0, m_skins.factory.LoadSkin(L"Night", nullptr, nullptr));
    HWND page = ShowPage(kPrefPageSkin);
    ASSERT_NE(nullptr, page);
    HWND list = GetDlgItem(page, IDC_SKIN_LIST);
    EXPECT_EQ((std::vector<std::wstring>{L"<< Bento >>", L"Day", L"Night"}), ListTexts(list));
    EXPECT_EQ(2, SendMessageW(list, LB_GETCURSEL, 0, 0));
    // The file has a bare LF, which an edit control does not show as a line break, so the page
    // must turn it into CR LF.
    EXPECT_EQ(L"Night skin\r\nby the test", Text(page, IDC_SKIN_README));

    // Through another skin and back within the delay: only the last one opens, once.
    Choose(page, IDC_SKIN_LIST, 1);
    Choose(page, IDC_SKIN_LIST, 2);
    ASSERT_TRUE(PumpUntil([&] { return !m_skins.calls.empty(); }, 2000));
    // The condition is never true, so this waits for twice the switch delay and gives an unwanted
    // second switch time to show up.
    PumpUntil([] { return false; }, 2 * CPreferPageSkin::kSwitchDelayMs);
    EXPECT_EQ((std::vector<std::wstring>{L"leave", L"change Night, reset"}), m_skins.calls);

    // The player's look, then an own skin again, which leaves the player's look first.
    m_skins.calls.clear();
    Choose(page, IDC_SKIN_LIST, 0);
    // Without this wait the next choice would fall within the delay and replace the player's look
    // before it was entered.
    ASSERT_TRUE(PumpUntil([&] { return !m_skins.calls.empty(); }, 2000));
    Choose(page, IDC_SKIN_LIST, 1);
    // Three calls in all: one for entering the player's look, then leaving it and changing to Day.
    ASSERT_TRUE(PumpUntil([&] { return m_skins.calls.size() == 3; }, 2000));
    EXPECT_EQ((std::vector<std::wstring>{L"enter, colours", L"leave", L"change Day, reset"}), m_skins.calls);
    EXPECT_EQ(L"", Text(page, IDC_SKIN_README)) << "a skin without a readme";
    EXPECT_EQ(L"Day", m_profile->GetString(L"Tunestrand", L"DefaultSkin", L""));

    // Reopened in the player's look, its entry is selected.
    m_dialog.DestroyWindow();
    // Called on the application directly while no dialog is open, so the page has to learn the
    // mode when it is built.
    m_skins.EnterPlayerSkinMode(true);
    page = ShowPage(kPrefPageSkin);
    EXPECT_EQ(0, SendMessageW(GetDlgItem(page, IDC_SKIN_LIST), LB_GETCURSEL, 0, 0));
}

TEST_F(LookPagesTest, EachDisplayModeWritesItsOwnSectionWithItsEventAndTheStyleAsAWindowSetting) {
    HWND page = ShowPage(kPrefPageLyrDisplay, true);
    ASSERT_NE(nullptr, page);
    // Opened for the floating window, the page starts with mode 1; mode 0 is the main window.
    EXPECT_EQ(1, SendDlgItemMessageW(page, IDC_LYR_MODE, CB_GETCURSEL, 0, 0));
    struct Case {
        const char* what;
        int mode; // the mode combo's item first
        int control;
        int item; // -1: a click on the check box
        // The section the value must land in. It is a stored key, so its spelling, LyrDispaly
        // included, has to match what the page writes.
        const wchar_t* section;
        // An event with an empty key marks a case in which nothing may be announced.
        SettingEvent event;
    };
    const Case cases[] = {
        {"floating alignment",
         1,
         IDC_LYR_ALIGN,
         0,
         L"FloatingLyr",
         {ET_FLOATING_DISPLAY_SETTING_CHANGED, L"LyrAlign", L"left"}},
        {"floating style",
         1,
         IDC_LYR_STYLE,
         3,
         L"FloatingLyr",
         {ET_SETTING_CHANGED, L"LyrDisplayStyle", L"LyricShowHorzScroll"}},
        {"main karaoke",
         0,
         IDC_LYR_KARAOKE,
         -1,
         L"LyrDispaly",
         {ET_MAIN_DISPLAY_SETTING_CHANGED, L"Karaoke", L"1"}},
        {"main fade",
         0,
         IDC_LYR_DRAW_OPT,
         2,
         L"LyrDispaly",
         {ET_MAIN_DISPLAY_SETTING_CHANGED, L"LyrDrawOpt", L"fadeout"}},
        // The stored value again, in other letter case: nothing is written.
        {"main fade again", 0, IDC_LYR_DRAW_OPT, 2, L"LyrDispaly", {}},
    };
    for (const Case& c : cases) {
        // The mode is chosen first, because it decides which section the other controls write to.
        Choose(page, IDC_LYR_MODE, c.mode);
        // Stores "FadeOut" directly, so that choosing the item for "fadeout" differs from it in
        // letter case only.
        if (c.event.key == L"")
            m_profile->WriteString(c.section, L"LyrDrawOpt", L"FadeOut");
        // Emptied only now, so that events from the mode change or the direct write are not
        // counted.
        m_events.events.clear();
        // A clicked check box notifies the page by itself, while Choose is needed for the combo
        // boxes.
        if (c.item < 0)
            SendDlgItemMessageW(page, c.control, BM_CLICK, 0, 0);
        else
            Choose(page, c.control, c.item);
        if (c.event.key.empty()) {
            EXPECT_TRUE(m_events.events.empty()) << c.what;
            continue;
        }
        // Compared as a whole list: exactly one event, with the right type, key and value.
        EXPECT_EQ(std::vector<SettingEvent>{c.event}, m_events.events) << c.what;
        EXPECT_EQ(c.event.value, m_profile->GetString(c.section, c.event.key.c_str(), L"")) << c.what;
    }

    // Shown again, the page reads what was stored meanwhile.
    m_profile->WriteString(L"LyrDispaly", L"LyrAlign", L"right");
    // Going to another page and back must refresh the controls. The same window handle is used
    // afterwards, so the page is kept and not built anew.
    m_dialog.SelectPage(kPrefPageDispBgPic);
    m_dialog.SelectPage(kPrefPageLyrDisplay);
    // Item 2 is "right", as item 0 was "left" in the first case above.
    EXPECT_EQ(2, SendDlgItemMessageW(page, IDC_LYR_ALIGN, CB_GETCURSEL, 0, 0));
}

TEST_F(LookPagesTest, ThePictureDelayIsWrittenWhenTheDialogClosesWithinItsLimits) {
    struct Case {
        const wchar_t* typed;
        const wchar_t* stored; // afterwards
        bool announced;
    };
    // The order matters, since each case starts from the value the one before left. 0 is raised to
    // 1 and 20000 cut to 10000; the second 25 finds 25 stored and announces nothing, and the empty
    // text leaves it there.
    const Case cases[] = {
        {L"0", L"1", true},   {L"20000", L"10000", true},
        {L"25", L"25", true}, {L"25", L"25", false}, // as stored already
        {L"", L"25", false},                         // not a number
    };
    for (const Case& c : cases) {
        HWND page = ShowPage(kPrefPageDispBgPic);
        ASSERT_NE(nullptr, page);
        SetDlgItemTextW(page, IDC_BG_DELAY, c.typed);
        // Emptied after the text is set, so that only what closing the dialog announces is
        // counted.
        m_events.events.clear();
        m_dialog.DestroyWindow();
        EXPECT_EQ(c.stored, m_profile->GetString(L"LyrDispaly", L"SlideDelayTime", L"")) << c.typed;
        const std::vector<SettingEvent> expected = {
            {ET_MAIN_DISPLAY_SETTING_CHANGED, L"SlideDelayTime", c.stored}};
        EXPECT_EQ(c.announced ? expected : std::vector<SettingEvent>{}, m_events.events) << c.typed;
    }
}

TEST_F(LookPagesTest, ThemesPageAsksForWhatItNeedsAndKeepsTheChosenItems) {
    HWND page = ShowPage(kPrefPageThemes);
    ASSERT_NE(nullptr, page);
    // No theme is selected and no name entered yet, so each button must answer with its own
    // request, in this order.
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_THEME_LOAD, BN_CLICKED), 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_THEME_SAVE, BN_CLICKED), 0);
    ASSERT_EQ(2u, m_skins.messages.size());
    EXPECT_EQ(L"Please select the theme from list.", m_skins.messages[0].text);
    EXPECT_EQ(L"Please enter the theme name.", m_skins.messages[1].text);

    // The items chosen are offered again next time; a cancelled choice keeps nothing.
    SetDlgItemTextW(page, IDC_THEME_NAME, L"Mine");
    struct Case {
        int button;
        bool colours; // offered at the start
    };
    // The first round finds the colours ticked, unticks them and confirms. The second and third
    // must then find them unticked.
    for (const Case& c : {Case{IDOK, true}, Case{IDCANCEL, false}, Case{IDOK, false}}) {
        // Starts as the opposite of what is expected, so a dialog that never opened fails the
        // check below.
        bool offered = !c.colours;
        DriveDialog(
            [&](HWND items) {
                EXPECT_EQ(L"Please choose the theme items to save:", Text(items, IDC_THEME_ITEMS_PROMPT));
                offered = IsDlgButtonChecked(items, IDC_THEME_ITEM_COLORS) == BST_CHECKED;
                CheckDlgButton(items, IDC_THEME_ITEM_COLORS, BST_UNCHECKED);
            },
            c.button,
            [&] { return SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_THEME_SAVE, BN_CLICKED), 0); });
        EXPECT_EQ(c.colours, offered);
    }
    // The default of -1 proves that both values were written: 0 for the colours that were
    // unticked, 1 for the font that was left ticked.
    EXPECT_EQ(0, m_profile->GetInt(L"ThemeItems", L"LyrColors", -1));
    EXPECT_EQ(1, m_profile->GetInt(L"ThemeItems", L"LyrFont", -1));
}

TEST_F(LookPagesTest, TheLanguagePageShowsTheTranslatorOfTheFileInUse) {
    CreateDirectories((m_folder / L"lang").c_str());
    struct Case {
        const char* what;
        std::string info;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {"with its details", "Translator=Ada\r\nContact=ada@example.org\r\n",
         L"Translator: Ada\r\nContact: ada@example.org"},
        {"without them", "", L"Translator: \r\nContact: "},
    };
    for (const Case& c : cases) {
        std::string file =
            "[Info]\r\nLanguage=Testish\r\nLanguageCode=TST\r\nLanguageCodeFull=Testish\r\n" + c.info;
        // Fills the file with blanks behind the last entry, so both cases have the same size of
        // 1100 bytes.
        file.resize(1100, ' ');
        WriteFileBytes(m_folder / L"lang\\tstest.ini", file);
        // Must be stored before the page is shown, since the page looks up the language file in
        // use when it opens.
        m_profile->WriteString(L"Tunestrand", L"Language", L"tstest.ini");
        HWND page = ShowPage(kPrefPageUI);
        ASSERT_NE(nullptr, page);
        // Without the details both labels stay, with nothing behind them.
        EXPECT_EQ(c.shown, Text(page, IDC_UI_LANGUAGE_INFO)) << c.what;
        // Closed in each round, so that the next one builds the page again from the rewritten
        // file.
        m_dialog.DestroyWindow();
    }
}

} // namespace
