#include "base/win32/popup_menu.h"

#include "base/app_env.h"
#include "base/win32/base_wnd.h"
#include "base/win32/widget_localization.h"

namespace {

BOOL Track(HMENU menu, UINT flags, int x, int y, CBaseWnd* owner, const RECT* exclude) {
    TPMPARAMS params = {};
    params.cbSize = sizeof(params);
    if (exclude)
        params.rcExclude = *exclude;
    return ::TrackPopupMenuEx(menu, flags, x, y, owner ? owner->GetHwnd() : nullptr,
                              exclude ? &params : nullptr);
}

} // namespace

BOOL CTSMenu::TrackPopupMenu(int x, int y, CBaseWnd* owner, const RECT* exclude) {
    return Track(GetMenu(), 0, x, y, owner, exclude);
}

BOOL CTSMenu::TrackPopupMenuEx(int x, int y, int subMenu, CBaseWnd* owner, const RECT* exclude) {
    return Track(GetSubMenu(subMenu), TPM_RIGHTBUTTON, x, y, owner, exclude);
}

bool CTSMenu::OnItemCommand(CBaseWnd*, UINT) {
    return false;
}

bool CTSMenu::AppendItem(UINT id, const wchar_t* text) {
    return AppendMenuW(m_menu.Get(), MF_STRING, id, text);
}

bool CTSMenu::InsertItem(int position, UINT id, const wchar_t* text) {
    return InsertMenuW(GetMenu(), position, MF_BYPOSITION | MF_STRING, id, text);
}

bool CTSMenu::LoadMenu(UINT resourceId) {
    m_menu.Reset(::LoadMenuW(GetModuleInstance(), MAKEINTRESOURCEW(resourceId)));
    m_subMenuIndex = -1;
    if (!m_menu)
        return false;
    TranslateMenu(*this);
    OnMenuLoaded();
    return true;
}

bool CTSMenu::LoadSubMenu(UINT resourceId, int index) {
    m_menu.Reset(::LoadMenuW(GetModuleInstance(), MAKEINTRESOURCEW(resourceId)));
    m_subMenuIndex = index;
    if (!m_menu)
        return false;
    TranslateMenuHandle(GetMenu());
    OnMenuLoaded();
    return true;
}

bool CTSMenu::CreatePopup() {
    m_menu.Reset(CreatePopupMenu());
    return static_cast<bool>(m_menu);
}

bool CTSMenu::AppendSeparator() {
    return AppendMenuW(m_menu.Get(), MF_SEPARATOR, 0, nullptr);
}

HMENU CTSMenu::GetMenu() const {
    return m_subMenuIndex == -1 || !m_menu ? m_menu.Get() : ::GetSubMenu(m_menu.Get(), m_subMenuIndex);
}

HMENU CTSMenu::GetSubMenu(int index) const {
    const HMENU current = GetMenu();
    return current ? ::GetSubMenu(current, index) : nullptr;
}

void CTSMenu::EnableItem(UINT id, bool enable) {
    EnableMenuItem(GetMenu(), id, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

void CTSMenu::CheckItem(UINT id, bool check) {
    CheckMenuItem(GetMenu(), id, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
}

void CTSMenu::CheckRadioItem(UINT id, UINT firstId, UINT lastId) {
    CheckMenuRadioItem(GetMenu(), firstId, lastId, id, MF_BYCOMMAND);
}

bool CTSMenu::DeleteItem(int position) {
    return DeleteMenu(GetMenu(), position, MF_BYPOSITION);
}

bool CTSMenu::GetItemInfo(UINT item, std::wstring& text, UINT& id, bool& hasSubMenu, bool byPosition) const {
    wchar_t buffer[256] = {};
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_TYPE | MIIM_DATA;
    info.dwTypeData = buffer;
    info.cch = 256;
    const HMENU menu = GetMenu();
    if (!menu || !GetMenuItemInfoW(menu, item, byPosition, &info))
        return false;
    text = (info.fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW)) ? L"" : buffer;
    id = info.wID;
    hasSubMenu = info.hSubMenu != nullptr;
    return true;
}

bool TranslateMenu(CTSMenu& menu) {
    return TranslateMenuHandle(menu.GetMenu());
}
