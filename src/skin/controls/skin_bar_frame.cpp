/*
 * Divides an area among four bars of panels and a client area, with gaps that the mouse can drag
 * as splitters. OnCreate sorts the child panels into m_bars; Relayout settles the thickness of the
 * bars, and LayoutBars then places top and bottom, the sides between them and the client in the
 * rest, an order that matters because each step reads the thicknesses before it. A drag runs from
 * HitSplitter through ComputeLimits and an XOR line to OnLButtonUp, which turns the line's
 * position back into a thickness or panel sizes. Destructors store sizes and visibility, which
 * OnCreate reads back.
 */
#include "skin/controls/skin_bar_frame.h"

#include <algorithm>

#include "gfx/raw_graph.h"
#include "skin/controls/ctrl_util.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

constexpr uint32_t kCopy = 0x103;

// A formula's value over the frame, else the size it has now.
int32_t FormulaValue(const CFormula& formula, const FormulaVar* variables, int32_t current) {
    int32_t value = 0;
    return formula.Evaluate(variables, value) ? value : current;
}

// One pixel outside the rectangle: shadow above and left, highlight below and right.
void DrawSunkenEdge(CRawGraph* canvas, const CRect& r, const ColorAlpha& shadow,
                    const ColorAlpha& highlight) {
    // DrawEdge takes inclusive edges while a rectangle's right and bottom are exclusive, so those
    // two already name the first pixel outside and just left and top need the step of one. A
    // rectangle from (10, 10) to (20, 20) gets its lines at x 9 and 20 and at y 9 and 20.
    DrawEdge(canvas, int64_t{r.left} - 1, int64_t{r.top} - 1, r.right, r.bottom, shadow.color,
             highlight.color);
}

void FillXYXY(CRawGraph* canvas, int64_t l, int64_t t, int64_t r, int64_t b, const ColorAlpha& colour) {
    FillBox(canvas, l, t, r, b, colour.color);
}

// The window's device context for the tracking line, in XOR mode.
class CXorDC {
public:
    // A null window, or a GetDC that fails, leaves the context null. The destructor then has
    // nothing to restore, and callers have to check Get() before they draw.
    CXorDC(HWND window, HPEN pen) : m_window(window), m_dc(window ? GetDC(window) : nullptr) {
        if (m_dc) {
            m_oldMode = SetROP2(m_dc, R2_XORPEN);
            m_oldPen = SelectObject(m_dc, pen);
        }
    }
    ~CXorDC() {
        if (!m_dc)
            return;
        // The old pen goes back in before the context is released, because the frame owns the
        // tracking pen and a pen must not be deleted while a context still has it selected.
        SelectObject(m_dc, m_oldPen);
        SetROP2(m_dc, m_oldMode);
        ReleaseDC(m_window, m_dc);
    }
    CXorDC(const CXorDC&) = delete;
    CXorDC& operator=(const CXorDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
    int m_oldMode = 0;
    HGDIOBJ m_oldPen = nullptr;
};

} // namespace

// ---- panels --------------------------------------------------------------------------------------

CSkinContainerBar::CSkinContainerBar() = default;

// The keys have to match those that OnCreate reads. A panel without a window stores nothing, so an
// object that was merely parsed does not overwrite saved state.
CSkinContainerBar::~CSkinContainerBar() {
    if (!m_window)
        return;
    WriteStateInt(L"Width", ClampToInt32(int64_t{m_rect.right} - m_rect.left));
    WriteStateInt(L"Height", ClampToInt32(int64_t{m_rect.bottom} - m_rect.top));
    WriteStateInt(L"Visible", m_visible ? 1 : 0);
}

bool CSkinContainerBar::IsKindOf(const wchar_t* kind) const {
    return SkinNameEqual(kind, ClassName()) || CSkinContainer::IsKindOf(kind);
}

bool CSkinContainerBar::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CSkinContainer::SetProperty(name, value))
        return true;
    if (SkinNameEqual(name, L"MinWidth")) {
        m_minWidth = ClampToCoord(ParseSkinInt(value));
    } else if (SkinNameEqual(name, L"MinHeight")) {
        m_minHeight = ClampToCoord(ParseSkinInt(value));
    } else if (SkinNameEqual(name, L"Align")) {
        static const wchar_t* const kNames[] = {L"Left", L"Top", L"Right", L"Bottom"};
        // The index into kNames is stored as the alignment, so the order of the names must agree
        // with the Align constants that the frame switches on. A value that matches no name leaves
        // the panel at the top.
        m_align = AlignTop;
        for (int32_t i = 0; i < 4; ++i) {
            if (SkinNameEqual(value, kNames[i]))
                m_align = i;
        }
    } else if (SkinNameEqual(name, L"FixedWidth")) {
        m_fixedWidth = ParseSkinBool(value);
    } else if (SkinNameEqual(name, L"FixedHeight")) {
        m_fixedHeight = ParseSkinBool(value);
    } else if (SkinNameEqual(name, L"PaintBg")) {
        m_paintBg = ParseSkinBool(value);
    } else if (SkinNameEqual(name, L"BgColor")) {
        ParseColor(value, m_bgColor.color);
    } else {
        return false;
    }
    return true;
}

// Saved sizes replace the skin's formulas with plain numbers, except in a direction that the skin
// fixed, where the formula stays in force. The present size of the rectangle is passed as the
// default. A stored width of 150 is used as it is, while 0 or a negative number becomes 20.
void CSkinContainerBar::OnCreate() {
    CSkinContainer::OnCreate();
    // Stored sizes below a pixel would hide the panel for good.
    auto restore = [this](const wchar_t* suffix, CFormula& formula, int32_t current) {
        int32_t value = GetStateInt(suffix, current);
        formula.SetInt(value < 1 ? 20 : ClampToCoord(value));
    };
    if (!m_fixedWidth)
        restore(L"Width", m_formWidth, ClampToInt32(int64_t{m_rect.right} - m_rect.left));
    if (!m_fixedHeight)
        restore(L"Height", m_formHeight, ClampToInt32(int64_t{m_rect.bottom} - m_rect.top));
    m_visible = GetStateInt(L"Visible", m_visible ? 1 : 0) != 0;
}

