/*
 * Tests the text controls: text made of picture glyphs, static text, scrolling text and the text
 * colours of list rows. Each fixture places a control at a known rectangle, draws it into a memory
 * canvas and reads pixels back. Picture glyphs have fixed widths and are checked pixel by pixel,
 * while text of a real font is checked by the columns it lights or by the colours it contains.
 * Colours read here have red in the lowest byte, so 0x0000FF is red, whereas attribute strings
 * such as #FF0000 put red first.
 */
#include "skin/controls/skin_list_ctrl.h"
#include "skin/controls/skin_pic_text.h"
#include "skin/controls/skin_static_text.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "gfx/win32/gdi_glyph_builder.h"

#include "skin/controls/control_test_support.h"

namespace {

constexpr const wchar_t kDefaultSet[] = L" 0123456789:-ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Glyph i of the default set in its own grey, 9 wide and 2 high.
uint32_t GlyphColour(int index) {
    // Glyph 0 gives 10 and glyph 38 gives 200, so each glyph fits in a byte and differs from its
    // neighbours and from the black canvas. Equal channels make the byte order irrelevant.
    return 0x010101u * uint32_t(index * 5 + 10);
}

class PicTextTest : public ::testing::Test {
protected:
    PicTextTest() {
        // The set has 39 characters: the space, ten digits, the colon, the dash and 26 letters.
        // Glyph i starts at column 9 * i.
        WriteBmp24(fixture.folder / L"digits.bmp", 9 * 39, 2, [](int x, int) { return GlyphColour(x / 9); });
        fixture.Place(text, CRect(0, 0, 60, 2));
        text.SetProperty(L"CharWidth", L"9");
        text.SetProperty(L"TextImage", L"digits.bmp");
        canvas.Create(60, 2, 32);
    }
    // The glyph index shown at each 9-pixel cell, read at the cell's first pixel from x on.
    uint32_t At(int x) { return PixelAt(canvas, x, 1); }

    ControlFixture fixture;
    CSkinPicText text;
    CRawGraph canvas;
};

TEST_F(PicTextTest, GlyphsComeFromTheCharacterSetAndBlanksFillTheRest) {
    text.SetProperty(L"Text", L"12:34");
    text.Draw(&canvas);
    // An offset is the glyph's index times the width of 9. The space comes first, so '1' is index
    // 2 and starts at 18, and ':' is index 11 and starts at 99.
    EXPECT_EQ(text.GetGlyphOffsets(), (std::vector<int32_t>{18, 27, 99, 36, 45}));
    // The object is 60 wide: six whole cells and 6 pixels of a seventh. Five characters leave two
    // blank cells, the last one cut at the object's edge.
    const int glyphs[] = {2, 3, 11, 4, 5, 0, 0};
    for (int cell = 0; cell < 7; ++cell)
        EXPECT_EQ(At(cell * 9), GlyphColour(glyphs[cell])) << "cell " << cell;
    EXPECT_EQ(At(59), GlyphColour(0));

    // Lower case is not folded to upper case, so 'a' counts as missing although 'A' is in the set.
    text.SetText(L"1a");
    text.Draw(&canvas);
    EXPECT_EQ(text.GetGlyphOffsets(), (std::vector<int32_t>{18, 0})) << "a character not in the set is blank";
}

TEST_F(PicTextTest, ACentredTextHasBlanksOnBothSides) {
    text.SetProperty(L"AlignText", L"AT_CENTER");
    text.SetText(L"1");
    text.Draw(&canvas);
    // (60 - 9) / 2 = 25.
    EXPECT_EQ(At(24), GlyphColour(0));
    // One glyph covers 25 to 33. The blanks outside it do not have to start on a multiple of 9.
    EXPECT_EQ(At(25), GlyphColour(2));
    EXPECT_EQ(At(33), GlyphColour(2));
    EXPECT_EQ(At(34), GlyphColour(0));
    EXPECT_EQ(At(0), GlyphColour(0));
}

TEST_F(PicTextTest, TheBlankIsTheSetsFirstSpace) {
    text.SetProperty(L"ImageChars", L"0123 45");
    EXPECT_EQ(text.GetBlankIndex(), 4);
    text.SetProperty(L"ImageChars", L"AB");
    // A set without a space falls back to index 0, so the missing 'Z' below is shown with the
    // glyph of 'A'.
    EXPECT_EQ(text.GetBlankIndex(), 0);
    text.SetText(L"BZ");
    text.Draw(&canvas);
    EXPECT_EQ(text.GetGlyphOffsets(), (std::vector<int32_t>{9, 0}));
}

TEST_F(PicTextTest, HostileSizesDrawNothingUseful) {
    // 100000 characters times a width of 2147483647 goes far beyond 32 bits. The loop compares
    // nothing; each Draw has to return.
    text.SetText(std::wstring(100000, L'8'));
    for (const wchar_t* width : {L"0", L"-9", L"2147483647", L"x"}) {
        text.SetProperty(L"CharWidth", width);
        text.Draw(&canvas);
    }
    text.SetProperty(L"TextImage", L"missing.bmp");
    text.Draw(&canvas);
    // This control takes its picture from TextImage only and refuses Image. It is also not a kind
    // of Text, unlike the scrolling text.
    EXPECT_FALSE(text.SetProperty(L"Image", L"digits.bmp"));
    EXPECT_TRUE(text.IsKindOf(L"pictext"));
    EXPECT_FALSE(text.IsKindOf(L"Text"));
}

class StaticTextTest : public ::testing::Test {
protected:
    StaticTextTest() { fixture.Place(text, CRect(10, 0, 50, 10)); }

