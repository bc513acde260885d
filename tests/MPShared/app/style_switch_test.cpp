// Display styles and skins changed again and again while a song plays, in the started application
// with the shipped skin: nothing may pile up, and the windows go on drawing the lyrics.

#include "MPShared/app/app_fixture.h"
#include "MPShared/app/app_globals.h"
#include "MPShared/display/lyric_show_agent.h"
#include "MPShared/display/lyric_show_obj.h"
#include "gfx/raw_graph.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

#include <set>

namespace {

constexpr const wchar_t* kStyles[] = {L"LyricShowMultiRow", L"LyricShowHorzScroll", L"LyricShowSingleRow",
                                      L"LyricShowTwoRow",   L"LyricShowTxt",        L"LyricShowVobSub"};

class StyleSwitchTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The shipped skin, and another one to change to.
        CopyFolderFiles(std::wstring(TS_SOURCE_DIR) + L"/data/skins/Fantasy", m_folder / L"skins\\Fantasy");
        CopyFolderFiles(std::wstring(TS_SOURCE_DIR) + L"/data/ts-gen-embedded-skin",
                        m_folder / L"skins\\Plain");
        m_song = m_folder / L"song.mp3";
        WriteFileBytes(m_song, "");
        std::string lyrics;
        for (int i = 0; i < 30; ++i)
            lyrics += "[00:" + std::to_string(10 + i) + ".00]line number " + std::to_string(i) + "\r\n";
        WriteFileBytes(m_folder / L"song.lrc", lyrics);
        ASSERT_EQ(1, Start());
        m_host.path = m_song;
        const TsSongRecord info = {m_song.c_str(), L"Band", L"Tune", nullptr, 60000};
        HostCallback(HM_SONG_INFO, 0, reinterpret_cast<intptr_t>(&info));
        GetAppGlobals().app->ShowFloatingWnd(true);
        ASSERT_TRUE(PumpUntil([] { return GetAppGlobals().document->HasLyrics() && Floating(); }));
    }

    static CSkinWnd* Main() { return GetAppGlobals().app->GetMainWnd(); }
    static CSkinWnd* Floating() { return GetAppGlobals().app->GetFloatingWnd(); }
    static CLyricShowObj* Style(CSkinWnd* window) {
        auto* agent =
            window ? dynamic_cast<CLyricShowAgentObj*>(window->FindUIObjectByKind(L"LyricsShow")) : nullptr;
        return agent ? agent->GetStyleObject() : nullptr;
    }
    // Some play time, at the host's pace.
    void Play(int steps) {
        for (int i = 0; i < steps; ++i) {
            m_position = 10000 + (m_position + 137) % 30000;
            m_host.position = m_position;
            HostCallback(HM_POSITION, m_position, 0);
            PumpPending();
        }
    }
    // Every style in both windows, the skin changed in between.
    void Cycle(const wchar_t* skin) {
        for (const wchar_t* style : kStyles) {
            for (CSkinWnd* window : {Main(), Floating()})
                SetLyrDisplayStyle(window, style);
            Play(3);
            for (CSkinWnd* window : {Main(), Floating()}) {
                CLyricShowObj* shown = Style(window);
                ASSERT_NE(nullptr, shown) << style;
                ASSERT_TRUE(SkinNameEqual(shown->GetClassName(), style)) << style;
            }
        }
        ASSERT_EQ(0, GetAppGlobals().app->ChangeSkin(skin, false));
        ASSERT_TRUE(PumpUntil([&] { return Style(Main()) && Style(Floating()); }));
        Play(3);
    }
    // How many colours the window's display shows once the window has been drawn afresh.
    static size_t DisplayColours(CSkinWnd* window) {
        CRawGraph* canvas = window->GetBackBuffer();
        CLyricShowObj* style = Style(window);
        if (!canvas || !canvas->HasPixels() || !style)
            return 0;
        CRawBitmap& pixels = canvas->GetRawBitmap();
        std::fill_n(pixels.bits, size_t(pixels.AbsStride()) * size_t(pixels.height), uint8_t(0));
        window->Invalidate(nullptr, false);
        std::set<uint32_t> colours;
        PumpUntil([&] {
            colours.clear();
            const CRect& rect = style->GetRect();
            for (int32_t y = std::max(rect.top, 0); y < std::min(rect.bottom, pixels.height); ++y) {
                const uint8_t* row = pixels.GetRowPtr(y);
                for (int32_t x = std::max(rect.left, 0); x < std::min(rect.right, pixels.width); ++x)
                    colours.insert(uint32_t(row[x * 4]) | uint32_t(row[x * 4 + 1]) << 8 |
                                   uint32_t(row[x * 4 + 2]) << 16);
            }
            return colours.size() >= 16;
        });
        return colours.size();
    }

    std::wstring m_song;
    int32_t m_position = 0;
};

// The windows of this process, children included. (USER handles are counted across every process of
// the prefix, so other test programs would move a handle mark.)
BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK CountOwnWindow(HWND window, LPARAM count) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) {
        ++*reinterpret_cast<int*>(count);
        EnumChildWindows(window, CountChild, count);
    }
    return TRUE;
}

int ProcessWindowCount() {
    int count = 0;
    EnumWindows(CountOwnWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST_F(StyleSwitchTest, EveryStyleInBothWindowsAndTwoSkinsManyTimesOverLeaveNothingBehind) {
    // The first round fills what is made once (fonts, pictures, caches).
    Cycle(L"Plain");
    Cycle(L"Fantasy");
    const unsigned gdi = GdiMark();
    const int windows = ProcessWindowCount();
    const DWORD handles = [] {
        DWORD count = 0;
        GetProcessHandleCount(GetCurrentProcess(), &count);
        return count;
    }();
    for (int round = 0; round < 4; ++round) {
        Cycle(L"Plain");
        Cycle(L"Fantasy");
    }
    // What the windows release through their own messages goes once those are handled. A few objects
    // may come from caches that the display's timers fill further when the machine is slow; a leak in
    // a switch would leave one for each of the many switches.
    constexpr unsigned kCacheSlack = 8;
    EXPECT_TRUE(PumpUntil([&] { return GdiMark() <= gdi + kCacheSlack && ProcessWindowCount() <= windows; }))
        << "GDI " << GdiMark() << " against " << gdi << ", windows " << ProcessWindowCount() << " against "
        << windows;
    DWORD after = 0;
    GetProcessHandleCount(GetCurrentProcess(), &after);
    EXPECT_LE(after, handles);

    // Both windows still draw their lines: antialiased text shows many shades, an empty display few.
    for (const wchar_t* style : {L"LyricShowMultiRow", L"LyricShowHorzScroll"}) {
        for (CSkinWnd* window : {Main(), Floating()})
            SetLyrDisplayStyle(window, style);
        Play(1);
        EXPECT_GE(DisplayColours(Main()), 16u) << style;
        EXPECT_GE(DisplayColours(Floating()), 16u) << style;
    }
}

} // namespace
