#include "skin/skin_wnd.h"

CSkinWnd::CSkinWnd() = default;
CSkinWnd::~CSkinWnd() = default;

void CSkinWnd::OnActivate(bool active) {
    m_active = active;
}
void CSkinWnd::OnCommand(int, int) {}
void CSkinWnd::OnContextMenu(int, int) {}
bool CSkinWnd::OnCreate() {
    return CBaseWnd::OnCreate();
}
void CSkinWnd::OnDestroy() {
    CBaseWnd::OnDestroy();
}
void CSkinWnd::OnDropFiles(HDROP) {}
void CSkinWnd::OnKeyDown(UINT, LPARAM) {}
void CSkinWnd::OnKeyUp(UINT, LPARAM) {}
void CSkinWnd::OnChar(UINT) {}
void CSkinWnd::OnLButtonUp(UINT, int, int) {}
void CSkinWnd::OnLButtonDown(UINT, int, int) {}
void CSkinWnd::OnLButtonDblClk(UINT, int, int) {}
void CSkinWnd::OnRButtonUp(UINT, int, int) {}
void CSkinWnd::OnRButtonDown(UINT, int, int) {}
void CSkinWnd::OnMouseMove(UINT, int, int) {}
void CSkinWnd::OnMouseWheel(int, UINT, int, int) {}
void CSkinWnd::OnMove(int, int) {}
void CSkinWnd::OnPaint(ITSGraphicsBase*) {}
void CSkinWnd::OnKillFocus() {}
void CSkinWnd::OnSetFocus() {}
void CSkinWnd::OnSize(int, int) {}
void CSkinWnd::OnSizeState(int) {}
void CSkinWnd::OnTimer(UINT_PTR) {}
void CSkinWnd::OnHScroll(int, int, IScrollBar*) {}
void CSkinWnd::OnVScroll(int, int, IScrollBar*) {}
void CSkinWnd::OnLanguageChanged() {}
void CSkinWnd::Invalidate(const RECT* rect, bool erase) {
    CBaseWnd::Invalidate(rect, erase);
}
LRESULT CSkinWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return CBaseWnd::WindowProc(message, wParam, lParam);
}

int CSkinWnd::CreateSkinWnd(const wchar_t*, const wchar_t*, CSkinFactory*, const wchar_t*) {
    return 1;
}
int CSkinWnd::ReloadSkin() {
    return 13;
}
int CSkinWnd::ChangeSkin(std::wstring) {
    return 13;
}
void CSkinWnd::ClearSkin() {}
void CSkinWnd::InvalidateUIObject(CUIObject*) {}
void CSkinWnd::ResetBackBuffer() {}
void CSkinWnd::OnSkinLoaded() {}
void CSkinWnd::RestoreWndRect() {}
void CSkinWnd::MoveWndRect(const RECT&, bool) {}
void CSkinWnd::MoveWnd(int, int, int, int, bool) {}
bool CSkinWnd::OnSkinCommand(int) {
    return false;
}
void CSkinWnd::PostSkinCommand(int) {}
void CSkinWnd::OnCtrlNotify(const IUIObjNotify&) {}
void CSkinWnd::OnUIObjectRemoved(CUIObject*) {}
void CSkinWnd::OnUIObjectAdded(CUIObject*) {}
void CSkinWnd::AdjustHue(float, float, float) {}
void CSkinWnd::UpdateScreenRect(const CRect&) {}
bool CSkinWnd::SetProperty(std::wstring_view, std::wstring_view) {
    return false;
}
bool CSkinWnd::LoadPropertyElement(const CXmlNode&) {
    return false;
}
void CSkinWnd::CreateFromXml(const CXmlNode&) {}

void CSkinWnd::GetSnapWindows(std::vector<CBaseWnd*>&) {}
void CSkinWnd::GetDockedWindows(std::vector<CBaseWnd*>&) {}
bool CSkinWnd::GetCheckState(int) {
    return false;
}
bool CSkinWnd::GetRadioState(int) {
    return false;
}

CSkinContainer* CSkinWnd::GetRootContainer() const {
    return nullptr;
}
void CSkinWnd::SetCapture(CUIObject*) {}
void CSkinWnd::ReleaseCapture(CUIObject*) {}
void CSkinWnd::SetFocusUIObject(CUIObject*) {}
CUIObject* CSkinWnd::GetFocusUIObject() {
    return nullptr;
}
void CSkinWnd::FocusNext() {}
void CSkinWnd::FocusPrev() {}
void CSkinWnd::CheckFocus() {}
UINT CSkinWnd::RegisterTimer(CUIObject*, UINT) {
    return 0;
}
void CSkinWnd::UnregisterTimer(CUIObject*, UINT) {}
void CSkinWnd::UnregisterTimers(CUIObject*) {}
bool CSkinWnd::RemoveUIObject(CUIObject*, bool) {
    return false;
}
CUIObject* CSkinWnd::FindUIObjectById(int, const wchar_t*) const {
    return nullptr;
}
CUIObject* CSkinWnd::FindUIObjectByKind(const wchar_t*) const {
    return nullptr;
}
void CSkinWnd::AddToolTip(const wchar_t*, const CRect&, uint32_t) {}
void CSkinWnd::RemoveToolTip(uint32_t) {}
const wchar_t* CSkinWnd::GetScrollBarType(int) const {
    return L"";
}
void CSkinWnd::GetCursorClientPos(CPoint&) {}
void CSkinWnd::NotifyCtrlEvent(const IUIObjNotify& event) {
    OnCtrlNotify(event);
}
bool CSkinWnd::GetPropertyValue(std::wstring_view, std::wstring&) const {
    return false;
}
bool CSkinWnd::IsRectOffScreen(const RECT&) {
    return false;
}

CRawGraph* CSkinWnd::GetBackBuffer() {
    return nullptr;
}
void CSkinWnd::DrawBackground(CRawGraph*, const CRect*, bool) {}
void CSkinWnd::SetTranslucency(int, bool, COLORREF, bool) {}
CSkinFontProperty* CSkinWnd::GetWndFont() const {
    return nullptr;
}

CSkinWnd::CDispatchScope::CDispatchScope(CSkinWnd& wnd) : m_wnd(wnd) {
    ++m_wnd.m_dispatchDepth;
}
CSkinWnd::CDispatchScope::~CDispatchScope() {
    m_wnd.LeaveDispatch();
}
void CSkinWnd::LeaveDispatch() {
    --m_dispatchDepth;
}
void CSkinWnd::DeleteUIObjectLater(CUIObject*) {}

// Focus path, drag and resize members follow with the tree.
CUIObject* CUIFocusPath::Resolve(CSkinContainer*) {
    return nullptr;
}
bool CUIFocusPath::Set(CSkinContainer*, CUIObject*) {
    return false;
}