    ControlFixture fixture;
    CSkinStaticText text;
};

TEST_F(StaticTextTest, Attributes) {
    // Attribute names are matched without regard to case, and several alignment names may be
    // joined with a bar.
    EXPECT_TRUE(text.SetProperty(L"aligntext", L"AT_CENTER|AT_VCENTER"));
    EXPECT_EQ(text.GetAlignment(), 0x25u);
    EXPECT_TRUE(text.SetProperty(L"Text", L"Hello"));
    EXPECT_EQ(text.GetText(), L"Hello");
    EXPECT_EQ(text.GetToolTipText(), L"Hello") << "the text is the tool tip";
    EXPECT_TRUE(text.SetProperty(L"LeftMargin", L"7"));
    EXPECT_EQ(text.GetLeftMargin(), 7);
    EXPECT_TRUE(text.SetProperty(L"ImageRect", L"1, 2"));
    EXPECT_TRUE(text.SetProperty(L"FontHeight", L"20"));
    EXPECT_EQ(text.GetFont().GetHeight(), 20);
    EXPECT_FALSE(text.SetProperty(L"NoSuchAttribute", L"1"));
    EXPECT_TRUE(text.IsKindOf(L"TEXT"));
    CSkinScrollText scrolling;
    EXPECT_TRUE(scrolling.IsKindOf(L"Text"));
    EXPECT_TRUE(scrolling.IsKindOf(L"ScrollText"));
    EXPECT_STREQ(scrolling.GetClassName(), L"ScrollText");
}

TEST_F(StaticTextTest, BackgroundColourOrPicture) {
    CRawGraph canvas;
    ASSERT_TRUE(canvas.Create(60, 10, 32));
    text.SetProperty(L"BgColor", L"#123456");
    text.Draw(&canvas);
    // A background colour alone paints nothing; PaintBg has to switch it on.
    EXPECT_EQ(PixelAt(canvas, 20, 5), 0u) << "without PaintBg";
    text.SetProperty(L"PaintBg", L"true");
    text.Draw(&canvas);
    // #123456 is red 12, green 34, blue 56, read back with red lowest as 0x563412.
    EXPECT_EQ(PixelAt(canvas, 20, 5), 0x563412u);
    EXPECT_EQ(PixelAt(canvas, 9, 5), 0u) << "outside the object";

    // A 4 x 4 picture, its top half red and bottom half blue, tiled.
    WriteBmp24(fixture.folder / L"bg.bmp", 4, 4, [](int, int y) { return y < 2 ? 0x0000FFu : 0xFF0000u; });
    text.SetProperty(L"Image", L"bg.bmp");
    text.SetProperty(L"BltMode", L"tile");
    text.Draw(&canvas);
    // Tiles start at the object's top: row 7 is picture row 3 and blue, row 9 is picture row 1 and
    // red. The picture now replaces the colour painted before.
    EXPECT_EQ(PixelAt(canvas, 45, 0), 0x0000FFu);
    EXPECT_EQ(PixelAt(canvas, 45, 7), 0xFF0000u);
    EXPECT_EQ(PixelAt(canvas, 49, 9), 0x0000FFu) << "the last row of tiles cut";
    EXPECT_EQ(PixelAt(canvas, 50, 9), 0u);
    // The four numbers are left, top, width and height: picture rows 2 and 3. Stretching the whole
    // picture would leave row 1 red.
    text.SetProperty(L"ImageRect", L"0, 2, 4, 2");
    text.SetProperty(L"BltMode", L"stretch");
    text.Draw(&canvas);
    EXPECT_EQ(PixelAt(canvas, 30, 1), 0xFF0000u) << "only the blue half, stretched";
}

} // namespace

