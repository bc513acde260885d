// Putting one line on the canvas: the look that the draw option, the line's role and its fade give,
// the word sweep of karaoke, outlines and the rectangles of link text.

#include "MPShared/display/lyric_show_obj.h"

#include "gfx/raw_graph.h"
#include "lyrics/lyrics_document.h"
#include "skin/skin_wnd.h"

namespace {

// What DrawLine puts on the font and hands to the canvas. The font's fill is set while the look is
// chosen; alpha is the canvas's constant alpha for each segment, or -1 to leave it.
struct LineLook {
    // The border matters only when the text is drawn outlined; DrawSegmentText ignores it
    // otherwise.
    ColorAlpha text, border;
    int32_t alpha = -1;
};

// The font is shared by all looks and keeps its fill between lines, so a fill without an image
// must clear the previous one. The image stays owned by fill.
void SetFill(CRawBmpFont& font, const LyrTextFill& fill) {
    if (fill.HasImage())
        font.SetFillImage(fill.image.get());
    else
        font.SetFillNone();
}

LineLook Plain(CRawBmpFont& font, const LyrTextFill& fill) {
    SetFill(font, fill);
    return {fill.Foreground(), fill.Border()};
}

// From the lowlight look at 0 to the highlight look at 255.
LineLook Blend(CRawBmpFont& font, const LyrTextFill& hi, const LyrTextFill& low, int a) {
    // The border is blended as a colour in every case; the text colour is blended only when
    // neither side has an image.
    LineLook look{hi.Foreground(), ColorAlpha(BlendColor(low.Border().color, hi.Border().color, a))};
    ColorAlpha hiFg = hi.Foreground(), lowFg = low.Foreground();
    if (!hi.HasImage() && !low.HasImage()) {
        font.SetFillNone();
        look.text = ColorAlpha(BlendColor(lowFg.color, hiFg.color, a));
    } else if (!hi.HasImage()) {
        // A side without an image takes part with its flat colour. At a = 64 the lowlight image
        // weighs 191 and the highlight colour 64; the two weights always add up to 255.
        font.SetFillImageColor(low.image.get(), 255 - a, &hiFg, a);
    } else if (!low.HasImage()) {
        font.SetFillImageColor(hi.image.get(), a, &lowFg, 255 - a);
    } else {
        font.SetFillImages(hi.image.get(), low.image.get(), a, 255 - a);
    }
    return look;
}

// From the highlight colour at 0 to the background at 255.
LineLook HighlightToBackground(CRawBmpFont& font, const LyrTextFill& hi, const ColorAlpha& bg, int a) {
    // Blends flat colours only, which suffices because DrawLine comes here only when the highlight
    // has no image.
    font.SetFillNone();
    return {ColorAlpha(BlendColor(hi.Foreground().color, bg.color, a)),
            ColorAlpha(BlendColor(hi.Border().color, bg.color, a))};
}

// From the background at 0 to the lowlight look at 255.
LineLook BackgroundToLowlight(CRawBmpFont& font, const LyrTextFill& low, const ColorAlpha& bg, int a) {
    // The lowlight may have an image even over a plain background, so here the background colour
    // is mixed into the picture by weight.
    LineLook look{low.Foreground(), ColorAlpha(BlendColor(bg.color, low.Border().color, a))};
    if (low.HasImage()) {
        font.SetFillImageColor(low.image.get(), a, &bg, 255 - a);
    } else {
        font.SetFillNone();
        look.text = ColorAlpha(BlendColor(bg.color, low.Foreground().color, a));
    }
    return look;
}

// Leaves the colours alone and lets the canvas do the fading, for backgrounds that are not one
// known colour.
LineLook Translucent(CRawBmpFont& font, const LyrTextFill& fill, int a) {
    LineLook look = Plain(font, fill);
    look.alpha = a;
    return look;
}

} // namespace

