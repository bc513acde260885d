// Every option of the pages on the program's look, changed in the preferences dialog as a user changes
// it: it takes effect at once in the running program and is still in effect after a restart.

#include "MPShared/app/app_fixture.h"
#include "MPShared/app/app_globals.h"
#include "MPShared/dialogs/dialog_driver.h"
#include "MPShared/dialogs/prefs/preference_dlg.h"
#include "MPShared/dialogs/prefs/res/look_page_ids.h"
#include "MPShared/dialogs/prefs/res/preferences_ids.h"
#include "MPShared/dialogs/res/dialog_ids.h"
#include "MPShared/display/lyric_show_agent.h"
#include "MPShared/display/lyric_show_obj.h"
#include "MPShared/display/lyric_show_settings.h"
#include "MPShared/shell/mp_skin_factory.h"
#include "base/win32/dialog_ctrls.h"
#include "base/win32/modal_driver.h"
#include "popup_menu_turn.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

#include <commctrl.h>

#include <dlgs.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the whole program against a fake host, works the preferences dialog by window messages, and
// checks each change three ways: the stored setting, the live display objects, and both again
// after a stop and start. Small helpers play the user on a page, and InModal does the same for
// dialogs a button opens. LookOptionsTest prepares the skins, lyrics and song, and its
// StartPlaying must come before the dialog or a display is used. RunOptions drives a table of
// Option rows, while the later tests go step by step through skins, languages and themes. The
// displays are found again for each check, since a style change or restart may replace them.
CAppGlobals& Globals() {
    return GetAppGlobals();
}
CSkinWnd* Main() {
    return Globals().app->GetMainWnd();
}
CSkinWnd* Floating() {
    return Globals().app->GetFloatingWnd();
}
// Gives null when there is no window, no lyrics element in it, or an element of another type.
// StartPlaying relies on this to poll until both displays exist.
CLyricShowObj* Display(CSkinWnd* window) {
    auto* agent =
        window ? dynamic_cast<CLyricShowAgentObj*>(window->FindUIObjectByKind(L"LyricsShow")) : nullptr;
    return agent ? agent->GetStyleObject() : nullptr;
}
std::wstring Stored(const wchar_t* section, const wchar_t* key) {
    // The default text keeps a key that was never written apart from one stored empty.
    return Globals().profile->GetString(section, key, L"(none)");
}

// The user's hand on a page's controls.
void Click(HWND page, int id) {
    SendMessageW(GetDlgItem(page, id), BM_CLICK, 0, 0);
}
void Choose(HWND page, int id, int item) {
    HWND combo = GetDlgItem(page, id);
    // CB_SETCURSEL does not notify the parent as a user's choice does, so the page would miss the
    // change without the WM_COMMAND sent after it.
    SendMessageW(combo, CB_SETCURSEL, WPARAM(item), 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo));
}
POINT CentreInPage(HWND page, int id) {
    RECT rect;
    GetWindowRect(GetDlgItem(page, id), &rect);
    POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // Mouse messages carry client coordinates, while GetWindowRect gives screen ones.
    ScreenToClient(page, &point);
    return point;
}
// Drags from the picker square left of the colour button to the middle of another control, whose colour
// the screen shows there.
void PickColour(HWND page, int button, int source) {
    RECT rect;
    GetWindowRect(GetDlgItem(page, button), &rect);
    // The square is taken to be as wide as the button is high, with a gap of 3 between them. For a
    // button with left 200, top 100 and bottom 120, the point is x = 200 - 3 - 10 = 187 and y =
    // 110, the middle of the square.
    POINT square = {rect.left - 3 - (rect.bottom - rect.top) / 2, (rect.top + rect.bottom) / 2};
    ScreenToClient(page, &square);
    const POINT over = CentreInPage(page, source);
    SendMessageW(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(square.x, square.y));
    SendMessageW(page, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(over.x, over.y));
    SendMessageW(page, WM_LBUTTONUP, 0, MAKELPARAM(over.x, over.y));
}
// Presses a button that runs a modal dialog, and plays the user there.
void InModal(HWND page, int id, const std::function<void(HWND)>& act, int button) {
    // The send does not return until the modal dialog has closed, so it is passed on as a callable
    // and act can run while the dialog is up.
    DriveDialog(act, button, [&] { return SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); });
}

