/*
 * Drives the real settings code of the displays against a temporary ini file and checks what ends
 * up in their members, fill images and coordinates. Most tests build a DisplayWorld first, because
 * the display finds the profile, the event dispatcher and the document through program-wide
 * objects. Values written before OnCreate are what the display starts with; later changes reach it
 * as setting events, or through ApplySkinStyle, which stores skin properties in the profile.
 * Results are read from the display's members, or with DisplayWorld::Read straight from the file,
 * so that defaults do not pass for stored values. The last tests need few settings or none and
 * check fading, the anchor and alignment by plain arithmetic.
 */
#include "MPShared/display/lyric_show_obj.h"
#include "MPShared/display/lyric_show_settings.h"

#include <gtest/gtest.h>

#include "MPShared/display/display_scene.h"
#include "MPShared/display/display_test_support.h"
#include "skin/skin_font_property.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd_test_support.h"

namespace {

// The spelling has to match the section the displays read: under any other name the values written
// below would go unseen and the tests would meet defaults.
constexpr const wchar_t* kMain = L"LyrDispaly";

// First an empty profile, then one key at a time. VertAlign takes 0 to 2, and both 3 and -1 give
// 1, the same as an absent key. The option names match in any case, and an unknown word gives the
// default rather than the nearest match.
TEST(DisplaySettings, AbsentAndOutOfRangeValuesReadAsTheirDefaults) {
    DisplayWorld world;
    {
        // The inner scope ends this display before the first value is written, so its checks see
        // nothing but an empty profile.
        CLyricShowObj display;
        display.OnCreate();
        EXPECT_EQ(display.m_LyrDrawOpt, LDO_FADEIN);
        EXPECT_EQ(display.m_LyrAlign, LA_CENTER);
        EXPECT_EQ(display.m_LineSpacing, 2);
        EXPECT_EQ(display.m_VertAlign, 1);
        EXPECT_TRUE(display.m_DarkenLyrBg);
        EXPECT_EQ(display.GetLineHeight(), 13 + 2); // "Verdana, 13, ..."
    }
    // A pointer to member lets one loop check different settings; it works because all the members
    // tested are int32_t.
    struct Case {
        const wchar_t* key;
        const wchar_t* value;
        int32_t CLyricShowObj::*member;
        int32_t expected;
    };
    const Case cases[] = {
        {L"VertAlign", L"3", &CLyricShowObj::m_VertAlign, 1},
        {L"VertAlign", L"-1", &CLyricShowObj::m_VertAlign, 1},
        {L"VertAlign", L"0", &CLyricShowObj::m_VertAlign, 0},
        {L"VertAlign", L"2", &CLyricShowObj::m_VertAlign, 2},
        {L"LyrDrawOpt", L"NORMAL", &CLyricShowObj::m_LyrDrawOpt, LDO_NORMAL},
        {L"LyrDrawOpt", L"fadeout", &CLyricShowObj::m_LyrDrawOpt, LDO_FADEOUT},
        {L"LyrDrawOpt", L"sideways", &CLyricShowObj::m_LyrDrawOpt, LDO_FADEIN},
        {L"LyrAlign", L"Right", &CLyricShowObj::m_LyrAlign, LA_RIGHT},
        {L"LyrAlign", L"middle", &CLyricShowObj::m_LyrAlign, LA_CENTER},
    };
    // The profile is shared, so a key keeps its last value when the cases move on to the next key.
    // That does no harm, as each case checks just the member of its own key. The display is new
    // each time because OnCreate is where the values are read.
    for (const Case& c : cases) {
        world.Profile().WriteString(kMain, c.key, c.value);
        CLyricShowObj display;
        display.OnCreate();
        EXPECT_EQ(display.*c.member, c.expected) << c.key << L"=" << c.value;
    }
}

// An absent LyrDrawOpt would read as LDO_FADEIN, as the test above shows. Finding LDO_FADEOUT here
// therefore proves that the setting was not read at all and the member kept its initial value.
// UseSkinStyle has to be set before OnCreate to have this effect.
TEST(DisplaySettings, TheSkinsStyleKeepsTheUnreadDrawOption) {
    DisplayWorld world;
    CLyricShowObj display;
    display.SetProperty(L"UseSkinStyle", L"1");
    display.OnCreate();
    EXPECT_EQ(display.m_LyrDrawOpt, LDO_FADEOUT);
    // Changes are ignored too, and reported as handled.
    EXPECT_TRUE(display.OnSettingChanged(L"LineSpacing", L"9"));
    // The return value alone would not tell an ignored change from an applied one, so the member
    // is checked as well: 2 stays, not 9.
    EXPECT_EQ(display.m_LineSpacing, 2);
}

TEST(DisplaySettings, OutlineFollowsSettingEventsOfItsSection) {
    DisplayWorld world;
    CLyricShowObj display;
    display.OnCreate();
    // "true" in any case and "1" turn the outline on; other words, even "yes" and "on", turn it
    // off. The last entry leaves it on, so that the floating window's "0" below would show if it
    // were taken by mistake.
    const std::pair<const wchar_t*, bool> cases[] = {{L"true", true}, {L"0", false},  {L"TRUE", true},
                                                     {L"yes", false}, {L"on", false}, {L"1", true}};
    for (const auto& [text, on] : cases) {
        WriteProfileStringAndNotify(ET_MAIN_DISPLAY_SETTING_CHANGED, kMain, L"OutlineLyrText", text, true);
        EXPECT_EQ(display.m_outline, on) << text;
    }
    // The floating window's section is another display's business.
    WriteProfileStringAndNotify(ET_FLOATING_DISPLAY_SETTING_CHANGED, L"FloatingLyr", L"OutlineLyrText", L"0",
                                true);
    EXPECT_TRUE(display.m_outline);
    // Keys nobody knows are not handled; attributes arrive as settings too.
    EXPECT_FALSE(display.OnSettingChanged(L"NoSuchKey", L"1"));
    // Called directly, without the profile or an event: the new value comes from the argument.
    EXPECT_TRUE(display.OnSettingChanged(L"LineSpacing", L"9"));
    EXPECT_EQ(display.m_LineSpacing, 9);
}

// The skin gives just a height, so name, weight, style and the last name must survive from the
// stored text. "thin" comes back as weight 100, because the font text is parsed and formatted
// anew.
TEST(DisplaySettings, SkinFontHeightAloneRewritesOnlyTheHeightOfTheStoredFont) {
    DisplayWorld world;
    world.Profile().WriteString(kMain, L"Font", L"Arial, 20, thin, 1, 0, Tahoma");
    CLyricShowObj display;
    display.SetProperty(L"FontHeight", L"30");
    display.OnCreate();
    // 20 from the stored font plus the default spacing of 2: the user's font wins over the skin's
    // 30 until the skin style is applied. Afterwards the height is 30 + 2 = 32.
    EXPECT_EQ(display.GetLineHeight(), 22);
    display.ApplySkinStyle(false);
    EXPECT_EQ(world.Read(kMain, L"Font"), CSkinFontProperty::FormatFontText(L"Arial", 30, 100, 1, L"Tahoma"));
    // The settings event recreated the font.
    EXPECT_EQ(display.GetLineHeight(), 32);
    // Nothing the skin did not give was written.
    EXPECT_EQ(world.Read(kMain, L"BgColor"), L"<absent>");
    EXPECT_EQ(world.Read(kMain, L"LyrDrawOpt"), L"<absent>");
    EXPECT_EQ(world.Read(kMain, L"HilightOBM"), L"<absent>");
}

// The flag given to ApplySkinStyle decides about the colours alone. With false, the draw option
// and the kind of fill are stored but the gradient colour is not; a second call with true adds it.
TEST(DisplaySettings, ApplySkinStyleStoresColoursOnlyWhenAsked) {
    DisplayWorld world;
    CLyricShowObj display;
    display.SetProperty(L"HilightGradient2", L"#00FF00");
    display.SetProperty(L"HilightOBM", L"OBM_GRADIENT_COLOR");
    display.SetProperty(L"LyrDrawOpt", L"normal");
    display.OnCreate();
    EXPECT_EQ(display.m_LyrDrawOpt, LDO_FADEIN); // the user's setting won
    display.ApplySkinStyle(false);
    EXPECT_EQ(display.m_LyrDrawOpt, LDO_NORMAL);
    EXPECT_EQ(display.m_hilight.kind, LFK_GRADIENT);
    ASSERT_TRUE(display.m_hilight.HasImage());
    // The strip is one pixel higher than a line: with the default font the line is 15 high and the
    // image 16.
    EXPECT_EQ(display.m_hilight.image->GetBitmap()->height, display.GetLineHeight() + 1);
    // The kind is given by name and stored as its number, whereas the draw option below is stored
    // in the skin's own words.
    EXPECT_EQ(world.Read(kMain, L"HilightOBM"), L"2");
    EXPECT_EQ(world.Read(kMain, L"LyrDrawOpt"), L"normal");
    EXPECT_EQ(world.Read(kMain, L"HilightGradient2"), L"<absent>");
    display.ApplySkinStyle(true);
    EXPECT_EQ(world.Read(kMain, L"HilightGradient2"), L"#00FF00");
}

// Three outcomes must stay apart: good text sets the colour, rejected text returns false and
// leaves the caller's value alone, and an absent key counts as success and gives black.
TEST(DisplaySettings, ProfileColoursReadAbsentAsBlackAndKeepRejectedText) {
    DisplayWorld world;
    world.Profile().WriteString(kMain, L"Good", L"#FF8000");
    world.Profile().WriteString(kMain, L"Bad", L"#GG0000");
    // A start value that no check expects, so that a call which wrote nothing cannot pass for one
    // that did.
    uint32_t colour = 0x123456;
    EXPECT_TRUE(GetProfileColor(kMain, L"Good", colour));
    // The text runs red, green, blue while a COLORREF keeps red in its low byte, so #FF8000 turns
    // into 0x0080FF.
    EXPECT_EQ(colour, 0x0080FFu);
    EXPECT_FALSE(GetProfileColor(kMain, L"Bad", colour));
    EXPECT_EQ(colour, 0x0080FFu);
    EXPECT_TRUE(GetProfileColor(kMain, L"Absent", colour));
    EXPECT_EQ(colour, 0u);
}

// Here -1, -1, 255, an empty name and a null pointer all mean "not given". With nothing given the
// call returns false, and neither the file nor the listeners notice. In the second call just
// weight and name are given, and the remaining fields are filled from the default font, such as
// the height of 13.
TEST(DisplaySettings, SavingAFontWithNothingGivenWritesNothing) {
    DisplayWorld world;
    // Registered before the first save, so a count of 0 really means that no event was sent.
    EventCounter settings(world.Events(), ET_MAIN_DISPLAY_SETTING_CHANGED);
    EXPECT_FALSE(SaveLyrFontSetting(ET_MAIN_DISPLAY_SETTING_CHANGED, kMain, -1, -1, 255, L"", nullptr));
    EXPECT_EQ(world.Read(kMain, L"Font"), L"<absent>");
    EXPECT_EQ(settings.count, 0);
    EXPECT_TRUE(SaveLyrFontSetting(ET_MAIN_DISPLAY_SETTING_CHANGED, kMain, -1, 700, 255, L"Arial", nullptr));
    EXPECT_EQ(world.Read(kMain, L"Font"), CSkinFontProperty::FormatFontText(L"Arial", 13, 700, 0, L"Tahoma"));
    EXPECT_EQ(settings.count, 1);
}

// The bitmap gives blue first and a COLORREF has red in the low byte, hence the swap. The fourth
// byte is not read, so 24-bit images work as well.
uint32_t PixelColour(const CRawBitmap& bitmap, int x, int y) {
    uint8_t bgra[4];
    bitmap.GetPixel(bgra, x, y);
    return uint32_t(bgra[2]) | uint32_t(bgra[1]) << 8 | uint32_t(bgra[0]) << 16;
}

// The strip is twice as wide as it is high: 21 gives 42 x 21, and 8 gives 16 x 8. The colour
// changes from row to row, with the second colour on the middle row, here 10 of 0 to 20. A height
// of 0 is refused.
TEST(TextFills, GradientStripRunsFromTheFirstToTheThirdColourAndIsReused) {
    CRawImage image;
    ASSERT_TRUE(BuildGradientStrip(image, 21, 0x0000FF, 0x00FF00, 0xFF0000));
    const CRawBitmap* bitmap = image.GetBitmap();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width, 42);
    EXPECT_EQ(bitmap->height, 21);
    EXPECT_EQ(bitmap->bpp, 24);
    EXPECT_EQ(PixelColour(*bitmap, 0, 0), 0x0000FFu);
    EXPECT_EQ(PixelColour(*bitmap, 41, 10), 0x00FF00u);
    const uint32_t bottom = PixelColour(*bitmap, 20, 20);
    // The last row need not reach the third colour exactly: blue must be at least 0xE0 of 0xFF,
    // while red must be gone altogether.
    EXPECT_GE(bottom >> 16, 0xE0u);
    EXPECT_EQ(bottom & 0xFF, 0u);
    // The same height refills the buffer; another one replaces it.
    const uint8_t* pixels = bitmap->bits;
    ASSERT_TRUE(BuildGradientStrip(image, 21, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF));
    // Comparing the pointers proves that the pixels were refilled in place; equal colours alone
    // would not show it.
    EXPECT_EQ(image.GetBitmap()->bits, pixels);
    EXPECT_EQ(PixelColour(*image.GetBitmap(), 0, 0), 0xFFFFFFu);
    ASSERT_TRUE(BuildGradientStrip(image, 8, 0, 0, 0));
    EXPECT_EQ(image.GetBitmap()->width, 16);
    EXPECT_FALSE(BuildGradientStrip(image, 0, 0, 0, 0));
}