void CSkinContainerBar::Draw(CRawGraph* canvas) {
    // The background is painted before the container draws, otherwise it would cover the panel's
    // children.
    if (m_paintBg)
        canvas->FillRect(&m_rect, m_bgColor, kCopy);
    CSkinContainer::Draw(canvas);
}

CSkinBarFrameClientArea::CSkinBarFrameClientArea() = default;

// Only the visibility is stored, because LayoutClient derives the size from the frame and its
// bars.
CSkinBarFrameClientArea::~CSkinBarFrameClientArea() {
    if (m_window)
        WriteStateInt(L"Visible", m_visible ? 1 : 0);
}

bool CSkinBarFrameClientArea::IsKindOf(const wchar_t* kind) const {
    return SkinNameEqual(kind, ClassName()) || CSkinContainer::IsKindOf(kind);
}

bool CSkinBarFrameClientArea::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CSkinContainer::SetProperty(name, value))
        return true;
    if (SkinNameEqual(name, L"MinWidth"))
        m_minWidth = ClampToCoord(ParseSkinInt(value));
    else if (SkinNameEqual(name, L"MinHeight"))
        m_minHeight = ClampToCoord(ParseSkinInt(value));
    else
        return false;
    return true;
}

void CSkinBarFrameClientArea::OnCreate() {
    CSkinContainer::OnCreate();
    m_visible = GetStateInt(L"Visible", m_visible ? 1 : 0) != 0;
}

// ---- the frame -----------------------------------------------------------------------------------

namespace {

// Ties a bar to the name under which its thickness is stored. OnCreate and the destructor both
// walk this table, so reading and writing use the same names; a changed suffix would leave sizes
// that were saved earlier unread.
struct StateKey {
    CSkinBarFrame::BarSide side;
    const wchar_t* suffix;
};
constexpr StateKey kStateKeys[] = {
    {CSkinBarFrame::BarTop, L"_TopbarHeight"},
    {CSkinBarFrame::BarBottom, L"_BottombarHeight"},
    {CSkinBarFrame::BarLeft, L"_LeftbarWidth"},
    {CSkinBarFrame::BarRight, L"_RightbarWidth"},
};

} // namespace

// firstSide tells which edge of a bar its x and y describe. For the top and left bars it is the
// near edge. For the bottom and right bars it is the far edge, and the thickness is subtracted to
// find where the panels begin. The pen is two pixels narrower than the gap but at least one pixel
// wide.
CSkinBarFrame::CSkinBarFrame() {
    m_bars[BarTop].firstSide = m_bars[BarLeft].firstSide = true;
    m_bars[BarBottom].firstSide = m_bars[BarRight].firstSide = false;
    m_trackPen.Reset(CreatePen(PS_SOLID, std::max(1, m_gap - 2), RGB(0x80, 0x80, 0x80)));
}

CSkinBarFrame::~CSkinBarFrame() {
    if (!m_window)
        return;
    for (const StateKey& key : kStateKeys) {
        const Bar& bar = m_bars[key.side];
        WriteStateInt(key.suffix, IsHorizontal(key.side) ? bar.height : bar.width);
    }
}

bool CSkinBarFrame::IsKindOf(const wchar_t* kind) const {
    return SkinNameEqual(kind, ClassName()) || CSkinContainer::IsKindOf(kind);
}

bool CSkinBarFrame::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CSkinContainer::SetProperty(name, value))
        return true;
    struct IntAttribute {
        const wchar_t* name;
        int32_t* member;
    };
    // The rows hold addresses of this object's members, so the table is built on every call. A
    // static table would keep writing into the first frame that used it.
    const IntAttribute ints[] = {
        {L"TopBarHeight", &m_configured[BarTop]},
        {L"BottomBarHeight", &m_configured[BarBottom]},
        {L"LeftBarWidth", &m_configured[BarLeft]},
        {L"RightBarWidth", &m_configured[BarRight]},
        {L"XBorder", &m_borderX},
        {L"YBorder", &m_borderY},
    };
    if (ApplyNamedRow(ints, name,
                      [&](const IntAttribute& row) { *row.member = ClampToCoord(ParseSkinInt(value)); }))
        return true;
    struct ColourAttribute {
        const wchar_t* name;
        ColorAlpha* member;
    };
    const ColourAttribute colours[] = {
        {L"FaceColor", &m_faceColor}, {L"ShadowColor", &m_shadowColor}, {L"HilightColor", &m_highlightColor}};
    return ApplyNamedRow(colours, name,
                         [&](const ColourAttribute& row) { ParseColor(value, row.member->color); });
}

// Rebuilds the bars from the children. Thicknesses come first, with the skin's values as defaults,
// because the bottom and right bars are then raised to the minimums of their panels. The panels
// keep the order of m_children, which becomes their order along the bar. The lists hold plain
// pointers to those children, so they must not outlive them.
void CSkinBarFrame::OnCreate() {
    CSkinContainer::OnCreate();
    for (const StateKey& key : kStateKeys) {
        Bar& bar = m_bars[key.side];
        (IsHorizontal(key.side) ? bar.height : bar.width) =
            ClampToCoord(GetStateInt(key.suffix, m_configured[key.side]));
    }
    // Emptied first, so that a second call does not list a panel twice.
    for (Bar& bar : m_bars)
        bar.panels.clear();
    m_client = nullptr;
    for (CUIObject* child : m_children) {
        if (child->IsKindOf(CSkinContainerBar::ClassName())) {
            auto* panel = static_cast<CSkinContainerBar*>(child);
            switch (panel->GetAlign()) {
            case CSkinContainerBar::AlignBottom:
                m_bars[BarBottom].height = std::max(m_bars[BarBottom].height, panel->GetMinHeight());
                m_bars[BarBottom].panels.push_back(panel);
                break;
            case CSkinContainerBar::AlignLeft: m_bars[BarLeft].panels.push_back(panel); break;
            case CSkinContainerBar::AlignRight:
                m_bars[BarRight].width = std::max(m_bars[BarRight].width, panel->GetMinWidth());
                m_bars[BarRight].panels.push_back(panel);
                break;
            default: m_bars[BarTop].panels.push_back(panel); break;
            }
        } else if (child->IsKindOf(CSkinBarFrameClientArea::ClassName())) {
            // With several client areas the last one is kept, and the frame lays out no other.
            m_client = static_cast<CSkinBarFrameClientArea*>(child);
        }
    }
    Relayout();
}