// The blending dialog of a fill button: a gradient, its first stop given a colour of its own as the
// colour dialog gives it.
void ChooseGradient(HWND page, int button) {
    InModal(
        page, button,
        [](HWND blending) {
            HWND control = GetDlgItem(blending, IDC_BLEND_GRADIENT_CTRL);
            // The cast is unchecked, so the control with this id has to be a gradient control. A
            // failed ASSERT leaves just this lambda, not the test.
            auto* gradient = static_cast<CWidgetGradientCtrl*>(CBaseWnd::FromAttached(control));
            ASSERT_TRUE(gradient);
            ColorAlpha stops[3];
            // All three stops are read first so that the second and third go back unchanged.
            gradient->GetColors(stops[0], stops[1], stops[2]);
            gradient->SetColors(ColorAlpha(0x123456), stops[1], stops[2]);
            // SetColors is followed by the control's notification, sent by hand. The dialog is
            // then left with IDCANCEL, yet the tests expect the gradient to be stored and shown,
            // so the change has to take hold here and not on closing.
            SendMessageW(blending, WM_COMMAND, MAKEWPARAM(IDC_BLEND_GRADIENT_CTRL, 0), LPARAM(control));
        },
        IDCANCEL);
}
// The font dialog of a font button: the first face of its list, whose name goes into chosen.
void ChooseFirstFace(HWND page, int button, std::wstring& chosen) {
    InModal(
        page, button,
        [&](HWND fonts) {
            HWND faces = GetDlgItem(fonts, cmb1);
            // CB_GETLBTEXTLEN does not count the terminating null: a face name of 6 characters
            // needs room for 7.
            std::vector<wchar_t> face(size_t(SendMessageW(faces, CB_GETLBTEXTLEN, 0, 0)) + 1);
            SendMessageW(faces, CB_GETLBTEXT, 0, LPARAM(face.data()));
            chosen = face.data();
            SendMessageW(faces, CB_SETCURSEL, 0, 0);
            SendMessageW(fonts, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), LPARAM(faces));
        },
        IDOK);
}
// The section's font has the faces and the display draws with its size.
bool FontInEffect(const wchar_t* section, CLyricShowObj* display, const std::wstring& face,
                  const std::wstring& otherFace) {
    CFontInfo font;
    LoadLyrFontSetting(section, font);
    // An empty name means the font dialog was never played, and that must not pass as a match. The
    // size is compared with the display's own font, which shows that the display took up the
    // setting and not just the profile.
    return !face.empty() && !otherFace.empty() && font.faceName == face && font.otherFaceName == otherFace &&
           display->GetFont().GetSize() == font.size;
}

// One row of the table that RunOptions works through. change runs once, with the page's window;
// inEffect runs before and after the restart, so it must look the display up itself and not hold a
// pointer to it.
struct Option {
    const char* what;
    int page;
    std::function<void(HWND page)> change;
    const wchar_t* section;
    const wchar_t* key;
    // Null: inEffect checks the stored value itself.
    const wchar_t* stored;
    // Whether the running program shows the change.
    std::function<bool()> inEffect;
};

class LookOptionsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // These two folders are the entire choice of skins; the skin test counts on exactly two
        // entries, with Fantasy first.
        CopyFolderFiles(std::wstring(TS_SOURCE_DIR) + L"/data/skins/Fantasy", m_folder / L"skins\\Fantasy");
        CopyFolderFiles(std::wstring(TS_SOURCE_DIR) + L"/data/ts-gen-embedded-skin",
                        m_folder / L"skins\\Plain");
        // The lyrics have the song's base name and lie beside it; StartPlaying waits until the
        // program has loaded lyrics. The song itself can be empty.
        WriteFileBytes(m_folder / L"song.lrc", "[00:01.00]first line\r\n[00:05.00]second line\r\n");
        WriteFileBytes(m_folder / L"song.mp3", "");
    }
    void StartPlaying() {
        ASSERT_EQ(1, Start());
        const std::wstring song = m_folder / L"song.mp3";
        m_host.path = song;
        // The record borrows the text of song, so that string must live until the callback has
        // returned.
        const TsSongRecord info = {song.c_str(), L"Band", L"Tune", nullptr, 60000};
        HostCallback(HM_SONG_INFO, 0, reinterpret_cast<intptr_t>(&info));
        Globals().app->ShowFloatingWnd(true);
        // The lyrics and both displays may come up only as messages are handled, so this pumps
        // until all three are there instead of checking once.
        ASSERT_TRUE(PumpUntil(
            [] { return Globals().document->HasLyrics() && Display(Main()) && Display(Floating()); }));
    }
    void Restart() {
        // The process and the folder stay the same, so what is found after this start shows what
        // the program reads back from its files.
        HostCallback(HM_STOP, 0, 0);
        StartPlaying();
    }
    // The page's window, shown in the dialog above everything else.
    static HWND ShowPage(int pageId) {
        CPreferenceDlg& dialog = *Globals().preferences;
        dialog.ShowPage(nullptr, pageId, false);
        // PickColour reads colours off the screen, so a window lying over the dialog would falsify
        // them. The flags leave place and size alone and change just the stacking order.
        SetWindowPos(dialog.GetHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        PumpPending();
        for (const auto& page : dialog.GetPages())
            if (page->GetPageId() == pageId) {
                // Paints the page now, so that its colours are on the screen before the caller
                // picks one.
                UpdateWindow(page->GetHwnd());
                return page->GetHwnd();
            }
        return nullptr;
    }
    static void CloseDialog() { SendMessageW(Globals().preferences->GetHwnd(), WM_COMMAND, IDOK, 0); }

    void RunOptions(const std::vector<Option>& options) {
        // The rows run in table order and share one dialog, so a row sees what the rows before it
        // changed.
        for (const Option& option : options) {
            HWND page = ShowPage(option.page);
            ASSERT_NE(nullptr, page) << option.what;
            option.change(page);
            // Repaints are handled before the next row, which may pick its colour from a button
            // this row has just changed.
            PumpPending();
        }
        // Some settings are written when the dialog closes, so nothing is checked before this.
        CloseDialog();
        for (const Option& option : options) {
            if (option.stored) {
                EXPECT_EQ(option.stored, Stored(option.section, option.key)) << option.what;
            }
            EXPECT_TRUE(option.inEffect()) << option.what;
        }
        Restart();
        // The same checks as before the restart: a value that was stored but not read back fails
        // here and not above.
        for (const Option& option : options) {
            if (option.stored) {
                EXPECT_EQ(option.stored, Stored(option.section, option.key)) << option.what << ", restarted";
            }
            EXPECT_TRUE(option.inEffect()) << option.what << ", restarted";
        }
    }
};

// Section names in the settings file. The spelling is part of the key and must agree with the file
// text the test writes before it starts the program.
constexpr wchar_t kMain[] = L"LyrDispaly";
constexpr wchar_t kFloating[] = L"FloatingLyr";