namespace {

// The outline rule: outlined when asked for or over a picture, else plain in the text colour.
void DrawSegmentText(CLyricShowObj& obj, CRawGraph* canvas, const LyricsSegment& segment, int32_t x,
                     int32_t y, const ColorAlpha& text, const ColorAlpha& border) {
    const int32_t length = int32_t(segment.text.size());
    if (obj.m_outline || obj.HasBackgroundPicture()) {
        canvas->TextOutEffect(x, y, segment.text.c_str(), length, text, border);
    } else {
        canvas->SetTextColor(text);
        canvas->TextOut(x, y, segment.text.c_str(), length);
    }
}

// As DrawSegmentText, but limited to rect; skip is handed on to the canvas, and the karaoke sweep
// passes the width already sung.
void DrawSegmentClipped(CLyricShowObj& obj, CRawGraph* canvas, const LyricsSegment& segment,
                        const CRect& rect, int32_t skip, const ColorAlpha& text, const ColorAlpha& border) {
    const int32_t length = int32_t(segment.text.size());
    if (obj.m_outline || obj.HasBackgroundPicture()) {
        canvas->TextOutEffectInRect(segment.text.c_str(), length, rect, text, border, skip);
    } else {
        canvas->SetTextColor(text);
        canvas->TextOutInRect(segment.text.c_str(), length, rect, skip);
    }
}

// Two pixels more when outlining is asked for; an outline drawn only because of a background
// picture does not add them.
int32_t TextRowHeight(const CLyricShowObj& obj) {
    return obj.m_lineHeight + (obj.m_outline ? 2 : 0);
}

} // namespace

// Picks one look for the whole line, then draws its segments from left to right. False means that
// nothing was drawn: no canvas, or a fade-out line that has reached 0.
bool CLyricShowObj::DrawLine(CRawGraph* canvas, LyricsLine& line, int32_t x, int32_t y, int32_t role) {
    if (!canvas)
        return false;
    const int f = GetLineFadeAlpha(line);
    const bool karaoke = IsKaraokeMode();
    CSkinWnd* window = GetSkinWnd();
    // Blending towards m_bgColor looks like fading only where that colour really lies behind the
    // text. A translucent window or a picture needs real alpha, and so does a highlight image,
    // which HighlightToBackground could not blend.
    const bool opaqueBg =
        !(window && window->IsTranslucent()) && !HasBackgroundPicture() && !m_hilight.HasImage();
    const bool edge = f == 0 || f == 255;

    LineLook look;
    // The current line, and any other role than before and after, takes the full highlight
    // whatever the draw option or fade.
    if (role != LR_BEFORE && role != LR_AFTER) {
        look = Plain(m_font, m_hilight);
    } else if (m_LyrDrawOpt == LDO_FADEIN) {
        // Both ends of the range give the plain lowlight, so only fades from 1 to 254 are blended.
        // In karaoke the lines still to come do not blend either.
        if (edge || (role == LR_AFTER && karaoke))
            look = Plain(m_font, m_lowlight);
        else
            look = Blend(m_font, m_hilight, m_lowlight, f);
    } else if (m_LyrDrawOpt == LDO_FADEOUT) {
        if (f == 0)
            return false;
        // The highlight blend runs towards the background, hence 255 - f: a fade of 200 passes 55
        // and keeps 200/255 of the highlight. In karaoke, lines to come fade in the lowlight look
        // instead, which takes f directly.
        if (role == LR_BEFORE || !karaoke)
            look = opaqueBg ? HighlightToBackground(m_font, m_hilight, m_bgColor, 255 - f)
                            : Translucent(m_font, m_hilight, f);
        else
            look = opaqueBg ? BackgroundToLowlight(m_font, m_lowlight, m_bgColor, f)
                            : Translucent(m_font, m_lowlight, f);
    } else {
        // Without fading, karaoke leaves lines already sung highlighted; otherwise all lines but
        // the current one are lowlight.
        look = role == LR_BEFORE && karaoke ? Plain(m_font, m_hilight) : Plain(m_font, m_lowlight);
    }

    if (x == kAlignedX)
        x = GetAlignedX(canvas, line);
    const uint32_t oldAlpha = canvas->GetAlpha();
    for (auto& segment : line.segments) {
        const int32_t width = GetSegmentWidth(*segment, canvas);
        // Set and restored around each segment, so the caller gets the canvas back with the alpha
        // it had.
        if (look.alpha >= 0)
            canvas->SetAlpha(uint32_t(look.alpha));
        DrawSegmentText(*this, canvas, *segment, x, y, look.text, look.border);
        if (look.alpha >= 0)
            canvas->SetAlpha(oldAlpha);
        // The target is the text of the line, not of the segment; a line without text gets no
        // link.
        if ((segment->flags & kSegLinkText) && !line.text.empty())
            SetLinkRect(line, line.text, x, y, width, TextRowHeight(*this));
        x += width;
    }
    return true;
}