// The room a bar takes from the middle: its thickness and the gap that follows, or 0 when no panel
// of it shows. With a gap of 4, a top bar 40 high takes 44. Callers can therefore subtract it
// without asking whether the bar exists. It relies on laidOut being current, which FitBar and
// Relayout see to.
int32_t CSkinBarFrame::Extent(BarSide side) const {
    const Bar& bar = m_bars[side];
    if (!bar.laidOut)
        return 0;
    return ClampToInt32(int64_t{IsHorizontal(side) ? bar.height : bar.width} + m_gap);
}

// Fixed here means across the bar: the height in the top and bottom bars, the width in the side
// bars. HitSplitter asks this to refuse a drag of the bar's edge. Hidden panels do not hold the
// edge.
bool CSkinBarFrame::HasFixedPanel(BarSide side) const {
    for (const CSkinContainerBar* panel : m_bars[side].panels) {
        if (panel->GetVisibleFlag() && (IsHorizontal(side) ? panel->IsFixedHeight() : panel->IsFixedWidth()))
            return true;
    }
    return false;
}

// Across the bar: the largest minimum thickness of its visible panels.
int32_t CSkinBarFrame::LargestMin(BarSide side) const {
    int32_t largest = 0;
    for (const CSkinContainerBar* panel : m_bars[side].panels) {
        if (panel->GetVisibleFlag())
            largest = std::max(largest, IsHorizontal(side) ? panel->GetMinHeight() : panel->GetMinWidth());
    }
    return largest;
}

int32_t CSkinBarFrame::SumOfMinHeights(BarSide side) const {
    int64_t sum = 0;
    for (const CSkinContainerBar* panel : m_bars[side].panels) {
        if (panel->GetVisibleFlag())
            sum += panel->GetMinHeight();
    }
    return ClampToCoord(sum);
}

// Places the visible panels of one bar end to end. The caller must have set the bar's x, y and
// length; the thickness is the bar's own. Sizes come from the panels' formulas, and all the slack
// goes to one panel, the second when there are two or more, otherwise the single one. The results
// are written back as plain numbers, so the next call starts from them.
void CSkinBarFrame::FitBar(BarSide side) {
    Bar& bar = m_bars[side];
    const bool horizontal = IsHorizontal(side);
    FormulaVar variables[3];
    GetLayoutVars(variables);
    std::vector<CSkinContainerBar*> visible;
    std::vector<int64_t> sizes, minimums;
    for (CSkinContainerBar* panel : bar.panels) {
        if (!panel->GetVisibleFlag())
            continue;
        const CRect& r = panel->GetRect();
        visible.push_back(panel);
        sizes.push_back(horizontal ? FormulaValue(panel->m_formWidth, variables, r.Width())
                                   : FormulaValue(panel->m_formHeight, variables, r.Height()));
        minimums.push_back(horizontal ? panel->GetMinWidth() : panel->GetMinHeight());
    }
    // Set before the early return, so that Extent drops to 0 once the last panel of the bar is
    // hidden.
    bar.laidOut = !visible.empty();
    if (visible.empty())
        return;
    const size_t count = visible.size();
    const size_t stretch = count >= 2 ? 1 : 0;
    const int64_t available = int64_t{horizontal ? bar.width : bar.height} - int64_t(count - 1) * m_gap;
    int64_t sum = 0;
    for (int64_t size : sizes)
        sum += size;
    // Panels are cut to their minimum one at a time until the rest fits. Take a width of 500, a
    // gap of 4, sizes 100, 300 and 200 and minimums of 50: 492 is available and the sum is 600.
    // The second panel drops to 50, the sum becomes 350 and the loop stops.
    if (sum > available) {
        // From the stretch panel to the end, then from the first up to it.
        for (size_t step = 0; step < count && sum > available; ++step) {
            const size_t i = (stretch + step) % count;
            sum += minimums[i] - sizes[i];
            sizes[i] = minimums[i];
        }
    }
    // The remainder, positive or negative, makes the sizes fill the bar exactly. In the example
    // above 492 - 350 = 142 is added, so the second panel ends at 192 and the others keep 100 and
    // 200. If the minimums alone are too much for the bar, the stretch panel goes below its own.
    sizes[stretch] += available - sum;
    // A reference into the bar, so the replacement thickness of 100 also counts in Extent
    // afterwards. This is one reason why the bars have to be fitted before anything that is placed
    // beside them.
    int32_t& thickness = horizontal ? bar.height : bar.width;
    if (thickness < 1)
        thickness = 100;
    int64_t run = horizontal ? bar.x : bar.y;
    for (size_t i = 0; i < count; ++i) {
        CSkinContainerBar* panel = visible[i];
        const int32_t size = ClampToCoord(sizes[i]);
        if (horizontal) {
            panel->m_formLeft.SetInt(ClampToCoord(run));
            panel->m_formTop.SetInt(ClampToCoord(bar.firstSide ? bar.y : int64_t{bar.y} - bar.height));
            panel->m_formHeight.SetInt(ClampToCoord(bar.height));
            panel->m_formWidth.SetInt(size);
        } else {
            panel->m_formTop.SetInt(ClampToCoord(run));
            panel->m_formLeft.SetInt(ClampToCoord(bar.firstSide ? bar.x : int64_t{bar.x} - bar.width));
            panel->m_formWidth.SetInt(ClampToCoord(bar.width));
            panel->m_formHeight.SetInt(size);
        }
        // Turns the numbers just set into the panel's rectangle. Hit testing, splitter limits and
        // drawing all read that rectangle, not the formulas.
        LayoutChild(panel);
        run += int64_t{size} + m_gap;
    }
}