// A gradient takes the height asked for, 16, while a pattern keeps the height of its file, 4. A
// missing file, an empty path and the unknown kind 7 all end as a plain colour without an image.
TEST(TextFills, FillsComeFromTheirKeysAndFallBackToTheForeground) {
    DisplayWorld world;
    CProfile& profile = world.Profile();
    const std::wstring pattern = world.Folder() / L"pattern.bmp";
    WriteFileBytes(pattern, MakeBmp24(4, 4, [](int, int) { return 0x336699u; }));
    profile.WriteString(kMain, L"FgColor", L"#102030");
    profile.WriteString(kMain, L"HilightGradient1", L"#FF0000");

    struct Case {
        const wchar_t* kind;
        const wchar_t* pattern;
        int32_t expectedKind;
        int32_t imageHeight; // 0: none
    };
    const Case cases[] = {
        {L"2", L"", LFK_GRADIENT, 16},
        {L"3", pattern.c_str(), LFK_PATTERN, 4},
        {L"3", L"missing.bmp", LFK_COLOR, 0},
        {L"3", L"", LFK_COLOR, 0},
        {L"7", L"", LFK_COLOR, 0},
    };
    // Both keys are written for every case, as the profile would otherwise still hold the pattern
    // of the case before.
    for (const Case& c : cases) {
        profile.WriteString(kMain, L"HilightOBM", c.kind);
        profile.WriteString(kMain, L"HilightPattern", c.pattern);
        // Each case starts with a new fill whose foreground is white. The expected 0x302010 is
        // FgColor #102030 with its bytes in COLORREF order, so it can only have come from the
        // profile.
        LyrTextFill fill;
        fill.colors[LFC_FOREGROUND].color = 0xFFFFFF;
        LoadLyrTextFill(kMain, fill, 16, true);
        EXPECT_EQ(fill.kind, c.expectedKind) << c.kind << L" " << c.pattern;
        EXPECT_EQ(fill.HasImage() ? fill.image->GetBitmap()->height : 0, c.imageHeight) << c.kind;
        if (!fill.HasImage()) {
            EXPECT_EQ(fill.Foreground().color, 0x302010u) << c.kind;
        }
    }
}

