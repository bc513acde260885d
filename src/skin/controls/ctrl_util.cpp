/*
 * Helpers through which controls reach their window's factory, tool tips and pictures, and draw
 * plain boxes and edges. The window lookups accept a null window and then return null or 0, or do
 * nothing.
 */
#include "skin/controls/ctrl_util.h"

#include "base/language.h"
#include "base/log.h"
#include "gfx/raw_graph.h"
#include "gfx/rect.h"
#include "skin/sf_image.h"
#include "skin/skin_factory.h"
#include "skin/skin_wnd.h"

CSkinResMgr* GetWndResMgr(CSkinWnd* window) {
    CSkinFactory* factory = window ? window->GetFactory() : nullptr;
    return factory ? factory->GetResMgr() : nullptr;
}

uint32_t LookupCmdIdAndTip(CSkinWnd* window, const wchar_t* name, std::wstring& tip) {
    CSkinFactory* factory = window ? window->GetFactory() : nullptr;
    if (!factory)
        return 0;
    // A tip that already has text is kept, and then just the id is looked up.
    return tip.empty() ? factory->GetCmdIdAndTip(name, tip) : factory->GetCmdId(name);
}

uint32_t LookupCmdId(CSkinWnd* window, const wchar_t* name) {
    CSkinFactory* factory = window ? window->GetFactory() : nullptr;
    return factory ? factory->GetCmdId(name) : 0;
}

void SetToolTipArea(CSkinWnd* window, uint32_t toolTipId, const std::wstring& text, const CRect& rect) {
    if (!window)
        return;
    window->RemoveToolTip(toolTipId);
    window->AddToolTip(TranslateText(text).c_str(), rect, toolTipId);
}

void RemoveToolTipArea(CSkinWnd* window, uint32_t toolTipId) {
    if (window)
        window->RemoveToolTip(toolTipId);
}

void FillBox(CRawGraph* canvas, int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t colour) {
    // The test runs on the 64-bit values, before they are clamped for the canvas.
    if (right <= left || bottom <= top)
        return;
    const CRect box(ClampToInt32(left), ClampToInt32(top), ClampToInt32(right), ClampToInt32(bottom));
    canvas->FillRect(&box, ColorAlpha(colour), 0x103);
}

void DrawEdge(CRawGraph* canvas, int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t first,
              uint32_t second) {
    // The second colour owns the top right and bottom left corners. From (0, 0) to (9, 9), the
    // first colour covers x 0 to 8 on row 0, and the second covers x 0 to 9 on row 9.
    FillBox(canvas, left, top, right, top + 1, first);
    FillBox(canvas, left, top, left + 1, bottom, first);
    FillBox(canvas, left, bottom, right + 1, bottom + 1, second);
    FillBox(canvas, right, top, right + 1, bottom, second);
}

bool SetImageAttribute(CSkinWnd* window, CSFImage& image, std::wstring& fileName, const wchar_t* name,
                       const wchar_t* value) {
    if (SkinNameEqual(name, L"Image")) {
        // The name is stored whatever Load returns.
        fileName = value;
        image.Load(GetWndResMgr(window), value);
        return true;
    }
    if (!SkinNameEqual(name, L"ImageRect"))
        return false;
    int32_t x = 0, y = 0, width = 0, height = 0;
    if (ParseRect(value, x, y, width, height))
        image.SetView(ClampToCoord(x), ClampToCoord(y), ClampToCoord(width), ClampToCoord(height));
    else
        TS_LOG(2, L"Analysis Value: %s = %s FAILED.", name, value);
    return true;
}

CRect CoordRect(const CRect& rect) {
    return CRect(ClampToCoord(rect.left), ClampToCoord(rect.top), ClampToCoord(rect.right),
                 ClampToCoord(rect.bottom));
}
