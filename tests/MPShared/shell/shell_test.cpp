// The program's skin factory and windows with real windows, built from skins the tests write, and an
// application and host player of their own.

#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include "MPShared/display/lyric_show_agent.h"
#include "MPShared/host/command_table.h"
#include "MPShared/host/stub_mp_app.h"
#include "MPShared/host/player.h"
#include "MPShared/shell/mp_floating_lyr_wnd.h"
#include "MPShared/shell/mp_skin_factory.h"
#include "MPShared/shell/mp_skin_main_wnd.h"
#include "MPShared/shell/mp_skin_time_ctrl.h"
#include "MPShared/shell/shell_settings.h"
#include "MPShared/shell/shell_test_env.h"
#include "base/events.h"
#include "base/file_bytes.h"
#include "base/files.h"
#include "base/log.h"
#include "base/profile.h"
#include "base/scroll_bar.h"
#include "base/program_wide.h"
#include "base/temp_folder.h"
#include "base/win32/window_test_support.h"
#include "lyrics/search/local_search.h"
#include "lyrics/search/song_key.h"
#include "skin/controls/skin_bar_frame.h"
#include "skin/controls/skin_button.h"
#include "skin/controls/skin_nstatus_button.h"
#include "skin/controls/skin_toolbar.h"
#include "skin/skin_container.h"
#include "skin/skin_env.h"

namespace {

// The host player: what the service function answers.
struct HostState {
    // In milliseconds, like the length: 61400 is shown as 01:01. A test assigns these fields, and
    // the next call of HostService answers with the new values.
    intptr_t position = 0;
    intptr_t length = 0;
    intptr_t playState = 0;
} g_host;

// The player takes a plain function without a context argument, so the answers have to come from a
// global. Commands outside the three get 0.
intptr_t TS_CDECL HostService(intptr_t command, intptr_t, intptr_t) {
    switch (command) {
    case SVC_GET_POSITION: return g_host.position;
    case SVC_GET_LENGTH: return g_host.length;
    case SVC_GET_PLAY_STATE: return g_host.playState;
    default: return 0;
    }
}

// Refuses everything, so that commands and menu states come down to the window's own handling,
// which is what the opacity and topmost tests look at.
class CFakeHandler : public ISkinCmdHandler {
public:
    bool OnMenuCommand(uint32_t) override { return false; }
    bool OnSkinCommand(uint32_t) override { return false; }
    bool OnCtrlNotify(const IUIObjNotify&) override { return false; }
    bool GetCheckState(uint32_t, bool&) override { return false; }
    bool GetRadioState(uint32_t, uint32_t&) override { return false; }
};

// Gives the window and the factory a small program to ask: which factory is in use, which handlers
// exist and which floating window there is. Both pointers are borrowed and stay null until the
// fixture or a test sets them.
class CFakeApp : public CStubApp {
public:
    CSkinFactory* GetSkinFactory() override { return factory; }
    std::unique_ptr<ISkinCmdHandler> CreateCmdHandler(std::wstring_view name) override {
        // The name is recorded before it is judged, so the list shows what was asked for and not
        // just what was made.
        handlers.emplace_back(name);
        if (name != L"ch_common" && name != L"ch_floating_lyr")
            return nullptr;
        return std::make_unique<CFakeHandler>();
    }
    CSkinWnd* GetFloatingWnd() override { return floating; }

    CSkinFactory* factory = nullptr;
    CSkinWnd* floating = nullptr;
    std::vector<std::wstring> handlers;
};

class CTestFactory : public CMPSkinFactory {
public:
    // Does nothing, so a test can close its windows and go on to open others.
    void Quit() override {}
};

// Opens the skin element and leaves it open: WriteSkin adds the windows and the closing tag. It
// names "main" as the main window, which is why the skins below all have a window of that name.
const char kSkinHead[] = R"(<?xml version="1.0" encoding="utf-8"?>
<skin defmainwnd="main" mainwnds="main">
)";

