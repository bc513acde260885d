/*
 * Checks the square, the resize grip, the fade area and two containers by drawing them into a
 * small canvas and reading its pixels, or by asking them for their state. The containers hang
 * below a recording top container, which supplies the canvas and notes the repaint requests that
 * climb up to it. The toggle test sets the clock itself: it moves the tick forward and then calls
 * the timer handler by hand. Drawing adds to what the canvas already holds, so it is cleared
 * between steps that must not see each other's pixels.
 */
#include <gtest/gtest.h>

#include "button_test_support.h"
#include "skin/controls/skin_decorative_container.h"
#include "skin/controls/skin_fade_area.h"
#include "skin/controls/skin_square.h"
#include "skin/controls/skin_toggle_ctrl_container.h"
#include "skin/controls/skin_wnd_resize_obj.h"

namespace {

// Red sits in the low byte, so the markup colour #FF0000 is compared with 0x0000FF.
constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00;

// The top of a small tree: paints into the test canvas and records the repaint requests that reach it.
class CanvasContainer : public CSkinContainer {
public:
    explicit CanvasContainer(CRawGraph& canvas) : m_canvas(canvas) {}
    CRawGraph* GetCanvas() override { return &m_canvas; }
    void InvalidateChild(CUIObject* child) override { invalidated.push_back(child); }
    void InvalidateRect(const CRect& rect, CUIObject* child) override {
        rects.push_back(rect);
        invalidated.push_back(child);
    }

    std::vector<CUIObject*> invalidated;
    std::vector<CRect> rects;

private:
    // Held by reference, so the canvas must outlive this container; in the fixture it does,
    // because m_top is destroyed before the inherited canvas.
    CRawGraph& m_canvas;
};

class FrameObjectsTest : public ControlTest {
protected:
    FrameObjectsTest() {
        m_top.SetSkinWnd(&m_wnd);
        m_top.SetRect(CRect(0, 0, 200, 100));
    }

    // A square of the colour in the container; its formulas place it where its rectangle says.
    CSkinSquare* AddSquare(CSkinContainer& container, CRect rect, const wchar_t* colour,
                           const wchar_t* id = nullptr) {
        auto square = Make<CSkinSquare>(rect, {{L"BgColor", colour}});
        if (id)
            square->SetProperty(L"ID", id);
        square->m_formLeft.SetInt(rect.left);
        square->m_formTop.SetInt(rect.top);
        square->m_formWidth.SetInt(rect.Width());
        square->m_formHeight.SetInt(rect.Height());
        // The container takes over ownership here; the returned raw pointer is good only while the
        // container keeps the child.
        CSkinSquare* raw = square.release();
        container.AddChild(raw);
        return raw;
    }
    template <class T>
    T* AddContainer() {
        auto container = Make<T>(CRect(0, 0, 200, 100));
        container->SetParent(&m_top);
        T* raw = container.release();
        m_top.AddChild(raw);
        return raw;
    }

