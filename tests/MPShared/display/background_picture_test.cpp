#include "MPShared/display/background_picture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "MPShared/display/display_scene.h"
#include "MPShared/display/display_test_support.h"
#include "skin/controls/control_test_support.h"

namespace {

using namespace display_test;

// A source picture whose left, middle and right thirds (or top, middle and bottom) are red, green and
// blue; the cover of the middle is green all over.
RawBitmapPtr Thirds(int32_t w, int32_t h, bool across) {
    auto bitmap = std::make_unique<CRawBitmap>();
    bitmap->Create(w, h, 24);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const int third = across ? x * 3 / w : y * 3 / h;
            uint8_t* p = bitmap->GetRowPtr(y) + x * 3;
            p[0] = third == 2 ? 255 : 0;
            p[1] = third == 1 ? 255 : 0;
            p[2] = third == 0 ? 255 : 0;
        }
    }
    return bitmap;
}

TEST(CoverBitmap, CutsTheMiddleToTheTargetsProportionsAndFillsItExactly) {
    const struct {
        int32_t w, h;
        bool across;
        int32_t W, H, depth;
    } cases[] = {
        {300, 100, true, 100, 100, 24}, // wide picture, square target: the middle third
        {90, 300, false, 200, 100, 24}, // tall picture, wide target: a band of the middle
        {300, 100, true, 60, 60, 32},   // copied to the asked depth
    };
    for (const auto& c : cases) {
        RawBitmapPtr cover = CreateCoverBitmap(*Thirds(c.w, c.h, c.across), c.W, c.H, c.depth);
        ASSERT_TRUE(cover) << c.w << "x" << c.h;
        EXPECT_EQ(cover->width, c.W);
        EXPECT_EQ(cover->height, c.H);
        EXPECT_EQ(cover->bpp, c.depth);
        for (auto [x, y] :
             {std::pair{0, 0}, {c.W - 1, 0}, {0, c.H - 1}, {c.W - 1, c.H - 1}, {c.W / 2, c.H / 2}}) {
            uint8_t px[4];
            cover->GetPixel(px, x, y);
            EXPECT_TRUE(px[0] < 8 && px[1] > 247 && px[2] < 8)
                << c.w << "x" << c.h << " at " << x << "," << y;
        }
    }
    EXPECT_FALSE(CreateCoverBitmap(*Thirds(30, 10, true), 0, 50, 24));
}

TEST(BackgroundFolder, ListsPictureFilesOnlyAndNothingForNoFolder) {
    TempFolder folder;
    for (const wchar_t* name : {L"a.JPG", L"b.png", L"c.txt", L"d.tif", L"e.Gif", L"f.bmp", L"jpg"})
        WriteFileBytes(folder / name, "x");
    CreateDirectoryW((folder / L"sub.png").c_str(), nullptr);
    std::vector<std::wstring> files = ListBackgroundPictures(folder.Path() + L"\\");
    std::sort(files.begin(), files.end());
    const std::vector<std::wstring> expected = {folder / L"a.JPG", folder / L"b.png", folder / L"d.tif",
                                                folder / L"e.Gif", folder / L"f.bmp"};
    EXPECT_EQ(files, expected);
    EXPECT_EQ(ListBackgroundPictures(folder.Path()), ListBackgroundPictures(folder.Path() + L"\\"));
    EXPECT_TRUE(ListBackgroundPictures(L"").empty());
    EXPECT_TRUE(ListBackgroundPictures(folder / L"missing").empty());
}

// A window that is never created: it keeps the timers its objects ask for.
class TimerWnd : public CSkinWnd {};

// A main display with a song whose folder holds album pictures, and a picture folder of its own.
class Backgrounds : public ::testing::Test {
protected:
    Backgrounds() {
        m_song = m_world.Folder() / L"song";
        m_pictures = m_world.Folder() / L"pictures";
        CreateDirectoryW(m_song.c_str(), nullptr);
        CreateDirectoryW(m_pictures.c_str(), nullptr);
        PlaySong(m_song);
    }
    ~Backgrounds() override { m_display.SetSkinWnd(nullptr); }

