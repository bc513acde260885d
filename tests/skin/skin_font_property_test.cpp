/*
 * Checks how a font property combines its own attributes with those of a parent font, and when the
 * font made from them is replaced. SetProperty stores a value and marks it in a bit mask; a value
 * that is not marked is taken from the parent when the description, height, colour or outline is
 * asked for. Most tests use a pair of properties, where control has window as its parent. Changes
 * to either one must show in the next GetFont or getter call on control.
 */
#include "skin/skin_font_property.h"

#include <gtest/gtest.h>

#include "gfx/raw_bmp_font.h"
#include "gfx/raw_glyph_set.h"
#include "skin/skin_res_mgr.h"

namespace {

using Font = CSkinFontProperty;

// A window font as a window sets it, and a control's font under it.
struct Fonts {
    Fonts() {
        window.SetFont(L"Tohama", nullptr, 14, 400, 0, 0);
        control.SetParentFont(&window, &res);
    }
    CSkinResMgr res;
    Font window;
    Font control;
};

// A bit says that an attribute counts as given, not that it is on: TextOutlined "0" sets its bit,
// so that a control can switch off an outline it would inherit. Heights of 5, 255 and -12 and an
// empty face name set no bit and leave the parent's value in force.
TEST(SkinFontProperty, AttributesSetTheirBits) {
    struct Case {
        const wchar_t* name;
        const wchar_t* value;
        uint32_t mask;
    } cases[] = {
        {L"FontName", L"Arial", Font::kFaceName},
        {L"fontname", L"", 0},
        {L"FontNameOthers", L"SimSun", Font::kOtherFaceName},
        {L"FontHeight", L"20", Font::kHeight},
        {L"FontHeight", L"8", Font::kHeight},
        {L"FontHeight", L"5", 0},
        {L"FontHeight", L"255", 0},
        {L"FontHeight", L"-12", 0},
        {L"FontBold", L"true", Font::kWeight},
        {L"FontWeight", L"thin", Font::kWeight},
        {L"FontItalic", L"1", Font::kItalic},
        {L"FontUnderLine", L"1", Font::kUnderline},
        {L"TextOutlined", L"0", Font::kOutlined},
        {L"TextColor", L"#102030", Font::kTextColor},
        {L"TextOutlinedColor", L"#102030", Font::kOutlineColor},
        {L"Font", L"Arial", Font::kFontBits},
    };
    for (const Case& c : cases) {
        Font font;
        // The return value tells whether the name is known; it is true for values that set no bit
        // as well.
        EXPECT_TRUE(font.SetProperty(c.name, c.value));
        EXPECT_EQ(font.GetSetMask(), c.mask) << c.name << "=" << c.value;
    }
    Font font;
    EXPECT_FALSE(font.SetProperty(L"FontSize", L"12"));
    font.SetProperty(L"FontHeight", L"5");
    EXPECT_EQ(font.GetDescription().size, 5) << "stored though not set";
    font.SetProperty(L"FontWeight", L"bold");
    EXPECT_EQ(font.GetDescription().weight, 700);
    // "yes" does not count as true, so the weight goes back from 700 to 400.
    font.SetProperty(L"FontBold", L"yes");
    EXPECT_EQ(font.GetDescription().weight, 400);
    // 257 is 0x101, and its low 8 bits are 1.
    font.SetProperty(L"FontItalic", L"257");
    EXPECT_EQ(font.GetDescription().italic, 1) << "kept in 8 bits";
    font.SetProperty(L"CustomizedFont", L"FALSE");
    EXPECT_FALSE(font.IsCustomized());

    // Bad colour text leaves the colour.
    font.SetProperty(L"TextColor", L"#0000FF");
    // The colour set just before, blue, is kept: #0000FF is stored as 0xFF0000.
    font.SetProperty(L"TextColor", L"#zz");
    EXPECT_EQ(font.GetTextColor(), 0xFF0000u);
}

// Fields are trimmed, and a field in quotes may hold commas and doubled quotes. An empty last
// field makes the other face the same as the first. The Font attribute accepts a height of -12,
// which FontHeight does not mark, and it sets all font bits even for empty text.
TEST(SkinFontProperty, FontTextReadsSixFieldsAndFormatsBack) {
    struct Case {
        const wchar_t* text;
        const wchar_t* face;
        int32_t height, weight, italic;
        const wchar_t* other;
    } cases[] = {
        {L"Arial, 16, bold, 1, 0, SimSun", L"Arial", 16, 700, 1, L"SimSun"},
        {L"  Arial Narrow ,-12,THIN,0,0,  ", L"Arial Narrow", -12, 100, 0, L"Arial Narrow"},
        {L"\"Face, with \"\"comma\"\"\", 9, normal, -1, 0, \"B\"", L"Face, with \"comma\"", 9, 400, 255,
         L"B"},
        // A height that is no number: the weight is read from its place.
        {L"Arial, bold, 1, 0, Other", L"Arial", 14, 700, 1, L"Other"},
        {L"Arial", L"Arial", 14, 400, 0, L"Arial"},
        {L"", L"", 14, 400, 0, L""},
    };
    for (const Case& c : cases) {
        Font font;
        font.SetFont(L"Old", L"Old", 14, 400, 0, 0);
        ASSERT_TRUE(font.SetProperty(L"Font", c.text));
        const CTSFont& d = font.GetDescription();
        EXPECT_EQ(d.faceName, c.face);
        EXPECT_EQ(d.size, c.height) << c.text;
        EXPECT_EQ(d.weight, c.weight) << c.text;
        EXPECT_EQ(d.italic, c.italic) << c.text;
        EXPECT_EQ(font.GetSetMask(), Font::kFontBits);
        if (c.other[0]) {
            EXPECT_EQ(d.otherFaceName, c.other) << c.text;
        }

        // Written and read again, the description stays.
        Font again;
        // The cast turns 255 back into -1, which is written as text and read as 255 again. Without
        // it the text would hold 255.
        again.SetProperty(L"Font", Font::FormatFontText(d.faceName.c_str(), d.size, d.weight,
                                                        int8_t(d.italic), d.otherFaceName.c_str())
                                       .c_str());
        // The row with empty text has no face name, so it is let off the comparison.
        EXPECT_TRUE(again.GetDescription().IsEqual(d) || d.faceName.empty()) << c.text;
    }
    EXPECT_EQ(Font::FormatFontText(L"Arial", 16, 700, 1, L"SimSun"), L"Arial, 16, bold, 1, 0, SimSun");
    // With no other face the text still ends in a comma and a blank, so the number of fields stays
    // the same.
    EXPECT_EQ(Font::FormatFontText(L"A", 9, 400, 0, L""), L"A, 9, normal, 0, 0, ");
    EXPECT_EQ(Font::FormatFontText(L"A", 9, 100, 0, L"B"), L"A, 9, thin, 0, 0, B");
}

TEST(SkinFontProperty, UnsetAttributesComeFromTheWindowFont) {
    Fonts f;
    f.control.SetProperty(L"FontHeight", L"20");
    const CFontInfo d = f.control.GetBuildDescription();
    EXPECT_EQ(d.faceName, L"Tohama");
    EXPECT_EQ(d.size, 20);
    EXPECT_EQ(d.weight, 400);
    EXPECT_EQ(f.control.GetHeight(), 20);

    // A height that is too small also takes back the bit that 20 had set; the control falls back
    // to 14 instead of keeping 20.
    f.control.SetProperty(L"FontHeight", L"5");
    EXPECT_EQ(f.control.GetBuildDescription().size, 14) << "too small: the window's height";
    EXPECT_EQ(f.control.GetHeight(), 14);
    EXPECT_EQ(Font().GetHeight(), 13) << "no parent";
}

// Code that divides by a row height or steps by it relies on this. Negative heights, 0 and a
// number too large for 32 bits all end at 1 or more, in the window font and in a control that
// inherits it.
TEST(SkinFontProperty, RowHeightsAreAtLeastOne) {
    Fonts f;
    f.window.SetFont(L"Tohama", nullptr, -12, 400, 0, 0);
    EXPECT_EQ(f.window.GetHeight(), 1);
    EXPECT_EQ(f.control.GetHeight(), 1);
    f.window.SetProperty(L"Font", L"Tohama, -3000000000, bold, 0, 0, ");
    EXPECT_GE(f.control.GetHeight(), 1);
    f.window.SetFont(L"Tohama", nullptr, 0, 400, 0, 0);
    EXPECT_EQ(f.control.GetHeight(), 1);
}

TEST(SkinFontProperty, TheFontIsRebuiltWhenWhatItIsMadeOfChanges) {
    Fonts f;
    // The pointers are equal: a control with no attributes of its own shares the window's font and
    // makes none.
    EXPECT_EQ(f.control.GetFont(), f.window.GetFont()) << "nothing set: the window's font";
    ASSERT_NE(f.window.GetFont(), nullptr);
    EXPECT_EQ(f.window.GetFont()->GetSize(), 14);

    f.control.SetProperty(L"FontHeight", L"20");
    CRawBmpFont* own = f.control.GetFont();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, f.window.GetFont());
    EXPECT_EQ(own->GetSize(), 20);

