/*
 * Tests a row of tab buttons in which each tab can show one page object, hide the pages of the
 * others and post a command. The fixture puts three hidden or shown page objects into the window's
 * tree, and the header finds them by the ids its buttons name. OnCreate picks the active tab, from
 * the profile if a value is stored and otherwise from the ActiveButton attribute, so the tests
 * that look at pages or the active tab call it before any mouse input. Three tabs of 40 pixels in
 * a header of 100 leave the third unreachable, which several tests build on.
 */
#include "skin/controls/skin_tab_header.h"

#include <gtest/gtest.h>

#include "base/profile.h"
#include "base/program_wide.h"
#include "ctrl_test_support.h"
#include "gfx/win32/gdi_glyph_builder.h"
#include "skin/skin_container.h"

using namespace ctrl_test;

namespace {

class SkinTabHeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        profile->Open((fixture.folder / L"settings.ini").c_str(), L"Tests");
        // Borders 2, face 4, rows 3 high: inactive red / green / blue, active yellow / cyan / magenta,
        // then the opaque mask row.
        ASSERT_TRUE(WriteBmp(fixture.Picture(L"tabs.bmp"), 8, 9,
                             {{0, 2, 0, 3, 0xFF0000},
                              {2, 6, 0, 3, 0x00FF00},
                              {6, 8, 0, 3, 0x0000FF},
                              {0, 2, 3, 6, 0xFFFF00},
                              {2, 6, 3, 6, 0x00FFFF},
                              {6, 8, 3, 6, 0xFF00FF},
                              {0, 8, 6, 9, 0xFFFFFF}},
                             true));
        // The order matters: Shown(0) to Shown(2) index these pages in step with tabs 0 to 2 of
        // Header().
        for (const wchar_t* name : {L"PAGE_A", L"PAGE_B", L"PAGE_C"}) {
            auto* page = new CUIObject;
            page->SetSkinWnd(&fixture.window);
            page->SetProperty(L"ID", name);
            fixture.window.GetRootContainer()->AddChild(page);
            pages.push_back(page);
        }
    }

    std::unique_ptr<CXmlNode> Header(const wchar_t* faceSize = L"4", const wchar_t* name = L"Tabs") {
        auto element = Element(L"TabHeader", {{L"Name", name},
                                              {L"Image", L"tabs.bmp"},
                                              {L"ButtonFaceSize", faceSize},
                                              {L"ButtonBorderSize", L"2"},
                                              {L"TabHeight", L"3"},
                                              {L"ActiveButton", L"1"}});
        // The tag is spelt three ways because case must not matter, while the "other" element must
        // not become a tab. Only the first button has a command, and only the second a tool tip.
        AddElement(*element, L"button",
                   {{L"width", L"40"}, {L"ID", L"CMD_TAB_A"}, {L"IDAssociatedObj", L"PAGE_A"}});
        AddElement(*element, L"Button",
                   {{L"width", L"40"}, {L"IDAssociatedObj", L"PAGE_B"}, {L"ToolTip", L"B"}});
        AddElement(*element, L"BUTTON", {{L"width", L"40"}, {L"IDAssociatedObj", L"PAGE_C"}});
        AddElement(*element, L"other", {{L"width", L"40"}});
        return element;
    }

    bool Shown(size_t page) const { return pages[page]->GetVisibleFlag(); }

    ControlFixture fixture;
    // Declared after the fixture and so destroyed before it, while the folder object that gave the
    // path of the settings file still exists.
    ProgramWide<CProfile> profile;
    std::vector<CUIObject*> pages; // owned by the window's tree
};