TEST_F(LookOptionsTest, DisplayAndWindowOptionsTakeEffectAtOnceAndSurviveARestart) {
    // A border colour that the background can be picked from.
    WriteFileBytes(m_folder / L"Tunestrand.ini", "[LyrDispaly]\r\nHilightBorderColor=#1F8F3A\r\n");
    StartPlaying();
    // An ASSERT that fails in StartPlaying returns from that helper alone; without this check the
    // test would go on with displays that do not exist.
    ASSERT_FALSE(HasFatalFailure());
    // Wraps a window getter in a lookup made at the time of the check, so the conditions below
    // follow the display through a change of style and the restart.
    const auto display = [](CSkinWnd* (*window)()) { return [window] { return Display(window()); }; };
    const auto main = display(Main);
    const auto floating = display(Floating);
    // Turns the lyrics display page to the floating window. No row turns it back, so the main
    // window's rows for that page have to stand before the floating ones.
    const auto toFloating = [](HWND page) { Choose(page, IDC_LYR_MODE, 1); };
    // Filled while the rows run and read by their checks, which hold references to them. The names
    // depend on the fonts installed, so the font rows have no fixed stored value.
    std::wstring latinFace, otherFace;
    // The order matters for the colours. The background takes #1F8F3A from the highlight border,
    // the normal border takes it on from the background button, and the highlight border then
    // takes #B2B2B2 from the normal fill, which must still be plain, so the gradient comes later.
    // A COLORREF holds blue, green, red from the top byte down, so #1F8F3A is compared as
    // 0x3A8F1F; #B2B2B2 reads the same both ways.
    const std::vector<Option> options = {
        {"style", kPrefPageLyrDisplay, [](HWND page) { Choose(page, IDC_LYR_STYLE, 1); }, kMain,
         L"LyrDisplayStyle", L"LyricShowTwoRow",
         [main] { return SkinNameEqual(main()->GetClassName(), L"LyricShowTwoRow"); }},
        {"alignment", kPrefPageLyrDisplay, [](HWND page) { Choose(page, IDC_LYR_ALIGN, 0); }, kMain,
         L"LyrAlign", L"left", [main] { return main()->m_LyrAlign == LA_LEFT; }},
        {"draw option", kPrefPageLyrDisplay, [](HWND page) { Choose(page, IDC_LYR_DRAW_OPT, 0); }, kMain,
         L"LyrDrawOpt", L"normal", [main] { return main()->m_LyrDrawOpt == LDO_NORMAL; }},
        {"karaoke", kPrefPageLyrDisplay, [](HWND page) { Click(page, IDC_LYR_KARAOKE); }, kMain, L"Karaoke",
         L"1", [main] { return main()->m_Karaoke; }},
        {"shadow", kPrefPageLyrDisplay, [](HWND page) { Click(page, IDC_LYR_SHADOW); }, kMain,
         L"OutlineLyrText", L"1", [main] { return main()->m_outline; }},
        {"background colour picked from the screen", kPrefPageLyrDisplay,
         [](HWND page) { PickColour(page, IDC_LYR_BG_COLOR, IDC_LYR_HILIGHT_BORDER); }, kMain, L"BgColor",
         L"#1F8F3A", [main] { return main()->m_bgColor.color == 0x3A8F1F; }},
        {"normal text border picked from the background button", kPrefPageLyrDisplay,
         [](HWND page) { PickColour(page, IDC_LYR_LOWLIGHT_BORDER, IDC_LYR_BG_COLOR); }, kMain,
         L"LowlightBorderColor", L"#1F8F3A",
         [main] { return main()->m_lowlight.Border().color == 0x3A8F1F; }},
        {"highlight border picked from the normal text fill", kPrefPageLyrDisplay,
         [](HWND page) { PickColour(page, IDC_LYR_HILIGHT_BORDER, IDC_LYR_LOWLIGHT_FILL); }, kMain,
         L"HilightBorderColor", L"#B2B2B2", [main] { return main()->m_hilight.Border().color == 0xB2B2B2; }},
        {"normal text fill", kPrefPageLyrDisplay,
         [](HWND page) { ChooseGradient(page, IDC_LYR_LOWLIGHT_FILL); }, kMain, L"LowlightOBM", L"2",
         [main] { return main()->m_lowlight.kind == LFK_GRADIENT; }},
        {"latin font", kPrefPageLyrDisplay,
         [&](HWND page) { ChooseFirstFace(page, IDC_LYR_LATIN_FONT, latinFace); }, kMain, L"Font", nullptr,
         [main, &latinFace] { return FontInEffect(kMain, main(), latinFace, L"Tahoma"); }},
        {"highlight fill", kPrefPageLyrDisplay, [](HWND page) { ChooseGradient(page, IDC_LYR_HILIGHT_FILL); },
         kMain, L"HilightOBM", L"2", [main] { return main()->m_hilight.kind == LFK_GRADIENT; }},
        {"floating style", kPrefPageLyrDisplay,
         [&](HWND page) {
             toFloating(page);
             Choose(page, IDC_LYR_STYLE, 2);
         },
         kFloating, L"LyrDisplayStyle", L"LyricShowSingleRow",
         [floating] { return SkinNameEqual(floating()->GetClassName(), L"LyricShowSingleRow"); }},
        {"floating alignment", kPrefPageLyrDisplay,
         [&](HWND page) {
             toFloating(page);
             Choose(page, IDC_LYR_ALIGN, 2);
         },
         kFloating, L"LyrAlign", L"right", [floating] { return floating()->m_LyrAlign == LA_RIGHT; }},
        {"floating other-language font", kPrefPageLyrDisplay,
         [&](HWND page) {
             toFloating(page);
             ChooseFirstFace(page, IDC_LYR_OTHER_FONT, otherFace);
         },
         kFloating, L"Font", nullptr,
         [floating, &otherFace] { return FontInEffect(kFloating, floating(), L"Verdana", otherFace); }},
        {"use the background picture", kPrefPageDispBgPic, [](HWND page) { Click(page, IDC_BG_ENABLE); },
         kMain, L"UseBgImage", L"1", [main] { return main()->m_UseBgImage; }},
        {"album art as background", kPrefPageDispBgPic, [](HWND page) { Click(page, IDC_BG_ALBUM_ART); },
         kMain, L"UseAlbumArtAsBg", L"1", [main] { return main()->m_UseAlbumArtAsBg; }},
        {"darken the background", kPrefPageDispBgPic, [](HWND page) { Click(page, IDC_BG_DARKEN); }, kMain,
         L"DarkenLyrBg", L"0", [main] { return !main()->m_DarkenLyrBg; }},
        // Written when the dialog closes; 0 is below the least delay.
        {"picture delay", kPrefPageDispBgPic, [](HWND page) { SetDlgItemTextW(page, IDC_BG_DELAY, L"0"); },
         kMain, L"SlideDelayTime", L"1", [main] { return main()->m_SlideDelayTime == 1; }},
        {"always on top", kPrefPageUI, [](HWND page) { Click(page, IDC_UI_TOPMOST); }, L"Tunestrand",
         L"topmost", L"0", [] { return !Main()->IsTopmost() && !Floating()->IsTopmost(); }},
        {"mouse click through", kPrefPageUI, [](HWND page) { Click(page, IDC_UI_CLICK_THROUGH); },
         L"Tunestrand", L"ClickThrough", L"1",
         [] { return Globals().app->GetMPSkinFactory().IsClickThrough(); }},
    };
    RunOptions(options);
}

