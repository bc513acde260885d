/*
 * Opens a skin window with a display that counts its draws, then sends playback ticks through the
 * dispatcher. The count may rise only while the window is not minimised and the display is
 * visible. Each state is followed by exactly one tick, so the count shows at once which state
 * drew.
 */
#include "MPShared/display/lyric_show_obj.h"

#include <gtest/gtest.h>

#include "MPShared/display/display_test_support.h"
#include "MPShared/host/command_table.h"
#include "skin/skin_wnd_test_support.h"

namespace {

// Counts how often a tick asks it to draw.
class CountingStyle : public CLyricShowObj {
public:
    const wchar_t* GetClassName() const override { return L"LyricShowCounting"; }
    // Calls that pass no `changed` are left out of the count, so a full paint of the window cannot
    // disturb it.
    void DrawLyrics(CRawGraph* canvas, CRect* changed) override {
        if (changed)
            ++ticksDrawn;
        CLyricShowObj::DrawLyrics(canvas, changed);
    }
    int ticksDrawn = 0;
};

// The null row ends the table.
const SkinControlRow kTickControls[] = {
    {L"LyricShowCounting", NewSkinControl<CountingStyle>},
    {nullptr, nullptr},
};

TEST(DisplayTick, AMinimisedOrHiddenDisplayDrawsNothing) {
    DisplayWorld world;
    SkinWndFixture skin;
    skin.Factory().SetControlTable(kTickControls);
    skin.Factory().SetCmdTable(g_cmdTable);
    skin.WriteSkin("<skinwnd Name=\"main\" Width=\"300\" Height=\"200\"><LyricShowCounting ID=\"lyr\" "
                   "Left=\"0\" Top=\"0\" Width=\"w\" Height=\"h\"/></skinwnd>");
    CSkinWnd* window = skin.Open();
    ASSERT_TRUE(window);
    auto* display = dynamic_cast<CountingStyle*>(window->FindUIObjectByKind(L"LyricShow"));
    ASSERT_TRUE(display);

    auto tick = [&] { world.Events().Dispatch(new IEvent(ET_PLAYBACK_POSITION_TICK)); };
    tick();
    EXPECT_EQ(display->ticksDrawn, 1);

    window->ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(window->IsIconic());
    tick();
    EXPECT_EQ(display->ticksDrawn, 1);

    // Restored before hiding, so that visibility alone can hold back the next draw.
    window->ShowWindow(SW_RESTORE);
    display->SetVisible(false);
    tick();
    EXPECT_EQ(display->ticksDrawn, 1);
    display->SetVisible(true);
    tick();
    EXPECT_EQ(display->ticksDrawn, 2);
}

} // namespace
