// How a skin window looks: its element's attributes, the background, the region, the cursor, the back
// buffer and how it reaches the screen, and translucency; and building the window from its element.

#include <algorithm>

#include "base/log.h"
#include "base/strings.h"
#include "base/win32/graphics_hook.h"
#include "base/win32/widget_localization.h"
#include "base/win32/window_styles.h"
#include "base/xml.h"
#include "gfx/raw_graph.h"
#include "gfx/win32/dib_canvas.h"
#include "skin/sf_image.h"
#include "skin/skin_container.h"
#include "skin/skin_env.h"
#include "skin/skin_factory.h"
#include "skin/skin_font_property.h"
#include "skin/skin_rgn.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"
#include "skin/ui_object.h"

namespace {

constexpr uint32_t kCopy = 0x103;
constexpr DWORD kWindowsAppearanceStyle = WS_CAPTION | WS_THICKFRAME;
constexpr UINT kFrameChangedFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;

int ClampAlpha(int alpha) {
    return std::clamp(alpha, 0, 255);
}

// An unset alpha (-1) is opaque.
int AlphaOrOpaque(int alpha) {
    return alpha < 0 ? 255 : alpha;
}

const std::wstring* FindAttributeNoCase(const CXmlNode& element, std::wstring_view name) {
    for (const XmlAttribute& attribute : element.attributes) {
        if (SkinNameEqual(attribute.name, name))
            return &attribute.value;
    }
    return nullptr;
}

// The band of one nine-grid axis in image coordinates, held inside the source: [start, a), [a, b),
// [b, start + size).
struct GridAxis {
    int startWidth, midSource, endWidth;
};

GridAxis MakeAxis(int start, int size, int a, int b) {
    const int end = start + std::max(size, 0);
    a = std::clamp(a, start, end);
    b = std::clamp(b, a, end);
    return {a - start, b - a, end - b};
}

// The piece of the image at source (sx, sy, sw, sh) repeated over the destination.
void TilePiece(const CSFImage& image, CRawGraph* canvas, int x, int y, int w, int h, int sx, int sy, int sw,
               int sh) {
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0)
        return;
    for (int row = 0; row < h; row += sh) {
        const int rowHeight = std::min(sh, h - row);
        image.TileHorzPart(canvas, x, y + row, w, rowHeight, sx, sy, sw, rowHeight, kCopy);
    }
}

} // namespace

// --- attributes --------------------------------------------------------------------------------------

bool CSkinWnd::SetAlphaProperty(int& alpha, const wchar_t* value, bool fillActive, bool fillHover) {
    alpha = ClampAlpha(ParseSkinInt(value));
    if (fillActive && m_alphaOnActive < 0)
        m_alphaOnActive = alpha;
    if (fillHover && m_alphaOnHover < 0)
        m_alphaOnHover = alpha;
    if (&alpha == &m_alphaOnActive && m_alpha < 0)
        m_alpha = alpha;
    if (&alpha != &m_alphaOnHover && m_skinBuilt) {
        StartFade();
        RecalcBgFill();
    }
    return true;
}