// The environment is a base class, so its folder, settings, log and player exist before the
// members below and outlive them.
class ShellTest : public testing::Test, protected ShellTestEnv {
protected:
    ShellTest() {
        m_profile->Open((m_folder / L"settings.ini").c_str(), kDefaultSection);
        m_log->Start((m_folder / L"log.txt").c_str());
        m_player->SetService(HostService);
        // The host's state is a global shared by the tests of this program, so values left by an
        // earlier one are cleared here.
        g_host = {};
        // The application is declared before the factory, so it cannot be given the pointer when
        // it is constructed.
        m_app.factory = &m_factory;
        CreateDirectories((m_folder / L"skins\\test").c_str());
        m_factory.SetSkinRootDir((m_folder / L"skins").c_str());
    }
    // The floating window is not among the factory's windows and is destroyed separately. The
    // messages that closing leaves behind are then delivered while the factory and the application
    // still exist, and the log is closed last.
    ~ShellTest() override {
        m_floating.Destroy();
        m_factory.CloseAllWnds();
        PumpPending();
        m_log->Close();
    }

    // The folder name is widened char by char, so it has to be plain ASCII. The constructor
    // creates "test"; a test that uses another folder creates it first.
    void WriteSkin(const std::string& windows, const char* folder = "test") {
        WriteFileBytes(m_folder / L"skins" + L"\\" + std::wstring(folder, folder + strlen(folder)) +
                           L"\\tunestrand.xml",
                       kSkinHead + windows + "</skin>");
    }
    // Writes the skin and opens it, then delivers the waiting messages, so the window is settled
    // when the caller gets it. The result is null if the skin does not open or its first window is
    // of another type, so callers check it before use.
    CMPSkinWnd* Open(const std::string& windows) {
        WriteSkin(windows);
        if (m_factory.OpenSkin(L"test", L"", L"") != 0)
            return nullptr;
        PumpPending();
        return dynamic_cast<CMPSkinWnd*>(m_factory.GetFirstSkinWnd());
    }
    // Names such as "time" or "frame" belong to the skin and have no constant, so their numbers
    // come from the factory.
    uint32_t Id(const wchar_t* name) { return m_factory.GetCmdId(name); }
    // Searches the log file as it is on disk, among whatever else has been written to it.
    bool Logged(const char* text) { return ReadFileBytes(m_log->GetPath()).find(text) != std::string::npos; }

    CFakeApp m_app;
    CTestFactory m_factory;
    CMPFloatingLyrWnd m_floating;
};

TEST(ShellValues, PlayTimeAndOpacity) {
    struct Case {
        int32_t positionMs;
        uint32_t lengthMs;
        bool elapsed;
        const wchar_t* text;
    };
    // 3725000 ms is 1 h 2 min 5 s. Hours appear when there are some: 59 s gives 00:59, 3600 s
    // gives 01:00:00. Playing 12 s of a 10 s song leaves 0 and not a negative or huge rest.
    const Case cases[] =
        {
            {0, 3725000, false, L"-01:02:05"}, {59000, 0, true, L"00:59"},
            {3600000, 0, true, L"01:00:00"},   {59499, 0, true, L"00:59"},
            {12000, 10000, false, L"-00:00"}, // the host plays on past the length it gave
        };
    for (const Case& c : cases) {
        const int value = PlayTimeSeconds(c.positionMs, c.lengthMs, c.elapsed);
        // The minus sign comes from the flag and not from the value, so a rest of 0 still reads
        // "-00:00".
        EXPECT_EQ(FormatTimeHMS(value, !c.elapsed), c.text) << c.positionMs;
    }

    // The percentage is held between 10 and 100 and the alpha is rounded down: 50 gives 127 from
    // 127.5, and 5 counts as 10, which gives 25.
    const std::pair<int, int> alphas[] = {{5, 25}, {10, 25}, {50, 127}, {100, 255}, {250, 255}};
    for (auto [percent, alpha] : alphas)
        EXPECT_EQ(OpacityAlpha(percent), alpha) << percent;
    // The entries are ten percent apart and the nearest one is taken, with a 5 going up: 95
    // belongs to 100 and 94 to 90, one id further. 15 belongs to 20 and 14 to 10.
    const std::pair<int, unsigned> radios[] = {
        {100, 40143}, {95, 40143}, {94, 40144}, {15, 40151}, {14, 40152}};
    for (auto [percent, id] : radios)
        EXPECT_EQ(OpacityRadioId(percent), id) << percent;
}