// A language file of the test's own; a language file holds at least 1,024 bytes.
std::string PirateLanguage() {
    std::string text = "[Info]\r\nLanguage=Pirate\r\nLanguageCode=PIR\r\nLanguageCodeFull=Pirate\r\n"
                       "Translator=Anne Bonny\r\nContact=anne@example.org\r\n[string]\r\n"
                       "Themes=Colours o' the Sea\r\nSkins=Hulls\r\nVertical scrolling=Up an' down\r\n";
    // Filler is added until the text has at least 1,100 characters, past the least size a language
    // file must have. The lines start with a semicolon, which makes them comments, so they add no
    // strings.
    while (text.size() < 1100)
        text += "; filler so that the file is long enough to count as a language file\r\n";
    return text;
}

// Gives an empty text when the item cannot be read, a null item included, so a page that is not
// found shows up as a failed comparison.
std::wstring TreeText(HTREEITEM item) {
    wchar_t text[128] = {};
    TVITEMW record = {};
    record.mask = TVIF_TEXT;
    record.hItem = item;
    record.pszText = text;
    record.cchTextMax = 128;
    HWND tree = GetDlgItem(Globals().preferences->GetHwnd(), IDC_PREF_TREE);
    SendMessageW(tree, TVM_GETITEMW, 0, LPARAM(&record));
    return text;
}

