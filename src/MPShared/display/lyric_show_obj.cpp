#include "MPShared/display/lyric_show_obj.h"

#include "skin/skin_values.h"

int32_t LyrDrawOptFromText(const wchar_t* text) {
    if (text && SkinNameEqual(text, L"normal"))
        return LDO_NORMAL;
    if (text && SkinNameEqual(text, L"fadeout"))
        return LDO_FADEOUT;
    return LDO_FADEIN;
}

const wchar_t* LyrDrawOptToText(int32_t value) {
    return value == LDO_NORMAL ? L"normal" : value == LDO_FADEOUT ? L"fadeout" : L"fadein";
}

int32_t LyrAlignFromText(const wchar_t* text) {
    if (text && SkinNameEqual(text, L"left"))
        return LA_LEFT;
    if (text && SkinNameEqual(text, L"right"))
        return LA_RIGHT;
    return LA_CENTER;
}

bool IsTrueText(const wchar_t* text) {
    return text && ParseSkinBool(text);
}

CLyricShowObj::CLyricShowObj() {}
CLyricShowObj::~CLyricShowObj() {}

void CLyricShowObj::OnCreate() {}
void CLyricShowObj::OnKeyDown(uint32_t, uint32_t) {}
bool CLyricShowObj::OnLButtonUp(uint32_t, int32_t, int32_t) {
    return false;
}
bool CLyricShowObj::OnLButtonDown(uint32_t, int32_t, int32_t) {
    return false;
}
bool CLyricShowObj::OnMouseMove(uint32_t, int32_t, int32_t) {
    return false;
}
void CLyricShowObj::OnMouseWheel(int32_t, uint32_t, int32_t, int32_t) {}
void CLyricShowObj::Draw(CRawGraph* canvas) {
    m_links.clear();
    DrawLyrics(canvas, nullptr);
}
void CLyricShowObj::OnTimer(uint32_t) {}
void CLyricShowObj::OnSize(int32_t, int32_t) {}
bool CLyricShowObj::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind));
}
void CLyricShowObj::DrawLyrics(CRawGraph*, CRect* changed) {
    if (changed)
        *changed = CRect(m_rect.left, m_rect.top, m_rect.left, m_rect.top);
}
void CLyricShowObj::OnPositionChanged() {}
void CLyricShowObj::OnLyricsChanged() {}
void CLyricShowObj::OnEvent(IEvent*) {}
int32_t CLyricShowObj::GetSegmentWidth(LyricsSegment&, CRawGraph*) {
    return 0;
}
int32_t CLyricShowObj::GetLineWidth(CRawGraph*, LyricsLine&) {
    return 0;
}
void CLyricShowObj::ClearSegmentWidthCache(std::vector<std::unique_ptr<LyricsLine>>& lines) {
    for (auto& line : lines)
        for (auto& segment : line->segments)
            segment->layout = 0;
}
int32_t CLyricShowObj::GetAlignedX(CRawGraph*, LyricsLine&) {
    return m_rect.left + m_XMargin;
}
int32_t CLyricShowObj::GetAnchorY() const {
    return m_rect.top + m_rect.Height() / 2;
}
int32_t CLyricShowObj::GetLineFadeAlpha(const LyricsLine&) const {
    return 255;
}
bool CLyricShowObj::IsKaraokeMode() const {
    return m_Karaoke;
}
void CLyricShowObj::DrawBackground(CRawGraph*, const CRect&) {}
int32_t CLyricShowObj::GetLineStep() const {
    return m_lineHeight + m_LineSpacing + (m_outline ? 2 : 0);
}
CRect CLyricShowObj::GetTextArea() const {
    return CRect(m_rect.left + m_XMargin, m_rect.top + m_vertMargin, m_rect.right - m_XMargin,
                 m_rect.bottom - m_vertMargin);
}
void CLyricShowObj::CopyDocumentLines() {}
bool CLyricShowObj::OnLinkMouse(int32_t, int32_t, bool) {
    return false;
}
bool CLyricShowObj::IsOverAnchor(int32_t) const {
    return false;
}
