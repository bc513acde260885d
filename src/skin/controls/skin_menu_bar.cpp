#include "skin/controls/skin_menu_bar.h"

#include <cwctype>

#include "base/sys_helpers.h"
#include "base/win32/popup_menu.h"
#include "gfx/raw_bmp_font.h"
#include "gfx/raw_graph.h"
#include "skin/controls/control_support.h"
#include "skin/skin_container.h"
#include "skin/skin_factory.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

constexpr uint32_t kTextFlags = kTextPrefix | kTextCenter | kTextVCenter;

// Shared with the hook procedure; the user-interface thread tracks one popup at a time.
struct MenuHookState {
    HHOOK hook = nullptr;
    HWND hidden = nullptr;
    HMENU popup = nullptr;
    bool topLevelActive = true;
    bool opensSubMenu = false;
};
MenuHookState g_menuHook;

LRESULT CALLBACK MenuFilterProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_MENU && lParam) {
        const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
        MenuHookState& state = g_menuHook;
        switch (msg.message) {
        case WM_MENUSELECT:
            state.topLevelActive = reinterpret_cast<HMENU>(msg.lParam) == state.popup;
            state.opensSubMenu = (HIWORD(msg.wParam) & MF_POPUP) != 0;
            break;
        case WM_INITMENUPOPUP: {
            const auto menu = reinterpret_cast<HMENU>(msg.wParam);
            state.topLevelActive = menu == state.popup;
            state.opensSubMenu = GetSubMenu(menu, LOWORD(msg.lParam)) != nullptr;
            break;
        }
        case WM_KEYDOWN:
            if ((msg.wParam == VK_LEFT && state.topLevelActive) ||
                (msg.wParam == VK_RIGHT && !state.opensSubMenu))
                SendMessageW(state.hidden, WM_KEYDOWN, msg.wParam, msg.lParam);
            break;
        case WM_MOUSEMOVE:
            // The hidden window takes the point as a screen point.
            SendMessageW(state.hidden, WM_MOUSEMOVE, msg.wParam, MAKELPARAM(msg.pt.x, msg.pt.y));
            break;
        default: break;
        }
    }
    return CallNextHookEx(g_menuHook.hook, code, wParam, lParam);
}

} // namespace

// The hidden window.

CMenuBarMsgHandler::~CMenuBarMsgHandler() {
    if (GetHwnd())
        DestroyWindow();
}

bool CMenuBarMsgHandler::CreateHidden() {
    return GetHwnd() || Create(L"", 0, 0, 1, 1, nullptr, WS_POPUP, 0);
}

void CMenuBarMsgHandler::OnKeyDown(UINT key, LPARAM) {
    m_bar.OnKeyDown(key, 0);
}

void CMenuBarMsgHandler::OnMouseMove(UINT keyFlags, int x, int y) {
    CSkinWnd* window = m_bar.GetSkinWnd();
    POINT point = {x, y};
    if (!window || !window->GetHwnd() || WindowFromPoint(point) != window->GetHwnd())
        return;
    window->ScreenToClient(point);
    m_bar.OnMouseMove(keyFlags, point.x, point.y);
}

LRESULT CMenuBarMsgHandler::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kMsgTrackItem) {
        // A popup's loop may dispatch this before it ends: asked again until the old popup is gone, as a
        // popup cannot open inside another's loop.
        if (m_tracking)
            PostMessageW(GetHwnd(), kMsgTrackItem, 0, 0);
        else
            m_bar.TrackItemMenu(); // the bar, and this window, may be gone afterwards
        return 0;
    }
    return CBaseWnd::WindowProc(message, wParam, lParam);
}

void CMenuBarMsgHandler::TrackPopup(CTSMenu& menu, int index, POINT anchor, const RECT& exclude) {
    HMENU popup = menu.GetSubMenu(index);
    if (!popup)
        return;
    const bool ownHook = !g_menuHook.hook;
    if (ownHook) {
        g_menuHook = MenuHookState{};
        g_menuHook.hidden = GetHwnd();
        g_menuHook.popup = popup;
        g_menuHook.hook = SetWindowsHookExW(WH_MSGFILTER, MenuFilterProc, nullptr, GetCurrentThreadId());
    }
    m_tracking = true;
    m_bar.Invalidate();
    // May run commands that delete the menu: it is not touched afterwards.
    menu.TrackPopupMenuEx(anchor.x, anchor.y, index, m_bar.GetSkinWnd(), &exclude);
    m_tracking = false;
    if (m_bar.IsInTree())
        m_bar.Invalidate();
    if (ownHook) {
        if (g_menuHook.hook)
            UnhookWindowsHookEx(g_menuHook.hook);
        g_menuHook = MenuHookState{};
    }
}

// The bar.

CSkinMenuBar::CSkinMenuBar() {
    m_msgFlags = UO_MSG_MOUSEMOVE | UO_MSG_LBUTTON | UO_MSG_SYSKEY;
}

CSkinMenuBar::~CSkinMenuBar() = default;

bool CSkinMenuBar::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind));
}

