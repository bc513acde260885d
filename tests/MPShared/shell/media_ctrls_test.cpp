// The info-text line and the controls that show the playing media: album pictures and properties.

#include <gtest/gtest.h>

#include "MPShared/display/display_test_support.h"
#include "MPShared/shell/media_album_art_ctrl.h"
#include "MPShared/shell/media_info_text_ctrl.h"
#include "MPShared/shell/mp_skin_info_text.h"
#include "skin/controls/control_test_support.h"
#include "skin/controls/ctrl_test_support.h"

namespace {

// A window that is never created: it keeps the timers its objects ask for and records commands.
class TimerWnd : public CSkinWnd {
public:
    // Returning true reports the command as handled, which is what lets a click on a control
    // succeed in the tests below.
    bool OnSkinCommand(uint32_t cmdId) override {
        commands.push_back(cmdId);
        return true;
    }
    std::vector<uint32_t> commands;
};

// A control in a never-created window, with the host reporting a song.
template <class T>
class InWindow : public ::testing::Test {
protected:
    // The control is tied to its window before the body of a test runs, so SetProperty and
    // OnCreate can already use it. The destructor unties it while both still exist.
    InWindow() { m_ctrl.SetSkinWnd(&m_window); }
    ~InWindow() override { m_ctrl.SetSkinWnd(nullptr); }
    // The record holds bare pointers into the caller's strings, so it is valid just for this call.
    // The player learns of the song here; a test that wants the control to react sends
    // ET_SONG_CHANGED itself.
    void PlaySong(const std::wstring& path, const wchar_t* title = L"title") {
        const TsSongRecord record = {path.c_str(), L"artist", title, L"album", 200000};
        m_world.Player().OnSongInfo(&record);
    }
    // Hands the event straight to the control, without a dispatcher, so nothing else in the test's
    // world reacts to it.
    void Send(uint32_t type, const wchar_t* text = L"") {
        IEvent event(type);
        event.s2 = text;
        m_ctrl.OnEvent(&event);
    }