// Bar positions are relative to the frame. The bottom bar's y is its lower edge: with a height of
// 600 and a border of 5 it is 595, and FitBar places the panels upwards from there.
void CSkinBarFrame::LayoutTopBottom() {
    const int32_t width = ClampToCoord(int64_t{m_rect.right} - m_rect.left);
    const int32_t height = ClampToCoord(int64_t{m_rect.bottom} - m_rect.top);
    Bar& top = m_bars[BarTop];
    top.x = m_borderX;
    top.y = m_borderY;
    top.width = ClampToCoord(int64_t{width} - 2 * int64_t{m_borderX});
    FitBar(BarTop);
    Bar& bottom = m_bars[BarBottom];
    bottom.x = m_borderX;
    bottom.y = ClampToCoord(int64_t{height} - m_borderY);
    bottom.width = top.width;
    FitBar(BarBottom);
}

// Needs the top and bottom bars fitted, because the side bars fill the height between them. With a
// height of 600, a border of 5, bars of 40 and 30 and a gap of 4, y is 49 and the side height is
// 600 - 10 - 44 - 34 = 512. The right bar's x is its right edge.
void CSkinBarFrame::LayoutSides() {
    const int32_t width = ClampToCoord(int64_t{m_rect.right} - m_rect.left);
    const int32_t height = ClampToCoord(int64_t{m_rect.bottom} - m_rect.top);
    const int32_t y = ClampToCoord(int64_t{Extent(BarTop)} + m_borderY);
    const int32_t sideHeight =
        ClampToCoord(int64_t{height} - 2 * int64_t{m_borderY} - Extent(BarTop) - Extent(BarBottom));
    Bar& left = m_bars[BarLeft];
    left.x = m_borderX;
    left.y = y;
    left.height = sideHeight;
    FitBar(BarLeft);
    Bar& right = m_bars[BarRight];
    right.x = ClampToCoord(int64_t{width} - m_borderX);
    right.y = y;
    right.height = sideHeight;
    FitBar(BarRight);
}

// The client gets what all four bars leave, so this comes last. With a width of 800, a border of
// 5, a left bar of 150, a gap of 4 and no right bar, it starts at 159 and is 800 - 154 - 10 = 636
// wide. A hidden client keeps its old rectangle.
void CSkinBarFrame::LayoutClient() {
    if (!m_client || !m_client->GetVisibleFlag())
        return;
    const int64_t width = int64_t{m_rect.right} - m_rect.left, height = int64_t{m_rect.bottom} - m_rect.top;
    const int64_t left = Extent(BarLeft), right = Extent(BarRight), top = Extent(BarTop),
                  bottom = Extent(BarBottom);
    m_client->m_formLeft.SetInt(ClampToCoord(left + m_borderX));
    m_client->m_formTop.SetInt(ClampToCoord(top + m_borderY));
    m_client->m_formWidth.SetInt(ClampToCoord(width - left - right - 2 * int64_t{m_borderX}));
    m_client->m_formHeight.SetInt(ClampToCoord(height - top - bottom - 2 * int64_t{m_borderY}));
    LayoutChild(m_client);
}

void CSkinBarFrame::Relayout() {
    for (int side = 0; side < BarCount; ++side) {
        Bar& bar = m_bars[side];
        // Worked out here as well as in FitBar, because the height check below calls Extent before
        // any bar has been fitted.
        bar.laidOut = std::any_of(bar.panels.begin(), bar.panels.end(),
                                  [](const CSkinContainerBar* panel) { return panel->GetVisibleFlag(); });
        // A fixed panel decides its bar's thickness.
        FormulaVar variables[3];
        GetLayoutVars(variables);
        for (CSkinContainerBar* panel : bar.panels) {
            if (!panel->GetVisibleFlag())
                continue;
            const CRect& r = panel->GetRect();
            // When several visible panels are fixed, the last one in the list sets the thickness.
            if (IsHorizontal(BarSide(side)) && panel->IsFixedHeight())
                bar.height = ClampToCoord(FormulaValue(panel->m_formHeight, variables, r.Height()));
            else if (!IsHorizontal(BarSide(side)) && panel->IsFixedWidth())
                bar.width = ClampToCoord(FormulaValue(panel->m_formWidth, variables, r.Width()));
        }
    }
    // Too short for the bars: the top bar gives first, then the bottom bar, each down to its panels'
    // largest minimum height.
    const int64_t height = int64_t{m_rect.bottom} - m_rect.top;
    // Negative when the height is too small. With a height of 300, a border of 5, side minimums of
    // 200 and bars of 60 and 40 with gaps of 4, it is 300 - 5 - 200 - 64 - 44 = -13. If the top
    // bar's largest minimum is 50 it gives 10, and the bottom bar gives the other 3 if its minimum
    // allows.
    int64_t deficit = height - m_borderY - std::max(SumOfMinHeights(BarLeft), SumOfMinHeights(BarRight)) -
                      Extent(BarTop) - Extent(BarBottom);
    for (BarSide side : {BarTop, BarBottom}) {
        Bar& bar = m_bars[side];
        if (deficit >= 0 || !bar.laidOut)
            continue;
        // The upper bound is positive here because deficit is below 0, and the lower bound of 0
        // keeps a bar that is already under its minimum from growing.
        const int64_t give = std::clamp<int64_t>(int64_t{bar.height} - LargestMin(side), 0, -deficit);
        bar.height = ClampToCoord(bar.height - give);
        deficit += give;
    }
    LayoutBars();
}

void CSkinBarFrame::LayoutBars() {
    LayoutTopBottom();
    LayoutSides();
    LayoutClient();
}

// Relayout measures m_rect, so the container handles the new size first.
void CSkinBarFrame::OnSize(int32_t width, int32_t height) {
    CSkinContainer::OnSize(width, height);
    Relayout();
}

void CSkinBarFrame::Repaint() {
    if (m_window)
        m_window->Invalidate(nullptr, false);
}