bool CSkinMenuBar::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CUIObject::SetProperty(name, value))
        return true;
    if (!name)
        return false;
    if (!value)
        value = L"";
    struct Colour {
        const wchar_t* name;
        ColorAlpha CSkinMenuBar::*colour;
        bool CSkinMenuBar::*outlined;
    };
    static const Colour colours[] = {
        {L"TextColorHover", &CSkinMenuBar::m_hoverText, nullptr},
        {L"TextOutlinedColorHover", &CSkinMenuBar::m_hoverOutline, &CSkinMenuBar::m_hoverOutlined},
        {L"TextColorPressed", &CSkinMenuBar::m_pressedText, nullptr},
        {L"TextOutlinedColorPressed", &CSkinMenuBar::m_pressedOutline, &CSkinMenuBar::m_pressedOutlined},
    };
    for (const Colour& row : colours) {
        if (SkinNameEqual(name, row.name)) {
            ParseColorAttr(value, this->*row.colour);
            if (row.outlined)
                this->*row.outlined = true;
            return true;
        }
    }
    if (SkinNameEqual(name, L"Menu")) {
        m_menuName = value;
        m_menu.reset();
        m_items.clear();
        m_current = -1;
        if (CSkinFactory* factory = GetObjectFactory(*this))
            factory->CreateSkinMenu(m_window, m_menu, value);
    } else if (SkinNameEqual(name, L"BgColorPressed")) {
        uint32_t colour = 0;
        if (ParseColor(value, colour))
            m_pressedBg.color = colour;
    } else if (SkinNameEqual(name, L"BgPressedAlpha")) {
        m_pressedBg.alpha = static_cast<uint32_t>(ParseSkinInt(value)) & 0xFF;
    } else {
        return m_font.SetProperty(name, value);
    }
    return true;
}

uint32_t CSkinMenuBar::FindMnemonic(const std::wstring& text) {
    const size_t amp = text.find(L'&');
    return amp != std::wstring::npos && amp + 1 < text.size() ? text[amp + 1] : 0;
}

void CSkinMenuBar::OnCreate() {
    m_handler.CreateHidden();
    m_font.SetParent(m_window);
    LoadItems();
}

// The menu is built anew, so that its items and the bar's texts are translated again.
void CSkinMenuBar::OnLanguageChanged() {
    if (m_menuName.empty())
        return;
    const std::wstring name = m_menuName;
    SetProperty(L"Menu", name.c_str());
    LoadItems();
    Invalidate();
}

void CSkinMenuBar::LoadItems() {
    m_items.clear();
    if (!m_menu)
        return;
    for (int32_t position = 0; position < kMaxItems; ++position) {
        Item item;
        UINT id = 0;
        if (!m_menu->GetItemInfo(static_cast<UINT>(position), item.text, id, item.opensPopup, true))
            continue;
        item.cmdId = id;
        item.mnemonic = FindMnemonic(item.text);
        m_items.push_back(std::move(item));
    }
}

int32_t CSkinMenuBar::GetItemLeft(int32_t index) const {
    int64_t left = m_rect.left;
    for (int32_t i = 0; i < index && i < static_cast<int32_t>(m_items.size()); ++i) {
        if (left + m_items[static_cast<size_t>(i)].width > m_rect.right)
            break;
        left += m_items[static_cast<size_t>(i)].width;
    }
    return static_cast<int32_t>(left);
}

int32_t CSkinMenuBar::HitItem(int32_t x) const {
    if (x < m_rect.left || x >= m_rect.right)
        return -1;
    int64_t left = m_rect.left;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const int64_t right = left + m_items[i].width;
        // Items that do not fit are not drawn, so they cannot be hit either.
        if (right > m_rect.right)
            return -1;
        if (right > x)
            return static_cast<int32_t>(i);
        left = right;
    }
    return -1;
}

void CSkinMenuBar::Draw(CRawGraph* canvas) {
    if (!canvas)
        return;
    SelectPropertyFont(canvas, m_font);
    const int32_t fontHeight = m_font.GetHeight();
    int64_t left = m_rect.left;
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        CSize extent;
        if (!canvas->GetTextExtent(item.text.c_str(), static_cast<int32_t>(item.text.size()), &extent))
            extent.cx = 0;
        item.width = extent.cx + fontHeight / 2;
        if (left + item.width > m_rect.right)
            break;
        const CRect rect(static_cast<int32_t>(left), m_rect.top, static_cast<int32_t>(left + item.width),
                         m_rect.bottom);
        left += item.width;

        const bool current = static_cast<int32_t>(i) == m_current;
        ColorAlpha text(m_font.GetTextColor()), outline(m_font.GetOutlineColor());
        bool outlined = m_font.IsOutlined();
        if (current && (m_pressed || m_handler.IsTracking())) {
            canvas->FillRect(&rect, m_pressedBg, 0x201);
            text = m_pressedText;
            outline = m_pressedOutline;
            outlined = m_pressedOutlined;
        } else if (current && m_hover) {
            text = m_hoverText;
            outline = m_hoverOutline;
            outlined = m_hoverOutlined;
        }
        DrawObjectText(canvas, item.text, rect, kTextFlags, outlined, text.color, outline.color);
    }
}