TEST_F(LookOptionsTest, TheSkinAndTheLanguageChangeAtOnceAndStay) {
    CreateDirectoryW((m_folder / L"lang").c_str(), nullptr);
    // The file is in place before the program starts, and the language menu later has to offer it
    // beside English.
    WriteFileBytes(m_folder / L"lang\\tspirate.ini", PirateLanguage());
    StartPlaying();
    ASSERT_FALSE(HasFatalFailure());

    // The skin: the list holds both, the shipped skin tells what it has; another one opens once the
    // selection has rested.
    HWND page = ShowPage(kPrefPageSkin);
    ASSERT_NE(nullptr, page);
    HWND list = GetDlgItem(page, IDC_SKIN_LIST);
    ASSERT_EQ(2, SendMessageW(list, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(0, SendMessageW(list, LB_GETCURSEL, 0, 0));
    std::wstring readme(1024, L'\0');
    // The return value is the length without the terminating null, and resizing to it cuts the
    // unused rest of the buffer.
    readme.resize(size_t(GetDlgItemTextW(page, IDC_SKIN_README, readme.data(), 1024)));
    EXPECT_EQ(0u, readme.find(L"Fantasy - the default skin")) << readme;
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the page is told by hand, as in Choose.
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_SKIN_LIST, LBN_SELCHANGE), LPARAM(list));
    ASSERT_TRUE(PumpUntil([] { return Globals().app->GetSkinFactory()->GetSkinName() == L"Plain"; }));
    // The result is not checked here: the wait just gives the readme up to a second to clear, and
    // the next line decides.
    PumpUntil([&] { return GetWindowTextLengthW(GetDlgItem(page, IDC_SKIN_README)) == 0; }, 1000);
    EXPECT_EQ(0, GetWindowTextLengthW(GetDlgItem(page, IDC_SKIN_README))) << "a skin without a readme";
    EXPECT_EQ(L"Plain", Stored(L"Tunestrand", L"DefaultSkin"));

    // The language, from the menu of the language files. The lyrics display page is open meanwhile.
    HWND display = ShowPage(kPrefPageLyrDisplay);
    page = ShowPage(kPrefPageUI);
    ASSERT_NE(nullptr, page);
    std::vector<std::wstring> offered;
    {
        PopupMenuTurn turn;
        // The click below may not return until the menu has closed, so the driver has to stand
        // ready before it. It finds the open menu by the window class the system gives to menus.
        ModalDriver driver({[&] {
            const std::vector<HWND> menus = ThreadWindows(L"#32768");
            if (menus.empty())
                return false;
            HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menus.front(), MN_GETHMENU, 0, 0));
            for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                wchar_t text[64] = {};
                GetMenuStringW(menu, UINT(i), text, 64, MF_BYPOSITION);
                offered.push_back(text);
            }
            // The keys are posted, not sent, so that the menu's own message loop takes them. With
            // no row marked at first, the first Down marks English, the second Pirate, and Return
            // chooses it.
            PostMessageW(menus.front(), WM_KEYDOWN, VK_DOWN, 0);
            PostMessageW(menus.front(), WM_KEYDOWN, VK_DOWN, 0);
            PostMessageW(menus.front(), WM_KEYDOWN, VK_RETURN, 0);
            return true;
        }});
        Click(page, IDC_UI_SELECT_LANGUAGE);
        ASSERT_TRUE(PumpUntil([] { return Stored(L"Tunestrand", L"Language") == L"tspirate.ini"; }));
        EXPECT_TRUE(driver.Finished());
    }
    // The driver collected these while the menu was up; the order shows that two Downs land on
    // Pirate.
    EXPECT_EQ((std::vector<std::wstring>{L"English", L"Pirate"}), offered);
    wchar_t info[256] = {};
    GetDlgItemTextW(page, IDC_UI_LANGUAGE_INFO, info, 256);
    EXPECT_STREQ(L"Translator: Anne Bonny\r\nContact: anne@example.org", info);
    // The open dialog speaks the language at once, tree and all.
    CPreferenceDlg& dialog = *Globals().preferences;
    // The item is asked for again at each check, as the tree may be filled anew in between.
    const auto themesItem = [&] {
        for (const auto& each : dialog.GetPages())
            if (each->GetPageId() == kPrefPageThemes)
                return each->GetTreeItem();
        return HTREEITEM(nullptr);
    };
    EXPECT_EQ(L"Colours o' the Sea", TreeText(themesItem()));
    EXPECT_EQ(L"Colours o' the Sea", Tr(L"Themes"));
    const auto firstStyle = [&] {
        wchar_t text[64] = {};
        SendDlgItemMessageW(display, IDC_LYR_STYLE, CB_GETLBTEXT, 0, LPARAM(text));
        return std::wstring(text);
    };
    // The style list sits on the page opened earlier and may be refreshed a little later, so the
    // check pumps for up to two seconds. The expected text is the language file's entry for
    // "Vertical scrolling".
    EXPECT_TRUE(PumpUntil([&] { return firstStyle() == L"Up an' down"; }, 2000)) << firstStyle();
    CloseDialog();

    Restart();
    EXPECT_EQ(L"Plain", Globals().app->GetSkinFactory()->GetSkinName());
    EXPECT_EQ(L"Colours o' the Sea", Tr(L"Themes"));
    ShowPage(kPrefPageUI);
    EXPECT_EQ(L"Colours o' the Sea", TreeText(themesItem()));
}

