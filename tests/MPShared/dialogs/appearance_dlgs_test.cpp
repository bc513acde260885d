// The hue, font and blending dialogs.

#include "MPShared/dialogs/appearance_dlgs.h"

#include "MPShared/dialogs/dialogs_test_support.h"
#include "MPShared/dialogs/res/dialog_ids.h"
#include "MPShared/dialogs/dialog_driver.h"
#include "MPShared/shell/mp_skin_factory.h"
#include "base/files.h"
#include "base/win32/graphics_hook.h"
#include "base/win32/modal_driver.h"
#include "gfx/win32/graphics_factory.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Records each hue in the order it is applied and does not call the base class, so the skin itself
// is not recoloured. Saturation and lightness must stay at 0.5, as the dialog changes the hue
// alone.
class CHueRecordingFactory : public CMPSkinFactory {
public:
    void AdjustHue(float hue, float saturation, float lightness) override {
        hues.push_back(hue);
        EXPECT_EQ(0.5f, saturation);
        EXPECT_EQ(0.5f, lightness);
    }
    std::vector<float> hues;
};

// The thumb dragged there, as the track bar tells its dialog.
void MoveThumb(HWND dialog, int position) {
    // Setting the position by message does not notify the parent, so the scroll message is sent by
    // hand, with the position in its high word and the track bar as its sender.
    HWND track = GetDlgItem(dialog, IDC_HUE_TRACK);
    SendMessageW(track, TBM_SETPOS, TRUE, position);
    SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, position), LPARAM(track));
}

class AppearanceDlgsTest : public DialogsTest {
protected:
    // Puts a minimal skin on disk and loads it, because the hue is stored in the section named
    // after the loaded skin. The root folder has to be set before the skin is loaded by name.
    AppearanceDlgsTest() {
        CreateDirectories((m_folder / L"skins\\Night").c_str());
        WriteFileBytes(m_folder / L"skins\\Night\\tunestrand.xml",
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<skin defmainwnd=\"main\" "
                       "mainwnds=\"main\">\n</skin>");
        m_factory.SetSkinRootDir((m_folder / L"skins").c_str());
        m_factory.LoadSkin(L"Night", nullptr, nullptr);
        // The gradient control paints through the program's canvas.
        RegisterGraphicsBackEnd();
    }
    ~AppearanceDlgsTest() override { SetGraphicsBackEnd(nullptr); }
    CHueRecordingFactory m_factory;
};

// Every case starts from a stored hue of 40 and drags to 200. OK keeps 200, reset then OK keeps 0,
// and cancel goes back to 40 both in the settings and on the skin.
TEST_F(AppearanceDlgsTest, HueFollowsTheThumbAndCancelRestoresTheFirstHue) {
    ASSERT_EQ(L"Night", m_factory.GetSkinName());
    struct Case {
        const char* what;
        bool reset;
        int button;
        INT_PTR result;
        int kept;
    };
    const Case cases[] = {
        {"moved, cancelled", false, IDCANCEL, IDCANCEL, 40},
        {"moved, OK", false, IDOK, IDOK, 200},
        {"reset, OK", true, IDOK, IDOK, 0},
    };
    for (const Case& c : cases) {
        m_profile->WriteInt(L"Night", L"Hue", 40);
        m_factory.hues.clear();
        int thumbAtOpen = -1, settingWhileOpen = -1;
        CDlgAdjustHue dialog;
        EXPECT_EQ(c.result, DriveDialog(
                                [&](HWND open) {
                                    thumbAtOpen =
                                        int(SendDlgItemMessageW(open, IDC_HUE_TRACK, TBM_GETPOS, 0, 0));
                                    MoveThumb(open, 200);
                                    // Read while the dialog is still open: the drag itself writes
                                    // the setting, without waiting for OK.
                                    settingWhileOpen = m_profile->GetInt(L"Night", L"Hue", -1);
                                    if (c.reset)
                                        SendMessageW(open, WM_COMMAND, IDC_HUE_RESET, 0);
                                },
                                c.button, [&] { return dialog.DoModal(nullptr); }))
            << c.what;
        EXPECT_EQ(40, thumbAtOpen) << c.what;
        EXPECT_EQ(200, settingWhileOpen) << c.what;
        EXPECT_EQ(c.kept, m_profile->GetInt(L"Night", L"Hue", -1)) << c.what;
        // Asserted, because front and back must not be called on an empty vector.
        ASSERT_FALSE(m_factory.hues.empty());
        // The first hue applied is the dragged one, so opening the dialog applies nothing by
        // itself. The last must equal what was kept: after cancel the 40 is applied again, not
        // merely stored.
        EXPECT_EQ(200.0f, m_factory.hues.front()) << c.what;
        EXPECT_EQ(float(c.kept), m_factory.hues.back()) << c.what;
    }
}