    // A song file in the folder, reported by the host.
    void PlaySong(const std::wstring& folder) {
        const std::wstring path = folder + L"\\song.mp3";
        WriteFileBytes(path, "not a tag");
        const TsSongRecord record = {path.c_str(), L"artist", L"title", L"album", 200000};
        m_world.Player().OnSongInfo(&record);
    }
    static std::wstring Picture(const std::wstring& folder, const wchar_t* name, uint32_t colour) {
        const std::wstring path = folder + L"\\" + name;
        WriteBmp24(path, 16, 8, [colour](int, int) { return colour; });
        return path;
    }
    // The sources of the next n slide-show steps, the current one first.
    std::vector<std::wstring> Steps(int n) {
        std::vector<std::wstring> seen;
        for (int i = 0; i < n; ++i) {
            seen.push_back(m_display.GetBackgroundSource());
            m_display.OnTimer(m_display.GetSlideShowTimer());
        }
        return seen;
    }
    void Create(int32_t w = 200, int32_t h = 100) {
        m_display.SetSkinWnd(&m_window);
        m_display.SetRect(CRect(0, 0, w, h));
        m_display.OnSize(w, h);
        m_display.OnCreate();
    }
    void Set(const wchar_t* key, const std::wstring& value) {
        m_world.Profile().WriteString(L"LyrDispaly", key, value.c_str());
    }

    DisplayWorld m_world;
    std::wstring m_song, m_pictures;
    TimerWnd m_window;
    CLyricShowObj m_display;
};

TEST_F(Backgrounds, AlbumPicturesComeFirstThenTheFolderFromItsStoredPositionThenRoundAgain) {
    const std::wstring album[] = {Picture(m_song, L"album.bmp", 0x0000FF),
                                  Picture(m_song, L"Folder.bmp", 0xFF)};
    for (const wchar_t* name : {L"p1.bmp", L"p2.bmp", L"p3.bmp"})
        Picture(m_pictures, name, 0x00FF00);
    Set(L"UseBgImage", L"1");
    Set(L"UseAlbumArtAsBg", L"1");
    Set(L"BgPicFolder", m_pictures);
    Set(L"NextPicInFolder", L"1");
    Create();
    const std::vector<std::wstring> files = m_display.GetBackgroundFiles();
    ASSERT_EQ(files.size(), 3u);
    const std::vector<std::wstring> seen = Steps(10);
    std::vector<std::wstring> firstAlbum(seen.begin(), seen.begin() + 2);
    std::vector<std::wstring> albumFiles(std::begin(album), std::end(album));
    std::sort(firstAlbum.begin(), firstAlbum.end());
    std::sort(albumFiles.begin(), albumFiles.end());
    EXPECT_EQ(firstAlbum, albumFiles);
    const std::vector<std::wstring> expected = {seen[0], seen[1],  files[1], files[2], seen[0],
                                                seen[1], files[0], files[1], files[2], seen[0]};
    EXPECT_EQ(seen, expected);
}

TEST_F(Backgrounds, StoredPositionBeyondTheFilesRestartsAtTheFirstAndIsKeptForTheNextRun) {
    for (const wchar_t* name : {L"p1.bmp", L"p2.bmp", L"p3.bmp"})
        Picture(m_pictures, name, 0x00FF00);
    Set(L"BgPicFolder", m_pictures);
    // Both forms of the flag that have been stored.
    for (const wchar_t* on : {L"TRUE", L"1", L"true"}) {
        Set(L"UseBgImage", on);
        Set(L"NextPicInFolder", L"7");
        CLyricShowObj display;
        display.SetRect(CRect(0, 0, 50, 50));
        display.OnSize(50, 50);
        display.OnCreate();
        ASSERT_TRUE(display.HasBackgroundPicture()) << on;
        EXPECT_EQ(display.GetBackgroundSource(), display.GetBackgroundFiles()[0]) << on;
    }
    EXPECT_EQ(m_world.Read(L"LyrDispaly", L"NextPicInFolder"), L"1");
    Set(L"UseBgImage", L"0");
    CLyricShowObj off;
    off.SetRect(CRect(0, 0, 50, 50));
    off.OnSize(50, 50);
    off.OnCreate();
    EXPECT_FALSE(off.HasBackgroundPicture());
}

