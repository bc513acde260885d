/*
 * Gives dialog items their own painting and mouse behaviour: a link, a stretched bitmap, a colour
 * swatch and a three-stop gradient. Each WindowProc hands messages to SubclassProc along with a
 * list of those its class deals with, and the On... handlers do the work. The link, the bitmap and
 * the swatch paint on the DC that HookGraphicsDC returns and draw nothing when it is null. The
 * swatch and the gradient store the colour the dialog returned, invalidate themselves and then
 * post WM_COMMAND, after which the parent can read the value through the getters.
 */
#include "base/win32/dialog_ctrls.h"

#include "base/web_text.h"
#include "base/shell.h"
#include "base/win32/common_dialogs.h"
#include "base/win32/graphics_hook.h"
#include "base/win32/resource.h"

namespace {

using CBrushOwner = CHandleOwner<HBRUSH, &::DeleteObject>;
using CMemoryDC = CHandleOwner<HDC, &::DeleteDC>;

void FillClient(HWND window, HDC dc, COLORREF color) {
    RECT client;
    GetClientRect(window, &client);
    CBrushOwner brush(CreateSolidBrush(color));
    FillRect(dc, &client, brush.Get());
}

// PtInRect counts the left and top edges as inside but not the right and bottom ones: with left
// 180 and right 195, x = 180 hits and x = 195 misses.
bool Contains(const RECT& rect, int x, int y) {
    const POINT point = {x, y};
    return PtInRect(&rect, point) != 0;
}

// Tells the parent of a colour the user chose.
void PostChanged(HWND item) {
    // Posted rather than sent, so the mouse or key handler returns before the parent reacts. The
    // zero high word equals BN_CLICKED, so the parent can treat this like a plain button click.
    PostMessageW(GetParent(item), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(item), 0),
                 reinterpret_cast<LPARAM>(item));
}

// A link is drawn where its item would put its own text: a left-aligned label keeps its text beside
// the label, a push button centres it.
UINT TextAlignment(HWND item) {
    wchar_t kind[16] = {};
    GetClassNameW(item, kind, 16);
    const LONG style = GetWindowLongW(item, GWL_STYLE);
    if (lstrcmpiW(kind, L"Static") == 0) {
        switch (style & SS_TYPEMASK) {
        case SS_CENTER: return DT_CENTER;
        case SS_RIGHT: return DT_RIGHT;
        default: return DT_LEFT;
        }
    }
    if (lstrcmpiW(kind, L"Button") == 0) {
        // BS_CENTER is BS_LEFT and BS_RIGHT combined, so it masks both bits; a button with neither
        // set reaches the default and is centred.
        switch (style & BS_CENTER) {
        case BS_LEFT: return DT_LEFT;
        case BS_RIGHT: return DT_RIGHT;
        default: return DT_CENTER;
        }
    }
    return DT_CENTER;
}

ColorAlpha OpaqueColor(COLORREF color) {
    ColorAlpha value;
    value.color = color;
    return value;
}

} // namespace

CCursor LoadLinkCursor() {
    CCursor cursor;
    if (!cursor.Load(IDR_LINK_CURSOR))
        cursor.LoadStandard(IDC_HAND);
    return cursor;
}

// --- the link ---------------------------------------------------------------------------------------

bool CHyperLinkCtrl::SubclassDlgItem(CBaseWnd* dialog, int id, const wchar_t* address, Targets targets) {
    if (!SubclassItem(dialog, id))
        return false;
    m_cursor = LoadLinkCursor();
    // A null address becomes an empty string, because a std::wstring must not be assigned from a
    // null pointer.
    m_address = address ? address : L"";
    m_targets = targets;
    return true;
}

LRESULT CHyperLinkCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return SubclassProc(message, wParam, lParam, {WM_PAINT, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE});
}