// The result 2 is IDCANCEL. The getters must then give back the values passed to DoModal,
// including the negative height, which in Windows fonts means character height rather than cell
// height.
TEST_F(AppearanceDlgsTest, CancellingTheFontDialogKeepsTheFontPassedIn) {
    CDlgChooseFont dialog;
    EXPECT_EQ(2, DriveDialog([](HWND) {}, IDCANCEL,
                             [&] { return dialog.DoModal(nullptr, L"Tahoma", -16, 700, 1); }));
    EXPECT_EQ(L"Tahoma", dialog.GetFaceName());
    EXPECT_EQ(-16, dialog.GetHeight());
    EXPECT_EQ(700, dialog.GetWeight());
    EXPECT_EQ(1, dialog.GetItalic());
}

// Each case stores a mode and colours, presses one control and reads the settings back. Mode 1 is
// one colour, 2 a gradient and 3 a pattern. The mode written depends on the stops too: choosing
// the gradient while all three are equal gives 1, not 2.
TEST_F(AppearanceDlgsTest, BlendingWritesEachChangeAndItsFillMode) {
    struct Case {
        const char* what;
        bool highlight;
        const wchar_t* mode;
        const wchar_t* stops[3];
        int control; // what the user presses
        int modeAfter;
        // The one colour afterwards; null: not written.
        const wchar_t* oneColor;
        bool patternChecked;
        const wchar_t* oneBefore = L"none";
    };
    // A shift turns the hue by 30 degrees: red #FF0000 moved right becomes orange #FF7F00. In "one
    // colour shifted" the stored green and blue stops play no part, since the dialog works on
    // three reds taken from the single colour.
    const Case cases[] = {
        // One colour shows as three equal stops: those are what the buttons work on, not the stored
        // gradient.
        {"one colour, gradient chosen",
         true,
         L"1",
         {L"#FF0000", L"#00FF00", L"#0000FF"},
         IDC_BLEND_GRADIENT,
         1,
         nullptr,
         false,
         L"#102030"},
        {"one colour shifted",
         false,
         L"1",
         {L"#FF0000", L"#00FF00", L"#0000FF"},
         IDC_BLEND_SHIFT_RIGHT,
         1,
         L"#FF7F00",
         false,
         L"#FF0000"},
        // Three equal stops stay equal when shifted: one colour, written as such.
        {"equal stops shifted",
         true,
         L"2",
         {L"#FF0000", L"#FF0000", L"#FF0000"},
         IDC_BLEND_SHIFT_RIGHT,
         1,
         L"#FF7F00",
         false},
        {"unequal stops shifted",
         false,
         L"3",
         {L"#FF0000", L"#00FF00", L"#0000FF"},
         IDC_BLEND_SHIFT_LEFT,
         2,
         nullptr,
         false},
        {"gradient chosen",
         true,
         L"3",
         {L"#FF0000", L"#00FF00", L"#0000FF"},
         IDC_BLEND_GRADIENT,
         2,
         nullptr,
         false},
        {"gradient chosen, equal stops",
         false,
         L"3",
         {L"#102030", L"#102030", L"#102030"},
         IDC_BLEND_GRADIENT,
         1,
         nullptr,
         false},
        {"pattern chosen",
         true,
         L"2",
         {L"#FF0000", L"#00FF00", L"#0000FF"},
         IDC_BLEND_PATTERN,
         3,
         nullptr,
         true},
    };
    const wchar_t* const section = L"LyrDispaly";
    for (const Case& c : cases) {
        // The two sets of settings differ in their prefix and in the key of the single colour, so
        // cases of both kinds show that the dialog writes to the set it was opened for.
        const wchar_t* prefix = c.highlight ? L"Hilight" : L"Lowlight";
        const std::wstring oneKey = c.highlight ? L"FgColor" : L"FgLowColor";
        m_profile->WriteString(section, (prefix + std::wstring(L"OBM")).c_str(), c.mode);
        for (int i = 0; i < 3; ++i)
            m_profile->WriteString(
                section, (prefix + std::wstring(L"Gradient") + std::to_wstring(i + 1)).c_str(), c.stops[i]);
        // Most cases store "none", which is no colour, so any write to this key shows up in the
        // check below.
        m_profile->WriteString(section, oneKey.c_str(), c.oneBefore);
        bool patternChecked = false;
        CDlgLyrBlendingOpt dialog;
        // The dialog is closed with cancel, yet the new values must be in the settings: each press
        // is written at once and cancel does not take it back.
        EXPECT_EQ(IDCANCEL,
                  DriveDialog(
                      [&](HWND open) {
                          // A click notification sent by hand does not move the radio mark, so it
                          // is set first, as a real click would do. The shift buttons have no mark
                          // and need the notification alone.
                          if (c.control == IDC_BLEND_GRADIENT || c.control == IDC_BLEND_PATTERN)
                              CheckRadioButton(open, IDC_BLEND_GRADIENT, IDC_BLEND_PATTERN, c.control);
                          SendMessageW(open, WM_COMMAND, MAKEWPARAM(c.control, BN_CLICKED),
                                       LPARAM(GetDlgItem(open, c.control)));
                          patternChecked = IsDlgButtonChecked(open, IDC_BLEND_PATTERN) == BST_CHECKED;
                      },
                      IDCANCEL, [&] { return dialog.DoModal(nullptr, 0, section, c.highlight); }))
            << c.what;
        EXPECT_EQ(c.modeAfter, m_profile->GetInt(section, (prefix + std::wstring(L"OBM")).c_str(), -1))
            << c.what;
        // Where no single colour is expected, the key must still hold what was stored before the
        // dialog opened.
        EXPECT_EQ(c.oneColor ? c.oneColor : c.oneBefore, m_profile->GetString(section, oneKey.c_str(), L""))
            << c.what;
        EXPECT_EQ(c.patternChecked, patternChecked) << c.what;
        const bool shifted = c.control == IDC_BLEND_SHIFT_LEFT || c.control == IDC_BLEND_SHIFT_RIGHT;
        const std::wstring first =
            m_profile->GetString(section, (prefix + std::wstring(L"Gradient1")).c_str(), L"");
        // Only a shift may change the stored stops. Choosing gradient or pattern must leave the
        // first one as it was, even in the one colour case, where the dialog shows #102030 and the
        // stored stop is #FF0000.
        EXPECT_EQ(shifted, first != c.stops[0]) << c.what;
        // After a shift that ends in one colour, all three stops must be written with it. For "one
        // colour shifted" this replaces the stored green and blue, so the stops agree with the
        // single colour.
        if (shifted && c.oneColor) {
            for (int i = 2; i <= 3; ++i)
                EXPECT_EQ(first, m_profile->GetString(
                                     section,
                                     (prefix + std::wstring(L"Gradient") + std::to_wstring(i)).c_str(), L""))
                    << c.what;
        }
    }
}

} // namespace