TEST(TextFills, PatternKeyMattersOnlyOnceTheKindIsPattern) {
    DisplayWorld world;
    const std::wstring pattern = world.Folder() / L"pattern.bmp";
    WriteFileBytes(pattern, MakeBmp24(4, 4, [](int, int) { return 0x336699u; }));
    CLyricShowObj display;
    display.OnCreate();
    // With no HilightOBM stored the kind is a plain colour, so the path is saved but no image is
    // loaded. The change of kind below then has to pick up the path from the profile, since its
    // event carries only the number.
    WriteProfileStringAndNotify(ET_MAIN_DISPLAY_SETTING_CHANGED, kMain, L"HilightPattern", pattern.c_str(),
                                true);
    EXPECT_EQ(display.m_hilight.kind, LFK_COLOR);
    EXPECT_FALSE(display.m_hilight.HasImage());
    WriteProfileIntAndNotify(ET_MAIN_DISPLAY_SETTING_CHANGED, kMain, L"HilightOBM", LFK_PATTERN, true);
    EXPECT_EQ(display.m_hilight.kind, LFK_PATTERN);
    ASSERT_TRUE(display.m_hilight.HasImage());
    // A gradient colour changed meanwhile reloads the same pattern.
    WriteProfileStringAndNotify(ET_MAIN_DISPLAY_SETTING_CHANGED, kMain, L"HilightGradient2", L"#00FF00",
                                true);
    EXPECT_EQ(display.m_hilight.kind, LFK_PATTERN);
    ASSERT_TRUE(display.m_hilight.HasImage());
    // The pattern's own pixel tells it from a gradient strip, which would also pass the HasImage
    // check.
    EXPECT_EQ(PixelColour(*display.m_hilight.image->GetBitmap(), 1, 1), 0x336699u);
}