    // A later attribute, here or in the window, is drawn with.
    f.control.SetProperty(L"FontHeight", L"24");
    // The font is fetched anew after each change, since an attribute may replace the object that
    // own points to.
    EXPECT_EQ(f.control.GetFont()->GetSize(), 24);
    f.window.SetFont(L"Other", nullptr, 14, 400, 0, 0);
    // Only the window's face changed, and the control's font follows it while keeping its own
    // height of 24.
    EXPECT_TRUE(f.control.GetFont()->GetGlyphSet()->IsEqual(f.control.GetBuildDescription()));
    EXPECT_EQ(f.control.GetBuildDescription().faceName, L"Other");

    f.control.SetProperty(L"CustomizedFont", L"false");
    EXPECT_EQ(f.control.GetFont(), f.window.GetFont());
    // Customizing is switched on again first, so that the shared font after Reset comes from the
    // cleared attributes and not from the switch.
    f.control.SetProperty(L"CustomizedFont", L"true");
    f.control.Reset();
    EXPECT_EQ(f.control.GetFont(), f.window.GetFont());
    EXPECT_EQ(Font().GetFont(), nullptr);
}

TEST(SkinFontProperty, ColoursAndOutlinesAreInherited) {
    Fonts f;
    EXPECT_EQ(f.control.GetTextColor(), 0u) << "the window font's default";
    EXPECT_EQ(f.control.GetOutlineColor(), 0xC0C0C0u);
    EXPECT_FALSE(f.control.IsOutlined());

    f.window.SetProperty(L"TextColor", L"#FF0000");
    f.window.SetProperty(L"TextOutlined", L"1");
    EXPECT_EQ(f.control.GetTextColor(), 0x0000FFu);
    EXPECT_TRUE(f.control.IsOutlined());
    // Given as off in the control, this wins over the window's outline.
    f.control.SetProperty(L"TextOutlined", L"0");
    f.control.SetProperty(L"TextColor", L"#00FF00");
    EXPECT_FALSE(f.control.IsOutlined());
    EXPECT_EQ(f.control.GetTextColor(), 0x00FF00u);

    // A property that names itself as parent has none; a loop further up ends.
    Font a, b;
    a.SetParentFont(&a, nullptr);
    EXPECT_EQ(a.GetParentFont(), nullptr);
    a.SetParentFont(&b, nullptr);
    // Now a and b are each other's parent. A getter that followed parents until one had the value
    // set would never return, so the search has to stop and give the default.
    b.SetParentFont(&a, nullptr);
    EXPECT_EQ(a.GetTextColor(), 0u);
    EXPECT_EQ(a.GetHeight(), 1) << "the parent's height 0, made 1";
}