    // Members are destroyed from the last to the first: the control goes before the window that
    // keeps its timers, and the window before the player's world.
    DisplayWorld m_world;
    TimerWnd m_window;
    T m_ctrl;
};

using InfoText = InWindow<CMPSkinInfoTextCtrl>;

// No real time passes here. The test fires a timer by passing its id to OnTimer, so it checks the
// order of texts and timers and does not wait.
TEST_F(InfoText, AMessageShowsForThreeSecondsFromTheLastOneThenTheTitleReturns) {
    PlaySong(L"C:\\a.mp3");
    m_ctrl.OnCreate();
    EXPECT_EQ(m_ctrl.GetText(), L"title");
    Send(ET_INFO_TEXT, L"Searching");
    EXPECT_EQ(m_ctrl.GetText(), L"Searching");
    // Kept to show that the second message replaces the timer: the id must differ while the window
    // still holds one timer.
    const uint32_t first = m_ctrl.GetMessageTimer();
    EXPECT_NE(first, 0u);
    // A second message restarts the time: one timer, a new one.
    Send(ET_INFO_TEXT, L"Found");
    EXPECT_EQ(m_ctrl.GetText(), L"Found");
    EXPECT_NE(m_ctrl.GetMessageTimer(), first);
    EXPECT_EQ(m_window.GetTimerCount(), 1u);
    m_ctrl.OnTimer(first); // a stale id is the scrolling's, not the message's
    EXPECT_EQ(m_ctrl.GetText(), L"Found");
    // Firing the current timer ends the message: the title returns, the stored id goes back to 0
    // and the window's timer is released.
    m_ctrl.OnTimer(m_ctrl.GetMessageTimer());
    EXPECT_EQ(m_ctrl.GetText(), L"title");
    EXPECT_EQ(m_ctrl.GetMessageTimer(), 0u);
    EXPECT_EQ(m_window.GetTimerCount(), 0u);

    // A song change brings the title back at once; the running timer then only repeats it.
    Send(ET_INFO_TEXT, L"Downloading");
    // The timer started by "Downloading" is still running at this point. When it fires later, it
    // must put back the new title and not the one that was current when it started.
    PlaySong(L"C:\\b.mp3", L"second");
    Send(ET_SONG_CHANGED);
    EXPECT_EQ(m_ctrl.GetText(), L"second");
    m_ctrl.OnTimer(m_ctrl.GetMessageTimer());
    EXPECT_EQ(m_ctrl.GetText(), L"second");
    EXPECT_TRUE(m_ctrl.IsKindOf(L"ScrollText"));
    EXPECT_TRUE(m_ctrl.IsKindOf(L"InfoText"));
}

// Code 18 is divided by 1000, so 96500 gives 96.5Kbps; code 8 by 1048576, so 1572864 gives 1.5M.
// An empty bit rate counts as 0 and an empty channel value as stereo. Code 21 keeps its value as
// it is.
TEST(MediaInfo, ValuesAreShownInTheTablesUnits) {
    const struct {
        int code;
        const wchar_t* value;
        bool title;
        const wchar_t* shown;
    } cases[] = {
        {18, L"128000", true, L"Bit rate: 128Kbps"}, {18, L"96500", true, L"Bit rate: 96.5Kbps"},
        {18, L"", true, L"Bit rate: 0Kbps"},         {20, L"", true, L"Channels: Stereo"},
        {20, L"1", true, L"Channels: Mono"},         {20, L"2", false, L"Stereo"},
        {8, L"1572864", true, L"File Size: 1.5M"},   {8, L"3145728", false, L"3M"},
        {0, L"artist", true, L"Artist: artist"},     {21, L"44100", false, L"44100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMediaInfo(c.code, c.value, c.title), c.shown) << c.code << " " << c.value;
    // With at most one decimal kept, 100.04 becomes 100.0, and the trailing zero is dropped with
    // its point.
    EXPECT_EQ(FormatDecimalTrimmed(100.04), L"100");
    EXPECT_EQ(MediaInfoCodeFromName(L"Sample rate"), 21);
    // Code 2 is the title. "Nonsense" in the next test ends up there as well, so a name without a
    // code of its own still shows something.
    EXPECT_EQ(MediaInfoCodeFromName(L"Composer"), 2);
}

using MediaInfoText = InWindow<CMediaInfoTextCtrl>;

TEST_F(MediaInfoText, SwitchesThroughItsListOnItsTimerAndFollowsTheSong) {
    PlaySong(L"C:\\a.mp3");
    // The list is split at the bars and the blanks around a name are dropped. The unknown third
    // name is not skipped but becomes 2.
    ASSERT_TRUE(m_ctrl.SetProperty(L"MediaInfoType", L" Artist | Bit rate |Nonsense"));
    EXPECT_EQ(m_ctrl.GetCodes(), (std::vector<int>{0, 18, 2}));
    ASSERT_TRUE(m_ctrl.SetProperty(L"SwitchTime", L"3000"));
    // The switch timer starts here, so the list and its time have to be set before.
    m_ctrl.OnCreate();
    ASSERT_NE(m_ctrl.GetSwitchTimer(), 0u);
    std::vector<std::wstring> shown;
    // Four rounds over three codes show the wrap: places 0, 1, 2 and 0 again. The fourth tick then
    // moves on, which leaves the control at place 1.
    for (int i = 0; i < 4; ++i) {
        shown.push_back(m_ctrl.GetText());
        m_ctrl.OnTimer(m_ctrl.GetSwitchTimer());
    }
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"Artist: artist", L"Bit rate: 0Kbps", L"Title: title",
                                                L"Artist: artist"}));
    PlaySong(L"C:\\b.mp3");
    // PlaySong has a fixed artist, so this record is built by hand to bring in "other", which the
    // second control shows further down.
    const TsSongRecord record = {L"C:\\b.mp3", L"other", L"t", L"album", 1000};
    m_world.Player().OnSongInfo(&record);
    Send(ET_SONG_CHANGED);
    // The place in the list survives the song change: still the second code, not the artist again.
    EXPECT_EQ(m_ctrl.GetText(), L"Bit rate: 0Kbps");

    // One code, no title: no timer.
    CMediaInfoTextCtrl single;
    single.SetSkinWnd(&m_window);
    single.SetProperty(L"MediaInfoType", L"Artist");
    // A title is shown by default, as m_ctrl did above. With the value "yes" the text comes
    // without it: "other", not "Artist: other".
    single.SetProperty(L"ShowTitle", L"yes");
    // The first control's timer is still running in the same window, so the count is compared with
    // its earlier value and not with 0.
    const size_t timers = m_window.GetTimerCount();
    single.OnCreate();
    EXPECT_EQ(single.GetText(), L"other");
    EXPECT_EQ(m_window.GetTimerCount(), timers);
    single.SetSkinWnd(nullptr);
}