// The row of the themes list that shows the name, selected as a click selects it; -1 when none shows it.
int SelectTheme(HWND page, const wchar_t* name) {
    HWND list = GetDlgItem(page, IDC_THEME_LIST);
    LVFINDINFOW find = {};
    find.flags = LVFI_STRING;
    find.psz = name;
    // A start of -1 searches from the first row, and LVFI_STRING without the partial flag matches
    // the full name only.
    const int row = int(SendMessageW(list, LVM_FINDITEMW, WPARAM(-1), LPARAM(&find)));
    if (row >= 0) {
        LVITEMW state = {};
        // The mask names the bits to change and the state gives their new values; a bit missing
        // from the mask would be ignored. The list view notifies its parent of the change itself,
        // so no message is sent by hand as for a combo box.
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(list, LVM_SETITEMSTATE, WPARAM(row), LPARAM(&state));
    }
    return row;
}
std::vector<std::wstring> ThemeRows(HWND page) {
    HWND list = GetDlgItem(page, IDC_THEME_LIST);
    std::vector<std::wstring> rows;
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
        wchar_t text[128] = {};
        ListView_GetItemText(list, row, 0, text, 128);
        rows.push_back(text);
    }
    return rows;
}
// Presses the button and confirms the theme items as they are offered.
void WithThemeItems(HWND page, int button) {
    // Nothing is changed in the dialog: the empty act leaves the items as offered and IDOK accepts
    // them.
    InModal(
        page, button, [](HWND) {}, IDOK);
}

TEST_F(LookOptionsTest, AThemeSavedFromTheDisplayComesBackWhenLoadedAndAfterARestart) {
    // Copied before the start, so that the program finds the presets that the list is compared
    // with below.
    CopyFileW((std::wstring(TS_SOURCE_DIR) + L"/data/Themes.xml").c_str(), (m_folder / L"Themes.xml").c_str(),
              FALSE);
    StartPlaying();
    ASSERT_FALSE(HasFatalFailure());
    HWND page = ShowPage(kPrefPageThemes);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ((std::vector<std::wstring>{L"Forest", L"High Contrast", L"Midnight Gold", L"Ocean",
                                         L"Rose Night", L"Slate"}),
              ThemeRows(page));

    // A preset reaches both displays at once.
    ASSERT_LE(0, SelectTheme(page, L"Ocean"));
    WithThemeItems(page, IDC_THEME_LOAD);
    // The colour is in COLORREF order, so 0x4F3A0E is #0E3A4F. The main display is checked by its
    // background and the floating one by its fill, which shows that the load reached both.
    EXPECT_EQ(0x4F3A0Eu, Display(Main())->m_bgColor.color);
    EXPECT_EQ(LFK_GRADIENT, Display(Floating())->m_hilight.kind);
    EXPECT_EQ(L"Ocean", Stored(L"Tunestrand", L"CurTheme"));

    // Saved under a name of the user's, then another preset, then the user's theme again.
    std::wstring name(64, L'\0');
    name.resize(size_t(GetDlgItemTextW(page, IDC_THEME_NAME, name.data(), 64)));
    EXPECT_EQ(L"Ocean", name);
    SetDlgItemTextW(page, IDC_THEME_NAME, L"Mine");
    // The display still has Ocean's look, so Mine is saved with Ocean's background under a new
    // name.
    WithThemeItems(page, IDC_THEME_SAVE);
    EXPECT_NE(std::string::npos, ReadFileBytes(m_folder / L"ThemesCust.xml").find("<Theme Name=\"Mine\">"));
    // Loading Forest in between changes the background to 0x1E2A1C; without it, the return to
    // 0x4F3A0E would prove nothing about Mine.
    ASSERT_LE(0, SelectTheme(page, L"Forest"));
    WithThemeItems(page, IDC_THEME_LOAD);
    EXPECT_EQ(0x1E2A1Cu, Display(Main())->m_bgColor.color);
    ASSERT_LE(0, SelectTheme(page, L"Mine"));
    WithThemeItems(page, IDC_THEME_LOAD);
    EXPECT_EQ(0x4F3A0Eu, Display(Main())->m_bgColor.color);
    CloseDialog();

    Restart();
    EXPECT_EQ(0x4F3A0Eu, Display(Main())->m_bgColor.color);
    page = ShowPage(kPrefPageThemes);
    HWND list = GetDlgItem(page, IDC_THEME_LIST);
    // Starting at -1 takes in the first row too. The result is -1 when nothing is selected, so the
    // ASSERT has to come before it is used as an index.
    const int selected = ListView_GetNextItem(list, -1, LVNI_SELECTED);
    ASSERT_LE(0, selected);
    EXPECT_EQ(L"Mine", ThemeRows(page)[size_t(selected)]);

    // Deleting asks nothing.
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_THEME_DELETE, BN_CLICKED), 0);
    // The six presets and Mine made seven rows; after the deletion the presets remain.
    EXPECT_EQ(6u, ThemeRows(page).size());
    EXPECT_EQ(std::string::npos, ReadFileBytes(m_folder / L"ThemesCust.xml").find("Mine"));
}