TEST(SkinFontProperty, ShownColoursFollowTheHueFromTheSkinColours) {
    Fonts f;
    f.control.SetProperty(L"TextColor", L"#FF0000");
    EXPECT_EQ(f.control.GetTextColor(), 0x0000FFu) << "hue 0";

    f.res.SetHue(120, 0.5f, 0.5f);
    uint32_t shifted = 0x0000FF;
    // Changes the colour in place and so gives the value to expect for one shift by 120.
    ShiftColorHue(shifted, 120);
    // If each call shifted the colour already shown, three times 120 would add up to 360. The
    // shift has to start from the colour set by the skin.
    for (int i = 0; i < 3; ++i)
        f.control.AdjustHue();
    EXPECT_EQ(f.control.GetTextColor(), shifted) << "shifted once, however often adjusted";
    // A colour set while a hue is active is shifted at once, without a call of AdjustHue.
    f.control.SetProperty(L"TextColor", L"#FF0000");
    EXPECT_EQ(f.control.GetTextColor(), shifted);

    f.res.SetHue(0, 0, 0);
    // The colour set by the skin is still stored, so going back to hue 0 restores it exactly.
    f.control.AdjustHue();
    EXPECT_EQ(f.control.GetTextColor(), 0x0000FFu);
}

} // namespace
