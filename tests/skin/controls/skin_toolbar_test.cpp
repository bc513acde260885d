#include "skin/controls/skin_toolbar.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "ctrl_test_support.h"
#include "skin/skin_env.h"

using namespace ctrl_test;

namespace {

using Events = std::vector<std::wstring>;

constexpr Rgb kBlank = 0x202020, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF,
              kGrey = 0x808080;

class SkinToolbarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Columns of 4: blank, button, its checked look, disabled, separator. Rows of 4: normal,
        // pressed, hover (for the full-status image).
        ASSERT_TRUE(WriteBmp(fixture.Picture(L"bar.bmp"), 20, 12,
                             {{0, 4, 0, 12, kBlank},
                              {4, 8, 0, 4, kRed},
                              {4, 8, 4, 8, kGreen},
                              {4, 8, 8, 12, kBlue},
                              {8, 12, 0, 12, 0x00FFFF},
                              {12, 16, 0, 12, 0x404040},
                              {16, 20, 0, 12, 0xFF00FF}}));
    }

    std::unique_ptr<CXmlNode>
    Bar(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> extra = {}) {
        auto element = Element(L"Toolbar", {{L"Image", L"bar.bmp"},
                                            {L"units_x", L"4"},
                                            {L"blank_x", L"0"},
                                            {L"blank_cx", L"4"},
                                            {L"seperator_x", L"16"},
                                            {L"seperator_cx", L"4"},
                                            {L"ButtonSpacesCX", L"2"}});
        for (const auto& [name, value] : extra)
            element->AddAttribute(name, value);
        return element;
    }

    std::wstring Post(const CSkinToolbar& bar, size_t button) const {
        return L"post " + std::to_wstring(bar.GetButtons()[button].cmdId);
    }

    void Click(CSkinToolbar& bar, int x, int y) {
        bar.OnLButtonDown(MK_LBUTTON, x, y);
        bar.OnLButtonUp(0, x, y);
    }

    ControlFixture fixture;
    CFakeSkinEnv env;
    CSkinEnvScope envScope{env};
};

TEST_F(SkinToolbarTest, ButtonAttributesAreReadInUnits) {
    auto element = Bar({{L"units_x", L"16"}});
    AddElement(*element, L"button", {{L"left", L"3"}, {L"width", L"1"}, {L"disabled_left", L"2"}});
    AddElement(*element, L"seperator", {});
    AddElement(*element, L"Button", {{L"ID", L"CMD_B"}, {L"left_of_status_3", L"1"}, {L"ToolTip", L"Bee"}});
    // Reading stops at a status beyond the fifth.
    AddElement(*element, L"BUTTON", {{L"ID", L"CMD_C"}, {L"left_of_status_5", L"1"}, {L"Continuous", L"1"}});
    // Status names that are no number are no status: ignored, and reading goes on.
    AddElement(*element, L"button",
               {{L"left_of_status_-1", L"1"},
                {L"left_of_status_", L"1"},
                {L"left_of_status_2x", L"1"},
                {L"Enabled", L"0"}});
    AddElement(*element, L"image", {});
    auto bar = fixture.Make<CSkinToolbar>(*element, CRect(0, 0, 200, 4));
    const auto& buttons = bar->GetButtons();
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_EQ(buttons[0].columns[0], 48);
    EXPECT_EQ(buttons[0].width, 16);
    EXPECT_EQ(buttons[0].disabledColumn, 32);
    EXPECT_TRUE(buttons[1].separator);
    EXPECT_EQ(buttons[1].columns[0], 16);
    EXPECT_EQ(buttons[1].width, 4);
    EXPECT_EQ(buttons[2].highestStatus, 3);
    EXPECT_EQ(buttons[2].columns[3], 16);
    EXPECT_EQ(buttons[2].toolTip, L"Bee");
    EXPECT_FALSE(buttons[2].toolTipFromCmdTable);
    EXPECT_NE(buttons[3].cmdId, 0u);
    EXPECT_FALSE(buttons[3].continuous);
    EXPECT_EQ(buttons[3].highestStatus, 0);
    EXPECT_EQ(buttons[4].highestStatus, 0);
    for (uint16_t column : buttons[4].columns)
        EXPECT_EQ(column, 0);
    EXPECT_FALSE(buttons[4].enabled);
}

TEST_F(SkinToolbarTest, ClicksCycleStatusesAndPostEvenWhenDisabled) {
    auto element = Bar();
    AddElement(*element, L"button", {{L"ID", L"CMD_A"}, {L"left", L"1"}, {L"left_of_status_3", L"2"}});
    AddElement(*element, L"button", {{L"ID", L"CMD_B"}, {L"left", L"1"}, {L"Enabled", L"FALSE"}});
    auto bar = fixture.Make<CSkinToolbar>(*element, CRect(0, 0, 40, 4));
    // Button A covers 1 .. 4, then a gap of 2, then B at 7 .. 10.
    EXPECT_EQ(bar->ButtonAt(2, 2), 0);
    EXPECT_EQ(bar->ButtonAt(6, 2), 0);
    EXPECT_EQ(bar->ButtonAt(7, 2), 1);
    EXPECT_EQ(bar->ButtonAt(1, 2), -1); // the margin, strictly
    EXPECT_EQ(bar->ButtonAt(2, 0), -1);
    EXPECT_EQ(bar->ButtonAt(30, 2), -1);
    const uint32_t a = bar->GetButtons()[0].cmdId;
    for (int32_t status : {1, 2, 3, 0}) {
        Click(*bar, 2, 2);
        EXPECT_EQ(bar->GetButtonStatus(a), status);
    }
    EXPECT_EQ(fixture.window.Take(), Events(4, Post(*bar, 0)));
    Click(*bar, 8, 2);
    EXPECT_EQ(fixture.window.Take(), Events{Post(*bar, 1)});
}

TEST_F(SkinToolbarTest, TheProgramSetsStatusesByCommandId) {
    auto element = Bar();
    AddElement(*element, L"button", {{L"ID", L"CMD_CHECK"}, {L"CanCheck", L"1"}, {L"Checked", L"true"}});
    AddElement(*element, L"button", {{L"ID", L"CMD_PLAIN"}});
    auto bar = fixture.Make<CSkinToolbar>(*element, CRect(0, 0, 40, 4));
    const uint32_t check = bar->GetButtons()[0].cmdId, plain = bar->GetButtons()[1].cmdId;
    EXPECT_TRUE(bar->IsButtonChecked(check));
    bar->SetButtonStatus(check, 2, false); // beyond its highest status
    EXPECT_EQ(bar->GetButtonStatus(check), 1);
    bar->CheckButton(check, false, true);
    EXPECT_FALSE(bar->IsButtonChecked(check));
    bar->CheckButton(plain, true, false); // no second status
    EXPECT_EQ(bar->GetButtonStatus(plain), 0);
    bar->SetButtonStatus(check, -1, false);
    EXPECT_EQ(bar->GetButtonStatus(check), 0);
    EXPECT_EQ(bar->GetButtonStatus(99999), 0);
    EXPECT_FALSE(bar->HasButton(99999));
    EXPECT_TRUE(bar->HasButton(plain));
    bar->EnableButton(plain, false);
    EXPECT_FALSE(bar->GetButtons()[1].enabled);
}

TEST_F(SkinToolbarTest, AHeldContinuousButtonRepeats) {
    auto element = Bar();
    AddElement(*element, L"button", {{L"ID", L"CMD_REPEAT"}, {L"Continuous", L"1"}});
    auto bar = fixture.Make<CSkinToolbar>(*element, CRect(0, 0, 40, 4));
    const std::wstring post = Post(*bar, 0);
    env.keysDown[VK_LBUTTON] = true;
    bar->OnLButtonDown(MK_LBUTTON, 2, 2);
    for (uint32_t tick : {500u, 600u, 700u}) {
        env.tick = tick;
        bar->OnTimer(121);
    }
    EXPECT_EQ(fixture.window.Take(), Events(3, post));
    env.tick = 750;
    env.keysDown[VK_LBUTTON] = false;
    bar->OnLButtonUp(0, 2, 2);
    bar->OnTimer(121); // a late tick with the button up posts nothing
    EXPECT_EQ(fixture.window.Take(), Events{post});
}