// Draws in the caller's colours without touching the font's fill, so a fill image left by an
// earlier line stays in effect unless the caller sets another.
void CLyricShowObj::DrawLineText(CRawGraph* canvas, LyricsLine& line, int32_t x, int32_t y,
                                 const ColorAlpha& text, const ColorAlpha& border) {
    if (!canvas)
        return;
    if (x == kAlignedX)
        x = GetAlignedX(canvas, line);
    for (auto& segment : line.segments) {
        const int32_t width = GetSegmentWidth(*segment, canvas);
        DrawSegmentText(*this, canvas, *segment, x, y, text, border);
        if ((segment->flags & kSegLinkText) && !line.text.empty())
            SetLinkRect(line, line.text, x, y, width, TextRowHeight(*this));
        x += width;
    }
}

// Draws in three steps from left to right: finished words highlighted, the current word split at
// the play position, the rest lowlight. The font's fill has to change together with the colours at
// each step.
void CLyricShowObj::DrawKaraokeLine(CRawGraph* canvas, LyricsLine& line, int32_t x, int32_t y) {
    if (!canvas || line.segments.empty())
        return;
    // The first segment decides: a link line is not swept but drawn whole, which also records its
    // rectangle.
    if (line.segments[0]->flags & kSegLinkText) {
        DrawLine(canvas, line, x, y, LR_CURRENT);
        return;
    }
    if (x == kAlignedX)
        x = GetAlignedX(canvas, line);
    const int64_t t = m_document ? m_document->GetPlayTime() : 0;
    const int32_t h = TextRowHeight(*this);
    auto& segments = line.segments;
    size_t i = 0;

    SetFill(m_font, m_hilight);
    // A word that ends exactly at t is not finished yet; it goes through the sweep below with its
    // full width sung.
    for (; i < segments.size() && segments[i]->end < t; ++i) {
        DrawSegmentText(*this, canvas, *segments[i], x, y, m_hilight.Foreground(), m_hilight.Border());
        x += GetSegmentWidth(*segments[i], canvas);
    }
    if (i == segments.size())
        return;

    // The current word: swept once it has begun; before its start it is wholly unsung.
    const LyricsSegment& current = *segments[i];
    const int32_t w = GetSegmentWidth(*segments[i], canvas);
    const bool begun = current.start < t;
    int32_t sung = 0;
    // A word from 1000 to 1500, 80 pixels wide, has 200 * 80 / 500 = 32 pixels sung at 1200. The
    // loop above left end >= t and begun means start < t, so the result lies between 0 and w.
    if (begun && current.end != current.start)
        sung = int32_t((t - current.start) * w / (int64_t(current.end) - current.start));
    // The unsung part goes first, so that the sung part and its outline lie over it. A fully sung
    // word has none.
    if (sung != w) {
        SetFill(m_font, m_lowlight);
        // The right edge lies 1000 pixels beyond the word, so that the rectangle does not trim its
        // end.
        DrawSegmentClipped(*this, canvas, current, CRect(x, y, x + w + 1000, y + h), sung,
                           m_lowlight.Foreground(), m_lowlight.Border());
    }
    // A begun word shows its sung part even at 0 pixels: an outline reaches 4 pixels past it.
    if (begun) {
        SetFill(m_font, m_hilight);
        const int32_t right = x + sung + (m_outline ? 4 : 0);
        DrawSegmentClipped(*this, canvas, current, CRect(x, y, right, y + h), 0, m_hilight.Foreground(),
                           m_hilight.Border());
    }
    x += w;

    SetFill(m_font, m_lowlight);
    // Steps over the current word, whose width x already includes.
    for (++i; i < segments.size(); ++i) {
        DrawSegmentText(*this, canvas, *segments[i], x, y, m_lowlight.Foreground(), m_lowlight.Border());
        x += GetSegmentWidth(*segments[i], canvas);
    }
}

void CLyricShowObj::DrawCurrentLine(CRawGraph* canvas, LyricsLine& line, int32_t x, int32_t y) {
    if (IsKaraokeMode())
        DrawKaraokeLine(canvas, line, x, y);
    else
        DrawLine(canvas, line, x, y, LR_CURRENT);
}

// Keeps one entry per line, found by the line's address: redrawing moves the rectangle instead of
// adding another, and of several link segments in a line the last one drawn counts. The entry
// stores that address, so it must not outlive the line.
void CLyricShowObj::SetLinkRect(const LyricsLine& line, const std::wstring& target, int32_t x, int32_t y,
                                int32_t width, int32_t height) {
    const CRect rect(x, y, x + width, y + height);
    for (LyricLink& link : m_links) {
        if (link.line == &line) {
            if (link.target != target)
                link.target = target;
            link.rect = rect;
            return;
        }
    }
    m_links.push_back(LyricLink{&line, target, rect});
}