TEST_F(ShellTest, ElementNamesOfTheBaseWinThenTheProgramsExactly) {
    CMPSkinWnd* window = Open(R"(<skinwnd Name="main"/>)");
    ASSERT_NE(window, nullptr);
    // The caller owns what the factory makes here, so the object goes away at the end of the
    // statement unless it is kept in a variable.
    auto make = [&](const wchar_t* name) {
        return std::unique_ptr<CUIObject>(m_factory.CreateUIObject(window, name));
    };
    EXPECT_NE(dynamic_cast<CSkinButton*>(make(L"Button").get()), nullptr);
    auto agent = make(L"LyricsShow");
    EXPECT_NE(dynamic_cast<CLyricShowAgentObj*>(agent.get()), nullptr);
    // The parent is already set when the object is returned, although nothing has added it to the
    // window.
    EXPECT_EQ(agent->GetParent(), window->GetRootContainer());
    // Says just that this name gives no agent: the cast is null for an object of another type and
    // for no object alike.
    EXPECT_EQ(dynamic_cast<CLyricShowAgentObj*>(make(L"LyricShowMultiRow").get()), nullptr);
    auto time = make(L"PlayingTime");
    ASSERT_NE(time, nullptr);
    // The same time display is built on two different controls, a picture text and a plain text,
    // and each still answers to the kind of its base.
    EXPECT_TRUE(time->IsKindOf(L"PicText"));
    EXPECT_STREQ(time->GetClassName(), L"PlayingTime");
    EXPECT_TRUE(make(L"PlayingTimeText")->IsKindOf(L"Text"));
    for (const wchar_t* name : {L"InfoText", L"InfoTextEx", L"MediaInfoText", L"AlbumArt"}) {
        auto made = make(name);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_STREQ(made->GetClassName(), name);
    }
    // The first two are names of the program in the wrong case: they are compared exactly, so they
    // make nothing, like a name that does not exist.
    for (const wchar_t* name : {L"playingtime", L"infotext", L"NoSuchThing"})
        EXPECT_EQ(make(name), nullptr) << name;
}

TEST_F(ShellTest, TimeControlShowsElapsedThenRemainingAfterAClick) {
    g_host.position = 61400;
    g_host.length = 3725000;
    m_player->OnSongChanged(L"Song");
    CMPSkinWnd* window = Open(R"(<skinwnd Name="main" Width="200" Height="100">
  <PlayingTimeText ID="time" Left="0" Top="0" Width="100" Height="20"/>
</skinwnd>)");
    ASSERT_NE(window, nullptr);
    // PlayingTimeText is the time control over the static text, so the cast has to name that very
    // template argument.
    auto* time = dynamic_cast<CMPSkinTimeCtrl<CSkinStaticText>*>(window->FindUIObjectById(Id(L"time")));
    ASSERT_NE(time, nullptr);
    time->UpdateTime();
    EXPECT_EQ(time->GetText(), L"01:01");
    // The click switches from elapsed to remaining and refreshes the text at once: 3725 s less 61
    // s are 3664 s, or 1:01:04.
    time->OnLButtonUp(0, 1, 1);
    EXPECT_EQ(time->GetText(), L"-01:01:04");
    // Now past the length. UpdateTime is not called this time: the control has to notice the new
    // position by itself while messages are pumped.
    g_host.position = 4000000;
    EXPECT_TRUE(PumpUntil([&] { return time->GetText() == L"-00:00"; }));
}

