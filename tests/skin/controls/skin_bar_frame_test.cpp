/*
 * Builds bar frames from XML elements made in memory and checks how they place their panels, drag
 * their gaps, paint and remember their sizes. A test prepares the element tree and passes it to
 * Build, which puts a frame of the given size into the fixture's window; the mouse, size and draw
 * handlers are then called directly, without window messages. The expected numbers rest on a
 * default border and gap of 6 pixels. Saved settings must be in the profile before Build, since
 * the frame reads them while it is created.
 */
#include "skin/controls/skin_bar_frame.h"

#include <gtest/gtest.h>

#include "base/profile.h"
#include "base/program_wide.h"
#include "ctrl_test_support.h"

using namespace ctrl_test;

namespace {

using Attributes = std::initializer_list<std::pair<const wchar_t*, const wchar_t*>>;

class SkinBarFrameTest : public ::testing::Test {
protected:
    std::unique_ptr<CXmlNode> Frame(Attributes attributes = {}) {
        auto element = Element(L"BarFrame", attributes);
        return element;
    }

    // CreateAll has to follow MakeInTree: it lets the frame build and lay out its children, so a
    // test can read their rectangles as soon as this returns.
    CSkinBarFrame* Build(const CXmlNode& element, int width, int height) {
        CSkinBarFrame* frame = fixture.MakeInTree<CSkinBarFrame>(element, CRect(0, 0, width, height));
        frame->CreateAll();
        return frame;
    }

    // Children keep the order of the XML elements. A missing child makes at() throw, which fails
    // the test instead of reading past the end.
    static CUIObject* Child(CSkinBarFrame* frame, size_t i) { return frame->GetChildren().at(i); }