bool CSkinWnd::SetProperty(std::wstring_view nameView, std::wstring_view valueView) {
    // The handlers and the font want terminated texts.
    const std::wstring nameText(nameView), valueText(valueView);
    const wchar_t* name = nameText.c_str();
    const wchar_t* value = valueText.c_str();
    using Apply = void (*)(CSkinWnd&, const wchar_t*);
    static constexpr Apply setBgColor = [](CSkinWnd& w, const wchar_t* v) {
        ParseColor(v, w.m_bgColor);
        w.RecalcBgFill();
    };
    static const struct {
        const wchar_t* name;
        Apply apply;
    } kRows[] = {
        {L"Region",
         [](CSkinWnd& w, const wchar_t* v) {
             w.m_hasRegion = false;
             w.m_regionFile = v;
             w.m_region->DeleteRegion();
             if (!*v || !w.m_factory)
                 return;
             wchar_t path[MAX_PATH] = {};
             if (!w.m_factory->GetResMgr()->FindResourceFile(path, v))
                 TS_LOG(2, L"Can't find region file: %s", v);
             else if (w.m_region->Load(path))
                 w.m_hasRegion = true;
             else
                 TS_LOG(2, L"Load region file: %s FAILED!", path);
         }},
        {L"regionScaleX1", [](CSkinWnd& w, const wchar_t* v) { w.m_region->SetScaleX1(ParseSkinInt(v)); }},
        {L"regionScaleX2", [](CSkinWnd& w, const wchar_t* v) { w.m_region->SetScaleX2(ParseSkinInt(v)); }},
        {L"regionScaleY1", [](CSkinWnd& w, const wchar_t* v) { w.m_region->SetScaleY1(ParseSkinInt(v)); }},
        {L"regionScaleY2", [](CSkinWnd& w, const wchar_t* v) { w.m_region->SetScaleY2(ParseSkinInt(v)); }},
        {L"regionScaleWidthOrg",
         [](CSkinWnd& w, const wchar_t* v) { w.m_region->SetWidthOrg(ParseSkinInt(v)); }},
        {L"regionScaleHeightOrg",
         [](CSkinWnd& w, const wchar_t* v) { w.m_region->SetHeightOrg(ParseSkinInt(v)); }},
        {L"MinWidth",
         [](CSkinWnd& w, const wchar_t* v) {
             w.m_resizer.SetMinSize(ParseSkinInt(v), w.m_resizer.GetMinHeight());
         }},
        {L"MinHeight",
         [](CSkinWnd& w, const wchar_t* v) {
             w.m_resizer.SetMinSize(w.m_resizer.GetMinWidth(), ParseSkinInt(v));
         }},
        {L"Width", [](CSkinWnd& w, const wchar_t* v) { w.m_skinWidth = ParseSkinInt(v); }},
        {L"Height", [](CSkinWnd& w, const wchar_t* v) { w.m_skinHeight = ParseSkinInt(v); }},
        {L"Cursor",
         [](CSkinWnd& w, const wchar_t* v) {
             w.ReleaseCursor();
             w.m_cursorFile = v;
             if (!*v || !w.m_factory)
                 return;
             wchar_t path[MAX_PATH] = {};
             if (!w.m_factory->GetResMgr()->FindResourceFile(path, v))
                 TS_LOG(2, L"Can't Load cursor file: %s", v);
             else
                 w.m_cursorFromFile = w.m_cursor.LoadFromFile(path);
         }},
        {L"FixedWidth", [](CSkinWnd& w, const wchar_t* v) { w.m_resizer.SetFixedWidth(ParseSkinBool(v)); }},
        {L"FixedHeight", [](CSkinWnd& w, const wchar_t* v) { w.m_resizer.SetFixedHeight(ParseSkinBool(v)); }},
        {L"PaintBg",
         [](CSkinWnd& w, const wchar_t* v) {
             w.m_paintBg = ParseSkinBool(v);
             if (w.m_paintBg)
                 w.RecalcBgFill();
         }},
        {L"BgColor", setBgColor},
        {L"BkColor", setBgColor},
        {L"BackgroundColor", setBgColor},
        {L"FgColor", [](CSkinWnd& w, const wchar_t* v) { ParseColor(v, w.m_fgColor); }},
        {L"Name", [](CSkinWnd& w, const wchar_t* v) { w.m_name = v; }},
        {L"Caption",
         [](CSkinWnd& w, const wchar_t* v) {
             w.m_caption = v;
             if (w.m_hwnd)
                 w.SetWindowText(TranslateText(w.m_caption).c_str());
         }},
        {L"ContextMenu", [](CSkinWnd& w, const wchar_t* v) { w.m_root->SetProperty(L"ContextMenu", v); }},
        {L"IndividualProperties",
         [](CSkinWnd& w, const wchar_t* v) { w.m_individualProperties = ParseSkinBool(v); }},
        {L"WindowsAppearance",
         [](CSkinWnd& w, const wchar_t* v) {
             w.m_windowsAppearance = ParseSkinBool(v);
             if (w.m_windowsAppearance && w.m_hwnd) {
                 SetWindowLongPtrW(w.m_hwnd, GWL_STYLE,
                                   GetWindowLongPtrW(w.m_hwnd, GWL_STYLE) | kWindowsAppearanceStyle);
                 SetWindowPos(w.m_hwnd, nullptr, 0, 0, 0, 0, kFrameChangedFlags | SWP_DEFERERASE);
             }
         }},
        {L"EnableTransparentFeature",
         [](CSkinWnd& w, const wchar_t* v) { w.m_layeredFeature = ParseSkinBool(v); }},
        {L"EnableTranslucency",
         [](CSkinWnd& w, const wchar_t* v) {
             w.m_perPixelTranslucency = ParseSkinBool(v);
             w.m_backBuffer.reset();
         }},
        {L"TranslucencyAlpha",
         [](CSkinWnd& w, const wchar_t* v) { w.SetAlphaProperty(w.m_alpha, v, true, true); }},
        {L"TranslucencyAlphaOnActive",
         [](CSkinWnd& w, const wchar_t* v) { w.SetAlphaProperty(w.m_alphaOnActive, v, false, false); }},
        {L"TranslucencyAlphaOnHover",
         [](CSkinWnd& w, const wchar_t* v) { w.SetAlphaProperty(w.m_alphaOnHover, v, false, false); }},
        {L"BgImage.Image", [](CSkinWnd& w, const wchar_t* v) { w.m_bgImage->Load(w.m_factory, v); }},
    };
    for (const auto& row : kRows) {
        if (SkinNameEqual(name, row.name)) {
            row.apply(*this, value);
            return true;
        }
    }
    if (m_wndFont->SetProperty(name, value)) {
        if (m_skinBuilt) {
            m_root->OnFontChanged();
            Invalidate(nullptr, false);
        }
        return true;
    }
    return false;
}