void CHyperLinkCtrl::OnPaint(ITSGraphicsBase* graphics) {
    HDC dc = HookGraphicsDC(graphics);
    if (!dc)
        return;
    // The text is drawn with a transparent background and erases nothing, so the old text has to
    // be covered first.
    FillClient(m_hwnd, dc, GetSysColor(COLOR_BTNFACE));
    const auto font = reinterpret_cast<HFONT>(SendMessageW(GetParent(m_hwnd), WM_GETFONT, 0, 0));
    CSelectGuard selected(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m_visited ? m_visitedColor : m_linkColor);
    // Room for 256 characters and the terminator; a longer caption is cut.
    wchar_t text[257] = {};
    GetWindowTextW(m_hwnd, text, 257);
    RECT client;
    GetClientRect(client);
    // DT_VCENTER takes effect only together with DT_SINGLELINE.
    DrawTextW(dc, text, -1, &client, TextAlignment(m_hwnd) | DT_VCENTER | DT_SINGLELINE);
}

void CHyperLinkCtrl::OnLButtonDown(UINT, int, int) {
    ApplyCursor(m_cursor);
}

void CHyperLinkCtrl::OnMouseMove(UINT, int, int) {
    ApplyCursor(m_cursor);
}

void CHyperLinkCtrl::OnLButtonUp(UINT, int, int) {
    ApplyCursor(m_cursor);
    // Shown at the next paint.
    m_visited = true;
    // OpenAddress makes no check of its own, so another caller must run this test first. A refused
    // address still leaves the link marked as visited.
    if (IsOpenableUrl(m_address, m_targets == Targets::Web))
        OpenAddress(m_address);
}

void CHyperLinkCtrl::OpenAddress(const std::wstring& address) {
    if (m_opener)
        m_opener(m_hwnd, address.c_str());
    else
        ShellOpenUrl(m_hwnd, address.c_str());
}

// --- the image button -------------------------------------------------------------------------------

void CWidgetImageButton::SetImage(HBITMAP bitmap) {
    m_image.Reset(bitmap);
    BITMAP info = {};
    // The size read here is the source area for StretchBlt in OnPaint, so it must change together
    // with the bitmap; no bitmap, or a failed query, gives 0 x 0.
    if (bitmap && GetObjectW(bitmap, sizeof(info), &info)) {
        m_width = info.bmWidth;
        m_height = info.bmHeight;
    } else {
        m_width = m_height = 0;
    }
}

LRESULT CWidgetImageButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return SubclassProc(message, wParam, lParam, {WM_PAINT});
}

void CWidgetImageButton::OnPaint(ITSGraphicsBase* graphics) {
    HDC dc = HookGraphicsDC(graphics);
    if (!dc || !m_image)
        return;
    CMemoryDC source(CreateCompatibleDC(dc));
    // Declared after the memory DC and therefore destroyed before it, so the guard never outlives
    // the DC it works on.
    CSelectGuard selected(source.Get(), m_image.Get());
    RECT client;
    GetClientRect(client);
    // COLORONCOLOR drops surplus rows and columns instead of merging them when shrinking. The DC
    // belongs to the drawing device, so its previous mode is put back afterwards.
    const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, 0, 0, client.right, client.bottom, source.Get(), 0, 0, m_width, m_height, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
}

// --- the colour button ------------------------------------------------------------------------------

CWidgetColorButton::CWidgetColorButton() : m_color(OpaqueColor(GetSysColor(COLOR_BTNFACE))) {}

LRESULT CWidgetColorButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Space is the keyboard's click; the button's own handling would announce a change that never was.
    if ((message == WM_KEYDOWN || message == WM_KEYUP) && wParam == VK_SPACE) {
        // Acting on the release opens one dialog per key press, since a held key repeats
        // WM_KEYDOWN. Both messages end here and never reach the button.
        if (message == WM_KEYUP)
            PickColor();
        return 0;
    }
    return SubclassProc(message, wParam, lParam, {WM_PAINT, WM_LBUTTONDOWN, WM_LBUTTONUP});
}

void CWidgetColorButton::OnPaint(ITSGraphicsBase* graphics) {
    if (HDC dc = HookGraphicsDC(graphics))
        FillClient(m_hwnd, dc, m_color.color);
}