bool CSkinMenuBar::OnMouseMove(uint32_t, int32_t x, int32_t y) {
    if (x == m_lastMouse.x && y == m_lastMouse.y)
        return true;
    m_lastMouse = CPoint{x, y};
    const int32_t item = HitItem(x);
    const bool tracking = m_handler.IsTracking();
    if (item == -1 && !m_pressed && !m_hover && !tracking)
        return false;
    if (HitTest(x, y)) {
        if (tracking) {
            if (item != m_current && item != -1) {
                m_current = item;
                Invalidate();
                if (m_items[static_cast<size_t>(item)].opensPopup)
                    SwitchMenus();
            }
        } else if (!m_hover) {
            m_hover = true;
            CaptureMouse(*this);
            m_current = item;
            Invalidate();
        } else if (item != m_current) {
            m_current = item;
            Invalidate();
        }
    } else if (m_hover) {
        m_hover = false;
        m_current = item;
        Invalidate();
    }
    return true;
}

bool CSkinMenuBar::OnLButtonDown(uint32_t, int32_t x, int32_t y) {
    const int32_t item = PtInRectXY(m_rect, x, y) ? HitItem(x) : -1;
    if (item == -1)
        return false;
    m_current = item;
    m_pressed = true;
    if (m_hover)
        m_hover = false;
    else
        CaptureMouse(*this);
    Invalidate();
    // The command or the popup may delete the bar: nothing follows.
    ActivateItem();
    return true;
}

void CSkinMenuBar::ActivateItem() {
    if (m_current < 0 || m_current >= static_cast<int32_t>(m_items.size()))
        return;
    const Item& item = m_items[static_cast<size_t>(m_current)];
    if (item.opensPopup) {
        TrackItemMenu();
    } else if (m_window) {
        CSkinWnd::CDispatchScope scope(*m_window);
        m_window->OnCommand(static_cast<int>(item.cmdId), 0);
    }
}

bool CSkinMenuBar::OnLButtonUp(uint32_t, int32_t, int32_t) {
    if (m_pressed) {
        m_pressed = false;
        Invalidate();
    }
    return true;
}

void CSkinMenuBar::OnKillFocus() {
    if (m_pressed) {
        m_pressed = false;
        Invalidate();
    }
}

bool CSkinMenuBar::OnSysKeyDown(uint32_t key, uint32_t) {
    const auto upper = [](uint32_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].mnemonic != 0 && upper(m_items[i].mnemonic) == upper(key)) {
            m_current = static_cast<int32_t>(i);
            if (m_items[i].opensPopup)
                SwitchMenus();
            else
                ActivateItem();
            return true;
        }
    }
    return false;
}

void CSkinMenuBar::OnKeyDown(uint32_t key, uint32_t) {
    const auto count = static_cast<int32_t>(m_items.size());
    if (m_current < 0 || m_current >= count)
        return;
    if (key == VK_LEFT)
        m_current = m_current == 0 ? count - 1 : m_current - 1;
    else if (key == VK_RIGHT)
        m_current = m_current == count - 1 ? 0 : m_current + 1;
    else
        return;
    Invalidate();
    if (m_handler.IsTracking())
        SwitchMenus();
}

void CSkinMenuBar::SwitchMenus() {
    if (m_window && m_window->GetHwnd())
        SendMessageW(m_window->GetHwnd(), WM_CANCELMODE, 0, 0);
    if (m_handler.GetHwnd())
        PostMessageW(m_handler.GetHwnd(), CMenuBarMsgHandler::kMsgTrackItem, 0, 0);
}

bool CSkinMenuBar::IsInTree() const {
    if (!m_window)
        return false;
    const CUIObject* object = this;
    for (CSkinContainer* parent = m_parent; parent; parent = parent->GetParent()) {
        if (!parent->IsChild(object))
            return false;
        object = parent;
    }
    return object == m_window->GetRootContainer();
}

void CSkinMenuBar::TrackItemMenu() {
    if (m_current < 0 || m_current >= static_cast<int32_t>(m_items.size()) || !m_menu || !m_window)
        return;
    if (m_window->GetCaptureObject() != this)
        CaptureMouse(*this);
    const int32_t left = GetItemLeft(m_current);
    RECT exclude = {left, m_rect.top, left + m_items[static_cast<size_t>(m_current)].width, m_rect.bottom};
    m_window->ClientToScreenRect(exclude);
    POINT anchor = {exclude.left, exclude.bottom};
    RECT monitor;
    if (GetMonitorRect(exclude, &monitor) && exclude.left < monitor.left) {
        const LONG shift = monitor.left - exclude.left;
        exclude.left += shift;
        exclude.right += shift;
        anchor.x += shift;
    }
    m_pressed = false;
    // Commands that run while the popup is open may remove the bar or close the window; their deletion
    // waits until this scope ends, and nothing touches the bar after it.
    CSkinWnd::CDispatchScope scope(*m_window);
    m_handler.TrackPopup(*m_menu, m_current, anchor, exclude);
}