bool CSkinWnd::LoadPropertyElement(const CXmlNode& element) {
    const std::wstring* name = FindAttributeNoCase(element, L"Name");
    if (!name || !SkinNameEqual(*name, L"BgImage"))
        return false;
    // The picture first: loading it views the whole picture, which the rectangle then narrows.
    if (const std::wstring* image = FindAttributeNoCase(element, L"Image"))
        m_bgImage->Load(m_factory, image->c_str());
    if (const std::wstring* rect = FindAttributeNoCase(element, L"ImageRect")) {
        int32_t x = 0, y = 0, w = 0, h = 0;
        if (ParseRect(*rect, x, y, w, h))
            m_bgImage->SetView(x, y, w, h);
        else
            TS_LOG(2, L"Analysis Value: %s = %s FAILED.", L"ImageRect", rect->c_str());
    }
    if (const std::wstring* pos = FindAttributeNoCase(element, L"HorzExtendPos"))
        ParsePair(*pos, m_horzExtend1, m_horzExtend2);
    if (const std::wstring* pos = FindAttributeNoCase(element, L"VertExtendPos"))
        ParsePair(*pos, m_vertExtend1, m_vertExtend2);
    return true;
}

// --- building ----------------------------------------------------------------------------------------

void CSkinWnd::CreateFromXml(const CXmlNode& element) {
    // A command run below may rebuild or destroy the window; the object stays until this returns.
    CDispatchScope scope(*this);
    m_root->SetRect(CRect(0, 0, m_savedRect.right - m_savedRect.left, m_savedRect.bottom - m_savedRect.top));
    m_wndFont->Reset();
    m_wndFont->SetFont(L"Tohama", L"", 14, 400, 0, 0);

    for (const XmlAttribute& attribute : element.attributes) {
        if (!SetProperty(attribute.name, attribute.value))
            m_properties.emplace_back(attribute.name, attribute.value);
    }
    RestoreWndRect();
    for (const auto& child : element.children) {
        if (SkinNameEqual(child->name, L"Property")) {
            LoadPropertyElement(*child);
            continue;
        }
        CUIObject* object = m_factory ? m_factory->CreateUIObject(this, child->name.c_str()) : nullptr;
        if (!object)
            continue;
        object->LoadFromXml(m_root.get(), child.get());
        m_root->AddChild(object);
    }
    m_skinBuilt = true;
    m_root->CreateAll();

    RECT rect = {};
    GetWindowRect(rect);
    // A skin built into a window that keeps its size hears of no move or size: the background is
    // painted over what this rectangle says.
    if (m_hwnd)
        m_hoverRect = rect;
    ApplyRegion(rect.right - rect.left, rect.bottom - rect.top);
    if (!m_cursor.GetHandle())
        m_cursor.LoadStandard(IDC_ARROW);
    ShowSkinCursor();
    if (m_perPixelTranslucency) {
        m_currentAlpha = AlphaOrOpaque(m_active ? m_alphaOnActive : m_alpha);
        RecalcBgFill();
    }
    ResetBackBuffer();
    OnSkinLoaded();

    // The command list is copied: a command may free the skin document.
    const std::wstring* commandsText = FindAttributeNoCase(element, L"OnCreateCommand");
    std::vector<std::wstring> commands;
    if (commandsText)
        SplitToVector(*commandsText, L',', commands);
    TrimAllStr(commands);
    const std::wstring builtName = m_name;
    for (const std::wstring& command : commands) {
        if (command.empty() || !m_factory)
            continue;
        OnSkinCommand(m_factory->GetCmdId(command.c_str()));
        // A command that cleared or rebuilt the window has finished building it itself.
        if (!m_skinBuilt || m_name != builtName)
            return;
    }
    if (m_factory) {
        float hue = 0, saturation = 0, lightness = 0;
        m_factory->GetResMgr()->GetHue(hue, saturation, lightness);
        if (hue != 0)
            AdjustHue(hue, saturation, lightness);
    }
    m_painting = true;
    Invalidate(nullptr, false);
}