namespace {

// Text of a real font, white on black, in an object at (10, 0) of 80 x 20 on a canvas of 100 x 20.
class TextDrawingTest : public ::testing::Test {
protected:
    TextDrawingTest() {
        // Selects the GDI glyph builder before any of these tests draws text.
        GfxRaw::UseGdiGlyphBuilder();
        canvas.Create(100, 20, 32);
    }
    template <class T>
    T& Setup(T& text, const wchar_t* value,
             std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> extra = {}) {
        fixture.Place(text, CRect(10, 0, 90, 20));
        for (auto [name, attribute] :
             {std::pair{L"FontName", L"Arial"}, {L"FontHeight", L"16"}, {L"TextColor", L"#FFFFFF"}})
            text.SetProperty(name, attribute);
        // Applied after the common attributes, so a test can override them. The text follows, and
        // OnCreate comes last.
        for (auto [name, attribute] : extra)
            text.SetProperty(name, attribute);
        text.SetText(value);
        text.OnCreate();
        return text;
    }
    void Redraw(CUIObject& text) {
        // Clears the canvas first; otherwise ink from an earlier drawing would count as part of
        // the new one.
        canvas.FillRect(nullptr, ColorAlpha(0, 255), 0x103);
        text.Draw(&canvas);
    }

    ControlFixture fixture;
    CRawGraph canvas;
};

TEST_F(TextDrawingTest, StaticTextKeepsToItsRectangleAndAlignment) {
    CSkinStaticText text;
    Setup(text, L"III", {{L"LeftMargin", L"7"}});
    Redraw(text);
    auto [first, last] = LitColumns(canvas, 0, 20);
    // The object starts at 10 and the margin adds 7, so no ink may lie left of 17.
    ASSERT_GE(first, 17) << "the left margin";
    EXPECT_LT(last, 40);

    text.SetProperty(L"AlignText", L"AT_CENTER|AT_VCENTER");
    Redraw(text);
    auto [centredFirst, centredLast] = LitColumns(canvas, 0, 20);
    // Centred between 17 and 90.
    EXPECT_NEAR((centredFirst + centredLast) / 2.0, (17 + 90) / 2.0, 2.0);

    text.SetText(std::wstring(200, L'W'));
    Redraw(text);
    auto [longFirst, longLast] = LitColumns(canvas, 0, 20);
    // 200 letters are far wider than the 73 pixels from 17 to 90, so both ends of the cut are
    // tested.
    EXPECT_GE(longFirst, 17);
    EXPECT_LT(longLast, 90) << "a text that does not fit is cut";
}

TEST_F(TextDrawingTest, ScrollingTextRestsThenMovesOnePixelATick) {
    CSkinScrollText text;
    Setup(text, L"WWWW");
    Redraw(text);
    EXPECT_FALSE(text.IsScrolling()) << "it fits";
    EXPECT_EQ(fixture.window.GetTimerCount(), 0u);
    // Kept to two checks: the short text has to begin near the object's left edge at 10, without
    // any scroll offset.
    const int fittingFirst = LitColumns(canvas, 0, 20).first;
    EXPECT_GE(fittingFirst, 12);
    EXPECT_LT(fittingFirst, 16) << "drawn from the left edge";

    text.SetText(std::wstring(30, L'W'));
    Redraw(text);
    ASSERT_TRUE(text.IsScrolling()) << "too wide: the timer starts at the paint";
    ASSERT_EQ(fixture.window.GetTimerCount(), 1u);
    const uint32_t timer = 121;
    // The ticks are sent by hand, so the test does not wait for real time. The text rests for 66
    // of them.
    for (int tick = 1; tick <= 66; ++tick)
        text.OnTimer(timer);
    Redraw(text);
    CRawGraph resting;
    resting.Create(100, 20, 32);
    // The picture before the move is kept on a second canvas. Painting between the 66th and 67th
    // tick must not start the rest again.
    text.Draw(&resting);
    text.OnTimer(timer); // the 67th tick
    EXPECT_EQ(text.GetOffset(), 1);
    Redraw(text);
    int compared = 0, same = 0;
    // After a move of one pixel, column x shows what column x + 1 showed before. Columns 20 to 79
    // stay clear of the object's edges at 10 and 90, where text enters and leaves.
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 80; ++x, ++compared)
            same += PixelAt(canvas, x, y) == PixelAt(resting, x + 1, y);
    EXPECT_EQ(same, compared) << "one pixel to the left";