// Shows or hides the first panel with this id, or else the client, and lays out just what depends
// on it. A top or bottom panel can change the height left for the side bars, so those are redone;
// a side panel affects its own bar and the client. The flag has to change before FitBar, which
// reads it. An unknown id changes nothing.
void CSkinBarFrame::ShowCtrl(uint32_t cmdId, bool show) {
    for (BarSide side : {BarTop, BarBottom, BarLeft, BarRight}) {
        for (CSkinContainerBar* panel : m_bars[side].panels) {
            if (panel->GetId() != cmdId)
                continue;
            panel->SetVisible(show);
            FitBar(side);
            if (IsHorizontal(side))
                LayoutSides();
            LayoutClient();
            Repaint();
            return;
        }
    }
    if (m_client && m_client->GetId() == cmdId) {
        m_client->SetVisible(show);
        LayoutSides();
        LayoutClient();
        Repaint();
    }
}

bool CSkinBarFrame::IsCtrlVisible(uint32_t cmdId) {
    if (CUIObject* panel = FindUIObjectById(cmdId, CSkinContainerBar::ClassName()))
        return panel->IsVisible();
    if (CUIObject* client = FindUIObjectById(cmdId, CSkinBarFrameClientArea::ClassName()))
        return client->IsVisible();
    return false;
}

// ---- splitters -----------------------------------------------------------------------------------

int32_t CSkinBarFrame::BarStart(BarSide side) const {
    // Bar positions are relative to the frame, while the mouse and the tracking line use the
    // coordinates of m_rect, so the frame's origin is added.
    return IsHorizontal(side) ? m_rect.left + m_bars[side].x : m_rect.top + m_bars[side].y;
}

// A gap can be dragged when some visible panel at or before it may change its size along the bar.
// With two fixed panels followed by a free one, neither gap counts. Fixed means along the bar
// here, the other direction from HasFixedPanel.
bool CSkinBarFrame::GapCounts(BarSide side, int32_t k) const {
    const auto& panels = m_bars[side].panels;
    for (int32_t i = 0; i <= k && i < static_cast<int32_t>(panels.size()); ++i) {
        const CSkinContainerBar* panel = panels[static_cast<size_t>(i)];
        if (panel->GetVisibleFlag() && !(IsHorizontal(side) ? panel->IsFixedWidth() : panel->IsFixedHeight()))
            return true;
    }
    return false;
}

// The panel whose following gap holds the coordinate along the bar; -1 for none.
int32_t CSkinBarFrame::PanelGapAt(BarSide side, int32_t along) const {
    const auto& panels = m_bars[side].panels;
    const bool horizontal = IsHorizontal(side);
    // Remembers the last visible panel, so hidden panels between two visible ones do not interrupt
    // their gap. The result is an index into the whole list, hidden panels included, as GapOffset
    // and MovePanelGap expect.
    int32_t previous = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(panels.size()); ++i) {
        const CSkinContainerBar* panel = panels[static_cast<size_t>(i)];
        if (!panel->GetVisibleFlag())
            continue;
        if (previous >= 0) {
            const CRect& before = panels[static_cast<size_t>(previous)]->GetRect();
            const CRect& after = panel->GetRect();
            const int32_t gapStart = horizontal ? before.right : before.bottom;
            const int32_t gapEnd = horizontal ? after.left : after.top;
            if (along >= gapStart && along < gapEnd)
                return GapCounts(side, previous) ? previous : -1;
        }
        previous = i;
    }
    return -1;
}

// Tests the top and bottom bars first, because they span the full width and the side bars exist
// just between them. With the frame at 0, a border of 5, a top bar of 40 and a gap of 4, y from 45
// to 48 is the bar's edge and y from 5 to 44 is searched for gaps between its panels. The index is
// -1 unless such a gap is hit.
CSkinBarFrame::DragKind CSkinBarFrame::HitSplitter(int32_t x, int32_t y, int32_t* panelIndex) const {
    int32_t unused = -1;
    int32_t& index = panelIndex ? *panelIndex : unused;
    index = -1;
    const int64_t innerLeft = int64_t{m_rect.left} + m_borderX,
                  innerRight = int64_t{m_rect.right} - m_borderX;
    const bool betweenSides = x >= innerLeft && x < innerRight;
    const int64_t middleTop = int64_t{m_rect.top} + m_borderY + Extent(BarTop);
    const int64_t middleBottom = int64_t{m_rect.bottom} - m_borderY - Extent(BarBottom);
    if (y < middleTop && m_bars[BarTop].laidOut) {
        if (y >= middleTop - m_gap)
            return betweenSides && !HasFixedPanel(BarTop) ? DragTopEdge : DragNone;
        if (y >= int64_t{m_rect.top} + m_borderY && (index = PanelGapAt(BarTop, x)) >= 0)
            return DragTopPanels;
        return DragNone;
    }
    if (y >= middleBottom && m_bars[BarBottom].laidOut) {
        if (y < middleBottom + m_gap)
            return betweenSides && !HasFixedPanel(BarBottom) ? DragBottomEdge : DragNone;
        if (y < int64_t{m_rect.bottom} - m_borderY && (index = PanelGapAt(BarBottom, x)) >= 0)
            return DragBottomPanels;
        return DragNone;
    }
    if (m_bars[BarLeft].laidOut) {
        const int64_t barRight = innerLeft + m_bars[BarLeft].width;
        if (x >= innerLeft && x < barRight)
            return (index = PanelGapAt(BarLeft, y)) >= 0 ? DragLeftPanels : DragNone;
        if (x >= barRight && x < barRight + m_gap)
            return HasFixedPanel(BarLeft) ? DragNone : DragLeftEdge;
    }
    if (m_bars[BarRight].laidOut) {
        const int64_t barLeft = innerRight - m_bars[BarRight].width;
        if (x >= barLeft - m_gap && x < barLeft)
            return HasFixedPanel(BarRight) ? DragNone : DragRightEdge;
        if (x >= barLeft && x < innerRight)
            return (index = PanelGapAt(BarRight, y)) >= 0 ? DragRightPanels : DragNone;
    }
    return DragNone;
}