void CSkinWnd::ApplyRegion(int width, int height) {
    if (!m_hwnd)
        return;
    if (m_hasRegion) {
        // The window takes a copy of its own: the skin region keeps and deletes its handle.
        if (m_region->CreateScaled(width, height))
            SetRegion(m_region->CopyRegion());
        return;
    }
    SetRegion(nullptr);
    if (m_windowsAppearance)
        return;
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    const bool stillShaped = probe && GetWindowRgn(m_hwnd, probe) != ERROR;
    if (probe)
        DeleteObject(probe);
    if (stillShaped)
        SetRegion(CreateRectRgn(0, 0, width, height));
}

void CSkinWnd::ReleaseCursor() {
    if (m_cursorFromFile && m_cursor.GetHandle())
        DestroyCursor(m_cursor.GetHandle());
    m_cursorFromFile = false;
    m_cursor.Release();
}

void CSkinWnd::ResetAppearance() {
    if (m_hwnd) {
        if (m_windowsAppearance) {
            SetWindowLongPtrW(m_hwnd, GWL_STYLE,
                              GetWindowLongPtrW(m_hwnd, GWL_STYLE) & ~LONG_PTR(kWindowsAppearanceStyle));
            SetWindowPos(m_hwnd, nullptr, 0, 0, 0, 0, kFrameChangedFlags);
        }
        KillTimer(kSkinTimerFade);
        ClearLayeredStyle(m_hwnd);
    }
    m_skinWidth = m_skinHeight = 0;
    m_resizer.SetMinSize(0, 0);
    m_resizer.SetFixedWidth(false);
    m_resizer.SetFixedHeight(false);
    m_regionFile.clear();
    m_region = std::make_unique<CSkinRgn>();
    m_hasRegion = false;
    m_cursorFile.clear();
    ReleaseCursor();
    m_caption.clear();
    m_windowsAppearance = m_individualProperties = m_paintBg = false;
    m_bgColor = 0;
    m_fgColor = 0xFFFFFF;
    m_bgFillColor = 0;
    m_bgFillAlpha = 255;
    m_bgImage = std::make_unique<CSFImage>();
    m_horzExtend1 = m_horzExtend2 = m_vertExtend1 = m_vertExtend2 = 0;
    m_wndFont->Reset();
    m_wndFont->SetFont(L"Tohama", L"", 14, 400, 0, 0);
    m_perPixelTranslucency = false;
    m_layeredFeature = true;
    m_alpha = m_alphaOnActive = m_alphaOnHover = -1;
    m_currentAlpha = 255;
    m_fadeStartTick = 0;
    m_fadeStartAlpha = 0;
    m_hoverState = 0;
    m_mouseInside = false;
    m_hoverRect = {0, 0, 0, 0};
    m_layeredAlpha = 255;
    m_clickThroughWhenInactive = 0;
    m_useColorKey = false;
    m_colorKey = 0;
    m_backBuffer.reset();
}