// Full strength holds from start to end, both included. Outside, the value is 255 * (1000 -
// distance) / 1000, rounded down: 500 ms away gives 127, 1 ms gives 254, and 999 ms already gives
// 0.
TEST(DisplayGeometry, LinesFadeInAndOutOverOneSecond) {
    DisplayWorld world;
    CLyricShowObj display;
    display.OnCreate();
    LyricsLine line;
    line.start = 10000;
    line.end = 12000;
    const std::pair<int64_t, int32_t> cases[] = {
        {8000, 0},    {9000, 0},    {9500, 127},  {9999, 254}, {10000, 255}, {11000, 255},
        {12000, 255}, {12001, 254}, {12500, 127}, {12999, 0},  {13000, 0},   {20000, 0},
    };
    for (const auto& [t, alpha] : cases) {
        // The display is handed no document here, so the time has to be set on the program-wide
        // one it falls back on.
        world.Document().SetPlayTime(t);
        EXPECT_EQ(display.GetLineFadeAlpha(line), alpha) << t;
    }
}

// The zones start from the top (100), the middle (200) and the bottom (300), and the offset is
// added. Both bounds are exclusive: 107 falls back to 200 while 108 stands, and 283 falls back
// while 280 stands. An outline lowers the second bound from 283 to 281. Zone 7 counts as the
// middle, so an offset of 10 gives 210.
TEST(DisplayGeometry, AnchorStaysInsideTheTextAreaElseTakesTheMiddle) {
    DisplayWorld world;
    CLyricShowObj display;
    display.OnCreate();
    display.SetRect(CRect(0, 100, 300, 300));
    // The bounds in the table are worked out for a line height of 15; another default font would
    // make every case below meaningless, so the test stops here.
    ASSERT_EQ(display.GetLineHeight(), 15);
    struct Case {
        int32_t zone, offset;
        bool outline;
        int32_t expected;
    };
    // Bounds: above top + 2 + 5 and below bottom - 15 - 2 (- 2 when outlined).
    const Case cases[] = {
        {1, 0, false, 200},  {1, -40, false, 160}, {0, 30, false, 130},  {0, 7, false, 200},
        {0, 8, false, 108},  {2, -20, false, 280}, {2, -17, false, 200}, {2, -19, true, 200},
        {2, -20, true, 280}, {7, 10, false, 210},
    };
    for (const Case& c : cases) {
        display.m_VertAlign = c.zone;
        display.m_VertAlignOffset = c.offset;
        display.m_outline = c.outline;
        EXPECT_EQ(display.GetAnchorY(), c.expected) << c.zone << " " << c.offset;
    }
}

// The rectangle starts at x 10, so a result that forgot to add the left edge would show. The line
// is 85 wide: 15 for left, 310 - 5 - 85 = 220 for right, and 10 + 107 = 117 for centred, where the
// odd half pixel is dropped and the margin of 5 plays no part.
TEST(DisplayGeometry, AlignedXFollowsTheAlignment) {
    display_test::Scene scene(300, 100);
    CLyricShowObj& display = scene.obj;
    display.SetRect(CRect(10, 0, 310, 100));
    auto line = display_test::MakeLine({{L"word", 0, 100}, {L" more", 100, 200}});
    EXPECT_EQ(display.GetLineWidth(&scene.canvas, *line), 40 + 45);
    // Measured once and kept in the segments.
    EXPECT_EQ(line->segments[0]->layout, 40);
    const struct {
        int32_t align, x;
    } cases[] = {{LA_LEFT, 10 + 5}, {LA_RIGHT, 310 - 5 - 85}, {LA_CENTER, 10 + (300 - 85) / 2}};
    for (const auto& c : cases) {
        display.m_LyrAlign = c.align;
        EXPECT_EQ(display.GetAlignedX(&scene.canvas, *line), c.x) << c.align;
    }
}

} // namespace