// The smaller of the two ratios scales both sides: 400x100 in 200x100 takes 0.5 and gives 200x50.
// Small pictures are enlarged: 50x50 takes 2 and gives 100x100.
TEST(AlbumArtFit, KeepsTheProportionsWithinTheBox) {
    const struct {
        int32_t w, h, bw, bh, fw, fh;
    } cases[] = {{300, 300, 200, 100, 100, 100}, {400, 100, 200, 100, 200, 50}, {50, 50, 200, 100, 100, 100}};
    for (const auto& c : cases) {
        int32_t fw = 0, fh = 0;
        FitSize(c.w, c.h, c.bw, c.bh, fw, fh);
        EXPECT_EQ(std::pair(fw, fh), std::pair(c.fw, c.fh)) << c.w << "x" << c.h;
    }
}

// The album-art control over a song whose folder holds pictures.
class AlbumArt : public InWindow<CMediaAlbumArtCtrl> {
protected:
    // The song file has no tag to hold a picture, so the pictures come from its folder. That
    // folder is the song's own, which leaves just the files a test writes there.
    AlbumArt() {
        m_folder = m_world.Folder() / L"song";
        CreateDirectoryW(m_folder.c_str(), nullptr);
        m_song = m_folder + L"\\song.mp3";
        WriteFileBytes(m_song, "no tag");
        m_ctrl.SetRect(CRect(0, 0, 200, 100));
    }
    std::wstring m_folder, m_song;
};

// 300x300 fits the 200x100 box as 100x100, which leaves 50 columns on either side: the picture
// covers columns 50 to 149. The columns checked lie on both sides of each edge.
TEST_F(AlbumArt, ASquarePictureIsCentredWithBarsOfTheBackgroundColour) {
    WriteBmp24(m_folder + L"\\Folder.bmp", 300, 300, [](int, int) { return 0x00FF00u; });
    PlaySong(m_song);
    // The property is written red first, while PixelAt gives red in the low byte: #FF0000 is read
    // back as 0x0000FF.
    ASSERT_TRUE(m_ctrl.SetProperty(L"BgColor", L"#FF0000"));
    m_ctrl.OnCreate();
    EXPECT_EQ(m_window.GetTimerCount(), 1u);
    ASSERT_EQ(m_ctrl.GetImage().Width(), 100);
    EXPECT_EQ(m_ctrl.GetImage().Height(), 100);
    CRawGraph canvas;
    canvas.Create(200, 100, 32);
    m_ctrl.Draw(&canvas);
    for (auto [x, colour] : {std::pair{0, 0x0000FFu},
                             {49, 0x0000FFu},
                             {50, 0x00FF00u},
                             {149, 0x00FF00u},
                             {150, 0x0000FFu},
                             {199, 0x0000FFu}})
        EXPECT_EQ(PixelAt(canvas, x, 50), colour) << x;
    // A resize scales the picture again.
    m_ctrl.SetRect(CRect(0, 0, 60, 100));
    // The window does not exist, so no size message arrives and the test calls OnSize itself. The
    // new box allows 60/300 of the picture, hence 60x60.
    m_ctrl.OnSize(60, 100);
    EXPECT_EQ(m_ctrl.GetImage().Width(), 60);
}

TEST_F(AlbumArt, CyclesThroughTheSongsPicturesAndStartsAgainWithANewSong) {
    const wchar_t* names[] = {L"album.bmp", L"artist - album.bmp", L"Folder.bmp"};
    for (int i = 0; i < 3; ++i)
        WriteBmp24(m_folder + L"\\" + names[i], 10 + i, 10, [](int, int) { return 0x808080u; });
    PlaySong(m_song);
    m_ctrl.OnCreate();
    std::vector<int> seen;
    // The fourth value shows the wrap to 0. The last tick leaves the index at 1, so the 0 expected
    // after the song change comes from a real restart.
    for (int i = 0; i < 4; ++i) {
        seen.push_back(m_ctrl.GetIndex());
        m_ctrl.OnTimer(0);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
    Send(ET_SONG_CHANGED);
    EXPECT_EQ(m_ctrl.GetIndex(), 0);
    // Starting again must not add a second timer beside the first.
    EXPECT_EQ(m_window.GetTimerCount(), 1u);
    // One picture does not change.
    DeleteFileW((m_folder + L"\\album.bmp").c_str());
    DeleteFileW((m_folder + L"\\Folder.bmp").c_str());
    // The event makes the control look for pictures again. One is left, so the tick after it comes
    // back to index 0.
    Send(ET_ALBUM_ART_CHANGED);
    m_ctrl.OnTimer(0);
    EXPECT_EQ(m_ctrl.GetIndex(), 0);
}

TEST_F(AlbumArt, ReadsTheFrameAsLeftTopWidthHeightAndRunsItsCommandOnAClick) {
    ASSERT_TRUE(m_ctrl.SetProperty(L"FrameMaskRectPos", L"10,10,80,80"));
    // Width and height are added to the corner: 10 + 80 gives 90 for right and bottom.
    EXPECT_EQ(m_ctrl.GetFrameRect(), CRect(10, 10, 90, 90));
    // Without an id the control has no command to run and leaves the click unhandled. The command
    // list below, with its single entry, shows that nothing was sent.
    EXPECT_FALSE(m_ctrl.OnLButtonUp(0, 5, 5));
    m_ctrl.SetId(40100);
    EXPECT_TRUE(m_ctrl.OnLButtonUp(0, 5, 5));
    EXPECT_EQ(m_window.commands, std::vector<uint32_t>{40100});
    EXPECT_TRUE(m_ctrl.IsKindOf(L"AlbumArt"));
}

} // namespace

