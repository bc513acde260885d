/*
 * Draws single lines with block glyphs and reads back one or two pixels to tell which colour was
 * used. The DrawLine tests cover the choice of colour by draw option, role and time, and the
 * recording of links; the DrawKaraokeLine tests cover how far the highlight has moved through a
 * word. The time is set on the scene's document before drawing, as the display takes it from
 * there.
 */
#include "display_scene.h"

#include <gtest/gtest.h>

namespace {

using namespace display_test;

// One line of one word, 1000 to 2000 ms, drawn at (10, 10) in a role; the pixel inside its first glyph.
struct LookCase {
    const char* what;
    int32_t drawOpt;
    int32_t role;
    bool karaoke;
    // Play time in ms. At -1 the line, starting at 1000, is 1001 ms away and so just outside the
    // fade.
    int32_t time;
    bool drawn;
    uint32_t colour; // when drawn
};

TEST(DrawLine, LookByDrawOptionRoleAndFade) {
    // 500 ms after the end the fade is 255 * 500 / 1000 = 127.
    const LookCase cases[] = {
        {"fadeout: ended more than a second ago", LDO_FADEOUT, LR_BEFORE, false, 3000, false, 0},
        {"fadeout: a coming line more than a second away", LDO_FADEOUT, LR_AFTER, false, -1, false, 0},
        {"fadeout before, opaque: highlight towards the background", LDO_FADEOUT, LR_BEFORE, false, 2500,
         true, BlendColor(kHiColour, kBgColour, 128)},
        {"fadeout after, karaoke, opaque: background towards lowlight", LDO_FADEOUT, LR_AFTER, true, 2500,
         true, BlendColor(kBgColour, kLowColour, 127)},
        {"fadein at exactly 255: plain lowlight", LDO_FADEIN, LR_AFTER, false, 2000, true, kLowColour},
        {"fadein half way: a blend", LDO_FADEIN, LR_BEFORE, false, 2500, true,
         BlendColor(kLowColour, kHiColour, 127)},
        {"fadein, karaoke, a later line: plain lowlight", LDO_FADEIN, LR_AFTER, true, 2500, true, kLowColour},
        {"the current line: plain highlight", LDO_FADEIN, LR_CURRENT, false, 2500, true, kHiColour},
        {"normal, karaoke: earlier lines highlighted", LDO_NORMAL, LR_BEFORE, true, 2500, true, kHiColour},
        {"normal: earlier lines lowlight", LDO_NORMAL, LR_BEFORE, false, 9000, true, kLowColour},
    };
    for (const LookCase& c : cases) {
        // A new scene for each case gives an untouched canvas, so a line that was not drawn leaves
        // its pixel at 0.
        Scene s;
        auto line = MakeLine({{L"word", 1000, 2000}});
        s.obj.m_LyrDrawOpt = c.drawOpt;
        s.obj.m_Karaoke = c.karaoke;
        s.doc.SetPlayTime(c.time);
        EXPECT_EQ(s.obj.DrawLine(&s.canvas, *line, 10, 10, c.role), c.drawn) << c.what;
        if (c.drawn)
            EXPECT_PRED2(NearColour, s.Pixel(15, 20), c.colour) << c.what;
        else
            EXPECT_EQ(s.Pixel(15, 20), 0u) << c.what;
    }
}

// Drawing the line again at y 40 replaces the rectangle recorded at y 10 instead of adding a
// second one. It covers the linked word alone: "go" takes 20 pixels, so "here" runs from 30 to 70.
// The target is the text of the line, not of the segment.
TEST(DrawLine, RecordsOneLinkRectanglePerLine) {
    Scene s;
    auto line = MakeLine({{L"go", 0, 1000}, {L"here", 1000, 2000}});
    line->text = L"https://example.com/";
    line->segments[1]->flags |= kSegLinkText;
    s.obj.DrawLine(&s.canvas, *line, 10, 10, LR_CURRENT);
    s.obj.DrawLine(&s.canvas, *line, 10, 40, LR_CURRENT);
    ASSERT_EQ(s.obj.GetLinks().size(), 1u);
    EXPECT_EQ(s.obj.GetLinks()[0].target, L"https://example.com/");
    EXPECT_EQ(s.obj.GetLinks()[0].rect, CRect(30, 40, 70, 40 + s.obj.GetLineHeight()));
}

// At 2001 ms the second word has 40 * 1 / 1000 = 0 sung pixels, so it looks unsung. With an
// outline 4 pixels are added once a word has begun, which covers x 50 to 53.
TEST(DrawKaraokeLine, SweepsTheCurrentWord) {
    // Two words of 40 pixels: "abcd" 1000-2000 at x 10, "efgh" 2000-3000 at x 50.
    const struct {
        const char* what;
        int32_t time;
        bool outline;
        uint32_t first, second;
    } cases[] = {
        {"a word whose end is the time is wholly sung", 2000, false, kHiColour, kLowColour},
        {"one millisecond on the next word has begun but shows nothing sung yet", 2001, false, kHiColour,
         kLowColour},
        {"outlined, a word just begun shows the 4 pixels of its outline sung", 2001, true, kHiColour,
         kHiColour},
        {"outlined, a word not yet begun is wholly unsung", 1999, true, kHiColour, kLowColour},
        {"a word not yet begun is unsung", 500, false, kLowColour, kLowColour},
        {"after the line, all sung", 3500, false, kHiColour, kHiColour},
    };
    for (const auto& c : cases) {
        Scene s;
        s.obj.m_Karaoke = true;
        s.obj.m_outline = c.outline;
        auto line = MakeLine({{L"abcd", 1000, 2000}, {L"efgh", 2000, 3000}});
        s.doc.SetPlayTime(c.time);
        s.obj.DrawKaraokeLine(&s.canvas, *line, 10, 10);
        // Near the right end of the first word, so it is highlighted only when nearly the whole
        // word is sung. The pixel at 53 lies within the first 4 of the second word.
        EXPECT_PRED2(NearColour, s.Pixel(46, 20), c.first) << c.what;
        EXPECT_PRED2(NearColour, s.Pixel(53, 20), c.second) << c.what;
    }
}

TEST(DrawKaraokeLine, HalfWayThroughAWordSplitsItAtTheSungWidth) {
    Scene s;
    s.obj.m_Karaoke = true;
    auto line = MakeLine({{L"abcd", 1000, 2000}});
    s.doc.SetPlayTime(1500); // 20 of 40 pixels sung
    s.obj.DrawKaraokeLine(&s.canvas, *line, 10, 10);
    // The edge lies at 10 + 20 = 30, and the two pixels stand just either side of it.
    EXPECT_PRED2(NearColour, s.Pixel(28, 20), kHiColour);
    EXPECT_PRED2(NearColour, s.Pixel(31, 20), kLowColour);
}

} // namespace
