#include "MPShared/display/lyric_show_obj.h"

bool CLyricShowObj::SetProperty(const wchar_t* name, const wchar_t* value) {
    return CUIObject::SetProperty(name, value);
}
void CLyricShowObj::AdjustHue(float, float, float) {}
bool CLyricShowObj::OnSettingChanged(const wchar_t*, const wchar_t*) {
    return false;
}
void CLyricShowObj::ApplySkinStyle(bool) {}
void CLyricShowObj::LoadSettings() {}
void CLyricShowObj::LoadOutlineSettings() {}
void CLyricShowObj::LoadHilightFill() {}
void CLyricShowObj::LoadLowlightFill() {}
void CLyricShowObj::SetBgColor(const wchar_t*) {}
void CLyricShowObj::SetFont(const CFontInfo& font) {
    m_font.Create(font);
    m_lineHeight = m_font.GetGlyphHeight();
}