namespace {

// The 30 wide picture narrows the window from 60 to 30 and the frame with it from 100 to 70,
// centred in columns 15 to 84. The window starts 20 columns into the frame, so the picture lies in
// columns 35 to 64, and the mask's five columns hide 35 to 39.
TEST(AlbumArtFrame, TheFrameClosesInAroundANarrowPictureKeptCentredAndTheMaskShapesItsEdges) {
    using ctrl_test::Band;
    DisplayWorld world;
    ctrl_test::ControlFixture skin;
    const std::wstring song = world.Folder() / L"song.mp3";
    WriteFileBytes(song, "no tag");
    // A 30 x 40 red picture in a 60 x 40 window of a grey 100 x 60 frame.
    ASSERT_TRUE(ctrl_test::WriteBmp(world.Folder() / L"Folder.bmp", 30, 40, {{0, 30, 0, 40, 0xFF0000}}));
    ASSERT_TRUE(ctrl_test::WriteBmp(skin.Picture(L"frame.bmp"), 100, 60, {{0, 100, 0, 60, 0x808080}}, true));
    // The mask's first five columns hide the picture's left edge.
    ASSERT_TRUE(ctrl_test::WriteBmp(skin.Picture(L"mask.bmp"), 60, 40,
                                    {{0, 60, 0, 40, 0xFFFFFF}, {0, 5, 0, 40, 0, 0}}, true));
    const TsSongRecord record = {song.c_str(), L"artist", L"title", L"album", 1000};
    world.Player().OnSongInfo(&record);

    CMediaAlbumArtCtrl ctrl;
    ctrl.SetSkinWnd(&skin.window);
    ctrl.SetRect(CRect(0, 0, 100, 60));
    for (auto [name, value] : {std::pair{L"Image", L"frame.bmp"},
                               {L"FrameMask", L"mask.bmp"},
                               {L"FrameMaskRectPos", L"20,10,60,40"}})
        ASSERT_TRUE(ctrl.SetProperty(name, value)) << name;
    ctrl.OnCreate();
    const CRawBitmap* out = ctrl.GetImage().GetBitmap();
    ASSERT_TRUE(out);
    // The result has the size of the whole control, so the points below are control coordinates.
    // Outside the narrowed frame it stays fully transparent.
    ASSERT_EQ(std::pair(out->width, out->height), std::pair(100, 60));
    // Columns: empty, frame, masked edge (frame shows), picture centred on 50, frame, empty.
    const struct {
        int x, y;
        uint32_t bgra; // blue, green, red, alpha from the low byte
    } cases[] = {{5, 30, 0x00000000},  {20, 30, 0xFF808080}, {37, 30, 0xFF808080},
                 {45, 30, 0xFFFF0000}, {55, 30, 0xFFFF0000}, {64, 30, 0xFFFF0000},
                 {70, 30, 0xFF808080}, {50, 5, 0xFF808080},  {95, 30, 0x00000000}};
    for (const auto& c : cases) {
        uint8_t px[4];
        out->GetPixel(px, c.x, c.y);
        const uint32_t got =
            uint32_t(px[0]) | uint32_t(px[1]) << 8 | uint32_t(px[2]) << 16 | uint32_t(px[3]) << 24;
        EXPECT_EQ(got, c.bgra) << c.x << "," << c.y;
    }
    // This control is a local of the test, without the fixture's destructor to untie it, so it
    // leaves the window here while both exist.
    ctrl.SetSkinWnd(nullptr);
}

} // namespace
