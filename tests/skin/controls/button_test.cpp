/*
 * Drives button controls by direct method calls, with no window on screen. A test builds a control
 * from a list of attributes, which are applied in the order given, then feeds it mouse, timer and
 * draw calls. Results are read back from the command ids collected in m_wnd.posted, from the
 * control's status and from pixels of m_canvas. Time, keys and cursor come from m_env, so a fade
 * is stepped by changing m_env.tick instead of waiting. A separate test creates controls by
 * element name from g_skinControlTable and checks the class and kinds of each.
 */
#include <gtest/gtest.h>

#include "button_test_support.h"
#include "skin/controls/control_table.h"
#include "skin/controls/skin_active_button.h"
#include "skin/controls/skin_button.h"
#include "skin/controls/skin_nstatus_button.h"
#include "skin/controls/skin_text_button.h"

namespace {

// Red is in the low byte (0x00BBGGRR). WritePicture and Rgb split the value the same way, so kRed
// gives b 0, g 0, r 255 in both the picture and the expected pixel.
constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF;
constexpr uint32_t kLeft = 1; // MK_LBUTTON

// The pictures are 20 by 10, the size of kRect, so a plain image fills the button without scaling.
// The base constructor has registered the skin folder before these files are written into it.
class ButtonTest : public ControlTest {
protected:
    ButtonTest() {
        WritePicture(L"red.bmp", 20, 10, kRed);
        WritePicture(L"green.bmp", 20, 10, kGreen);
        WritePicture(L"blue.bmp", 20, 10, kBlue);
        WritePicture(L"white.bmp", 20, 10, kWhite);
    }

