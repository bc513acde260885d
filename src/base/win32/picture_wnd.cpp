#include "base/win32/picture_wnd.h"

#include "base/shell.h"
#include "base/web_text.h"
#include "base/win32/dialog_ctrls.h"
#include "base/win32/graphics_hook.h"

namespace {

constexpr DWORD kFrameThreadWaitMs = 5000;

} // namespace

// --- the picture ------------------------------------------------------------------------------------

bool CPictureBase::Surface::Make(HDC screen, int width, int height) {
    dc.Reset(CreateCompatibleDC(screen));
    bitmap.Reset(CreateCompatibleBitmap(screen, width, height));
    if (!dc || !bitmap) {
        Free();
        return false;
    }
    replaced = SelectObject(dc.Get(), bitmap.Get());
    return true;
}

void CPictureBase::Surface::Free() {
    if (dc && replaced)
        SelectObject(dc.Get(), replaced);
    replaced = nullptr;
    dc.Reset();
    bitmap.Reset();
}

CPictureBase::CPictureBase() = default;

CPictureBase::~CPictureBase() {
    Unload();
}

void CPictureBase::OnDestroy() {
    Stop();
}

void CPictureBase::Stop() {
    m_playing = false;
    m_exit = true;
    m_stopEvent.Set();
    if (m_frameThread) {
        WaitForSingleObject(m_frameThread.Get(), kFrameThreadWaitMs);
        m_frameThread.Reset();
    }
    m_stopEvent.Reset();
    m_exit = false;
}

void CPictureBase::Draw(HDC dc) {
    if (!dc || !m_shown.dc)
        return;
    if (m_source.right - m_source.left < 1)
        BitBlt(dc, 0, 0, m_width, m_height, m_shown.dc.Get(), 0, 0, SRCCOPY);
    else
        BitBlt(dc, 0, 0, m_source.right - m_source.left, m_source.bottom - m_source.top, m_shown.dc.Get(),
               m_source.left, m_source.top, SRCCOPY);
}

void CPictureBase::Unload() {
    Stop();
    m_picture.Reset();
    m_frames.clear();
    m_shown.Free();
    m_composed.Free();
    m_source = {};
    m_width = m_height = 0;
    m_background = 0xFFFFFF;
}

HDC CPictureBase::PreparePicture(int width, int height) {
    Unload();
    HDC screen = GetDC(nullptr);
    const bool made = m_shown.Make(screen, width, height) && m_composed.Make(screen, width, height);
    ReleaseDC(nullptr, screen);
    if (!made) {
        Unload();
        return nullptr;
    }
    m_width = width;
    m_height = height;
    return m_shown.dc.Get();
}

void CPictureBase::SetPictureObject(IPicture* picture) {
    if (picture)
        picture->AddRef();
    m_picture.Reset(picture);
}

void CPictureBase::AddFrame(IPicture* picture) {
    if (!picture)
        return;
    picture->AddRef();
    m_frames.push_back({CComOwner<IPicture>(picture)});
}

// --- the window -------------------------------------------------------------------------------------

void CPictureEx::OnDestroy() {
    Stop();
    CBaseWnd::OnDestroy();
}

void CPictureEx::OnPaint(ITSGraphicsBase* graphics) {
    Draw(HookGraphicsDC(graphics));
}

void CPictureEx::Redraw() {
    Invalidate(nullptr, true);
}

void CPictureEx::SizeToPicture() {
    SetWindowPos(m_hwnd, nullptr, 0, 0, GetPictureWidth(), GetPictureHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- the picture link -------------------------------------------------------------------------------

bool CImgUrlCtrl::Create(const wchar_t* windowName, int x, int y, int cx, int cy, CBaseWnd* parent,
                         DWORD style, UINT_PTR idOrMenu) {
    return CreateEx(L"CImgUrlCtrl", windowName, x, y, cx, cy, parent, style, idOrMenu);
}

bool CImgUrlCtrl::OnCreate() {
    if (!CBaseWnd::OnCreate())
        return false;
    m_cursor = LoadLinkCursor();
    SetClassCursor(m_cursor);
    return true;
}

void CImgUrlCtrl::OnLButtonUp(UINT, int, int) {
    if (IsOpenableUrl(m_address, true))
        OpenAddress(m_address);
}

void CImgUrlCtrl::OpenAddress(const std::wstring& address) {
    ShellOpenUrl(m_hwnd, address.c_str());
}
