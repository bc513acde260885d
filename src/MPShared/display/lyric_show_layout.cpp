// Making the display lines fit: wrapping at the object's width, right-to-left text in visual order,
// and the top-level window fitted to the rows or the widest line.

#include "MPShared/display/line_wrap.h"
#include "MPShared/display/lyric_show_obj.h"
#include "MPShared/display/rtl_text.h"
#include "MPShared/display/wnd_auto_fit.h"

#include "base/profile.h"
#include "base/program_wide.h"
#include "base/sys_helpers.h"
#include "lyrics/lyrics_document.h"
#include "gfx/raw_graph.h"
#include "skin/skin_container.h"
#include "skin/skin_wnd.h"

#include <cstdlib>

namespace {

constexpr wchar_t kAppSection[] = L"Tunestrand";

int AppSetting(const wchar_t* key, int def) {
    CProfile* profile = ProgramWide<CProfile>::Find();
    return profile ? profile->GetInt(kAppSection, key, def) : def;
}

// A window the display may resize: top-level, and shown.
CSkinWnd* TopLevelWindow(CUIObject& obj) {
    CSkinWnd* window = obj.GetSkinWnd();
    if (!window || !window->GetHwnd() || ::GetParent(window->GetHwnd()))
        return nullptr;
    return window;
}

CRect ToCRect(const RECT& r) {
    return CRect(r.left, r.top, r.right, r.bottom);
}

} // namespace

// Plans the window's new left and right; top and bottom stay. The two references carry memory
// between calls: a left edge still equal to lastAutoLeft came from an earlier fit, so the plan
// starts again from userLeft. Any other left edge counts as the user's own placing and is
// remembered.
WndWidthPlan PlanWndWidth(const WndWidthFit& fit, int32_t& userLeft, int32_t& lastAutoLeft) {
    const CRect& o = fit.window;
    CRect r = o;
    if (r.left == lastAutoLeft) {
        r.right += userLeft - r.left;
        r.left = userLeft;
    } else {
        userLeft = r.left;
    }
    // What surrounds the display keeps its width: a window 400 wide whose object is 380 wide and
    // needs 480 becomes 500. The monitor's width wins over the minimum.
    r.right += fit.needed - fit.objectWidth;
    int32_t width = std::min(std::max(r.Width(), fit.minWidth), fit.monitor.Width());
    r.right = r.left + width;
    if (fit.centre) {
        const int32_t monitorCentre = (fit.monitor.left + fit.monitor.right) / 2;
        if (std::abs((o.left + o.right) / 2 - monitorCentre) <= 200)
            r.Offset(monitorCentre - (r.left + r.right) / 2, 0);
    }
    // The width is at most the monitor's by now, so after both shifts the window lies between its
    // sides.
    if (r.right > fit.monitor.right)
        r.Offset(fit.monitor.right - r.right, 0);
    if (r.left < fit.monitor.left)
        r.Offset(fit.monitor.left - r.left, 0);
    lastAutoLeft = r.left;

    const int32_t change = r.Width() - o.Width();
    const bool offMonitor = o.left < fit.monitor.left || o.right > fit.monitor.right ||
                            o.top < fit.monitor.top || o.bottom > fit.monitor.bottom;
    // The window moves when it would grow by at least 5 pixels or shrink by at least 51, so that
    // lines of similar width do not make it jump about. Being partly off the monitor moves it
    // regardless.
    return {CRect(r.left, o.top, r.right, o.bottom), change > 4 || change < -50 || offMonitor};
}

void CLyricShowObj::LayoutLines() {
    // Cached segment widths go stale with a new font, so they are cleared before anything
    // measures.
    ClearSegmentWidthCache(m_lines);
    // Wrapping is the fallback for when the window is not fitted to the widest line.
    if (m_wrapEnabled && !AutoAdjustWndWidth())
        WrapDisplayLines();
    AutoAdjustWndHeight(GetAutoFitRowCount());
}

void CLyricShowObj::WrapDisplayLines() {
    if (!m_document)
        return;
    // The font measures as the canvas would with it selected.
    const TextWidthFn measure = [this](std::wstring_view text) {
        return m_font.IsBound() ? m_font.GetTextWidth(text.data(), int32_t(text.size())) : 0;
    };
    WrapLines(m_document->GetTimedLines(), m_lines, measure, m_rect.Width() - 2 * m_XMargin);
    // Comes after wrapping, which has to break the text in reading order. It rewrites the text in
    // place, so it belongs on lines freshly taken from the document.
    ReorderRtlLines();
}

void CLyricShowObj::ReorderRtlLines() {
    for (auto& line : m_lines)
        for (auto& segment : line->segments)
            ReorderRtlText(segment->text);
}

void CLyricShowObj::AutoAdjustWndHeight(int rows) {
    if (!m_EnableAutoResize || rows <= 0)
        return;
    CSkinWnd* window = TopLevelWindow(*this);
    if (!window || window->GetResizer().IsFixedHeight() || AppSetting(L"AutoAdjustWndHeight", 1) == 0)
        return;
    const int32_t step = GetLineStep();
    const int32_t needed = std::abs(rows * step) + (rows - 1) * m_LineSpacing + 2 * m_vertMargin;
    RECT rect;
    if (!window->GetWindowRect(rect))
        return;
    RECT moved = rect;
    // The window changes by what the display lacks or has to spare; its top edge stays.
    moved.bottom += needed - m_rect.Height();
    if (moved.bottom != rect.bottom)
        window->MoveWndRect(moved, true);
}

bool CLyricShowObj::AutoAdjustWndWidth() {
    if (!m_document || !m_EnableAutoResize || m_lines.empty())
        return false;
    CSkinWnd* window = GetSkinWnd();
    if (!window || window->GetResizer().IsFixedWidth() || AppSetting(L"AutoAdjustWndWidth", 0) == 0)
        return false;
    window = TopLevelWindow(*this);
    RECT rect;
    if (!window || !window->GetWindowRect(rect))
        return false;

    CRawGraph* canvas = m_parent ? m_parent->GetCanvas() : nullptr;
    if (!canvas)
        return false;
    // GetLineWidth measures with the font selected in the canvas, so the lyric font goes in first.
    canvas->SetFont(&m_font);
    int32_t widest = 200;
    for (auto& line : m_lines)
        widest = std::max(widest, GetLineWidth(canvas, *line));
    RECT monitor{};
    GetMonitorRect(rect, &monitor);

    WndWidthFit fit;
    fit.window = ToCRect(rect);
    fit.monitor = ToCRect(monitor);
    fit.needed = widest + 2 * m_XMargin + 8;
    fit.objectWidth = m_rect.Width();
    fit.minWidth = window->GetResizer().GetMinWidth();
    fit.centre = IsFloating() && m_LyrAlign == LA_CENTER;
    const WndWidthPlan plan = PlanWndWidth(fit, m_userWndLeft, m_lastAutoWndLeft);
    if (plan.move)
        window->MoveWnd(plan.rect.left, plan.rect.top, plan.rect.Width(), plan.rect.Height(), true);
    // True even when the plan leaves the window where it is: the lines count as fitted and
    // LayoutLines does not wrap them.
    return true;
}