TEST_F(SkinTabHeaderTest, OnlyTabsThatFitCanBeHit) {
    // From x = 10 the tabs cover 10 to 49 and 50 to 89. The third would need 90 to 129 but the
    // header ends at 110, so it is left out whole and not cut. Rows 5 to 7 count, row 8 does not.
    auto header = fixture.Make<CSkinTabHeader>(*Header(), CRect(10, 5, 110, 8));
    ASSERT_EQ(header->GetTabs().size(), 3u);
    const struct {
        int x, y, tab;
    } cases[] = {{10, 5, 0},  {49, 7, 0},   {50, 6, 1}, {89, 6, 1},
                 {90, 6, -1}, {109, 6, -1}, {9, 6, -1}, {20, 8, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(header->TabAt(c.x, c.y), c.tab) << c.x << "," << c.y;
}

TEST_F(SkinTabHeaderTest, ReleasingOnATabShowsItsPageAndPostsItsCommand) {
    auto header = fixture.Make<CSkinTabHeader>(*Header(), CRect(0, 0, 100, 3));
    header->OnCreate();
    // Nothing is stored in the profile yet, so the ActiveButton value 1 decides and only the
    // second page is shown.
    EXPECT_EQ(header->GetActiveTab(), 1);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));

    // Pressed on the second tab, released on the first: the first wins.
    EXPECT_TRUE(header->OnLButtonDown(MK_LBUTTON, 50, 1));
    EXPECT_TRUE(header->IsPressed());
    EXPECT_EQ(fixture.window.GetCaptureObject(), header.get());
    EXPECT_TRUE(header->OnLButtonUp(0, 5, 1));
    EXPECT_FALSE(header->IsPressed());
    EXPECT_EQ(fixture.window.GetCaptureObject(), nullptr);
    EXPECT_EQ(header->GetActiveTab(), 0);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    // The command is posted, not run at once, and it belongs to the tab under the release, not to
    // the one that was pressed.
    const std::wstring post = L"post " + std::to_wstring(header->GetTabs()[0].cmdId);
    EXPECT_EQ(fixture.window.Take(), std::vector<std::wstring>{post});

    // A tab without a command switches without posting; the third tab cannot be reached.
    EXPECT_FALSE(header->OnLButtonDown(MK_LBUTTON, 95, 1));
    // The press at 95 hit no tab and was refused, yet this release still switches: a release on a
    // tab is enough without a press before it.
    EXPECT_TRUE(header->OnLButtonUp(0, 45, 1));
    EXPECT_EQ(header->GetActiveTab(), 1);
    EXPECT_TRUE(fixture.window.Take().empty());
    EXPECT_FALSE(header->OnLButtonUp(0, 95, 1));

    // Leaving the header while pressed lets go.
    header->OnMouseMove(MK_LBUTTON, 45, 1);
    EXPECT_TRUE(header->IsPressed());
    EXPECT_EQ(header->GetHoverTab(), 1);
    header->OnMouseMove(MK_LBUTTON, 45, 30);
    EXPECT_FALSE(header->IsPressed());
    EXPECT_EQ(header->GetHoverTab(), -1);
}

TEST_F(SkinTabHeaderTest, TheActiveTabIsKeptPerHeaderNameAndChecked) {
    // The key is TabActiveBt_ followed by the header's name. Both values are written before
    // OnCreate, which reads them.
    profile->WriteInt(L"Tests", L"TabActiveBt_Tabs", 7);
    profile->WriteInt(L"Tests", L"TabActiveBt_", 2);
    {
        auto header = fixture.Make<CSkinTabHeader>(*Header(), CRect(0, 0, 100, 3));
        header->OnCreate();
        // A stored index outside 0 to 2 falls back to the first tab, not to the ActiveButton value
        // 1.
        EXPECT_EQ(header->GetActiveTab(), 0); // 7 of three tabs
        header->OnLButtonUp(0, 45, 1);
        auto unnamed = fixture.Make<CSkinTabHeader>(*Header(L"4", L""), CRect(0, 0, 100, 3));
        unnamed->OnCreate();
        // Index 2 is accepted although that tab does not fit in the width: the check is against
        // the number of tabs, not against what can be seen.
        EXPECT_EQ(unnamed->GetActiveTab(), 2);
    }
    // Both headers are destroyed by now. The click on the first header stored 1 under its own key
    // and left the other key at 2; the default of -1 would expose a missing value.
    EXPECT_EQ(profile->GetInt(L"Tests", L"TabActiveBt_Tabs", -1), 1);
    EXPECT_EQ(profile->GetInt(L"Tests", L"TabActiveBt_", -1), 2);
}

TEST_F(SkinTabHeaderTest, DrawsTheTabsThatFitWithTheActiveOneOnTop) {
    auto header = fixture.Make<CSkinTabHeader>(*Header(), CRect(0, 0, 100, 3));
    auto canvas = Canvas(110, 3);
    header->Draw(canvas.get());
    // A tab's 40 pixels are its left border and 38 of face; its right border lies over the start
    // of the next tab. At 40 and 41 the active tab's yellow must cover the blue of the first, and
    // the active right border reaches 80 and 81, beyond the clickable part.
    const struct {
        int x;
        Rgb colour;
    } expected[] = {{0, 0xFF0000},  {1, 0xFF0000},  {2, 0x00FF00},  {39, 0x00FF00},
                    {40, 0xFFFF00}, {41, 0xFFFF00}, {42, 0x00FFFF}, {79, 0x00FFFF},
                    {80, 0xFF00FF}, {81, 0xFF00FF}, {82, 0x000000}, {99, 0x000000}};
    for (const auto& e : expected)
        EXPECT_EQ(PixelAt(*canvas, e.x, 1), e.colour) << e.x;
}