TEST_F(ShellTest, FrameBarFunctionsTakeExactlyTwoTrimmedNames) {
    CMPSkinWnd* window = Open(R"(<skinwnd Name="main" Width="300" Height="200">
  <BarFrame ID="frame" Left="0" Top="0" Width="w" Height="h" TopBarHeight="24">
    <ContainerBar ID="bar" Align="Top" Width="100"/>
    <BarFrameClientArea ID="client"/>
  </BarFrame>
</skinwnd>)");
    ASSERT_NE(window, nullptr);
    auto* frame = dynamic_cast<CSkinBarFrame*>(window->FindUIObjectById(Id(L"frame")));
    ASSERT_NE(frame, nullptr);
    // Taken from the frame and not assumed, so the checks below hold whether the bar starts open
    // or closed.
    const bool before = frame->IsCtrlVisible(Id(L"bar"));
    auto run = [&](const wchar_t* func, const wchar_t* param) {
        return m_factory.ExecuteFunc(DynamicCmd{1, func, param}, window);
    };
    // The answer reads like a result code: 0 means visible and 1 means hidden.
    EXPECT_EQ(run(L"is_framebar_bar_visible", L" frame , bar "), before ? 0 : 1);
    // One name, three names and no name are all refused with 1. For the visibility question that
    // is the same number as "hidden", so the check after the loop confirms that the bar was not
    // switched.
    for (const wchar_t* bad : {L"frame", L"frame, bar, client", L""}) {
        EXPECT_EQ(run(L"openclose_framebar_bar", bad), 1) << bad;
        EXPECT_EQ(run(L"is_framebar_bar_visible", bad), 1) << bad;
    }
    EXPECT_EQ(frame->IsCtrlVisible(Id(L"bar")), before);
    EXPECT_EQ(run(L"openclose_framebar_bar", L" frame , bar "), 0);
    EXPECT_EQ(frame->IsCtrlVisible(Id(L"bar")), !before);
    EXPECT_EQ(run(L"openclose_framebar_bar", L"nothing, bar"), 0); // no such frame is no failure
}

TEST_F(ShellTest, EmptyDefaultSkinOpensFantasyAndKeepsIt) {
    CreateDirectories((m_folder / L"skins\\Fantasy").c_str());
    WriteSkin(R"(<skinwnd Name="main"/>)", "Fantasy");
    // The settings file is new and names no default skin, so the factory has to choose one itself.
    EXPECT_EQ(m_factory.OpenDefaultSkin(), 0);
    EXPECT_EQ(m_factory.GetSkinName(), L"Fantasy");
    // The fallback is an empty text, so this passes only if the name was really stored in the
    // settings.
    EXPECT_EQ(m_profile->GetString(kDefaultSection, L"DefaultSkin", L""), L"Fantasy");
}

TEST_F(ShellTest, CmdHandlerNamesMakeHandlersInOrder) {
    struct Case {
        const char* attribute;
        std::vector<std::wstring> asked;
        size_t made;
    };
    // Names are separated by commas and trimmed. A missing attribute and an empty one both stand
    // for ch_common. ch_bogus is missing from the names asked for, so the window turns it down
    // without asking the application.
    const Case cases[] = {
        {R"(CmdHandler=" ch_common , ch_floating_lyr ")", {L"ch_common", L"ch_floating_lyr"}, 2},
        {R"(CmdHandler="")", {L"ch_common"}, 1},
        {"", {L"ch_common"}, 1},
        {R"(CmdHandler="ch_common,ch_bogus")", {L"ch_common"}, 1},
    };
    for (const Case& c : cases) {
        // The list grows over the whole test, so each case starts with an empty one.
        m_app.handlers.clear();
        CMPSkinWnd* window = Open(std::string(R"(<skinwnd Name="main" )") + c.attribute + "/>");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(m_app.handlers, c.asked) << c.attribute;
        EXPECT_EQ(window->GetCmdHandlerCount(), c.made) << c.attribute;
        // The old window has to be gone before the next case, because Open returns the first
        // window the factory knows.
        m_factory.CloseAllWnds();
        PumpPending();
    }
    // The text is matched as the program writes it, spelling included.
    EXPECT_TRUE(Logged("Unknow command handler: ch_bogus"));
}

// A drop of the files, as the shell hands it over.
HGLOBAL MakeDrop(const std::vector<std::wstring>& files) {
    // Starts at 1 for the extra null that ends the list. Two names of 8 characters need 1 + 9 + 9
    // = 19.
    size_t chars = 1;
    for (const std::wstring& file : files)
        chars += file.size() + 1;
    // GHND gives zeroed memory. The loop below copies names without their nulls and relies on
    // those zeros both between the names and at the end.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // The offset of the names counts in bytes from the start of the structure, and they follow it
    // directly.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    auto* text = reinterpret_cast<wchar_t*>(drop + 1);
    for (const std::wstring& file : files) {
        std::copy(file.begin(), file.end(), text);
        // One more than the name's length, which leaves a zero as its end.
        text += file.size() + 1;
    }
    GlobalUnlock(memory);
    return memory;
}

