/*
 * Sends status texts and messages to the info text element and checks the lines it makes, how they
 * wrap, and where they land on a canvas. InfoScene passes events straight to OnEvent, which needs
 * neither a dispatcher nor OnCreate; the last test goes through the real dispatcher to check what
 * the element subscribes to. Solid block glyphs of known width make every line width a simple sum,
 * and the bounds of the red pixels give the position.
 */
#include "MPShared/display/info_text_ex.h"

#include <gtest/gtest.h>

#include "MPShared/display/display_scene.h"
#include "MPShared/display/display_test_support.h"

namespace {

using namespace display_test;

// The element with the block font over a canvas, red highlight.
struct InfoScene {
    CMPSkinInfoTextCtrlEx obj;
    CRawGraph canvas;

    InfoScene(int32_t width, int32_t height) {
        // Installed before the font is set, so that the glyphs of that font come from the block
        // builder.
        GfxRaw::SetGlyphBuilderFactory(
            []() -> std::unique_ptr<GfxRaw::CRawGlyphBuilder> { return std::make_unique<BlockBuilder>(); });
        CFontInfo font;
        font.faceName = L"Block";
        font.size = 20;
        obj.SetFont(font);
        obj.SetRect(CRect(0, 0, width, height));
        obj.m_hilight.colors[LFC_FOREGROUND].color = ColorAlpha(kHiColour);
        canvas.Create(width, height, 32);
    }
    // The event lives on the stack and is handed over directly; the text travels in s2.
    void Send(uint32_t type, const wchar_t* text) {
        IEvent event(type);
        event.s2 = text;
        obj.OnEvent(&event);
    }
    // The bounds of the highlight-coloured pixels after a full paint.
    CRect Painted() {
        // Without clearing, the pixels of an earlier message would widen the bounds found below.
        canvas.FillRect(nullptr, ColorAlpha(0), 0x103);
        obj.Draw(&canvas);
        // Starts inside out, so the first matching pixel sets all four sides. Right and bottom are
        // one past the last pixel. If nothing was painted, the inverted rectangle comes back as it
        // is.
        CRect found(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
        const CRawBitmap& bitmap = canvas.GetRawBitmap();
        for (int32_t y = 0; y < bitmap.height; ++y) {
            for (int32_t x = 0; x < bitmap.width; ++x) {
                const uint8_t* p = bitmap.GetRowPtr(y) + x * 4;
                if (NearColour(uint32_t(p[2]) | uint32_t(p[1]) << 8 | uint32_t(p[0]) << 16, kHiColour)) {
                    found.left = std::min(found.left, x);
                    found.top = std::min(found.top, y);
                    found.right = std::max(found.right, x + 1);
                    found.bottom = std::max(found.bottom, y + 1);
                }
            }
        }
        return found;
    }
};

std::vector<std::wstring> Texts(const LyricsLineList& lines) {
    std::vector<std::wstring> texts;
    for (const auto& line : lines)
        texts.push_back(line->segments.empty() ? L"<none>" : line->segments[0]->text);
    return texts;
}

// Carriage returns are dropped, including the last one, which has no line feed after it. The blank
// line in the middle is kept as a line of its own.
TEST(InfoTextEx, AStatusTextGivesOneLineForEveryLineFeedAndAMessageReplacesIt) {
    InfoScene s(300, 100);
    s.Send(ET_STATUS_TEXT, L"Searching\r\n\r\nartist - title\r");
    EXPECT_EQ(Texts(s.obj.GetInfoLines()), (std::vector<std::wstring>{L"Searching", L"", L"artist - title"}));
    const LyricsSegment& segment = *s.obj.GetInfoLines()[0]->segments[0];
    EXPECT_EQ(segment.flags, kSegStartGenerated | kSegEndGenerated);
    s.Send(ET_INFO_TEXT, L"Downloaded");
    EXPECT_EQ(Texts(s.obj.GetInfoLines()), std::vector<std::wstring>{L"Downloaded"});
    EXPECT_EQ(Texts(s.obj.GetWrappedLines()), std::vector<std::wstring>{L"Downloaded"});
}

// The margin of 5 leaves 200 - 20 = 180 for a line. The first three words with their spaces take
// 165, and the fourth would bring the line to 235, so it goes to a second line.
TEST(InfoTextEx, LongMessagesWrapAtTheWidthLessFourMarginsLeftAlignedAndCentredAsABlock) {
    InfoScene s(200, 120);
    s.obj.m_XMargin = 5;
    // 22 letters and 3 spaces: 235 pixels, more than 200 - 4 x 5.
    s.Send(ET_INFO_TEXT, L"aaaaa bbbbb ccccc ddddddd");
    ASSERT_EQ(s.obj.GetWrappedLines().size(), 2u);
    for (const auto& line : s.obj.GetWrappedLines())
        EXPECT_LE(s.obj.GetLineWidth(&s.canvas, *line), 180);
    // Two lines centred in a height of 120 reach one step above and one step below 60. The
    // tolerances cover the blank rows around a block and the spacing between lines.
    const int32_t step = s.obj.GetLineStep();
    CRect painted = s.Painted();
    // The extra 1 is the empty column at the left of each block glyph.
    EXPECT_EQ(painted.left, 5 + 1);
    EXPECT_NEAR(painted.top, 60 - step, 3);
    EXPECT_NEAR(painted.bottom, 60 + step, 4);

    // One short line follows the alignment.
    const struct {
        int32_t align;
        int32_t left;
    } cases[] = {{LA_LEFT, 5 + 1}, {LA_CENTER, (200 - 20) / 2 + 1}, {LA_RIGHT, 200 - 5 - 20 + 1}};
    s.Send(ET_INFO_TEXT, L"ab");
    for (const auto& c : cases) {
        s.obj.m_LyrAlign = c.align;
        painted = s.Painted();
        EXPECT_NEAR(painted.left, c.left, 1) << c.align;
        EXPECT_NEAR((painted.top + painted.bottom) / 2, 60, 3) << c.align;
    }
    // A narrower element wraps again.
    s.obj.SetRect(CRect(0, 0, 140, 120));
    // Now 140 - 20 = 120 pixels are left. The first two words fit with 105, but "ccccc ddddddd"
    // needs 125, so the last word gets a line of its own.
    s.Send(ET_INFO_TEXT, L"aaaaa bbbbb ccccc ddddddd");
    EXPECT_EQ(s.obj.GetWrappedLines().size(), 3u);
}

// Blocks as wide as half the font size, so that a larger font makes longer lines.
class ScaledBlockBuilder : public BlockBuilder {
public:
    // The base class keeps its size private, so a copy is kept here; the call to the base is still
    // needed, as it sets the height of the blocks.
    void SetFont(const CFontInfo& font) override {
        m_size = font.size;
        BlockBuilder::SetFont(font);
    }
    bool BuildGlyph(uint16_t ch, GfxRaw::RawGlyph& out) override {
        if (!BlockBuilder::BuildGlyph(ch, out))
            return false;
        // Scaled against size 20, where nothing changes; at 40 a letter advances 20 pixels and a
        // space 10.
        out.advance = int16_t(out.advance * m_size / 20);
        return true;
    }

private:
    int32_t m_size = 20;
};

TEST(InfoTextEx, ANewFontWrapsTheMessageAgain) {
    InfoScene s(200, 200);
    // Replaces the factory InfoScene installed, and so has to come before the Font property, which
    // makes the font anew.
    GfxRaw::SetGlyphBuilderFactory(
        []() -> std::unique_ptr<GfxRaw::CRawGlyphBuilder> { return std::make_unique<ScaledBlockBuilder>(); });
    s.obj.SetProperty(L"Font", L"Block, 20, normal, 0, 0, Block");
    // 15 letters and 2 spaces: 160 pixels at 20, 320 at 40; the lines may be 180 wide.
    s.Send(ET_INFO_TEXT, L"aaaaa bbbbb ccccc");
    EXPECT_EQ(s.obj.GetWrappedLines().size(), 1u);
    // No message is sent after this, so the new wrapping can come only from the font change. At 40
    // two words would take 210 pixels, more than 180, and each word ends on its own line.
    s.obj.SetProperty(L"Font", L"Block, 40, normal, 0, 0, Block");
    EXPECT_EQ(s.obj.GetWrappedLines().size(), 3u);
    for (const auto& line : s.obj.GetWrappedLines())
        EXPECT_LE(s.obj.GetLineWidth(&s.canvas, *line), 180);
}

TEST(InfoTextEx, ListensToMessagesAndSettingsButNotToTheLyrics) {
    // Declared before the scene so that it is destroyed after it: the element uses the dispatcher
    // for as long as it lives.
    DisplayWorld world;
    InfoScene s(300, 60);
    s.obj.OnCreate();
    EXPECT_TRUE(s.obj.IsKindOf(L"InfoTextEx"));
    EXPECT_TRUE(s.obj.IsKindOf(L"LyricShow"));
    auto send = [&](uint32_t type, const wchar_t* s1, const wchar_t* s2) {
        auto* event = new IEvent(type);
        event->s1 = s1;
        event->s2 = s2;
        world.Events().Dispatch(event);
    };
    send(ET_INFO_TEXT, L"", L"posted");
    EXPECT_EQ(Texts(s.obj.GetInfoLines()), std::vector<std::wstring>{L"posted"});
    send(ET_MAIN_DISPLAY_SETTING_CHANGED, L"LineSpacing", L"9");
    EXPECT_EQ(s.obj.m_LineSpacing, 9);
    // The document really holds a line when the event arrives, so an empty list shows that the
    // element ignored the lyrics, not that there were none.
    world.Document().AddLine(MakeLine({{L"lyric", 0, 1000}}));
    send(ET_LYRICS_CHANGED, L"", L"");
    EXPECT_TRUE(s.obj.GetDisplayLines().empty());
}

} // namespace