CSkinFontProperty* CSkinWnd::GetWndFont() const {
    return m_wndFont.get();
}

// --- background --------------------------------------------------------------------------------------

void CSkinWnd::RecalcBgFill() {
    m_bgFillColor = m_bgColor;
    m_bgFillAlpha = m_perPixelTranslucency ? static_cast<uint8_t>(ClampAlpha(m_currentAlpha)) : 255;
}

void CSkinWnd::DrawBackground(CRawGraph* canvas, const CRect* rect, bool keepCanvasAlpha) {
    if (!canvas)
        return;
    const int width = m_hoverRect.right - m_hoverRect.left;
    const int height = m_hoverRect.bottom - m_hoverRect.top;
    CRect area(0, 0, width, height);
    if (rect)
        area = CRect(std::max(rect->left, 0), std::max(rect->top, 0), std::min(rect->right, width),
                     std::min(rect->bottom, height));
    if (area.IsEmpty())
        return;
    canvas->PushClip(area);
    if (m_bgImage->IsValid()) {
        const uint32_t savedAlpha = canvas->GetAlpha();
        if (!keepCanvasAlpha)
            canvas->SetAlpha(static_cast<uint32_t>(ClampAlpha(m_currentAlpha)));
        if (m_currentAlpha != 255)
            canvas->FillRect(&area, ColorAlpha(0, 0), kCopy);
        if (m_currentAlpha != 0)
            DrawNineGrid(canvas, width, height);
        canvas->SetAlpha(savedAlpha);
    } else {
        canvas->FillRect(&area, ColorAlpha(m_bgFillColor, m_bgFillAlpha), kCopy);
    }
    canvas->PopClip();
}

void CSkinWnd::DrawNineGrid(CRawGraph* canvas, int width, int height) {
    const CSFImage& image = *m_bgImage;
    const GridAxis cols = MakeAxis(image.X(), image.Width(), m_horzExtend1, m_horzExtend2);
    const GridAxis rows = MakeAxis(image.Y(), image.Height(), m_vertExtend1, m_vertExtend2);
    // Source and destination of each column and row: start, middle, end.
    const int srcX[3] = {image.X(), image.X() + cols.startWidth,
                         image.X() + cols.startWidth + cols.midSource};
    const int srcW[3] = {cols.startWidth, cols.midSource, cols.endWidth};
    const int dstX[3] = {0, cols.startWidth, width - cols.endWidth};
    const int dstW[3] = {cols.startWidth, width - cols.endWidth - cols.startWidth, cols.endWidth};
    const int srcY[3] = {image.Y(), image.Y() + rows.startWidth,
                         image.Y() + rows.startWidth + rows.midSource};
    const int srcH[3] = {rows.startWidth, rows.midSource, rows.endWidth};
    const int dstY[3] = {0, rows.startWidth, height - rows.endWidth};
    const int dstH[3] = {rows.startWidth, height - rows.endWidth - rows.startWidth, rows.endWidth};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (c == 1 && r != 1 && srcW[1] <= 0)
                continue;
            // Corners are drawn once at their size; the other pieces repeat over what lies between.
            const int w = (c == 1) ? dstW[c] : srcW[c];
            const int h = (r == 1) ? dstH[r] : srcH[r];
            TilePiece(image, canvas, dstX[c], dstY[r], w, h, srcX[c], srcY[r], srcW[c], srcH[r]);
        }
    }
}