TEST_F(ShellTest, OnlyASingleDroppedLyricsFileIsAssociated) {
    // The window reaches the search through the program-wide instance, so it has to exist and be
    // loaded before anything is dropped.
    ProgramWide<CLyricsLocalSearch> search;
    search->Load(m_folder.Path() + L"\\");
    TsSongRecord song = {L"C:\\music\\song.mp3", L"Artist", L"Title", L"", 1000};
    // A dropped file is tied to the song being played, so the player needs one first.
    m_player->OnSongInfo(&song);
    CMPSkinWnd* window = Open(R"(<skinwnd Name="main"/>)");
    ASSERT_NE(window, nullptr);
    // The association is stored under the song's path together with its title in the form "Artist
    // - Title".
    const std::wstring key = MakeSongKey(L"C:\\music\\song.mp3", L"Artist - Title");

    // Both are lyrics files, but two at once are ambiguous, so neither is taken. The next drop is
    // a single file of the wrong kind.
    window->OnDropFiles(static_cast<HDROP>(MakeDrop({L"C:\\a.lrc", L"C:\\b.lrc"})));
    window->OnDropFiles(static_cast<HDROP>(MakeDrop({L"C:\\a.mp3"})));
    EXPECT_FALSE(search->HasAssociationKey(key));
    // The extension counts in upper case too.
    window->OnDropFiles(static_cast<HDROP>(MakeDrop({L"C:\\song.LRC"})));
    EXPECT_TRUE(search->HasAssociationKey(key));
}

TEST_F(ShellTest, OpacityIsClampedAndShownInItsRadioGroup) {
    CMPSkinWnd* window = Open(R"(<skinwnd Name="main" Width="200" Height="100"/>)");
    ASSERT_NE(window, nullptr);
    const std::pair<int, int> cases[] = {{5, 25}, {250, 255}};
    for (auto [percent, alpha] : cases) {
        m_profile->WriteInt(kDefaultSection, L"WindowOpaquePercent", percent);
        m_factory.ApplyOpacityAll();
        // A window without the layered style has no alpha to ask for and is fully opaque, so 255
        // stands unless the call below replaces it.
        BYTE shown = 255;
        DWORD flags = 0;
        if (GetWindowLongPtrW(window->GetHwnd(), GWL_EXSTYLE) & WS_EX_LAYERED)
            GetLayeredWindowAttributes(window->GetHwnd(), nullptr, &shown, &flags);
        EXPECT_EQ(shown, alpha) << percent;
    }
    const std::pair<int, uint32_t> radios[] = {{94, 40144}, {14, 40152}};
    for (auto [percent, id] : radios) {
        m_profile->WriteInt(kDefaultSection, L"WindowOpaquePercent", percent);
        // The setting is changed without applying it, so the state of the menu entry comes from
        // the settings when it is asked for.
        EXPECT_TRUE(window->GetRadioState(id)) << percent;
        EXPECT_FALSE(window->GetRadioState(IDM_OPACITY_100)) << percent;
    }
    // The entries go down in steps of ten from 100, so the third after it is 70.
    window->OnCommand(IDM_OPACITY_100 + 3, 0);
    EXPECT_EQ(m_profile->GetInt(kDefaultSection, L"WindowOpaquePercent", 0), 70);
}

// The ordinary window is made like the individual one: under Wine the main window that OpenSkin makes
// does not take HWND_TOPMOST (SetWindowPos succeeds, the style stays clear), which windows made later do.
TEST_F(ShellTest, AlwaysOnTopOfAnIndividualWindowIsItsOwn) {
    WriteSkin(R"(<skinwnd Name="main" Width="200" Height="100"/>
<skinwnd Name="plain" Width="200" Height="100"/>
<skinwnd Name="solo" Width="200" Height="100" IndividualProperties="1"/>)");
    // Written before the window is created, in a section with the window's own name: that is where
    // a window with IndividualProperties looks.
    m_profile->WriteInt(L"solo", L"topmost", 0);
    ASSERT_EQ(m_factory.OpenSkin(L"test", L"", L""), 0);
    CSkinWnd* plain = nullptr;
    CSkinWnd* created = nullptr;
    ASSERT_EQ(m_factory.CreateSkinWnd(false, L"CMPSkin", L"plain", L"plain", &plain), 0);
    ASSERT_EQ(m_factory.CreateSkinWnd(false, L"CMPSkin", L"solo", L"solo", &created), 0);
    auto* solo = dynamic_cast<CMPSkinWnd*>(created);
    ASSERT_TRUE(solo && plain);
    EXPECT_TRUE(plain->IsTopmost()); // "topmost" defaults to on
    EXPECT_FALSE(solo->IsTopmost());

    solo->OnCommand(IDM_TOPMOST, 0);
    EXPECT_TRUE(solo->IsTopmost());
    EXPECT_EQ(m_profile->GetInt(L"solo", L"topmost", 0), 1);
    // Switches the ordinary window off and passes over the one with its own setting, which the
    // user has just turned on.
    m_factory.SetTopmostAll(false);
    EXPECT_TRUE(solo->IsTopmost());
    EXPECT_FALSE(plain->IsTopmost());
    // Neither the command on the individual window nor SetTopmostAll writes the program's own
    // setting.
    EXPECT_EQ(m_profile->GetString(kDefaultSection, L"topmost", L"unset"), L"unset");
}