    // A text that fits again stops the timer, but only at the next paint, as with the start.
    text.SetText(L"W");
    Redraw(text);
    EXPECT_FALSE(text.IsScrolling());
    EXPECT_EQ(fixture.window.GetTimerCount(), 0u);
}

TEST_F(TextDrawingTest, ListRowsTakeTheirColours) {
    CSkinListCtrl list;
    Setup(list, L"",
          {{L"BgColor", L"#000000"},
           {L"SelBgColor", L"#0000FF"},
           {L"SelTextColor", L"#00FF00"},
           {L"NowPlayTextColor", L"#FF0000"}});
    // The row height is read after Setup has given the font, and the list is then placed again to
    // hold exactly three rows.
    const int h = list.GetRowHeight();
    fixture.Place(list, CRect(10, 0, 90, 3 * h));
    list.AddColumn(L"Title", 80);
    for (int i = 0; i < 3; ++i)
        list.InsertItem(-1, L"WWW", 0, 0, false);
    // h + 2 is just below the top of the second row, so this selects row 1, while row 2 is
    // highlighted without being selected.
    list.OnLButtonDown(0, 20, h + 2);
    list.SetHighlightedRow(2);
    canvas.Create(100, 3 * h, 32);
    list.Draw(&canvas);
    EXPECT_TRUE(HasPixelNear(canvas, 0, h, 0xFFFFFF));
    EXPECT_FALSE(HasPixelNear(canvas, 0, h, 0x00FF00));
    EXPECT_TRUE(HasPixelNear(canvas, h, 2 * h, 0x00FF00)) << "selected row";
    EXPECT_FALSE(HasPixelNear(canvas, h, 2 * h, 0xFFFFFF));
    // In this byte order 0x0000FF is the red of NowPlayTextColor. The selection background #0000FF
    // would read as 0xFF0000, so it cannot satisfy this check.
    EXPECT_TRUE(HasPixelNear(canvas, 2 * h, 3 * h, 0x0000FF)) << "highlighted row, red text";
}

} // namespace