    CanvasContainer m_top{m_canvas};
};

TEST_F(FrameObjectsTest, SquareFillsItsRectangleOpaque) {
    auto square = Make<CSkinSquare>(CRect(10, 10, 20, 20));
    m_canvas.FillRect(nullptr, ColorAlpha(0xFFFFFF), 0x103);
    square->Draw(&m_canvas);
    // No colour was set, so the square is black, but with alpha 255 it fully replaces the white.
    // The point x = 25 lies past the right edge at 20 and stays white.
    EXPECT_EQ(Pixel(15, 15), (Bgra{0, 0, 0, 255}));
    EXPECT_EQ(Pixel(25, 15), Rgb(0xFFFFFF));
    square->SetProperty(L"BgColor", L"#FF0000");
    EXPECT_EQ(square->GetColor().color, 0xFFu);
    square->SetProperty(L"BgColor", L"red");
    EXPECT_EQ(square->GetColor().color, 0xFFu);
}

TEST_F(FrameObjectsTest, ResizeGripRegistersItsAreaUntilItGoes) {
    auto grip = Make<CSkinWndResizeObj>(CRect(180, 80, 200, 100), {{L"Direction", L"left|bottom"}});
    EXPECT_EQ(grip->GetEdges(), 10u);
    grip->SetObjectNumber(7);
    // The number is set before this call, and the resizer then reports it as the id of the area,
    // together with the same edge value the grip holds.
    grip->OnSize(20, 20);
    CWndResizer::ResizeArea area{};
    ASSERT_TRUE(m_wnd.GetResizer().HitTestArea(POINT{190, 90}, &area));
    EXPECT_EQ(area.id, 7);
    EXPECT_EQ(area.edges, 10u);
    // Moved: the same area follows.
    grip->SetRect(CRect(0, 0, 10, 10));
    grip->OnSize(10, 10);
    // The old corner no longer hits, so the second OnSize replaced the registration instead of
    // adding another.
    EXPECT_FALSE(m_wnd.GetResizer().HitTestArea(POINT{190, 90}, &area));
    EXPECT_TRUE(m_wnd.GetResizer().HitTestArea(POINT{5, 5}, &area));
    grip.reset();
    EXPECT_FALSE(m_wnd.GetResizer().HitTestArea(POINT{5, 5}, &area));
}

TEST_F(FrameObjectsTest, FadeAreaScalesItsPixelsOnlyWhileTheWindowIsFaded) {
    auto area = Make<CSkinFadeArea>(CRect(0, 0, 10, 10));
    m_canvas.FillRect(nullptr, ColorAlpha(0xC8C8C8), 0x103);
    area->Draw(&m_canvas);
    EXPECT_EQ(Pixel(5, 5), (Bgra{200, 200, 200, 255}));
    m_wnd.SetProperty(L"EnableTranslucency", L"TRUE");
    m_wnd.SetProperty(L"TranslucencyAlpha", L"100");
    // Guards the rest of the test: the pixels are scaled only when these two alphas differ.
    ASSERT_NE(m_wnd.GetCurrentAlpha(), m_wnd.GetAlphaOnActive());
    area->Draw(&m_canvas);
    const int factor = m_wnd.GetCurrentAlpha();
    // The channel is multiplied and then shifted down by 8 bits: a factor of 100 would turn 200
    // into 20000 >> 8 = 78. The point x = 15 is outside the area and keeps 200.
    EXPECT_EQ(Pixel(5, 5).r, 200 * factor >> 8);
    EXPECT_EQ(Pixel(15, 5).r, 200);
}

TEST_F(FrameObjectsTest, DecorativeContainerRedrawsItsChildrenOverARepaintedArea) {
    auto* decorative = AddContainer<CSkinDecorativeContainer>();
    CSkinSquare* overlapping = AddSquare(*decorative, CRect(0, 0, 40, 40), L"#FF0000");
    CSkinSquare* apart = AddSquare(*decorative, CRect(50, 50, 60, 60), L"#00FF00");
    // Covers the same pixels as the red square in another colour, so that drawing a hidden child
    // could show up at (5, 5).
    CSkinSquare* hidden = AddSquare(*decorative, CRect(0, 0, 40, 40), L"#0000FF");
    hidden->SetVisible(false);

    decorative->InvalidateRect(CRect(0, 0, 20, 20), nullptr);
    EXPECT_EQ(Pixel(5, 5), Rgb(kRed));
    EXPECT_EQ(Pixel(30, 30), kClear) << "drawn through the repainted area only";
    EXPECT_EQ(Pixel(55, 55), kClear);
    // The request still climbs to the parent with its rectangle unchanged, but names the
    // container, not a child, as the one asking.
    ASSERT_EQ(m_top.rects.size(), 1u);
    EXPECT_EQ(m_top.rects[0], CRect(0, 0, 20, 20));
    EXPECT_EQ(m_top.invalidated.back(), decorative);
    // The clip must be back to the whole canvas, or whatever is painted next would be cut to 20 x
    // 20.
    EXPECT_EQ(m_canvas.GetClipRect(), CRect(0, 0, 200, 100));

    // The child that asked is not drawn again; a child's request repaints the whole container.
    ClearCanvas();
    decorative->InvalidateRect(CRect(0, 0, 20, 20), overlapping);
    EXPECT_EQ(Pixel(5, 5), kClear);
    m_top.invalidated.clear();
    apart->Invalidate();
    EXPECT_EQ(m_top.invalidated, (std::vector<CUIObject*>{decorative}));
}

TEST_F(FrameObjectsTest, ToggleContainerCrossFadesToTheNamedChild) {
    m_env.tick = 10000;
    auto* toggle = AddContainer<CSkinToggleCtrlContainer>();
    CSkinSquare* a = AddSquare(*toggle, CRect(0, 0, 20, 20), L"#FF0000", L"a");
    CSkinSquare* b = AddSquare(*toggle, CRect(0, 0, 20, 20), L"#00FF00", L"b");
    b->SetVisible(false);
    toggle->OnCreate();

    // Unknown commands and commands no child carries change only the target.
    toggle->SetProperty(L"CmdToggle", L"nobody");
    EXPECT_EQ(toggle->GetTargetId(), 0u);
    EXPECT_FALSE(toggle->IsAnimating());

    toggle->SetProperty(L"CmdToggle", L"a");
    ASSERT_TRUE(toggle->IsAnimating());
    // 800 ticks are enough to finish a fade; the 400 used further down leave it halfway.
    m_env.tick += 800;
    toggle->OnTimer(toggle->GetAnimationTimer());
    EXPECT_FALSE(toggle->IsAnimating());
    EXPECT_EQ(toggle->GetCurrentId(), Cmd(L"a"));
    EXPECT_TRUE(a->GetVisibleFlag());
    EXPECT_FALSE(b->GetVisibleFlag());
    // The end of the fade also gives up its timer, so an idle container costs the window nothing.
    EXPECT_EQ(m_wnd.GetTimerCount(), 0u);

    toggle->SetProperty(L"CmdToggle", L"b");
    EXPECT_FALSE(a->GetVisibleFlag()) << "hidden at once, painted beneath until the end";
    m_env.tick += 400;
    toggle->OnTimer(toggle->GetAnimationTimer());
    EXPECT_TRUE(toggle->IsAnimating());
    ClearCanvas();
    toggle->Draw(&m_canvas);
    const Bgra mid = Pixel(10, 10);
    // Halfway through, both children contribute. An even mix puts red and green near 127 each; the
    // limit of 80 leaves room for rounding but fails if only one of them is painted.
    EXPECT_GT(mid.r, 80);
    EXPECT_GT(mid.g, 80);
    EXPECT_EQ(Pixel(30, 30), kClear);
    m_env.tick += 400;
    toggle->OnTimer(toggle->GetAnimationTimer());
    EXPECT_EQ(toggle->GetCurrentId(), Cmd(L"b"));
    EXPECT_TRUE(b->GetVisibleFlag());
    EXPECT_FALSE(a->GetVisibleFlag());
    ClearCanvas();
    toggle->Draw(&m_canvas);
    EXPECT_EQ(Pixel(10, 10), Rgb(kGreen));

    // The child shown already fades in over itself and stays shown.
    toggle->SetProperty(L"CmdToggle", L"b");
    m_env.tick += 800;
    toggle->OnTimer(toggle->GetAnimationTimer());
    EXPECT_TRUE(b->GetVisibleFlag());
    EXPECT_EQ(toggle->GetCurrentId(), Cmd(L"b"));
}

} // namespace
