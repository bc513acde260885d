/*
 * Draws and measures text with GDI and manages the context's clip. In run mode ForEachRun splits
 * the text by script and selects a font around each piece; otherwise one Latin font stays selected
 * in the context. The font and clip found in the context are remembered at the first change and
 * put back by Detach, which needs the context to be still alive. Attach selects no font, so
 * SetFont belongs after it.
 */
#include "gfx/win32/gdi_graphics.h"

#include <cwchar>

namespace {

constexpr UINT kSingleLine = DT_SINGLELINE | DT_NOPREFIX;

} // namespace

bool CGdiGraphics::Attach(HDC dc) {
    m_dc = dc;
    return true;
}

// Everything that uses m_dc comes before it is cleared, DetachGdi included. The cached fonts are
// kept, and none of them may stay selected once the cache deletes them.
void CGdiGraphics::Detach() {
    if (m_dc) {
        if (m_savedFont)
            SelectObject(m_dc, m_savedFont);
        RestoreClip();
    }
    m_savedFont = nullptr;
    m_clipState = -1;
    m_savedClip.Reset();
    DetachGdi();
    m_dc = nullptr;
}

HFONT CGdiGraphics::RunFont(uint8_t key) {
    return m_fonts.Get(key, [](const LOGFONTA& face) { return CreateFontIndirectA(&face); });
}

void CGdiGraphics::SelectLatinFont() {
    if (m_charsetRuns || !m_dc)
        return;
    HGDIOBJ old = SelectObject(m_dc, RunFont(GfxText::kLatinRunKey));
    // Just the first font replaced is the context's own; later ones come from the cache.
    if (!m_savedFont)
        m_savedFont = old;
}

void CGdiGraphics::SetFont(CTSFont* font) {
    m_font = font;
    if (!font)
        return;
    // A selected font must not be deleted: put the context's own back while the cache changes.
    const bool selected = !m_charsetRuns && m_savedFont;
    if (selected)
        SelectObject(m_dc, m_savedFont);
    m_fonts.Update(*font);
    SelectLatinFont();
}

void CGdiGraphics::SetCharsetRuns(bool runs) {
    // Run mode selects fonts piece by piece, so the context gets its own font back in between.
    // m_savedFont stays set for a later switch back and for Detach.
    if (runs && !m_charsetRuns && m_savedFont && m_dc)
        SelectObject(m_dc, m_savedFont);
    m_charsetRuns = runs;
    SelectLatinFont();
}

template <class Step>
void CGdiGraphics::ForEachRun(const wchar_t* text, int len, Step&& step) {
    len = TextLength(text, len);
    if (!m_charsetRuns) {
        step(text, len);
        return;
    }
    // ForEachScriptRun is not told to stop, so after a step returns false the remaining runs are
    // skipped here.
    bool going = true;
    GfxText::ForEachScriptRun(text, len, [&](const GfxText::ScriptRun& run) {
        if (!going)
            return;
        CSelectGuard font(m_dc, RunFont(run.key));
        going = step(text + run.start, run.length);
    });
}

bool CGdiGraphics::TextOut(int x, int y, const wchar_t* text, int len) {
    ForEachRun(text, len, [&](const wchar_t* run, int n) {
        ::TextOutW(m_dc, x, y, run, n);
        SIZE size;
        // Each run starts where the measured width of the one before ends.
        if (GetTextExtentPoint32W(m_dc, run, n, &size))
            x += size.cx;
        return true;
    });
    return true;
}

bool CGdiGraphics::DrawText(const wchar_t* text, int len, const RECT& rect) {
    RECT box = rect;
    ForEachRun(text, len, [&](const wchar_t* run, int n) {
        // With edges 0 and 100 and runs 60, 50 and 20 wide, the second starts at 60, and the third
        // would start at 110 and is not drawn.
        if (box.left >= box.right)
            return false;
        ::DrawTextW(m_dc, run, n, &box, kSingleLine);
        SIZE size;
        if (GetTextExtentPoint32W(m_dc, run, n, &size))
            box.left += size.cx;
        return true;
    });
    return true;
}

bool CGdiGraphics::DrawTextEx(const wchar_t* text, int len, const RECT& rect, UINT flags) {
    RECT box = rect;
    // Without runs the Latin font is already selected, so no font is given to the guard.
    CSelectGuard font(m_dc, m_charsetRuns ? RunFont(GfxText::kLatinRunKey) : nullptr);
    ::DrawTextW(m_dc, text, TextLength(text, len), &box, flags | DT_NOPREFIX);
    return true;
}

bool CGdiGraphics::GetTextExtent(const wchar_t* text, int len, SIZE* size) {
    *size = {0, 0};
    ForEachRun(text, len, [&](const wchar_t* run, int n) {
        SIZE part;
        if (GetTextExtentPoint32W(m_dc, run, n, &part)) {
            size->cx += part.cx;
            size->cy = part.cy > size->cy ? part.cy : size->cy;
        }
        return true;
    });
    return true;
}

bool CGdiGraphics::SetTextColor(const ColorAlpha& colour) {
    return ::SetTextColor(m_dc, colour.color) != CLR_INVALID;
}

bool CGdiGraphics::GetClipBox(RECT* rect) {
    const int kind = ::GetClipBox(m_dc, rect);
    // An empty clip (NULLREGION) counts as false, just like an error.
    return kind == SIMPLEREGION || kind == COMPLEXREGION;
}

bool CGdiGraphics::SetClipRect(const RECT& rect) {
    if (m_clipState < 0) {
        CRegionOwner saved(CreateRectRgn(0, 0, 0, 0));
        // GetClipRgn returns 1 when it has copied a region, 0 for no clip and -1 on error; the
        // last two are both stored as 0.
        m_clipState = saved && GetClipRgn(m_dc, saved.Get()) == 1 ? 1 : 0;
        if (m_clipState == 1)
            m_savedClip = std::move(saved);
    }
    CRegionOwner clip(CreateRectRgnIndirect(&rect));
    // SelectClipRgn works on a copy, so the region can be deleted on return. It replaces the
    // current clip rather than intersecting with it.
    SelectClipRgn(m_dc, clip.Get());
    return true;
}

void CGdiGraphics::RestoreClip() {
    if (m_clipState < 0)
        return;
    // A null region removes clipping, which is how a context without a clip is restored.
    SelectClipRgn(m_dc, m_clipState == 1 ? m_savedClip.Get() : nullptr);
    m_savedClip.Reset();
    m_clipState = -1;
}
