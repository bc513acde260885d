/*
 * Cuts an image into head, middle and tail along one axis and fits them to the object's rectangle.
 * One Draw serves both directions by working in along-axis and cross-axis terms, swapping them
 * back to x and y only in the drawing calls. The two derived classes supply just the direction,
 * the attribute names and the class name.
 */
#include "skin/controls/skin_scale_image.h"

#include <algorithm>

#include "gfx/raw_graph.h"
#include "skin/controls/control_support.h"
#include "skin/skin_values.h"

namespace {

// Each object keeps a reference to its table, so the tables must outlive the objects; at namespace
// scope they do.
const CSkinScaleImage::AxisNames kXNames = {{L"StretchStartX", L"ImageScaleXStart"},
                                            {L"StretchEndX", L"ImageScaleXEnd"}};
const CSkinScaleImage::AxisNames kYNames = {{L"StretchStartY", L"ImageScaleYStart"},
                                            {L"StretchEndY", L"ImageScaleYEnd"}};

bool IsOneOf(const wchar_t* name, const wchar_t* const (&names)[2]) {
    return SkinNameEqual(name, names[0]) || SkinNameEqual(name, names[1]);
}

// Skin values may be anything: sizes are worked out in 64 bits and pieces that leave 32 bits are not
// drawn.
int32_t Narrow(int64_t value) {
    // Draw checks the lengths first, so the clamp can only alter positions and source starts.
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

bool CSkinScaleImage::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CUIObject::SetProperty(name, value))
        return true;
    if (!name)
        return false;
    // Null must not reach the std::wstring assignment below.
    if (!value)
        value = L"";
    if (SkinNameEqual(name, L"Image")) {
        m_file = value;
        LoadObjectImage(*this, m_image, value);
    } else if (SkinNameEqual(name, L"ImageRect")) {
        SetImageRectAttr(m_image, name, value);
    } else if (IsOneOf(name, m_names.start)) {
        m_stretchStart = ParseSkinInt(value);
    } else if (IsOneOf(name, m_names.end)) {
        m_stretchEnd = ParseSkinInt(value);
    } else if (SkinNameEqual(name, L"BlendPixMode")) {
        m_blendMode = static_cast<uint32_t>(LookupBlendMode(value));
    } else {
        return false;
    }
    return true;
}

void CSkinScaleImage::Draw(CRawGraph* canvas) {
    if (!canvas || !m_image.IsValid())
        return;
    // Along the axis: the image's extent [o, o + n), the object's [a, b). Across it: the image's
    // offset and size, the object's position and size.
    const int64_t o = m_vertical ? m_image.Y() : m_image.X();
    const int64_t n = m_vertical ? m_image.Height() : m_image.Width();
    const int64_t a = m_vertical ? m_rect.top : m_rect.left;
    const int64_t b = m_vertical ? m_rect.bottom : m_rect.right;
    const int32_t crossSrc = m_vertical ? m_image.X() : m_image.Y();
    const int32_t crossSize = m_vertical ? m_image.Width() : m_image.Height();
    const int32_t crossPos = m_vertical ? m_rect.left : m_rect.top;
    const int32_t crossExtent = m_vertical ? m_rect.Width() : m_rect.Height();

    const int64_t s = m_stretchStart, e = m_stretchEnd;
    // For an image at 10 with width 30, a stretch from 18 to 32 and an object from 100 to 200,
    // head and tail are 8 each and the middle is 84. The pieces then land at 100, 108 and 192, and
    // the middle is stretched from 14 source pixels.
    const int64_t head = s - o, tail = o + n - e, middle = (b - a) - head - tail;
    // Each piece: position along the axis, length there, source start and length.
    const int64_t pieces[3][4] = {
        {a, head, o, head}, {a + head, middle, s, e - s}, {b - tail, tail, e, tail}};
    for (int i = 0; i < 3; ++i) {
        const int64_t* p = pieces[i];
        // In an object shorter than both ends the middle is negative and skipped, and the ends
        // overlap with the tail on top. A stretch end at or before its start also drops the
        // middle.
        if (p[1] <= 0 || p[3] <= 0 || p[1] > INT32_MAX || p[3] > INT32_MAX)
            continue;
        const int32_t pos = Narrow(p[0]), len = Narrow(p[1]), src = Narrow(p[2]), srcLen = Narrow(p[3]);
        // The middle takes the object's size across the axis, while the ends keep the image's own;
        // all three line up when the two sizes are equal.
        if (i == 1) {
            if (m_vertical)
                m_image.StretchDrawPart(canvas, crossPos, pos, crossExtent, len, crossSrc, src, crossSize,
                                        srcLen, m_blendMode);
            else
                m_image.StretchDrawPart(canvas, pos, crossPos, len, crossExtent, src, crossSrc, srcLen,
                                        crossSize, m_blendMode);
        } else if (m_vertical) {
            m_image.DrawPart(canvas, crossPos, pos, crossSize, len, crossSrc, src, m_blendMode);
        } else {
            m_image.DrawPart(canvas, pos, crossPos, len, crossSize, src, crossSrc, m_blendMode);
        }
    }
}

CSkinXScaleImage::CSkinXScaleImage() : CSkinScaleImage(false, kXNames) {}

// Goes straight to CUIObject, as the shared base has no kind name of its own.
bool CSkinXScaleImage::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind));
}

// True selects the vertical axis, so the stretch values are read as y coordinates.
CSkinYScaleImage::CSkinYScaleImage() : CSkinScaleImage(true, kYNames) {}

bool CSkinYScaleImage::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind));
}