TEST_F(SkinTabHeaderTest, TabTextIsCentredInItsFaceAndOutlinedWhenAsked) {
    GfxRaw::UseGdiGlyphBuilder();
    // A plain green picture of three rows of 20, so that any other colour in a tab can only come
    // from text.
    ASSERT_TRUE(WriteBmp(fixture.Picture(L"tall.bmp"), 8, 60, {{0, 8, 0, 60, 0x00FF00}}));
    for (const wchar_t* outlined : {L"0", L"1"}) {
        SCOPED_TRACE(outlined);
        auto element = Header();
        // Header() has already set Image and TabHeight, so the test relies on the later
        // AddAttribute taking effect over the earlier one.
        for (const auto& [name, value] : {std::pair{L"Image", L"tall.bmp"},
                                          {L"TabHeight", L"20"},
                                          {L"TextColor", L"#ffffff"},
                                          {L"TextOutlined", outlined},
                                          {L"TextOutlinedColor", L"#ff0000"},
                                          {L"FontName", L"Tahoma"},
                                          {L"FontHeight", L"14"}})
            element->AddAttribute(name, value);
        element->children[0]->AddAttribute(L"Text", L"Wm");
        auto header = fixture.Make<CSkinTabHeader>(*element, CRect(0, 0, 100, 20));
        header->OnCreate();
        auto canvas = Canvas(110, 20);
        header->Draw(canvas.get());
        // The ink of the first tab's text: whatever is not face.
        int first = -1, last = -1, red = 0;
        // Columns 0 to 41 take in the first tab and the left border of the second, which is green
        // too. Going column by column makes first the leftmost and last the rightmost inked
        // column.
        for (int x = 0; x < 42; ++x) {
            for (int y = 0; y < 20; ++y) {
                const Rgb p = PixelAt(*canvas, x, y);
                if (p == 0x00FF00)
                    continue;
                if (first < 0)
                    first = x;
                last = x;
                // Counts clearly red pixels. The text itself is white, so these appear only with
                // the red outline; the limits leave room for smoothed edges.
                red += (p >> 16) > 200 && (p >> 8 & 0xFF) < 80 && (p & 0xFF) < 80;
            }
        }
        // Also fails when no ink was found, as first is then still -1.
        ASSERT_GE(first, 2);
        EXPECT_LT(last, 40);
        EXPECT_LE(std::abs((first + last) / 2 - (2 + 40) / 2), 2); // centred between border and edge
        EXPECT_EQ(red > 0, outlined[0] == L'1');
    }
}

TEST_F(SkinTabHeaderTest, CellsWithoutWidthDrawNothingAndEnd) {
    // A face of no width, and borders wider than half the picture (no mask columns left to repeat).
    for (const wchar_t* face : {L"0", L"-4"}) {
        auto header = fixture.Make<CSkinTabHeader>(*Header(face), CRect(0, 0, 100, 3));
        auto canvas = Canvas(110, 3);
        // Filling a tab by repeating its face cannot advance by a width of 0 or less, so returning
        // from Draw is part of the test. The left border is still drawn.
        header->Draw(canvas.get());
        EXPECT_EQ(PixelAt(*canvas, 20, 1), 0u) << face;
        EXPECT_EQ(PixelAt(*canvas, 0, 1), 0xFF0000u) << face;
    }
    auto wide = Header();
    // Two borders of 5 need 10 columns of a picture that has 8. Nothing is compared; Draw has to
    // come back.
    wide->AddAttribute(L"ButtonBorderSize", L"5");
    auto header = fixture.Make<CSkinTabHeader>(*wide, CRect(0, 0, 100, 3));
    auto canvas = Canvas(110, 3);
    header->Draw(canvas.get());
}

TEST_F(SkinTabHeaderTest, HostileValuesAndPlacesSurvive) {
    const wchar_t* const values[] = {L"-1", L"2147483647", L"-2147483648", L"x"};
    for (const wchar_t* value : values) {
        for (const wchar_t* name : {L"ButtonFaceSize", L"ButtonBorderSize", L"TabHeight", L"ActiveButton",
                                    L"ImageRect", L"Left", L"Width"}) {
            SCOPED_TRACE(std::wstring(name) + L"=" + value);
            auto element = Header();
            element->AddAttribute(name, value);
            // Two tabs with the same extreme width, so that adding up 2147483647 twice would
            // overflow 32 bits.
            AddElement(*element, L"button", {{L"width", value}});
            AddElement(*element, L"button", {{L"width", value}});
            auto header = fixture.Make<CSkinTabHeader>(*element, CRect(0, 0, 100, 3));
            // Left and Width are set in each round, also when another attribute is being tested,
            // so CalcPosition works on hostile numbers throughout.
            header->SetProperty(L"Left", value);
            header->SetProperty(L"Width", value);
            const FormulaVar none[] = {{0, 0}};
            header->CalcPosition(none);
            header->OnCreate();
            auto canvas = Canvas(110, 3);
            header->Draw(canvas.get());
            header->OnLButtonDown(MK_LBUTTON, 5, 1);
            header->OnMouseMove(MK_LBUTTON, 60, 1);
            header->OnLButtonUp(0, 60, 1);
        }
    }
}

} // namespace