// The controls have a second status to show: a button or toolbar button without one stays at 0.
TEST_F(ShellTest, PlayerControlsFollowTheHostUntilTheirObjectLeaves) {
    CreateDirectories((m_folder / L"skins\\test").c_str());
    CMPSkinWnd* window = Open(R"(<skinwnd Name="main" Width="300" Height="100">
  <NStatusButton ID="ID_PLAYPAUSE" Left="0" Top="0" Width="20" Height="20" S0_IDCmd="ID_PLAYPAUSE"
                 S1_IDCmd="ID_PLAYPAUSE"/>
  <SeekCtrl ID="ID_SEEK" Left="0" Top="30" Width="200" Height="8"/>
  <Container ID="box" Left="0" Top="50" Width="300" Height="30">
    <Toolbar ID="tools" Left="0" Top="0" Width="100" Height="20" units_x="16">
      <button ID="ID_PLAYPAUSE" left="1" CanCheck="1"/>
      <button ID="ID_SHUFFLE" left="2" CanCheck="1"/>
    </Toolbar>
  </Container>
</skinwnd>)");
    ASSERT_NE(window, nullptr);
    // The button and the first toolbar button share the id ID_PLAYPAUSE, so the class name is
    // given to get the right one.
    auto* button =
        dynamic_cast<CSkinNStatusButton*>(window->FindUIObjectById(ID_PLAYPAUSE, L"NStatusButton"));
    auto* seek = window->FindUIObjectById(ID_SEEK);
    auto* toolbar = dynamic_cast<CSkinToolbar*>(window->FindUIObjectById(Id(L"tools")));
    ASSERT_TRUE(button && seek && toolbar);
    ASSERT_NE(window->FindPlayerCtrls(toolbar), nullptr);
    // The list is kept for the control that was found in the window: the toolbar has one entry for
    // each of its two buttons.
    EXPECT_EQ(window->FindPlayerCtrls(toolbar)->size(), 2u);
    EXPECT_NE(toolbar->GetButtonStatus(ID_SHUFFLE), 0); // the host interface reports shuffle on

    // The event is created with new and not deleted here: the dispatcher takes it over. State 2
    // puts the play button on its second status, and state 1 at the end brings back the first.
    m_events->Dispatch(new CEventPlayerStatusChanged(2));
    EXPECT_EQ(button->GetStatus(), 1);
    EXPECT_NE(toolbar->GetButtonStatus(ID_PLAYPAUSE), 0);
    g_host.position = 500;
    m_events->Dispatch(new IEvent(ET_PLAYBACK_POSITION_TICK));
    EXPECT_EQ(dynamic_cast<IScrollBar*>(seek)->GetScrollPos(), 0); // no song: a range of nothing

    // Leaving with its container, the toolbar takes both its handlers along.
    CUIObject* box = window->FindUIObjectById(Id(L"box"));
    // From here on the toolbar pointer serves as a key for the lookup and must not be used to
    // reach the object.
    ASSERT_TRUE(window->RemoveUIObject(box, true));
    EXPECT_EQ(window->FindPlayerCtrls(toolbar), nullptr);
    EXPECT_NE(window->FindPlayerCtrls(button), nullptr);
    // Sent once more after the removal: a handler left behind would now act on a toolbar that has
    // gone, while the button outside the container has to follow as before.
    m_events->Dispatch(new CEventPlayerStatusChanged(1));
    EXPECT_EQ(button->GetStatus(), 0);
}