namespace {

// Gaps between the panels of one bar, rather than a bar's edge.
bool MovesPanels(CSkinBarFrame::DragKind kind) {
    return kind == CSkinBarFrame::DragLeftPanels || kind == CSkinBarFrame::DragRightPanels ||
           kind == CSkinBarFrame::DragTopPanels || kind == CSkinBarFrame::DragBottomPanels;
}

// Valid for the panel kinds alone: a bar's edge kind would fall into the default and come back as
// the bottom bar. ComputeLimits calls it after its edge cases, and OnLButtonUp after MovesPanels.
CSkinBarFrame::BarSide SideOfPanelDrag(CSkinBarFrame::DragKind kind) {
    switch (kind) {
    case CSkinBarFrame::DragLeftPanels: return CSkinBarFrame::BarLeft;
    case CSkinBarFrame::DragRightPanels: return CSkinBarFrame::BarRight;
    case CSkinBarFrame::DragTopPanels: return CSkinBarFrame::BarTop;
    default: return CSkinBarFrame::BarBottom;
    }
}

} // namespace

// Offset from the bar's start of the gap after panel k, by current or by minimum sizes.
int32_t CSkinBarFrame::GapOffset(BarSide side, int32_t k, bool minimum) const {
    const auto& panels = m_bars[side].panels;
    const bool horizontal = IsHorizontal(side);
    int64_t offset = 0;
    bool first = true;
    for (int32_t i = 0; i <= k && i < static_cast<int32_t>(panels.size()); ++i) {
        const CSkinContainerBar* panel = panels[static_cast<size_t>(i)];
        if (!panel->GetVisibleFlag())
            continue;
        // A gap is added before each visible panel but the first, so the gap after panel k is not
        // included. Widths of 100 and 80 with a gap of 4 give 184 for k = 1.
        if (!first)
            offset += m_gap;
        first = false;
        if (minimum)
            offset += horizontal ? panel->GetMinWidth() : panel->GetMinHeight();
        else
            offset += horizontal ? panel->GetRect().Width() : panel->GetRect().Height();
    }
    return ClampToInt32(offset);
}

// What the panels after the gap after panel k need at least, with their gaps.
int32_t CSkinBarFrame::TailMinimum(BarSide side, int32_t k) const {
    const auto& panels = m_bars[side].panels;
    int64_t sum = 0;
    // One gap per remaining panel includes the gap being dragged. Minimums of 50 and 30 with a gap
    // of 4 give 88.
    for (size_t i = static_cast<size_t>(k) + 1; i < panels.size(); ++i) {
        if (panels[i]->GetVisibleFlag())
            sum += int64_t{IsHorizontal(side) ? panels[i]->GetMinWidth() : panels[i]->GetMinHeight()} + m_gap;
    }
    return ClampToCoord(sum);
}

// Finds where the tracking line starts, how far it may go and how long it is, all in the
// coordinates of m_rect. The line runs through the middle of the gap, hence the half gap in the
// positions. With the frame at 0, a border of 5, a top bar of 40 and a gap of 4 it starts at 5 +
// 40 + 2 = 47. OnLButtonUp undoes the same sums, so both must change together.
void CSkinBarFrame::ComputeLimits() {
    const int32_t g2 = m_gap / 2;
    const CRect& f = m_rect;
    const Bar &top = m_bars[BarTop], &bottom = m_bars[BarBottom], &left = m_bars[BarLeft],
              &right = m_bars[BarRight];
    const int32_t clientMinH = m_client ? m_client->GetMinHeight() : 0;
    const int32_t clientMinW = m_client ? m_client->GetMinWidth() : 0;
    // The client and both side bars share the middle band, so the tallest need among them limits
    // the top and bottom edges.
    const int64_t sidesMinH = std::max(
        {int64_t{clientMinH}, int64_t{SumOfMinHeights(BarLeft)}, int64_t{SumOfMinHeights(BarRight)}});
    int64_t pos = 0, low = 0, high = 0;
    switch (m_dragKind) {
    case DragTopEdge:
        pos = int64_t{f.top} + top.y + top.height + g2;
        low = int64_t{f.top} + top.y + g2 + LargestMin(BarTop);
        high = int64_t{f.bottom} - m_borderY - Extent(BarBottom) - sidesMinH;
        m_lineStart = f.left + m_borderX;
        m_lineEnd = f.right - m_borderX;
        break;
    case DragBottomEdge:
        pos = int64_t{f.bottom} - m_borderY - Extent(BarBottom) + g2;
        high = int64_t{f.top} + bottom.y - g2 - LargestMin(BarBottom);
        low = int64_t{f.top} + m_borderY + Extent(BarTop) + sidesMinH;
        m_lineStart = f.left + m_borderX;
        m_lineEnd = f.right - m_borderX;
        break;
    case DragLeftEdge:
        pos = int64_t{f.left} + left.x + left.width + g2;
        low = int64_t{f.left} + left.x + g2 + LargestMin(BarLeft);
        high = int64_t{f.right} - m_borderX - Extent(BarRight) - clientMinW;
        m_lineStart = f.top + left.y;
        m_lineEnd = f.top + left.y + left.height;
        break;
    case DragRightEdge:
        pos = int64_t{f.left} + right.x - right.width - g2;
        high = int64_t{f.left} + right.x - g2 - LargestMin(BarRight);
        low = int64_t{f.left} + m_borderX + Extent(BarLeft) + clientMinW;
        m_lineStart = f.top + right.y;
        m_lineEnd = f.top + right.y + right.height;
        break;
    default: {
        const BarSide side = SideOfPanelDrag(m_dragKind);
        const Bar& bar = m_bars[side];
        const int64_t start = BarStart(side);
        const int64_t length = IsHorizontal(side) ? bar.width : bar.height;
        // The half gap is part of all three values, so the limits hold for the line itself and not
        // for the end of the panel.
        pos = g2 + start + GapOffset(side, m_dragPanel, false);
        low = g2 + start + GapOffset(side, m_dragPanel, true);
        high = g2 + start + length - TailMinimum(side, m_dragPanel);
        // Across the bar.
        if (IsHorizontal(side)) {
            const int32_t barTop = f.top + (bar.firstSide ? bar.y : bar.y - bar.height);
            m_lineStart = barTop;
            m_lineEnd = barTop + bar.height;
        } else {
            const int32_t barLeft = f.left + (bar.firstSide ? bar.x : bar.x - bar.width);
            m_lineStart = barLeft;
            m_lineEnd = barLeft + bar.width;
        }
        break;
    }
    }
    m_trackPos = ClampToInt32(pos);
    m_trackMin = ClampToInt32(low);
    m_trackMax = ClampToInt32(high);
}