TEST_F(Backgrounds, TheSlideShowTimerRunsOnlyWithFolderPicturesAndFollowsTheDelay) {
    Set(L"UseBgImage", L"1");
    Set(L"BgPicFolder", m_pictures); // empty
    Create();
    const uint32_t timer = m_display.GetSlideShowTimer();
    EXPECT_NE(timer, 0u);
    EXPECT_EQ(m_window.GetTimerCount(), 1u);
    // An empty folder: the timer runs and changes nothing.
    EXPECT_EQ(Steps(3), std::vector<std::wstring>(3));
    EXPECT_FALSE(m_display.HasBackgroundPicture());

    m_display.SetProperty(L"SlideDelayTime", L"3");
    EXPECT_NE(m_display.GetSlideShowTimer(), timer);
    EXPECT_EQ(m_window.GetTimerCount(), 1u);
    m_display.SetProperty(L"UseBgImage", L"0");
    EXPECT_EQ(m_display.GetSlideShowTimer(), 0u);
    EXPECT_EQ(m_window.GetTimerCount(), 0u);
    // Album pictures alone start no timer.
    m_display.SetProperty(L"UseAlbumArtAsBg", L"TRUE");
    m_display.SetProperty(L"SlideDelayTime", L"5");
    EXPECT_EQ(m_window.GetTimerCount(), 0u);
}

TEST_F(Backgrounds, ANewFolderIsListedAgainAndItsPicturesReplaceTheOldAtOnce) {
    const std::wstring old = Picture(m_pictures, L"old.bmp", 0x0000FF);
    const std::wstring other = m_world.Folder() / L"other";
    CreateDirectoryW(other.c_str(), nullptr);
    const std::wstring fresh = Picture(other, L"new.bmp", 0x00FF00);
    Set(L"UseBgImage", L"1");
    Set(L"BgPicFolder", m_pictures);
    Create();
    EXPECT_EQ(m_display.GetBackgroundSource(), old);

    // As the preferences announce it.
    m_display.OnSettingChanged(L"BgPicFolder", other.c_str());
    EXPECT_EQ(m_display.GetBackgroundFiles(), std::vector<std::wstring>{fresh});
    EXPECT_EQ(m_display.GetBackgroundSource(), fresh);
    EXPECT_EQ(Steps(2), (std::vector<std::wstring>{fresh, fresh}));

    const std::wstring empty = m_world.Folder() / L"empty";
    CreateDirectoryW(empty.c_str(), nullptr);
    m_display.OnSettingChanged(L"BgPicFolder", empty.c_str());
    EXPECT_FALSE(m_display.HasBackgroundPicture());
    EXPECT_TRUE(m_display.GetBackgroundFiles().empty());
}

// A window creates its objects before it lays them out, and a skin gives its attributes earlier still:
// the first layout shows the picture that is due, and nothing is scaled before it.
TEST_F(Backgrounds, NoPictureIsChosenBeforeTheFirstLayout) {
    for (const wchar_t* name : {L"p1.bmp", L"p2.bmp", L"p3.bmp"})
        Picture(m_pictures, name, 0x00FF00);
    Set(L"UseBgImage", L"1");
    Set(L"BgPicFolder", m_pictures);
    Set(L"NextPicInFolder", L"1");
    m_display.SetSkinWnd(&m_window);
    m_display.OnCreate();
    m_display.SetRect(CRect(0, 0, 200, 100));
    m_display.OnSize(200, 100);
    ASSERT_EQ(m_display.GetBackgroundFiles().size(), 3u);
    EXPECT_EQ(m_display.GetBackgroundSource(), m_display.GetBackgroundFiles()[1]);
    EXPECT_EQ(m_display.GetBackgroundScaleCount(), 1u);

    CLyricShowObj floating;
    floating.SetProperty(L"BgPicFolder", m_pictures.c_str());
    floating.SetProperty(L"UseBgImage", L"1");
    floating.SetProperty(L"BgPicFolder", (m_pictures + L"\\").c_str());
    EXPECT_FALSE(floating.HasBackgroundPicture());
    floating.SetRect(CRect(0, 0, 120, 60));
    floating.OnSize(120, 60);
    EXPECT_EQ(floating.GetBackgroundSource(), floating.GetBackgroundFiles()[0]);
    EXPECT_EQ(floating.GetBackgroundScaleCount(), 1u);
}