TEST_F(ShellTest, FloatingWindowOpensAtItsDefaultPlaceAndRecordsItsClose) {
    WriteSkin(R"(<skinwnd Name="main"/>)");
    WriteFileBytes(
        m_folder / L"skins\\test\\floatinglyr.xml",
        R"(<?xml version="1.0" encoding="utf-8"?><skinwnd Name="FloatingLyr" CmdHandler="ch_floating_lyr"/>)");
    // The floating window takes its layout from the folder of the open skin, so a skin has to be
    // open before Create.
    ASSERT_EQ(m_factory.OpenSkin(L"test", L"", L""), 0);
    // Lets the program find the floating window when the skin changes, which the second half of
    // the test depends on.
    m_app.floating = &m_floating;
    EXPECT_EQ(m_floating.Create(), 0);
    ASSERT_TRUE(m_floating.IsWindow());
    RECT rect = {};
    m_floating.GetWindowRect(rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 640);
    EXPECT_EQ(rect.bottom, 150);
    EXPECT_TRUE(m_floating.IsToolWindow());
    // The factory does not count it among its own windows, so CloseAllWnds is not what ends it.
    EXPECT_FALSE(m_factory.IsSkinWndOpen(&m_floating));
    EXPECT_EQ(m_app.handlers.back(), L"ch_floating_lyr");

    // A new skin without the file leaves the window empty.
    CreateDirectories((m_folder / L"skins\\other").c_str());
    WriteSkin(R"(<skinwnd Name="main"/>)", "other");
    ASSERT_EQ(m_factory.OpenSkin(L"other", L"", L""), 0);
    // The window itself is still there and just has no content. Loading again fails with 13
    // because the new skin still has no file for it.
    EXPECT_FALSE(m_floating.IsSkinBuilt());
    EXPECT_EQ(m_floating.ReloadSkin(), 13);

    // Set to 1 first, so the 0 read below must have been written by the close. The fallback there
    // is 1 for the same reason.
    m_profile->WriteInt(kDefaultSection, L"FloatingLyr", 1);
    SendMessageW(m_floating.GetHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpPending();
    EXPECT_EQ(m_profile->GetInt(kDefaultSection, L"FloatingLyr", 1), 0);
    EXPECT_FALSE(m_floating.IsWindow());
    // The window has been destroyed, so the application must not offer it during the cleanup.
    m_app.floating = nullptr;
}

TEST_F(ShellTest, MainWindowShowsTheSongAndComesToTheFront) {
    CMPSkinWnd* window = Open(R"(<skinwnd Name="main" Width="200" Height="100"/>)");
    auto* main = dynamic_cast<CMPSkinMainWnd*>(window);
    ASSERT_NE(main, nullptr);
    wchar_t caption[256] = {};
    GetWindowTextW(main->GetHwnd(), caption, 256);
    // The caption as long as no song has been reported: the program and the player it runs in.
    EXPECT_STREQ(caption, L"Tunestrand 1.0.0 for Test Player");

    TsSongRecord song = {L"C:\\music\\Song Name.mp3", L"", L"", L"", 1000};
    m_player->OnSongInfo(&song);
    // The report alone does not promise a new caption; the window hears of the song through this
    // event.
    m_events->Dispatch(new IEvent(ET_SONG_CHANGED));
    GetWindowTextW(main->GetHwnd(), caption, 256);
    // The song has no artist or title, so the text is the player's choice. It is asked for and not
    // repeated here.
    EXPECT_EQ(std::wstring(caption), m_player->GetDisplayTitle() + L" - Tunestrand");

    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    // Another window goes to the front first, otherwise the main window might already be there and
    // the check would prove nothing.
    SetForegroundWindow(other);
    PumpPending();
    // Windows of other test programs may take the foreground meanwhile: ask again, a few times at most.
    bool front = false;
    for (int attempt = 0; attempt < 5 && !front; ++attempt) {
        SendMessageW(main->GetHwnd(), WM_USER, kMainWndBringToFront, 0);
        // Each attempt waits up to 2000 ms, so the five together give up after about ten seconds.
        front = PumpUntil([&] { return GetForegroundWindow() == main->GetHwnd(); }, 2000);
    }
    EXPECT_TRUE(front);
    DestroyWindow(other);
}

} // namespace