    // A press and release inside the button.
    static void Click(CUIObject& button) {
        // The point (15, 15) lies inside kRect, which spans 10 to 30 across and 10 to 20 down. No
        // mouse move is sent, so a click made this way does not go through the hover handling
        // first.
        button.OnLButtonDown(kLeft, 15, 15);
        button.OnLButtonUp(0, 15, 15);
    }
    // Clearing first means the pixel shows this one draw and nothing left from an earlier one.
    // (12, 12) is two pixels in from the corner of kRect. Drawing can also change the control: the
    // check button test relies on a paint to bring a bad status back to 0.
    Bgra Drawn(CUIObject& button) {
        ClearCanvas();
        button.Draw(&m_canvas);
        return Pixel(12, 12);
    }
};

// Left, top, right, bottom: 20 wide and 10 high, and away from the canvas origin, so that a
// control drawing at (0, 0) would be noticed.
const CRect kRect(10, 10, 30, 20);

TEST_F(ButtonTest, StatusesCycleOnClicksAndPostTheObjectThenTheStatusCommand) {
    auto button = Make<CSkinNStatusButton>(kRect, {{L"ID", L"btn"},
                                                   {L"Fadein", L"FALSE"},
                                                   {L"S0_Image", L"red.bmp"},
                                                   {L"S1_Image", L"green.bmp"},
                                                   {L"S1_IDCmd", L"play"},
                                                   {L"S2_IDCmd", L"pause"},
                                                   {L"BlendPixMode", L"copy"}});
    // The highest status number named in an attribute sets the count. S2_IDCmd alone is enough to
    // make the third status, although it has no image.
    ASSERT_EQ(button->GetStatusCount(), 3);
    EXPECT_EQ(Drawn(*button), Rgb(kRed));

    Click(*button);
    EXPECT_EQ(button->GetStatus(), 1);
    // The second command belongs to the status being entered, not the one being left: going from 0
    // to 1 posts "play", the command of status 1.
    EXPECT_EQ(m_wnd.posted, (std::vector<uint32_t>{Cmd(L"btn"), Cmd(L"play")}));
    // With Fadein off the new image is there at once, without moving the clock.
    EXPECT_EQ(Drawn(*button), Rgb(kGreen));

    // The first of these goes from 1 to 2 and posts "btn" and "pause". The second wraps from 2 to
    // 0 and posts "btn" alone, because status 0 has no IDCmd.
    Click(*button);
    Click(*button);
    EXPECT_EQ(button->GetStatus(), 0);
    EXPECT_EQ(m_wnd.posted,
              (std::vector<uint32_t>{Cmd(L"btn"), Cmd(L"play"), Cmd(L"btn"), Cmd(L"pause"), Cmd(L"btn")}));

    // Released outside: nothing posted, no advance.
    m_wnd.posted.clear();
    // The press is taken inside the button, so it is the place of the release that decides whether
    // this counts as a click.
    button->OnLButtonDown(kLeft, 15, 15);
    button->OnMouseMove(kLeft, 100, 100);
    button->OnLButtonUp(0, 100, 100);
    EXPECT_TRUE(m_wnd.posted.empty());
    EXPECT_EQ(button->GetStatus(), 0);
    // A press outside the rectangle is not taken.
    EXPECT_FALSE(button->OnLButtonDown(kLeft, 5, 5));
}

// Walks one button through normal, hover, pressed, dragged out and dragged back. The steps build
// on each other, so their order matters.
TEST_F(ButtonTest, PressedAndHoverImagesFollowTheMouse) {
    auto button = Make<CSkinButton>(kRect, {{L"Fadein", L"0"},
                                            {L"BlendPixMode", L"copy"},
                                            {L"Image", L"red.bmp"},
                                            {L"ImageSel", L"green.bmp"},
                                            {L"ImageFocus", L"blue.bmp"}});
    EXPECT_EQ(Drawn(*button), Rgb(kRed));
    button->OnMouseMove(0, 15, 15);
    EXPECT_TRUE(button->IsHover());
    EXPECT_EQ(Drawn(*button), Rgb(kBlue));
    button->OnLButtonDown(kLeft, 15, 15);
    // The pressed image wins over the hover image while the mouse is on the button.
    EXPECT_EQ(Drawn(*button), Rgb(kGreen));
    // Dragged out and back in with the button held: pressed again.
    button->OnMouseMove(kLeft, 50, 50);
    // Outside the button the normal image is shown even though the mouse button is still down.
    EXPECT_EQ(Drawn(*button), Rgb(kRed));
    button->OnMouseMove(kLeft, 15, 15);
    EXPECT_TRUE(button->IsPressed());
    button->OnLButtonUp(0, 15, 15);
    EXPECT_FALSE(button->IsPressed());
    // The release must give up the window's mouse capture as well as clear the pressed state.
    EXPECT_EQ(m_wnd.GetCaptureObject(), nullptr);
}

// A check button is a status button with two statuses: 0 is unchecked and 1 is checked. The
// "check" attributes fill the images of status 1, and the lower-case "imagecheck" shows that these
// names are matched without regard to case.
TEST_F(ButtonTest, CheckButtonTogglesAndTakesItsCheckedImages) {
    auto button = Make<CSkinButton>(kRect, {{L"CanCheck", L"TRUE"},
                                            {L"Fadein", L"FALSE"},
                                            {L"BlendPixMode", L"copy"},
                                            {L"Image", L"red.bmp"},
                                            {L"imagecheck", L"green.bmp"},
                                            {L"ImageCheckSel", L"blue.bmp"}});
    ASSERT_EQ(button->GetStatusCount(), 2);
    // ImageCheckSel ends up as the pressed image of status 1, not as a status of its own.
    EXPECT_EQ(button->GetStatusRecord(1)->files[CSkinNStatusButton::kImagePressed], L"blue.bmp");
    Click(*button);
    EXPECT_EQ(button->GetStatus(), 1);
    EXPECT_EQ(Drawn(*button), Rgb(kGreen));
    Click(*button);
    EXPECT_EQ(button->GetStatus(), 0);

    // "Checked" before "CanCheck" points past the single status; the first paint falls back to 0.
    auto early =
        Make<CSkinButton>(kRect, {{L"Checked", L"1"}, {L"Image", L"red.bmp"}, {L"BlendPixMode", L"copy"}});
    // The draw has to come before the status check, since it is the paint that corrects the
    // status.
    EXPECT_EQ(Drawn(*early), Rgb(kRed));
    EXPECT_EQ(early->GetStatus(), 0);
}

// Covers a status below zero, one past the end, both ends of the int range and text that is no
// number. Whatever the control makes of them, a click must leave it on status 0 or 1.
TEST_F(ButtonTest, HostileStatusNumbersAreChecked) {
    struct Case {
        const wchar_t* curStatus;
    } cases[] = {{L"-1"}, {L"5"}, {L"2147483647"}, {L"-2147483648"}, {L"junk"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "CurStatus case " << (&c - cases));
        // CurStatus is applied last, when both statuses exist, so a value such as 5 is out of
        // range for a list of two and not just early. Fadein is not given, which leaves the fade
        // on.
        auto button = Make<CSkinNStatusButton>(kRect, {{L"S0_Image", L"red.bmp"},
                                                       {L"S0_ImageSel", L"green.bmp"},
                                                       {L"S1_Image", L"blue.bmp"},
                                                       {L"S1_IDCmd", L"one"},
                                                       {L"BlendPixMode", L"copy"},
                                                       {L"CurStatus", c.curStatus}});
        // A press before any paint starts the fade from the current status's image.
        m_wnd.posted.clear();
        Click(*button);
        EXPECT_GE(button->GetStatus(), 0);
        EXPECT_LT(button->GetStatus(), 2);
        // The colour is not checked, since it depends on the status and the fade; the draw just
        // has to get through with the status that was given.
        Drawn(*button);
        // A negative number, a two-digit number and a lower-case "s" are all refused. The count
        // below shows that none of them added a status; S10 in particular must not be taken for
        // status 1 or grow the list.
        EXPECT_EQ(button->SetProperty(L"S-1_Image", L"red.bmp"), false);
        EXPECT_EQ(button->SetProperty(L"S10_Image", L"red.bmp"), false);
        EXPECT_EQ(button->SetProperty(L"s1_Image", L"red.bmp"), false);
        EXPECT_EQ(button->GetStatusCount(), 2);
    }
    // An unknown suffix is not handled, but the status it names exists afterwards.
    auto fresh = Make<CSkinNStatusButton>(kRect);
    EXPECT_TRUE(fresh->SetProperty(L"S3_Image", L"red.bmp"));
    // Naming status 3 on an empty button creates 0 to 3, hence four.
    EXPECT_EQ(fresh->GetStatusCount(), 4);
    // Statuses created just to fill the gap have no images.
    EXPECT_FALSE(fresh->GetStatusRecord(2)->images[0].IsValid());
    // The return value tells whether the attribute name is known, not whether its value could be
    // read. A rectangle that does not parse still gives true, and the failure goes to the log.
    EXPECT_TRUE(fresh->SetProperty(L"S0_ImageRect", L"1, 2, x"));
    EXPECT_TRUE(Logged("Analysis Value: S0_ImageRect = 1, 2, x FAILED."));
}

// The fade must cope with its starting status being removed while it runs. The click wraps from
// status 2 to 0, so the old picture would be the blue or white one and the new one is red.
TEST_F(ButtonTest, FadeFromARemovedStatusDrawsOnlyTheCurrentImage) {
    m_env.tick = 1000;
    auto button = Make<CSkinNStatusButton>(kRect, {{L"S0_Image", L"red.bmp"},
                                                   {L"S1_Image", L"green.bmp"},
                                                   {L"S2_Image", L"blue.bmp"},
                                                   {L"S2_ImageSel", L"white.bmp"},
                                                   {L"BlendPixMode", L"copy"},
                                                   {L"CurStatus", L"2"}});
    Click(*button);
    EXPECT_TRUE(button->IsFading());
    // The status the fade comes from goes away before the next paint.
    button->SetStatusCount(1);
    // Half way: the new image half drawn, nothing of the old.
    m_env.tick += 150;
    const Bgra half = Drawn(*button);
    // Red and alpha are compared with themselves, so this pins blue and green to zero. A trace of
    // blue.bmp or white.bmp would raise blue.
    EXPECT_EQ(half, (Bgra{0, 0, half.r, half.a}));
    // Half of 255 is about 127; the bound is loose to leave room for rounding.
    EXPECT_GT(half.r, 100);
    // 150 + 200 = 350 ms, past the 300 ms the fade lasts.
    m_env.tick += 200;
    EXPECT_EQ(Drawn(*button), Rgb(kRed));
    EXPECT_FALSE(button->IsFading());
}

// The fade starts at the click, with the clock at 5000. At 5150 both images count about half, near
// 127 each, and the limits of 60 and 200 leave room for how they are blended.
TEST_F(ButtonTest, CrossFadeBlendsTheOldImageIntoTheNewOneOver300Ms) {
    m_env.tick = 5000;
    auto button = Make<CSkinNStatusButton>(kRect, {{L"S0_Image", L"red.bmp"}, {L"S1_Image", L"blue.bmp"}});
    Click(*button);
    m_env.tick += 150;
    const Bgra mid = Drawn(*button);
    EXPECT_GT(mid.r, 60);
    EXPECT_GT(mid.b, 60);
    EXPECT_LT(mid.r, 200);
    EXPECT_LT(mid.b, 200);
    // Exactly 300 ms counts as finished: the new image is drawn pure.
    m_env.tick += 150;
    EXPECT_EQ(Drawn(*button), Rgb(kBlue));
    EXPECT_FALSE(button->IsFading());
    // A finished fade must not leave its timer running in the window.
    EXPECT_EQ(m_wnd.GetTimerCount(), 0u);
}

TEST_F(ButtonTest, ContinuousButtonRepeatsWhileHeldOnIt) {
    auto button = Make<CSkinNStatusButton>(
        kRect,
        {{L"ID", L"seek"}, {L"Fadein", L"FALSE"}, {L"Continuous", L"TRUE"}, {L"S0_Image", L"red.bmp"}});
    // A timer tick brings no keys or position with it, so both are set in the fake source. Moving
    // the cursor there is enough to stop the commands further down.
    m_env.keysDown[VK_LBUTTON] = true;
    m_env.cursor = CPoint{15, 15};
    button->OnLButtonDown(kLeft, 15, 15);
    EXPECT_EQ(m_wnd.GetTimerCount(), 1u);
    // 500 ms, then every 100 ms up to 1200 ms: eight ticks.
    for (int tick = 0; tick < 8; ++tick)
        button->OnTimer(0);
    // Eight ticks give eight commands, so the press itself posted none.
    EXPECT_EQ(m_wnd.posted.size(), 8u);
    // Off the button: no command, the timer goes on.
    m_env.cursor = CPoint{100, 100};
    button->OnTimer(0);
    EXPECT_EQ(m_wnd.posted.size(), 8u);
    // Back on the button, the release posts one more command, 8 + 1 = 9, and ends the timer.
    m_env.cursor = CPoint{15, 15};
    button->OnLButtonUp(0, 15, 15);
    EXPECT_EQ(m_wnd.posted.size(), 9u);
    EXPECT_EQ(m_wnd.GetTimerCount(), 0u);

    // With the fade left on, a press starts no repeat.
    auto faded = Make<CSkinNStatusButton>(kRect, {{L"ID", L"seek"}, {L"Continuous", L"TRUE"}});
    faded->OnLButtonDown(kLeft, 15, 15);
    // Cleared after the press, so that what is checked comes from the tick alone.
    m_wnd.posted.clear();
    faded->OnTimer(0);
    EXPECT_TRUE(m_wnd.posted.empty());
}

// No S0 or other status attribute is given, so there is no image to draw and no status command to
// post. The button's own ID must still work.
TEST_F(ButtonTest, ButtonWithoutStatusesDrawsNothingAndPostsItsObjectCommand) {
    auto button = Make<CSkinNStatusButton>(kRect, {{L"ID", L"plain"}});
    EXPECT_EQ(Drawn(*button), kClear);
    Click(*button);
    EXPECT_EQ(m_wnd.posted, (std::vector<uint32_t>{Cmd(L"plain")}));
}

// No mouse call is made here: the activation of the window alone switches between Image and
// ImageFocus.
TEST_F(ButtonTest, ActiveButtonShowsItsHoverImageWhileTheWindowIsActive) {
    auto button = Make<CSkinActiveButton>(
        kRect, {{L"Image", L"red.bmp"}, {L"ImageFocus", L"blue.bmp"}, {L"BlendPixMode", L"copy"}});
    EXPECT_EQ(Drawn(*button), Rgb(kRed));
    m_wnd.SetActiveFlag(true);
    EXPECT_EQ(Drawn(*button), Rgb(kBlue));
    m_wnd.SetActiveFlag(false);
}

TEST_F(ButtonTest, TextButtonReadsItsTextAttributesAndDrawsItsImage) {
    auto button = Make<CSkinTextButton>(kRect, {{L"Text", L"Play"},
                                                {L"AlignText", L"AT_RIGHT|AT_BOTTOM"},
                                                {L"TextLeft", L"2147483647"},
                                                {L"FontHeight", L"20"},
                                                {L"Image", L"red.bmp"},
                                                {L"BlendPixMode", L"copy"}});
    EXPECT_EQ(button->GetText(), L"Play");
    // The names joined by "|" are combined into one flag value, 10 for right and bottom together.
    EXPECT_EQ(button->GetAlignment(), 10u);
    EXPECT_EQ(button->GetFontProperty().GetHeight(), 20);
    EXPECT_FALSE(button->SetProperty(L"Unknown", L"1"));
    // TextLeft is the largest int, so adding it to the left edge, 10, would not fit in an int. The
    // image must be drawn all the same.
    EXPECT_EQ(Drawn(*button), Rgb(kRed));
}

// Uses no fixture, since the objects are created and asked for their kind without joining a
// window. Some element names are aliases: "FocusButton" gives an ActiveButton and "XScaleImage" an
// HStretchImage. The lower-case "button" and "nstatusbutton" show that both the lookup and
// IsKindOf ignore case.
TEST(SkinControlTable, ElementNamesCreateTheirClassesWithTheirKinds) {
    struct Case {
        const wchar_t* element;
        const wchar_t* className;
        // A selection of the class itself and its base classes, not the full chain.
        std::vector<const wchar_t*> kinds;
    } cases[] = {
        {L"NStatusButton", L"NStatusButton", {L"UIObject", L"nstatusbutton"}},
        {L"button", L"Button", {L"NStatusButton", L"Button"}},
        {L"ActiveButton", L"ActiveButton", {L"Button", L"ActiveButton"}},
        {L"FocusButton", L"ActiveButton", {L"NStatusButton", L"ActiveButton"}},
        {L"TextButton", L"TextButton", {L"Button", L"TextButton"}},
        {L"Image", L"Image", {L"NStatusImage", L"Image"}},
        {L"NStatusImage", L"NStatusImage", {L"UIObject", L"NStatusImage"}},
        {L"ActiveImage", L"ActiveImage", {L"Image", L"ActiveImage"}},
        {L"FocusImage", L"ActiveImage", {L"NStatusImage"}},
        {L"HStretchImage", L"HStretchImage", {L"UIObject", L"HStretchImage"}},
        {L"XScaleImage", L"HStretchImage", {L"HStretchImage"}},
        {L"VStretchImage", L"VStretchImage", {L"VStretchImage"}},
        {L"YScaleImage", L"VStretchImage", {L"UIObject"}},
        {L"CaptionImage", L"CaptionImage", {L"CaptionImage"}},
        {L"Square", L"Square", {L"Square"}},
        {L"WndResizer", L"WndResizer", {L"WndResizer"}},
        {L"FadeArea", L"FadeArea", {L"FadeArea"}},
        {L"DecorativeContainer", L"DecorativeContainer", {L"Container", L"DecorativeContainer"}},
        {L"ToggleCtrlContainer", L"ToggleCtrlContainer", {L"Container", L"ToggleCtrlContainer"}},
        {L"MenuBar", L"MenuBar", {L"UIObject", L"MenuBar"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CUIObject> object(CreateSkinControl(g_skinControlTable, c.element));
        // Stops the test before a null object is used below.
        ASSERT_TRUE(object) << std::wstring(c.element).size();
        EXPECT_STREQ(object->GetClassName(), c.className);
        for (const wchar_t* kind : c.kinds)
            EXPECT_TRUE(object->IsKindOf(kind));
        // A name that fits none of them, so that an IsKindOf answering true to everything would
        // fail.
        EXPECT_FALSE(object->IsKindOf(L"Probe"));
    }
    // Kinds go one way: an ActiveImage is an Image, but an Image is not an ActiveImage.
    std::unique_ptr<CUIObject> image(CreateSkinControl(g_skinControlTable, L"Image"));
    EXPECT_FALSE(image->IsKindOf(L"ActiveImage"));
    std::unique_ptr<CUIObject> button(CreateSkinControl(g_skinControlTable, L"Button"));
    EXPECT_FALSE(button->IsKindOf(L"TextButton"));
}

} // namespace

namespace {

// The picture is pure blue and the text white, so the red channel tells text from image: 0 for the
// picture and up to 255 for a glyph.
TEST_F(ButtonTest, TextButtonDrawsItsCaptionOverTheImageFromTheInset) {
    WritePicture(L"wide.bmp", 100, 30, kBlue);
    auto button = Make<CSkinTextButton>(CRect(0, 0, 100, 30), {{L"Image", L"wide.bmp"},
                                                               {L"BlendPixMode", L"copy"},
                                                               {L"Text", L"Play"},
                                                               {L"TextColor", L"#FFFFFF"},
                                                               {L"AlignText", L"AT_VCENTER"},
                                                               {L"TextLeft", L"50"}});
    // Make does not call OnCreate, so it is called here before the caption is drawn.
    button->OnCreate();
    ClearCanvas();
    button->Draw(&m_canvas);
    // Glyph cells start two pixels left of the text position.
    int textLeft = 0, textRight = 0;
    // With TextLeft 50 the glyph cells begin at 48. Splitting at 47 leaves one column to spare, so
    // a caption that ignored the inset would be counted on the left.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            if (Pixel(x, y).r > 128)
                ++(x < 47 ? textLeft : textRight);
    EXPECT_EQ(textLeft, 0);
    EXPECT_GT(textRight, 10);
    // The caption must not disturb the image in the corner, away from the text.
    EXPECT_EQ(Pixel(2, 2), Rgb(kBlue));
}

} // namespace