TEST_F(Backgrounds, AlbumArtFollowsTheSongAndAResizeBuildsTheNextPictureForTheNewSize) {
    const std::wstring first = Picture(m_song, L"Folder.bmp", 0x0000FF);
    Set(L"UseAlbumArtAsBg", L"1");
    Create(200, 100);
    EXPECT_EQ(m_display.GetBackgroundSource(), first);
    EXPECT_EQ(m_window.GetTimerCount(), 0u);

    const std::wstring next = m_world.Folder() / L"next";
    CreateDirectoryW(next.c_str(), nullptr);
    const std::wstring second = Picture(next, L"album.bmp", 0x00FF00);
    PlaySong(next);
    IEvent changed(ET_SONG_CHANGED);
    m_display.OnEvent(&changed);
    EXPECT_EQ(m_display.GetBackgroundSource(), second);

    const uint32_t scaled = m_display.GetBackgroundScaleCount();
    m_display.SetRect(CRect(0, 0, 300, 80));
    m_display.OnSize(300, 80);
    EXPECT_EQ(m_display.GetBackgroundScaleCount(), scaled + 1);
    EXPECT_EQ(m_display.GetBackgroundImage().Width(), 300);
    EXPECT_EQ(m_display.GetBackgroundImage().Height(), 80);
    // A layout that keeps the size scales nothing again.
    m_display.OnSize(300, 80);
    EXPECT_EQ(m_display.GetBackgroundScaleCount(), scaled + 1);

    // A song without pictures shows none.
    const std::wstring bare = m_world.Folder() / L"bare";
    CreateDirectoryW(bare.c_str(), nullptr);
    PlaySong(bare);
    m_display.OnEvent(&changed);
    EXPECT_FALSE(m_display.HasBackgroundPicture());
}

TEST(BackgroundDrawing, ThePictureShowsUnderTheLinesWithTheDarkeningBandAroundTheAnchor) {
    DisplayWorld world;
    const std::wstring folder = world.Folder() / L"pictures";
    CreateDirectoryW(folder.c_str(), nullptr);
    constexpr uint32_t kGrey = 0x808080;
    WriteBmp24(folder + L"\\grey.bmp", 40, 12, [](int, int) { return kGrey; });
    Scene s(400, 200);
    s.obj.OnSize(400, 200);
    s.SetLines({{{L"one", 0, 10000}}, {{L"two", 10000, 20000}}});
    s.obj.SetProperty(L"BgPicFolder", folder.c_str());
    s.obj.SetProperty(L"UseBgImage", L"1");
    ASSERT_TRUE(s.obj.HasBackgroundPicture());

    const int32_t anchor = s.obj.GetAnchorY();
    const int32_t half = int32_t(1.6f * float(s.obj.GetLineStep()));
    ASSERT_GT(anchor - half - 2, 0);
    ASSERT_LT(anchor + half + 2, 200);
    // Darkening colour 183C7B at half strength over the grey.
    auto mix = [](int p, int d) { return (p * 127 + d * 128) / 255; };
    const uint32_t darkened =
        uint32_t(mix(0x80, 0x18)) | uint32_t(mix(0x80, 0x3C)) << 8 | uint32_t(mix(0x80, 0x7B)) << 16;
    for (const bool darken : {true, false}) {
        s.obj.SetProperty(L"DarkenLyrBg", darken ? L"1" : L"0");
        s.doc.SetPlayTime(5000);
        s.obj.DrawLyrics(&s.canvas, nullptr);
        // Left of the text, where only the background shows.
        EXPECT_TRUE(NearColour(s.Pixel(1, anchor - half + 1), darken ? darkened : kGrey)) << darken;
        EXPECT_TRUE(NearColour(s.Pixel(1, anchor + half - 1), darken ? darkened : kGrey)) << darken;
        EXPECT_TRUE(NearColour(s.Pixel(1, anchor - half - 2), kGrey)) << darken;
        EXPECT_TRUE(NearColour(s.Pixel(1, anchor + half + 2), kGrey)) << darken;
    }
}

TEST(BackgroundDrawing, APictureIsScaledOnceNotOnEveryTick) {
    DisplayWorld world;
    const std::wstring folder = world.Folder() / L"pictures";
    CreateDirectoryW(folder.c_str(), nullptr);
    WriteBmp24(folder + L"\\p.bmp", 640, 480, [](int x, int y) { return uint32_t(x ^ y) * 0x010101u; });
    Scene s(640, 150);
    s.obj.OnSize(640, 150);
    s.obj.m_LyrDrawOpt = LDO_NORMAL;
    s.SetLines({{{L"one", 0, 10000}}, {{L"two", 10000, 20000}}});
    s.obj.SetProperty(L"BgPicFolder", folder.c_str());
    s.obj.SetProperty(L"UseBgImage", L"1");
    ASSERT_EQ(s.obj.GetBackgroundScaleCount(), 1u);
    s.obj.DrawLyrics(&s.canvas, nullptr);
    for (int32_t t = 0; t < 20000; t += 12) {
        s.doc.SetPlayTime(t);
        CRect changed;
        s.obj.DrawLyrics(&s.canvas, &changed);
    }
    EXPECT_EQ(s.obj.GetBackgroundScaleCount(), 1u);
}

} // namespace