TEST_F(LookOptionsTest, AThemesFileThatCannotBeReadOrWrittenIsKeptAndTheUserIsTold) {
    StartPlaying();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* what;
        std::string content;
        DWORD attributes;
        const wchar_t* told;
    };
    // The first file lacks its closing tags and fails when it is read; the second is well formed
    // but read-only, so it fails when it is written. The expected texts are fragments, since the
    // full messages name a path in the temporary folder.
    const Case cases[] = {
        {"unreadable", "<Themes><Theme Name=\"Kept\">", FILE_ATTRIBUTE_NORMAL,
         L"ThemesCust.xml\" cannot be read, so it was left as it is and the change was not saved."},
        {"read-only", "<Themes/>", FILE_ATTRIBUTE_READONLY, L"The themes could not be saved to \""},
    };
    const std::wstring file = m_folder / L"ThemesCust.xml";
    for (const Case& c : cases) {
        // A read-only mark left by an earlier case would stop the file from being written anew.
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        WriteFileBytes(file, c.content);
        SetFileAttributesW(file.c_str(), c.attributes);
        HWND page = ShowPage(kPrefPageThemes);
        ASSERT_NE(nullptr, page);
        SetDlgItemTextW(page, IDC_THEME_NAME, L"Mine");
        // The theme items are confirmed; then a message tells what happened.
        std::wstring told;
        // Finds a dialog of this thread that can take input and is not the preferences dialog. The
        // title then tells the theme items (true) from the message box (false), so neither step
        // can answer the other's dialog.
        const auto open = [](bool items) {
            for (HWND dialog : ThreadWindows(L"#32770"))
                if (IsWindowEnabled(dialog) && dialog != Globals().preferences->GetHwnd() &&
                    (WindowText(dialog) == L"Theme items") == items)
                    return dialog;
            return HWND(nullptr);
        };
        // Two steps in order, each tried again until it returns true. The driver has to exist
        // before the save command is sent, because that call stays inside both dialogs until they
        // are answered.
        ModalDriver driver({[&] {
                                HWND items = open(true);
                                if (items)
                                    PressButton(items, IDOK);
                                return items != nullptr;
                            },
                            [&] {
                                HWND box = open(false);
                                if (box) {
                                    told = AllTexts(box);
                                    PressButton(box, IDOK);
                                }
                                return box != nullptr;
                            }});
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_THEME_SAVE, BN_CLICKED), 0);
        EXPECT_TRUE(driver.Finished()) << c.what;
        EXPECT_NE(std::wstring::npos, told.find(c.told)) << c.what << ": " << told;
        // Compared byte for byte: neither failure may cost the user what the file held.
        EXPECT_EQ(c.content, ReadFileBytes(file)) << c.what;
    }
    // Clears the read-only mark so that the temporary folder can delete the file.
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace
