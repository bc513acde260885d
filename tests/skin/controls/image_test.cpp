/*
 * Checks how the image controls map a picture onto their rectangle: by status, by window activity,
 * by copy, stretch or tile, and by cutting the picture into fixed and stretched pieces. Each test
 * writes a small picture of plain colour bands, builds a control from attributes that name it,
 * draws, and reads pixels on both sides of the borders where one colour should give way to the
 * next. Pixels that must stay clear show where a control stops painting. The pictures have to
 * exist before the control that names them is drawn.
 */
#include <gtest/gtest.h>

#include "button_test_support.h"
#include "skin/controls/skin_caption.h"
#include "skin/controls/skin_image.h"
#include "skin/controls/skin_nstatus_image.h"
#include "skin/controls/skin_scale_image.h"

namespace {

constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF,
                   kYellow = 0x00FFFF;

// Vertical bands of colour: bands[i] covers [edges[i], edges[i + 1]).
std::function<Bgra(int, int)> Bands(std::vector<int> edges, std::vector<uint32_t> colours,
                                    bool vertical = false) {
    // The vectors are captured by value, so the returned function stays valid after the arguments
    // are gone. The edges must ascend and be at least as many as the colours. With edges 0, 5, 15,
    // 25 the position 15 passes 5 and 15 but not 25 and takes the third colour; positions past the
    // last edge keep the last colour.
    return [edges, colours, vertical](int x, int y) {
        const int at = vertical ? y : x;
        size_t band = 0;
        while (band + 1 < colours.size() && at >= edges[band + 1])
            ++band;
        return Rgb(colours[band]);
    };
}

class ImageTest : public ControlTest {
protected:
    ImageTest() {
        WritePicture(L"red.bmp", 10, 10, kRed);
        WritePicture(L"green.bmp", 10, 10, kGreen);
        WritePicture(L"two.bmp", 4, 4, [](int x, int) { return Rgb(x < 2 ? kRed : kBlue); });
    }
    void Draw(CUIObject& object) {
        // Clearing first means that a coloured pixel can only come from this draw, not from the
        // one before.
        ClearCanvas();
        object.Draw(&m_canvas);
    }
};

TEST_F(ImageTest, StatusImageDrawsTheCurrentStatusAndFallsBackToTheFirst) {
    auto image = Make<CSkinNStatusImage>(CRect(0, 0, 10, 10), {{L"S0_Image", L"red.bmp"},
                                                               {L"S1_Image", L"green.bmp"},
                                                               {L"BlendPixMode", L"copy"},
                                                               {L"CurStatus", L"1"}});
    Draw(*image);
    EXPECT_EQ(Pixel(5, 5), Rgb(kGreen));
    // Only statuses 0 and 1 have pictures, so 7 and -1 are both ignored and the status stays 1.
    image->SetStatus(7);
    image->SetStatus(-1);
    EXPECT_EQ(image->GetStatus(), 1);
    // Unlike SetStatus, the property does not keep the old status for a number without a picture:
    // after drawing, the control shows the first picture and reports status 0.
    image->SetProperty(L"CurStatus", L"3");
    Draw(*image);
    EXPECT_EQ(Pixel(5, 5), Rgb(kRed));
    EXPECT_EQ(image->GetStatus(), 0);
    // A name must match the pattern in full: neither a longer ending nor a letter in place of the
    // number is accepted, and no status is added.
    EXPECT_FALSE(image->SetProperty(L"S1_ImageSel", L"red.bmp"));
    EXPECT_FALSE(image->SetProperty(L"SX_Image", L"red.bmp"));
    EXPECT_EQ(image->GetStatusCount(), 2);
}

TEST_F(ImageTest, BlitModesCopyStretchAndTileWithinTheRectangle) {
    struct Case {
        const wchar_t* mode;
        // Pixels expected at x = 0, 2, 5, 7 on row 1 of an 8 x 4 object at (0, 0) over a 4 x 4 picture
        // of two red and two blue columns; x = 9 lies outside.
        uint32_t at0, at2, at5, at7;
    } cases[] = {
        {L"copy", kRed, kBlue, 0, 0},
        {L"stretch", kRed, kRed, kBlue, kBlue},
        {L"tile", kRed, kBlue, kRed, kBlue},
        {L"bogus", kRed, kBlue, 0, 0},
    };
    // Columns 0 and 1 of the picture are red, 2 and 3 blue. Copy leaves x = 4 to 7 unpainted,
    // stretch doubles each column so that blue starts at 4, and tile repeats, so x = 5 shows
    // column 1 and x = 7 column 3. An unknown mode acts like copy. A 0 in the table stands for a
    // clear pixel.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode case " << (&c - cases));
        auto image = Make<CSkinImage>(
            CRect(0, 0, 8, 4), {{L"Image", L"two.bmp"}, {L"BlendPixMode", L"copy"}, {L"BltMode", c.mode}});
        Draw(*image);
        const uint32_t expected[] = {c.at0, c.at2, c.at5, c.at7};
        const int xs[] = {0, 2, 5, 7};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Pixel(xs[i], 1), expected[i] ? Rgb(expected[i]) : kClear) << "x " << xs[i];
        EXPECT_EQ(Pixel(9, 1), kClear);
        EXPECT_EQ(Pixel(1, 5), kClear);
    }
}

TEST_F(ImageTest, ActiveImageFollowsTheWindowAndFallsBackToItsOnlyImage) {
    auto image = Make<CSkinActiveImage>(
        CRect(0, 0, 10, 10),
        {{L"Image", L"red.bmp"}, {L"ImageActive", L"green.bmp"}, {L"BlendPixMode", L"copy"}});
    Draw(*image);
    EXPECT_EQ(Pixel(5, 5), Rgb(kRed));
    m_wnd.SetActiveFlag(true);
    Draw(*image);
    EXPECT_EQ(Pixel(5, 5), Rgb(kGreen));

    auto single =
        Make<CSkinActiveImage>(CRect(0, 0, 10, 10), {{L"Image", L"red.bmp"}, {L"BlendPixMode", L"copy"}});
    // The window is still active here, so this covers the case where an active picture is wanted
    // but none was given.
    Draw(*single);
    EXPECT_EQ(Pixel(5, 5), Rgb(kRed));
    m_wnd.SetActiveFlag(false);
}

TEST_F(ImageTest, ScaledImagesKeepTheirEndsAndStretchTheMiddle) {
    // A 30-pixel strip inside a larger picture: red, green, blue thirds from x = 5.
    WritePicture(L"strip.bmp", 40, 6, Bands({0, 5, 15, 25, 35}, {kWhite, kRed, kGreen, kBlue, kWhite}));
    // ImageRect is left, top, width and height, while the stretch positions count from the edge of
    // the whole picture: 15 - 5 and 35 - 25 leave ends of 10 pixels. At a width of 200 the green
    // middle therefore fills 10 to 189.
    auto wide = Make<CSkinXScaleImage>(CRect(0, 0, 200, 10), {{L"Image", L"strip.bmp"},
                                                              {L"ImageRect", L"5, 0, 30, 6"},
                                                              {L"StretchStartX", L"15"},
                                                              {L"ImageScaleXEnd", L"25"},
                                                              {L"BlendPixMode", L"copy"}});
    Draw(*wide);
    const struct {
        int x;
        uint32_t colour;
    } row[] = {{0, kRed}, {9, kRed}, {10, kGreen}, {100, kGreen}, {189, kGreen}, {190, kBlue}, {199, kBlue}};
    for (const auto& p : row)
        EXPECT_EQ(Pixel(p.x, 3), Rgb(p.colour)) << "x " << p.x;
    // The middle takes the object's height, the ends keep the picture's.
    EXPECT_EQ(Pixel(100, 8), Rgb(kGreen));
    // The picture is 6 pixels high, so at y = 8 the red end has nothing to show although the
    // object reaches down to 10.
    EXPECT_EQ(Pixel(5, 8), kClear);

    WritePicture(L"column.bmp", 6, 30, Bands({0, 10, 20}, {kRed, kGreen, kBlue}, true));
    auto tall = Make<CSkinYScaleImage>(CRect(0, 0, 10, 90), {{L"Image", L"column.bmp"},
                                                             {L"StretchStartY", L"10"},
                                                             {L"StretchEndY", L"20"},
                                                             {L"BlendPixMode", L"copy"}});
    // The object is 90 high: the ends keep 10 rows each and green takes rows 10 to 79. Across, the
    // picture is 6 wide, so x = 8 is painted in the middle but not in the blue end.
    m_canvas.Create(20, 100, 32);
    Draw(*tall);
    EXPECT_EQ(Pixel(3, 5), Rgb(kRed));
    EXPECT_EQ(Pixel(3, 50), Rgb(kGreen));
    EXPECT_EQ(Pixel(8, 50), Rgb(kGreen));
    EXPECT_EQ(Pixel(3, 85), Rgb(kBlue));
    EXPECT_EQ(Pixel(8, 85), kClear);
}

TEST_F(ImageTest, HostileStretchPositionsDrawNothingOutsideTheObject) {
    WritePicture(L"strip.bmp", 30, 6, Bands({0, 10, 20}, {kRed, kGreen, kBlue}));
    // Both cuts at zero, cuts in reverse order, and the extremes of a 32-bit integer, whose
    // difference does not fit in 32 bits.
    const std::pair<const wchar_t*, const wchar_t*> positions[] = {
        {L"0", L"0"}, {L"25", L"5"}, {L"-2147483648", L"2147483647"}, {L"2147483647", L"-2147483648"}};
    for (const auto& [start, end] : positions) {
        auto image = Make<CSkinXScaleImage>(CRect(10, 10, 60, 20), {{L"Image", L"strip.bmp"},
                                                                    {L"StretchStartX", start},
                                                                    {L"StretchEndX", end},
                                                                    {L"BlendPixMode", L"copy"}});
        Draw(*image);
        // Row 5 lies above the object, whose top is 10, so no position may put colour there.
        for (int x = 0; x < 200; x += 7)
            EXPECT_EQ(Pixel(x, 5), kClear);
    }
    auto caption = Make<CSkinCaption>(CRect(10, 10, 60, 20), {{L"Image", L"strip.bmp"},
                                                              {L"CutPos", L"2147483647, -2147483648, 5, 1"},
                                                              {L"BlendPixMode", L"copy"}});
    Draw(*caption);
    EXPECT_EQ(Pixel(5, 15), kClear);
}

TEST_F(ImageTest, CaptionStretchesTwoPiecesAndKeepsTheCentreCentred) {
    WritePicture(L"caption.bmp", 100, 8, Bands({0, 10, 20, 80, 90}, {kRed, kGreen, kBlue, kWhite, kYellow}));
    auto caption = Make<CSkinCaption>(
        CRect(0, 0, 300, 8),
        {{L"Image", L"caption.bmp"}, {L"CutPos", L"10, 20, 80, 90"}, {L"BlendPixMode", L"copy"}});
    int64_t m1 = 0, m2 = 0;
    caption->GetStretchWidths(300, m1, m2);
    // The pieces of 10, 60 and 10 pixels keep their size, which leaves 300 - 80 = 220, or 110 for
    // each stretched piece. The centre then covers 120 to 179, around the object's middle at 150.
    EXPECT_EQ(m1, 110);
    EXPECT_EQ(m2, 110);
    caption->GetStretchWidths(301, m1, m2);
    // Half of 301 rounds down to 150, so the odd pixel does not widen the first stretched piece.
    EXPECT_EQ(m1, 150 - 50 + 10);
    m_canvas.Create(310, 10, 32);
    Draw(*caption);
    const struct {
        int x;
        uint32_t colour;
    } row[] = {{0, kRed},    {9, kRed},     {10, kGreen},  {119, kGreen},  {120, kBlue},
               {179, kBlue}, {180, kWhite}, {289, kWhite}, {290, kYellow}, {299, kYellow}};
    for (const auto& p : row)
        EXPECT_EQ(Pixel(p.x, 4), Rgb(p.colour)) << "x " << p.x;
    EXPECT_EQ(Pixel(300, 4), kClear);

    // Without "EnableDblClick" the caption takes no button messages; with it, only the double click.
    EXPECT_EQ(caption->GetMsgFlags(), 0u);
    caption->SetProperty(L"EnableDblClick", L"TRUE");
    EXPECT_EQ(caption->GetMsgFlags(), uint32_t{UO_MSG_LBUTTON});
    // The flag makes the caption receive button messages, but single presses and releases are
    // returned as not handled.
    EXPECT_FALSE(caption->OnLButtonDown(1, 5, 5));
    EXPECT_FALSE(caption->OnLButtonUp(0, 5, 5));
    // Two numbers are too few for the four cuts. The call still returns true because the property
    // is known; the failure shows only in the log.
    EXPECT_TRUE(caption->SetProperty(L"CutPos", L"1, 2"));
    EXPECT_TRUE(Logged("Analysis Value: CutPos = 1, 2 FAILED."));
}

} // namespace