    ControlFixture fixture;
};

TEST_F(SkinBarFrameTest, PanelsShareTheirBarAndTheClientTakesTheMiddle) {
    auto element = Frame({{L"TopBarHeight", L"30"}});
    for (const wchar_t* id : {L"P1", L"P2", L"P3"})
        AddElement(*element, L"ContainerBar", {{L"ID", id}, {L"Align", L"Top"}, {L"Width", L"100"}});
    AddElement(*element, L"BarFrameClientArea", {{L"ID", L"CLIENT"}});
    CSkinBarFrame* frame = Build(*element, 312, 200);
    ASSERT_EQ(frame->GetBar(CSkinBarFrame::BarTop).panels.size(), 3u);
    ASSERT_NE(frame->GetClientArea(), nullptr);
    // 300 pixels less two gaps: 288; the second panel gives up what does not fit.
    EXPECT_EQ(Child(frame, 0)->GetRect(), CRect(6, 6, 106, 36));
    // The outer panels keep their 100 pixels, so 288 - 200 = 88 are left for this one.
    EXPECT_EQ(Child(frame, 1)->GetRect(), CRect(112, 6, 200, 36));
    EXPECT_EQ(Child(frame, 2)->GetRect(), CRect(206, 6, 306, 36));
    EXPECT_EQ(frame->GetClientArea()->GetRect(), CRect(6, 42, 306, 194));

    // The gap above the middle drags the top bar; gaps between panels drag the panels.
    int32_t panel = -1;
    // The top bar ends at y = 36 and the client begins at 42, so 38 is between them. In the same
    // way x = 108 lies in the gap from 106 to 112, and panel receives the index of the panel on
    // its left.
    EXPECT_EQ(frame->HitSplitter(150, 38), CSkinBarFrame::DragTopEdge);
    EXPECT_EQ(frame->HitSplitter(108, 20, &panel), CSkinBarFrame::DragTopPanels);
    EXPECT_EQ(panel, 0);
    EXPECT_EQ(frame->HitSplitter(150, 20), CSkinBarFrame::DragNone);
    EXPECT_EQ(frame->HitSplitter(150, 100), CSkinBarFrame::DragNone);

    // Dragging the first gap 20 pixels right widens the first panel at the second's cost.
    frame->OnLButtonDown(MK_LBUTTON, 108, 20);
    EXPECT_TRUE(frame->IsDragging());
    frame->OnMouseMove(MK_LBUTTON, 128, 20);
    frame->OnLButtonUp(0, 128, 20);
    EXPECT_FALSE(frame->IsDragging());
    // The two neighbours share a fixed sum of 188: 100 + 20 = 120 and 88 - 20 = 68. The third
    // panel is not touched.
    EXPECT_EQ(Child(frame, 0)->GetRect().Width(), 120);
    EXPECT_EQ(Child(frame, 1)->GetRect().Width(), 68);
    EXPECT_EQ(Child(frame, 2)->GetRect().Width(), 100);
}

TEST_F(SkinBarFrameTest, AFixedHeightPanelCannotBeResizedByItsGap) {
    for (const wchar_t* fixed : {L"FALSE", L"TRUE"}) {
        auto element = Frame({{L"TopBarHeight", L"30"}});
        AddElement(*element, L"ContainerBar",
                   {{L"Align", L"top"}, {L"FixedHeight", fixed}, {L"Height", L"24"}});
        CSkinBarFrame* frame = Build(*element, 200, 200);
        const bool isFixed = fixed[0] == L'T';
        const int32_t barHeight = isFixed ? 24 : 30; // a fixed panel sets its bar's height
        EXPECT_EQ(frame->GetBar(CSkinBarFrame::BarTop).height, barHeight) << fixed;
        // Just inside the gap below the bar: y = 37 for the bar of 30, y = 31 for the fixed one of
        // 24.
        EXPECT_EQ(frame->HitSplitter(100, 6 + barHeight + 1),
                  isFixed ? CSkinBarFrame::DragNone : CSkinBarFrame::DragTopEdge)
            << fixed;
    }
}

TEST_F(SkinBarFrameTest, DraggingTheLeftGapStopsAtTheClientsMinimum) {
    auto element = Frame({{L"LeftBarWidth", L"50"}, {L"RightBarWidth", L"60"}});
    AddElement(*element, L"ContainerBar", {{L"Align", L"Left"}, {L"MinWidth", L"20"}});
    AddElement(*element, L"ContainerBar", {{L"Align", L"Right"}});
    AddElement(*element, L"BarFrameClientArea", {{L"MinWidth", L"100"}});
    CSkinBarFrame* frame = Build(*element, 400, 300);
    EXPECT_EQ(frame->HitSplitter(57, 150), CSkinBarFrame::DragLeftEdge);
    EXPECT_EQ(frame->HitSplitter(330, 150), CSkinBarFrame::DragRightEdge);
    frame->OnLButtonDown(MK_LBUTTON, 57, 150);
    // The track position is the middle of the gap, not the mouse: border 6, bar 50 and half a gap
    // 3 make 59. The lower limit is the same sum with the panel's MinWidth, 6 + 20 + 3 = 29.
    EXPECT_EQ(frame->GetTrackPos(), 59);
    EXPECT_EQ(frame->GetTrackMin(), 29);
    frame->OnMouseMove(MK_LBUTTON, 1000, 150);
    EXPECT_EQ(frame->GetTrackPos(), 400 - 6 - 66 - 100);
    frame->OnMouseMove(MK_LBUTTON, -1000, 150);
    EXPECT_EQ(frame->GetTrackPos(), 29);
    frame->OnMouseMove(MK_LBUTTON, -900, 150);
    // A move adds the distance from the previous mouse point to the clamped position: -1000 to
    // -900 is 100, so 29 becomes 129. Measured from the press at 57 it would still be held at 29.
    EXPECT_EQ(frame->GetTrackPos(), 129);
    frame->OnLButtonUp(0, -900, 150);
    // The release turns the track position back into a width: 129 - 6 - 3 = 120.
    EXPECT_EQ(frame->GetBar(CSkinBarFrame::BarLeft).width, 120);
    EXPECT_EQ(frame->GetClientArea()->GetRect().left, 6 + 120 + 6);
}

TEST_F(SkinBarFrameTest, AShortFrameShrinksTheTopBarFirstThenTheBottomBar) {
    auto element = Frame({{L"TopBarHeight", L"50"}, {L"BottomBarHeight", L"40"}});
    AddElement(*element, L"ContainerBar", {{L"Align", L"Top"}, {L"MinHeight", L"20"}});
    AddElement(*element, L"ContainerBar", {{L"Align", L"Bottom"}, {L"MinHeight", L"10"}});
    AddElement(*element, L"ContainerBar", {{L"Align", L"Left"}, {L"MinHeight", L"60"}});
    // From 168 to 128 there are 40 pixels to save: the top bar gives 30 and reaches its minimum of
    // 20, the bottom bar gives the other 10. At 100 another 28 are missing, but the bottom bar can
    // give only 20 before its own minimum, so both stay there.
    const struct { int height, top, bottom; } cases[] = {{168, 50, 40}, {128, 20, 30}, {100, 20, 10}};
    for (const auto& c : cases) {
        CSkinBarFrame* frame = Build(*element, 200, c.height);
        EXPECT_EQ(frame->GetBar(CSkinBarFrame::BarTop).height, c.top) << c.height;
        EXPECT_EQ(frame->GetBar(CSkinBarFrame::BarBottom).height, c.bottom) << c.height;
    }
}

TEST_F(SkinBarFrameTest, HidingTheOnlyLeftPanelGivesItsRoomToTheClient) {
    auto element = Frame({{L"LeftBarWidth", L"50"}});
    AddElement(*element, L"ContainerBar", {{L"ID", L"LEFT_PANEL"}, {L"Align", L"Left"}});
    AddElement(*element, L"BarFrameClientArea", {{L"ID", L"CLIENT"}});
    CSkinBarFrame* frame = Build(*element, 300, 200);
    const uint32_t left = Child(frame, 0)->GetId(), client = frame->GetClientArea()->GetId();
    // Border 6, bar 50 and gap 6 make 62. When its only panel is hidden, the bar loses the gap as
    // well as its width, so the client moves out to 6.
    EXPECT_EQ(frame->GetClientArea()->GetRect().left, 62);
    EXPECT_TRUE(frame->IsCtrlVisible(left));
    frame->ShowCtrl(left, false);
    EXPECT_FALSE(frame->IsCtrlVisible(left));
    EXPECT_EQ(frame->GetClientArea()->GetRect().left, 6);
    frame->ShowCtrl(left, true);
    EXPECT_EQ(frame->GetClientArea()->GetRect().left, 62);
    frame->ShowCtrl(client, false);
    EXPECT_FALSE(frame->IsCtrlVisible(client));
    EXPECT_FALSE(frame->IsCtrlVisible(12345));
}

TEST_F(SkinBarFrameTest, DrawsFaceBordersAndSunkenEdges) {
    auto element =
        Frame({{L"TopBarHeight", L"20"}, {L"FaceColor", L"#102030"}, {L"HilightColor", L"#ffffff"}});
    AddElement(*element, L"ContainerBar",
               {{L"Align", L"Top"}, {L"PaintBg", L"1"}, {L"BgColor", L"#00ff00"}, {L"Width", L"50"}});
    CSkinBarFrame* frame = Build(*element, 100, 100);
    auto canvas = Canvas(100, 100);
    frame->Draw(canvas.get());
    EXPECT_EQ(PixelAt(*canvas, 2, 2), 0x102030u);   // border
    EXPECT_EQ(PixelAt(*canvas, 50, 10), 0x00FF00u); // the panel's own background
    // The only panel of a bar is stretched to the border in spite of its Width of 50, so it ends
    // at 94 and not at 56.
    EXPECT_EQ(PixelAt(*canvas, 94, 10), 0xFFFFFFu); // highlight right of the only panel
    EXPECT_EQ(PixelAt(*canvas, 50, 26), 0xFFFFFFu); // and below it
    EXPECT_EQ(PixelAt(*canvas, 50, 29), 0x102030u); // the gap band under the bar
}

// There is no expected layout here; the test passes when nothing crashes. The largest and smallest
// 32-bit values try sums of sizes at their limits, 0 and -7 try empty and negative sizes.
TEST_F(SkinBarFrameTest, HostileSizesLayOutDrawAndDragWithoutFault) {
    const wchar_t* const values[] = {L"0", L"-7", L"2147483647", L"-2147483648"};
    for (const wchar_t* value : values) {
        for (const wchar_t* name : {L"XBorder", L"YBorder", L"TopBarHeight", L"LeftBarWidth",
                                    L"RightBarWidth", L"BottomBarHeight", L"MinWidth", L"MinHeight"}) {
            SCOPED_TRACE(std::wstring(name) + L"=" + value);
            auto element = Frame({{L"TopBarHeight", L"20"}, {L"LeftBarWidth", L"20"}});
            element->AddAttribute(name, value);
            for (const wchar_t* align : {L"Top", L"Top", L"Left", L"Left", L"Right", L"Bottom"})
                AddElement(*element, L"ContainerBar", {{L"Align", align}, {name, value}, {L"Width", value}});
            AddElement(*element, L"BarFrameClientArea", {{name, value}});
            CSkinBarFrame* frame = Build(*element, 120, 120);
            auto canvas = Canvas(120, 120);
            frame->Draw(canvas.get());
            // Presses start at 40 points along each diagonal, to meet different parts of whatever
            // layout the value gave.
            for (int at = 0; at < 120; at += 3) {
                frame->OnLButtonDown(MK_LBUTTON, at, at);
                frame->OnMouseMove(MK_LBUTTON, 119 - at, at / 2);
                frame->OnLButtonUp(0, 119 - at, at / 2);
                frame->OnLButtonDown(MK_LBUTTON, at, 119 - at);
                frame->OnMouseMove(MK_LBUTTON, at / 2, 119 - at);
                frame->OnLButtonUp(0, at / 2, 119 - at);
            }
            frame->OnSize(5, 5);
            frame->Draw(canvas.get());
            fixture.window.RemoveUIObject(frame, true);
        }
    }
}

// Saved values are kept under the loaded skin's name, here Test. Bars have keys such as
// _TopbarHeight, panels their ID followed by Width, Height or Visible.
TEST_F(SkinBarFrameTest, SizesAndVisibilityAreKeptInTheSkinsSettings) {
    ProgramWide<CProfile> profile;
    profile->Open((fixture.folder / L"settings.ini").c_str(), L"Tests");
    FILE* skin = _wfopen((fixture.folder / L"skin.xml").c_str(), L"wb");
    ASSERT_NE(skin, nullptr);
    fputs("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<skin></skin>\n", skin);
    fclose(skin);
    fixture.factory.SetSkinFileName(L"skin.xml");
    ASSERT_EQ(fixture.factory.LoadSkin(L"Test", fixture.folder.Path().c_str(), L""), 0);
    profile->WriteInt(L"Test", L"_TopbarHeight", 44);
    profile->WriteInt(L"Test", L"P1Width", 0); // too small: 20
    profile->WriteInt(L"Test", L"P2Visible", 0);

    auto element = Frame({{L"TopBarHeight", L"30"}});
    for (const wchar_t* id : {L"P1", L"P2", L"P3"})
        AddElement(*element, L"ContainerBar", {{L"ID", id}, {L"Width", L"100"}});
    CSkinBarFrame* frame = Build(*element, 312, 200);
    EXPECT_EQ(frame->GetBar(CSkinBarFrame::BarTop).height, 44);
    EXPECT_EQ(Child(frame, 0)->GetRect().Width(), 20);
    EXPECT_FALSE(Child(frame, 1)->GetVisibleFlag());
    // P1 spans 6 to 26 and, with P2 hidden, a single gap follows, so P3 starts at 32.
    EXPECT_EQ(Child(frame, 2)->GetRect(), CRect(32, 6, 306, 50)); // the stretch panel takes the rest

    frame->OnLButtonDown(MK_LBUTTON, 150, 51);
    frame->OnMouseMove(MK_LBUTTON, 150, 61);
    frame->OnLButtonUp(0, 150, 61);
    EXPECT_EQ(frame->GetBar(CSkinBarFrame::BarTop).height, 54);
    fixture.window.RemoveUIObject(frame, true);
    // Removing the frame is enough to have its sizes in the profile. P1 is stored with the
    // corrected 20, not the 0 that was read, and P3 gets the height of its bar.
    EXPECT_EQ(profile->GetInt(L"Test", L"_TopbarHeight", -1), 54);
    EXPECT_EQ(profile->GetInt(L"Test", L"P1Width", -1), 20);
    EXPECT_EQ(profile->GetInt(L"Test", L"P3Height", -1), 54);
    EXPECT_EQ(profile->GetInt(L"Test", L"P2Visible", -1), 0);
    EXPECT_EQ(profile->GetInt(L"Test", L"P3Visible", -1), 1);
}

} // namespace