TEST_F(SkinToolbarTest, DrawsCellsGapsAndEdges) {
    auto element = Bar({{L"enablehover", L"1"}});
    AddElement(*element, L"button", {{L"left", L"1"}});
    AddElement(*element, L"seperator", {});
    auto bar = fixture.Make<CSkinToolbar>(*element, CRect(0, 0, 40, 4));
    auto canvas = Canvas(41, 4);
    bar->Draw(canvas.get());
    // Margin 0, button 1 .. 4, gap 5 .. 6, separator 7 .. 10 (etched at 8 and 9), gap, then blank.
    const struct {
        int x, y;
        Rgb colour;
    } plain[] = {{0, 0, kBlank},    {1, 0, kRed},     {4, 3, kRed},    {5, 0, kBlank},
                 {6, 3, kBlank},    {7, 0, 0xFF00FF}, {8, 1, kGrey},   {9, 2, kWhite},
                 {10, 1, 0xFF00FF}, {11, 0, kBlank},  {39, 3, kBlank}, {40, 0, 0}};
    for (const auto& p : plain)
        EXPECT_EQ(PixelAt(*canvas, p.x, p.y), p.colour) << p.x << "," << p.y;

    bar->OnMouseMove(0, 2, 2); // hover: raised
    EXPECT_TRUE(bar->IsHover());
    EXPECT_EQ(fixture.window.GetCaptureObject(), bar.get());
    bar->Draw(canvas.get());
    EXPECT_EQ(PixelAt(*canvas, 1, 1), kWhite);
    EXPECT_EQ(PixelAt(*canvas, 4, 2), kGrey);
    EXPECT_EQ(PixelAt(*canvas, 2, 3), kRed);

    bar->OnLButtonDown(MK_LBUTTON, 2, 2); // pressed: sunken and shifted
    EXPECT_FALSE(bar->IsHover());
    canvas = Canvas(41, 4);
    bar->Draw(canvas.get());
    EXPECT_EQ(PixelAt(*canvas, 1, 0), 0u);
    EXPECT_EQ(PixelAt(*canvas, 1, 1), kGrey);
    EXPECT_EQ(PixelAt(*canvas, 4, 1), kWhite);
    EXPECT_EQ(PixelAt(*canvas, 3, 3), kRed);
    bar->OnMouseMove(MK_LBUTTON, 2, 20); // out: let go
    EXPECT_FALSE(bar->IsPressed());
    EXPECT_EQ(bar->GetCurrentButton(), -1);
    EXPECT_EQ(fixture.window.GetCaptureObject(), nullptr);
}

TEST_F(SkinToolbarTest, FullStatusLooksCrossFade) {
    auto element = Bar({{L"FullStatusImage", L"1"}});
    AddElement(*element, L"button", {{L"left", L"1"}});
    auto bar = fixture.Make<CSkinToolbar>(*element, CRect(0, 0, 20, 4));
    auto canvas = Canvas(20, 4);
    env.tick = 1000;
    bar->OnLButtonDown(MK_LBUTTON, 2, 2); // from the hover row (blue) to the pressed row (green)
    EXPECT_TRUE(bar->IsFading());
    env.tick = 1150;
    bar->Draw(canvas.get());
    const Rgb half = PixelAt(*canvas, 2, 1);
    EXPECT_EQ(half >> 16, 0u);
    EXPECT_NEAR(int(half >> 8 & 0xFF), 127, 3);
    EXPECT_NEAR(int(half & 0xFF), 64, 3);
    env.tick = 1300;
    bar->Draw(canvas.get());
    EXPECT_FALSE(bar->IsFading());
    EXPECT_EQ(PixelAt(*canvas, 2, 1), kGreen);

    // The mouse leaves mid-fade: the fade has no button to draw on and simply ends.
    bar->OnLButtonUp(0, 2, 2);
    EXPECT_TRUE(bar->IsFading());
    bar->OnMouseMove(0, 2, 30);
    env.tick = 1400;
    bar->Draw(canvas.get());
    env.tick = 1700;
    bar->OnTimer(121);
    EXPECT_FALSE(bar->IsFading());
    EXPECT_EQ(PixelAt(*canvas, 2, 1), kRed);
}

TEST_F(SkinToolbarTest, ABackgroundCellWithoutWidthDrawsNothing) {
    for (const wchar_t* width : {L"0", L"-3"}) {
        auto element = Bar({{L"blank_cx", width}});
        AddElement(*element, L"button", {{L"left", L"1"}});
        auto bar = fixture.Make<CSkinToolbar>(*element, CRect(0, 0, 40, 4));
        auto canvas = Canvas(40, 4);
        bar->Draw(canvas.get());
        EXPECT_EQ(PixelAt(*canvas, 2, 0), kRed) << width;
        EXPECT_EQ(PixelAt(*canvas, 20, 0), 0u) << width;
    }
    // Hostile sizes everywhere: drawing and clicking still end.
    auto element =
        Bar({{L"units_x", L"-65536"}, {L"MarginX", L"-2147483648"}, {L"ButtonSpacesCX", L"2147483647"}});
    AddElement(*element, L"button", {{L"left", L"99999"}, {L"width", L"-7"}});
    AddElement(*element, L"seperator", {});
    auto bar = fixture.Make<CSkinToolbar>(*element, CRect(0, 0, 40, 4));
    auto canvas = Canvas(40, 4);
    bar->Draw(canvas.get());
    Click(*bar, 5, 2);
}

} // namespace
