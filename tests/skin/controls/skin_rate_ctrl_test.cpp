/*
 * Checks a rating control that shows five stars cut from one picture, filled ones first, and steps
 * its rating with clicks. The control is made from an element's attributes and given a rectangle;
 * clicks are judged by the rating and the command the window records, drawing by single pixels.
 * The star width comes from ImageRect, so without that attribute nothing is drawn.
 */
#include "skin/controls/skin_rate_ctrl.h"

#include <gtest/gtest.h>

#include "ctrl_test_support.h"

using namespace ctrl_test;

namespace {

class SkinRateCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A filled star (yellow) and an empty one (grey), 4 pixels each, below a row of other pixels.
        ASSERT_TRUE(
            WriteBmp(fixture.Picture(L"stars.bmp"), 8, 6, {{0, 4, 2, 6, 0xFFFF00}, {4, 8, 2, 6, 0x808080}}));
    }

    ControlFixture fixture;
};

TEST_F(SkinRateCtrlTest, EachClickAddsAStarAndWrapsAfterTheLast) {
    auto rate =
        fixture.Make<CSkinRateCtrl>(*Element(L"RateButton", {{L"ID", L"CMD_RATE"}}), CRect(0, 0, 20, 4));
    const std::wstring run = L"run " + std::to_wstring(rate->GetId());
    EXPECT_EQ(rate->GetRating(), 3);
    // Ratings run from 0 to 5, so the fourth click from the initial 3 passes through 0 to reach 1.
    // Take empties the record, which shows one command for each click.
    const int32_t expected[] = {4, 5, 0, 1};
    for (int32_t rating : expected) {
        EXPECT_TRUE(rate->OnLButtonDown(MK_LBUTTON, 1, 1));
        EXPECT_TRUE(rate->IsPressed());
        EXPECT_TRUE(rate->OnLButtonUp(0, 1, 1));
        EXPECT_FALSE(rate->IsPressed());
        EXPECT_EQ(rate->GetRating(), rating);
        EXPECT_EQ(fixture.window.Take(), std::vector<std::wstring>{run});
    }
}

TEST_F(SkinRateCtrlTest, DrawsFilledThenEmptyStars) {
    auto rate = fixture.Make<CSkinRateCtrl>(
        *Element(L"RateButton", {{L"Image", L"stars.bmp"}, {L"ImageRect", L"0, 2, 8, 4"}}),
        CRect(2, 1, 22, 5));
    EXPECT_EQ(rate->GetStarWidth(), 4);
    rate->SetRating(2);
    auto canvas = Canvas(30, 6);
    rate->Draw(canvas.get());
    // The control starts at x 2 with 4-pixel stars: two filled ones cover 2 ... 9 and three empty
    // ones 10 ... 21. Pixel 22 is the first one past the control.
    for (int x = 2; x < 10; ++x)
        EXPECT_EQ(PixelAt(*canvas, x, 2), 0xFFFF00u) << x;
    for (int x = 10; x < 22; ++x)
        EXPECT_EQ(PixelAt(*canvas, x, 2), 0x808080u) << x;
    EXPECT_EQ(PixelAt(*canvas, 22, 2), 0u);

    // A rating out of range shows no filled star and is reset.
    rate->SetRating(9);
    rate->Draw(canvas.get());
    EXPECT_EQ(rate->GetRating(), 0);
    EXPECT_EQ(PixelAt(*canvas, 2, 2), 0x808080u);
}

TEST_F(SkinRateCtrlTest, WithoutImageRectNothingIsDrawn) {
    auto rate =
        fixture.Make<CSkinRateCtrl>(*Element(L"RateButton", {{L"Image", L"stars.bmp"}}), CRect(0, 0, 20, 6));
    EXPECT_EQ(rate->GetStarWidth(), 0);
    auto canvas = Canvas(20, 6);
    rate->Draw(canvas.get());
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(PixelAt(*canvas, x, 3), 0u) << x;
    // Bad text is taken (and logged); the star width follows the picture's view as it is.
    EXPECT_TRUE(rate->SetProperty(L"ImageRect", L"zero"));
    // Half of the whole picture's 8 pixels, as it holds two stars side by side.
    EXPECT_EQ(rate->GetStarWidth(), 4);
}

TEST_F(SkinRateCtrlTest, HostileRectanglesDrawWithoutFault) {
    // The views have extreme or negative sizes, and Left puts the control close to the lowest int,
    // where further subtraction could overflow. The test passes if Draw returns.
    for (const wchar_t* rect : {L"0,0,2147483647,4", L"-2147483648,0,-2,4", L"0,0,-8,-8"}) {
        auto rate = fixture.Make<CSkinRateCtrl>(
            *Element(L"RateButton", {{L"Image", L"stars.bmp"}, {L"ImageRect", rect}}), CRect(0, 0, 20, 4));
        rate->SetProperty(L"Left", L"-2147483000");
        const FormulaVar none[] = {{0, 0}};
        rate->CalcPosition(none);
        auto canvas = Canvas(20, 4);
        rate->Draw(canvas.get());
    }
}

} // namespace