namespace {

// Kinds whose tracking line runs up and down, moving along x.
bool MovesAlongX(CSkinBarFrame::DragKind kind) {
    // Depends on the order of the DragKind values: every kind from DragLeftEdge on has to move
    // along x. A new kind must be placed on the proper side of it.
    return kind >= CSkinBarFrame::DragLeftEdge;
}

} // namespace

// In XOR mode the same call draws the line and, repeated with unchanged members, erases it. Each
// visible line therefore needs a second call before m_trackPos, the line's ends or the picture
// beneath it change. It draws on the window directly, outside the canvas.
void CSkinBarFrame::DrawTrackLine() {
    CXorDC dc(m_window ? m_window->GetHwnd() : nullptr, m_trackPen.Get());
    if (!dc.Get())
        return;
    if (MovesAlongX(m_dragKind)) {
        MoveToEx(dc.Get(), m_trackPos, m_lineStart + 1, nullptr);
        LineTo(dc.Get(), m_trackPos, m_lineEnd - 1);
    } else {
        MoveToEx(dc.Get(), m_lineStart + 1, m_trackPos, nullptr);
        LineTo(dc.Get(), m_lineEnd - 1, m_trackPos);
    }
}

void CSkinBarFrame::UpdateCursor(int32_t x, int32_t y) const {
    const DragKind kind = HitSplitter(x, y);
    if (kind != DragNone)
        SetCursor(LoadCursorW(nullptr, MovesAlongX(kind) ? IDC_SIZEWE : IDC_SIZENS));
}

// Splitters are tested before the container sees the click. The kind and the panel have to be
// stored before ComputeLimits, which switches on them, and the limits before the first line is
// drawn. The capture keeps the moves coming when the mouse leaves the window.
bool CSkinBarFrame::OnLButtonDown(uint32_t keys, int32_t x, int32_t y) {
    int32_t panel = -1;
    const DragKind kind = HitSplitter(x, y, &panel);
    if (kind == DragNone)
        return CSkinContainer::OnLButtonDown(keys, x, y);
    m_dragging = true;
    m_dragKind = kind;
    m_dragPanel = panel;
    m_lastX = x;
    m_lastY = y;
    if (m_window)
        m_window->SetCapture(this);
    UpdateCursor(x, y);
    ComputeLimits();
    DrawTrackLine();
    return true;
}

bool CSkinBarFrame::OnMouseMove(uint32_t keys, int32_t x, int32_t y) {
    if (!m_dragging) {
        UpdateCursor(x, y);
        return CSkinContainer::OnMouseMove(keys, x, y);
    }
    if (!(keys & MK_LBUTTON))
        return true;
    // Erases the line at its old position, so it has to run before m_trackPos changes.
    DrawTrackLine();
    const int64_t moved = MovesAlongX(m_dragKind) ? int64_t{x} - m_lastX : int64_t{y} - m_lastY;
    // Moves by the distance since the last event, then applies the limits. If the frame is so
    // small that m_trackMin exceeds m_trackMax, where std::clamp would be undefined, this nesting
    // settles on m_trackMax.
    m_trackPos =
        ClampToInt32(std::min<int64_t>(std::max<int64_t>(m_trackPos + moved, m_trackMin), m_trackMax));
    m_lastX = x;
    m_lastY = y;
    DrawTrackLine();
    return true;
}

// Moves the gap after panel k by resizing the panels on both sides. With sizes 100, 80 and 200,
// minimums of 50, a gap of 4 and k = 1, the offset is 184. A new offset of 124 asks for -60: the
// second panel gives 30, the first gives the other 30, and the third grows to 260.
void CSkinBarFrame::MovePanelGap(BarSide side, int32_t k, int32_t newOffset) {
    auto& panels = m_bars[side].panels;
    const bool horizontal = IsHorizontal(side);
    const int32_t count = static_cast<int32_t>(panels.size());
    if (k < 0 || k >= count)
        return;
    std::vector<int64_t> sizes(panels.size()), minimums(panels.size());
    std::vector<bool> movable(panels.size());
    for (size_t i = 0; i < panels.size(); ++i) {
        const CSkinContainerBar* panel = panels[i];
        sizes[i] = horizontal ? panel->GetRect().Width() : panel->GetRect().Height();
        minimums[i] = horizontal ? panel->GetMinWidth() : panel->GetMinHeight();
        movable[i] =
            panel->GetVisibleFlag() && !(horizontal ? panel->IsFixedWidth() : panel->IsFixedHeight());
    }
    // Growing has no limit; shrinking stops at the minimum and passes the rest on.
    auto take = [&](int64_t change, int32_t from, int32_t step) {
        int64_t applied = 0;
        for (int32_t i = from; i >= 0 && i < count && change != 0; i += step) {
            if (!movable[static_cast<size_t>(i)])
                continue;
            int64_t& size = sizes[static_cast<size_t>(i)];
            // A panel already below its minimum gives 0, so it is neither shrunk further nor
            // pushed back up.
            const int64_t part =
                change > 0
                    ? change
                    : -std::min(-change, std::max<int64_t>(0, size - minimums[static_cast<size_t>(i)]));
            size += part;
            applied += part;
            change -= part;
        }
        return applied;
    };
    const int64_t applied = take(int64_t{newOffset} - GapOffset(side, k, false), k, -1);
    // The other side receives the opposite of what was really applied, not of what was asked, so a
    // move cut short by the minimums does not change the total.
    take(-applied, k + 1, 1);
    for (size_t i = 0; i < panels.size(); ++i)
        (horizontal ? panels[i]->m_formWidth : panels[i]->m_formHeight).SetInt(ClampToCoord(sizes[i]));
    // FitBar takes its sizes from the formulas, so they are stored first. It then absorbs whatever
    // the far side could not give.
    FitBar(side);
}

