#include "base/win32/base_dialog.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include <windowsx.h>

#include "base/app_env.h"
#include "base/log.h"
#include "base/sys_helpers.h"
#include "base/win32/activation_context.h"
#include "base/win32/modeless_dialog_keys.h"

namespace {

constexpr size_t kTemplateBytes = 1000;

HWND HandleOf(CBaseWnd* window) {
    return window ? window->GetHwnd() : nullptr;
}

LPARAM InitParam(CBaseDialog* dialog) {
    return reinterpret_cast<LPARAM>(static_cast<CBaseWnd*>(dialog));
}

} // namespace

INT_PTR CALLBACK CBaseDialog::StaticDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        // The user data always holds the CBaseWnd part, as for plain windows.
        if (message == WM_INITDIALOG) {
            if (auto* object = reinterpret_cast<CBaseWnd*>(lParam))
                object->SetHwnd(window);
            SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
        } else if (message == WM_DESTROY) {
            UnregisterModelessDialog(window);
        }
        if (auto* object = reinterpret_cast<CBaseWnd*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            return static_cast<CBaseDialog*>(object)->DialogProc(message, wParam, lParam);
    } catch (...) {
        TS_LOG(kLogError, L"Dialog message 0x%X ended in an exception", message);
    }
    return 0;
}

LRESULT CBaseDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DialogProc(message, wParam, lParam);
}

INT_PTR CBaseDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog();
    case WM_DESTROY: {
        HWND window = m_hwnd;
        OnDestroy();
        if (m_hwnd)
            DetachDestroyed();
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return 0;
    }
    case WM_PAINT: PaintWithGraphics(1); return 0;
    // The dialog manager would pass these on to the parent as well: a page's menu or wheel would be
    // answered twice.
    case WM_CONTEXTMENU: OnContextMenu(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return TRUE;
    case WM_MOUSEWHEEL:
        OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), LOWORD(wParam), GET_X_LPARAM(lParam),
                     GET_Y_LPARAM(lParam));
        return TRUE;
    }
    // A dialog announces its new size state before its new size. What it does not take is left to the
    // dialog manager.
    LRESULT result;
    DispatchCommon(message, wParam, lParam, true, result);
    return result;
}

void CBaseDialog::OnCommand(int id, int) {
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
}

void CBaseDialog::OnCancel() {
    if (m_modal)
        EndDialog(m_hwnd, IDCANCEL);
    else
        DestroyWindow();
}

void CBaseDialog::OnOK() {
    if (m_modal)
        EndDialog(m_hwnd, IDOK);
    else
        DestroyWindow();
}

bool CBaseDialog::OnInitDialog() {
    m_localizer.CaptureAll(m_hwnd);
    OnLanguageChanged();
    if (!IsChildWnd())
        CenterWindowOnMonitor(m_hwnd);
    return true;
}

INT_PTR CBaseDialog::DoModal(CBaseWnd* parent) {
    m_modal = true;
    CCommonControlsScope controls;
    return DialogBoxParamW(GetModuleInstance(), MAKEINTRESOURCEW(m_templateId), HandleOf(parent),
                           StaticDialogProc, InitParam(this));
}

bool CBaseDialog::Create(uint16_t templateId, CBaseWnd* parent) {
    m_modal = false;
    CCommonControlsScope controls;
    HWND window = CreateDialogParamW(GetModuleInstance(), MAKEINTRESOURCEW(templateId), HandleOf(parent),
                                     StaticDialogProc, InitParam(this));
    return AdoptModeless(window);
}

bool CBaseDialog::AdoptModeless(HWND window) {
    if (!window)
        return false;
    m_hwnd = window;
    // The player's loop does not know our dialogs: the keys reach them through a hook.
    RegisterModelessDialog(window);
    return true;
}

void CBaseDialog::BuildTemplate(const wchar_t* title, int x, int y, int cx, int cy, DWORD style,
                                const wchar_t* fontFace, int pointSize) {
    // DWORD-aligned and zero-filled, as the dialog manager wants it.
    m_builtTemplate = std::make_unique<uint32_t[]>(kTemplateBytes / sizeof(uint32_t));
    auto* header = reinterpret_cast<DLGTEMPLATE*>(m_builtTemplate.get());
    const bool withFont = fontFace && *fontFace;
    header->style = withFont ? (style | DS_SETFONT) : (style & ~static_cast<DWORD>(DS_SETFONT));
    header->x = static_cast<short>(x);
    header->y = static_cast<short>(y);
    header->cx = static_cast<short>(cx);
    header->cy = static_cast<short>(cy);
    // After the header: no menu, the default class, the title, then point size and face.
    auto* words = reinterpret_cast<WORD*>(reinterpret_cast<BYTE*>(header) + sizeof(DLGTEMPLATE));
    WORD* const end = reinterpret_cast<WORD*>(reinterpret_cast<BYTE*>(header) + kTemplateBytes);
    words += 2;
    const size_t faceLength = withFont ? std::min<size_t>(wcslen(fontFace), LF_FACESIZE - 1) : 0;
    const size_t fontWords = withFont ? 1 + faceLength + 1 : 0;
    const size_t room = static_cast<size_t>(end - words) - fontWords - 1;
    const size_t titleLength = title ? std::min(wcslen(title), room) : 0;
    if (titleLength)
        std::memcpy(words, title, titleLength * sizeof(wchar_t));
    words += titleLength + 1;
    if (withFont) {
        *words++ = static_cast<WORD>(pointSize);
        std::memcpy(words, fontFace, faceLength * sizeof(wchar_t));
    }
}

INT_PTR CBaseDialog::DoModalIndirect(const wchar_t* title, int x, int y, int cx, int cy, CBaseWnd* parent,
                                     DWORD style, const wchar_t* fontFace, int pointSize) {
    m_modal = true;
    BuildTemplate(title, x, y, cx, cy, style, fontFace, pointSize);
    INT_PTR result;
    {
        CCommonControlsScope controls;
        result = DialogBoxIndirectParamW(GetModuleInstance(),
                                         reinterpret_cast<DLGTEMPLATE*>(m_builtTemplate.get()),
                                         HandleOf(parent), StaticDialogProc, InitParam(this));
    }
    m_builtTemplate.reset();
    return result;
}

bool CBaseDialog::CreateIndirect(const wchar_t* title, int x, int y, int cx, int cy, CBaseWnd* parent,
                                 DWORD style, const wchar_t* fontFace, int pointSize) {
    m_modal = false;
    BuildTemplate(title, x, y, cx, cy, style, fontFace, pointSize);
    CCommonControlsScope controls;
    HWND window =
        CreateDialogIndirectParamW(GetModuleInstance(), reinterpret_cast<DLGTEMPLATE*>(m_builtTemplate.get()),
                                   HandleOf(parent), StaticDialogProc, InitParam(this));
    return AdoptModeless(window);
}

bool CDlgMenu::Create(CBaseWnd*, int menuId) {
    m_menu.Reset();
    if (menuId == -1)
        return true;
    m_menu.Reset(LoadMenuW(GetModuleInstance(), MAKEINTRESOURCEW(menuId)));
    if (!m_menu)
        return false;
    Translate();
    return true;
}

void CDlgMenu::Translate() {
    if (m_menu)
        TranslateMenuHandle(m_menu.Get());
}