void CWidgetColorButton::OnLButtonUp(UINT, int, int) {
    PickColor();
}

void CWidgetColorButton::PickColor() {
    CDlgChooseColor dialog;
    // Only a result of 1 counts as a choice; any other leaves the colour, the picture and the
    // parent untouched.
    if (dialog.DoModal(this, m_color) != 1)
        return;
    m_color = dialog.GetColor();
    Invalidate(nullptr, true);
    PostChanged(m_hwnd);
}

// --- the gradient -----------------------------------------------------------------------------------

CWidgetGradientCtrl::CWidgetGradientCtrl()
    : m_stops{OpaqueColor(0x00FF00), OpaqueColor(0x0000FF), OpaqueColor(0xFF0000)} {}

void CWidgetGradientCtrl::SetColors(const ColorAlpha& top, const ColorAlpha& middle,
                                    const ColorAlpha& bottom) {
    // Only stores the stops: unlike Changed(), it neither repaints nor tells the parent.
    m_stops[0] = top;
    m_stops[1] = middle;
    m_stops[2] = bottom;
}

void CWidgetGradientCtrl::GetColors(ColorAlpha& top, ColorAlpha& middle, ColorAlpha& bottom) const {
    top = m_stops[0];
    middle = m_stops[1];
    bottom = m_stops[2];
}

RECT CWidgetGradientCtrl::GradientRect(int width, int height) {
    // For a 200 x 100 client this is {5, 5, 175, 95}, which leaves a 5-pixel gap before the
    // markers at x = 180.
    return {5, 5, width - 25, height - 5};
}

RECT CWidgetGradientCtrl::MarkerRect(int stop, int width, int height) {
    // Spreads the three tops evenly, with 25 being the 15-pixel marker plus a 5-pixel margin above
    // and below. For height 100 the tops are 5, 42 (75 / 2 cut to 37, plus 5) and 80, so the last
    // marker ends at 95, level with the gradient.
    const int top = (height - 25) * stop / 2 + 5;
    return {width - 20, top, width - 5, top + 15};
}

LRESULT CWidgetGradientCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return SubclassProc(message, wParam, lParam, {WM_PAINT, WM_LBUTTONDOWN, WM_LBUTTONUP});
}

void CWidgetGradientCtrl::OnPaint(ITSGraphicsBase* graphics) {
    RECT client;
    GetClientRect(client);
    // OnLButtonUp places clicks by this size. Until the first paint it is 0 x 0, and then no point
    // of the client area hits a marker or the gradient.
    m_painted = {client.right, client.bottom};
    PaintCanvas(graphics, client.right, client.bottom);
}

void CWidgetGradientCtrl::PaintCanvas(ITSGraphicsBase*, int, int) {}

void CWidgetGradientCtrl::OnLButtonUp(UINT, int x, int y) {
    const int width = m_painted.cx;
    const int height = m_painted.cy;
    ColorAlpha chosen;
    for (int stop = 0; stop < 3; ++stop) {
        if (Contains(MarkerRect(stop, width, height), x, y)) {
            // A click on a marker ends the search even when the dialog is cancelled; the stop is
            // replaced only by a colour really chosen.
            if (PickColor(stop, chosen)) {
                m_stops[stop] = chosen;
                Changed();
            }
            return;
        }
    }
    // The hit test must come first: && then keeps the dialog closed for clicks outside the
    // gradient.
    if (Contains(GradientRect(width, height), x, y) && PickColor(1, chosen)) {
        m_stops[0] = m_stops[1] = m_stops[2] = chosen;
        Changed();
    }
}

bool CWidgetGradientCtrl::PickColor(int fromStop, ColorAlpha& chosen) {
    CDlgChooseColor dialog;
    if (dialog.DoModal(this, m_stops[fromStop]) != 1)
        return false;
    // Written only on success, so callers must not read it after a false result.
    chosen = dialog.GetColor();
    return true;
}

void CWidgetGradientCtrl::Changed() {
    Invalidate(nullptr, true);
    PostChanged(m_hwnd);
}