bool CSkinBarFrame::OnLButtonUp(uint32_t keys, int32_t x, int32_t y) {
    if (!m_dragging)
        return CSkinContainer::OnLButtonUp(keys, x, y);
    // Erases the last line before the layout and the repaint change what lies under it.
    DrawTrackLine();
    m_dragging = false;
    if (m_window)
        m_window->ReleaseCapture(this);
    const int32_t g2 = m_gap / 2;
    const int64_t pos = m_trackPos;
    const CRect& f = m_rect;
    Bar &top = m_bars[BarTop], &bottom = m_bars[BarBottom], &left = m_bars[BarLeft],
        &right = m_bars[BarRight];
    // The inverse of the positions in ComputeLimits. A top line at 47 gives 47 - 2 - 5 = 40 again.
    // The bottom bar adds the distance from its old line to the new one: moved from 563 to 543, a
    // height of 30 becomes 50.
    switch (m_dragKind) {
    case DragTopEdge: top.height = ClampToCoord(pos - g2 - top.y - f.top); break;
    case DragBottomEdge:
        bottom.height =
            ClampToCoord(bottom.height + (int64_t{f.bottom} - m_borderY - Extent(BarBottom) + g2 - pos));
        break;
    case DragLeftEdge: left.width = ClampToCoord(pos - g2 - m_borderX - f.left); break;
    case DragRightEdge: right.width = ClampToCoord(int64_t{f.left} + right.x - pos - g2); break;
    default: break;
    }
    if (MovesPanels(m_dragKind)) {
        const BarSide side = SideOfPanelDrag(m_dragKind);
        MovePanelGap(side, m_dragPanel, ClampToInt32(pos - g2 - BarStart(side)));
    } else {
        // LayoutBars rather than Relayout, so the dragged thickness is used as it stands. Moving a
        // gap between panels skips this, since it leaves the other bars as they are.
        LayoutBars();
    }
    Repaint();
    UpdateCursor(x, y);
    m_dragKind = DragNone;
    return true;
}

// ---- drawing -------------------------------------------------------------------------------------

void CSkinBarFrame::Draw(CRawGraph* canvas) {
    // The children are drawn first; the frame then paints its border, gaps and edges, which lie
    // outside the panels' rectangles.
    CSkinContainer::Draw(canvas);
    const CRect& f = m_rect;
    // One pixel less than the border, since the pixel next to the content belongs to the sunken
    // edge. With a border of 5, rows 0 to 3 get the face colour and row 4 is left for the edge of
    // a panel that starts at 5.
    const int32_t b = m_borderY - 1, a = m_borderX - 1;
    if (b > 0) {
        FillXYXY(canvas, f.left, f.top, f.right, f.top + b, m_faceColor);
        FillXYXY(canvas, f.left, f.bottom - b, f.right, f.bottom, m_faceColor);
    }
    if (a > 0) {
        FillXYXY(canvas, f.left, f.top + b, f.left + a, f.bottom - b, m_faceColor);
        FillXYXY(canvas, f.right - a, f.top + b, f.right, f.bottom - b, m_faceColor);
    }
    auto drawBar = [&](BarSide side) {
        const Bar& bar = m_bars[side];
        if (!bar.laidOut)
            return;
        const bool horizontal = IsHorizontal(side);
        // The band between the bar and the middle.
        if (side == BarTop) {
            const int64_t y0 = int64_t{f.top} + bar.y + bar.height;
            FillXYXY(canvas, f.left + bar.x, y0, int64_t{f.left} + bar.x + bar.width, y0 + m_gap,
                     m_faceColor);
        } else if (side == BarBottom) {
            const int64_t y1 = int64_t{f.top} + bar.y - bar.height;
            FillXYXY(canvas, f.left + bar.x, y1 - m_gap, int64_t{f.left} + bar.x + bar.width, y1,
                     m_faceColor);
        } else if (side == BarLeft) {
            const int64_t x0 = int64_t{f.left} + bar.x + bar.width;
            FillXYXY(canvas, x0, f.top + bar.y, x0 + m_gap, int64_t{f.top} + bar.y + bar.height, m_faceColor);
        } else {
            const int64_t x1 = int64_t{f.left} + bar.x - bar.width;
            FillXYXY(canvas, x1 - m_gap, f.top + bar.y, x1, int64_t{f.top} + bar.y + bar.height, m_faceColor);
        }
        // The last visible panel has no gap after it, and a hidden one at the end of the list must
        // not hide that fact.
        const CSkinContainerBar* last = nullptr;
        for (const CSkinContainerBar* panel : bar.panels) {
            if (panel->GetVisibleFlag())
                last = panel;
        }
        for (const CSkinContainerBar* panel : bar.panels) {
            if (!panel->GetVisibleFlag())
                continue;
            const CRect& r = panel->GetRect();
            // Comes after the band, which fills the whole gap and would otherwise paint over the
            // edge on that side.
            DrawSunkenEdge(canvas, r, m_shadowColor, m_highlightColor);
            if (panel == last)
                continue;
            // The fill leaves one pixel at each end of the gap for the edges of the two
            // neighbours. With a gap of 4 after a right side of 100, it covers 101 and 102, while
            // 100 and 103 are edge lines.
            if (horizontal)
                FillXYXY(canvas, r.right + 1, r.top, int64_t{r.right} + m_gap - 1, r.bottom, m_faceColor);
            else
                FillXYXY(canvas, r.left, r.bottom + 1, r.right, int64_t{r.bottom} + m_gap - 1, m_faceColor);
        }
    };
    if (m_borderX > 0) {
        drawBar(BarTop);
        drawBar(BarBottom);
    }
    if (m_borderY > 0) {
        drawBar(BarLeft);
        drawBar(BarRight);
    }
    // The edge lies one pixel outside the client on all sides, so both borders must offer at least
    // that pixel.
    if (m_client && m_client->GetVisibleFlag() && m_borderX >= 1 && m_borderY >= 1)
        DrawSunkenEdge(canvas, m_client->GetRect(), m_shadowColor, m_highlightColor);
}
