#include "MPShared/display/lyric_show_agent.h"

#include "MPShared/display/lyric_show_obj.h"
#include "skin/skin_values.h"

void GetLyrDisplayStyleKey(CSkinWnd*, bool& floating, std::wstring& key) {
    floating = false;
    key = L"LyrDisplayStyle";
}
void GetLyrDisplayStyle(CSkinWnd*, std::wstring&) {}
void SetLyrDisplayStyle(CSkinWnd*, const wchar_t*) {}

CLyricShowAgentObj::CLyricShowAgentObj() {}
CLyricShowAgentObj::~CLyricShowAgentObj() {}
bool CLyricShowAgentObj::SetProperty(const wchar_t* name, const wchar_t* value) {
    return CUIObject::SetProperty(name, value);
}
void CLyricShowAgentObj::OnCreate() {}
bool CLyricShowAgentObj::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind));
}
void CLyricShowAgentObj::OnEvent(IEvent*) {}
void CLyricShowAgentObj::CreateStyleObject(const wchar_t*, bool) {}
void CLyricShowAgentObj::ShowToolbar() {}