// --- painting ----------------------------------------------------------------------------------------

CRawGraph* CSkinWnd::GetBackBuffer() {
    if (m_backBuffer && m_backBuffer->HasPixels())
        return m_backBuffer.get();
    m_backBuffer = std::make_unique<CRawGraph>();
    RECT client = {};
    if (m_hwnd)
        GetClientRect(client);
    if (client.right > 0 && client.bottom > 0 &&
        CreateCanvas(*m_backBuffer, client.right, client.bottom, nullptr, 32) && m_paintBg)
        DrawBackground(m_backBuffer.get(), nullptr, false);
    return m_backBuffer.get();
}

void CSkinWnd::ResetBackBuffer() {
    if (!m_hwnd || IsIconic())
        return;
    m_backBuffer.reset();
    GetBackBuffer();
    RECT client = {};
    GetClientRect(client);
    m_root->SetRect(CRect(0, 0, client.right, client.bottom));
    m_root->RelayoutChildren();
    Invalidate(nullptr, false);
}

void CSkinWnd::PaintTree(CRawGraph* canvas) {
    if (m_paintBg)
        DrawBackground(canvas, nullptr, false);
    m_root->Draw(canvas);
}

void CSkinWnd::CopyToDC(HDC dc, const CRect& rect) {
    HDC source = m_backBuffer ? GetCanvasDC(*m_backBuffer) : nullptr;
    if (!dc || !source || rect.IsEmpty())
        return;
    GdiFlush();
    ::BitBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), source, rect.left, rect.top, SRCCOPY);
}

void CSkinWnd::OnPaint(ITSGraphicsBase* graphics) {
    if (IsIconic())
        return;
    CRawGraph* canvas = GetBackBuffer();
    if (m_painting)
        PaintTree(canvas);
    const CRawBitmap& pixels = canvas->GetRawBitmap();
    CopyToDC(graphics ? HookGraphicsDC(graphics) : m_paintDC, CRect(0, 0, pixels.width, pixels.height));
}

void CSkinWnd::Invalidate(const RECT* rect, bool erase) {
    if (!m_perPixelTranslucency) {
        CBaseWnd::Invalidate(rect, erase);
        return;
    }
    if (!m_painting || !m_hwnd)
        return;
    CRawGraph* canvas = GetBackBuffer();
    PaintTree(canvas);
    UpdateLayered(canvas);
}

void CSkinWnd::InvalidateUIObject(CUIObject* object) {
    if (!m_painting || !object || !object->IsVisible() || !object->IsParentVisible() || !m_backBuffer ||
        !m_backBuffer->HasPixels())
        return;
    CRawGraph* canvas = m_backBuffer.get();
    const CRect& rect = object->GetRect();
    if (object->IsUseSkinBg() && m_paintBg)
        DrawBackground(canvas, &rect, object->IsTranslucencyWithSkin());
    canvas->PushClip(rect);
    object->Draw(canvas);
    object->DrawTranslucency(canvas);
    canvas->PopClip();
    UpdateScreenRect(rect);
}

void CSkinWnd::UpdateScreenRect(const CRect& rect) {
    if (!m_hwnd || !m_backBuffer)
        return;
    if (m_perPixelTranslucency) {
        UpdateLayered(m_backBuffer.get());
        return;
    }
    HDC dc = ::GetDC(m_hwnd);
    CopyToDC(dc, rect.Intersect(
                     CRect(0, 0, m_backBuffer->GetRawBitmap().width, m_backBuffer->GetRawBitmap().height)));
    ::ReleaseDC(m_hwnd, dc);
}

void CSkinWnd::ApplyLayeredStyle(bool layered) {
    LONG_PTR style = GetWindowLongPtrW(m_hwnd, GWL_EXSTYLE);
    const LONG_PTR old = style;
    if (layered)
        style |= WS_EX_LAYERED;
    if (m_clickThroughWhenInactive && !m_active)
        style |= WS_EX_TRANSPARENT;
    else
        style &= ~LONG_PTR(WS_EX_TRANSPARENT);
    if (style != old)
        SetWindowLongPtrW(m_hwnd, GWL_EXSTYLE, style);
}

void CSkinWnd::UpdateLayered(CRawGraph* canvas) {
    HDC source = canvas ? GetCanvasDC(*canvas) : nullptr;
    RECT rect;
    if (!source || !GetWindowRect(rect))
        return;
    ApplyLayeredStyle(true);
    GdiFlush();
    HDC screen = ::GetDC(nullptr);
    POINT position = {rect.left, rect.top};
    SIZE size = {canvas->GetRawBitmap().width, canvas->GetRawBitmap().height};
    POINT origin = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, m_layeredAlpha, AC_SRC_ALPHA};
    UpdateLayeredWnd(m_hwnd, screen, &position, &size, source, &origin, 0, &blend, ULW_ALPHA);
    ::ReleaseDC(nullptr, screen);
}

// --- translucency ------------------------------------------------------------------------------------

void CSkinWnd::SetTranslucency(int alpha, bool useColorKey, COLORREF colorKey,
                               bool clickThroughWhenInactive) {
    if (!m_hwnd || (GetWindowLongPtrW(m_hwnd, GWL_STYLE) & WS_CHILD))
        return;
    m_layeredAlpha = static_cast<uint8_t>(alpha);
    m_clickThroughWhenInactive = clickThroughWhenInactive ? 1 : 0;
    m_useColorKey = useColorKey;
    m_colorKey = colorKey;
    if (!m_layeredFeature)
        return;
    if (m_perPixelTranslucency) {
        Invalidate(nullptr, false);
        return;
    }
    DWORD flags = m_layeredAlpha < 255 ? LWA_ALPHA : 0;
    if (useColorKey)
        flags |= LWA_COLORKEY;
    if (flags == 0 && (!m_clickThroughWhenInactive || m_active)) {
        ApplyLayeredStyle(false);
        ClearLayeredStyle(m_hwnd);
        return;
    }
    ApplyLayeredStyle(true);
    SetLayeredAttributes(m_hwnd, colorKey, m_layeredAlpha, flags);
}

int CSkinWnd::FadeTarget() const {
    if (m_hoverState == 2)
        return AlphaOrOpaque(m_mouseInside ? m_alphaOnHover : m_alpha);
    return AlphaOrOpaque(m_active ? m_alphaOnActive : m_alpha);
}

void CSkinWnd::StartFade() {
    if (!m_perPixelTranslucency || !m_paintBg || !m_hwnd)
        return;
    m_fadeStartTick = GetSkinEnv().GetTickCount();
    m_fadeStartAlpha = m_currentAlpha;
    SetTimer(kSkinTimerFade, kSkinFadeStepMs);
}

void CSkinWnd::OnFadeTimer() {
    ISkinEnv& env = GetSkinEnv();
    if (m_hoverState == 2) {
        const CPoint cursor = env.GetCursorPos();
        const bool inside = PtInRect(&m_hoverRect, {cursor.x, cursor.y}) != 0;
        if (inside != m_mouseInside) {
            m_mouseInside = inside;
            m_fadeStartTick = env.GetTickCount();
            m_fadeStartAlpha = m_currentAlpha;
        }
    }
    const int target = FadeTarget();
    const uint32_t elapsed = env.GetTickCount() - m_fadeStartTick;
    if (elapsed <= kSkinFadeMs) {
        m_currentAlpha =
            m_fadeStartAlpha + (target - m_fadeStartAlpha) * static_cast<int>(elapsed) / int(kSkinFadeMs);
    } else {
        KillTimer(kSkinTimerFade);
        if (m_hoverState == 2)
            m_hoverState = 0;
        m_currentAlpha = target;
    }
    RecalcBgFill();
    Invalidate(nullptr, false);
}

bool CSkinWnd::HasBgImage() const {
    return m_bgImage && m_bgImage->IsValid();
}
