/*
 * Gives controls shared helpers for reading skin attributes, drawing pictures and text, and
 * reaching their window. A control finds its services through its window, and the factory through
 * that window, so each step may be missing: the helpers then do nothing or return 0, false or
 * null. Controls can therefore call them before they are attached to a window, but a timer or
 * capture asked for then is not made up for later.
 */
#include "skin/controls/control_support.h"

#include "base/log.h"
#include "gfx/raw_bmp_font.h"
#include "gfx/raw_graph.h"
#include "skin/sf_image.h"
#include "skin/skin_factory.h"
#include "skin/skin_font_property.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {
// Any mode but the glow draws a one-pixel outline.
constexpr int32_t kEffectOutline = 1;
} // namespace

// Accepts S, one digit and an underscore: "S2_Image" gives status 2 and suffix "Image", while
// "S10_Image" is refused. The tests run left to right and stop at the terminator, so short names
// are not read past their end. On false the outputs are untouched.
bool ParseStatusAttr(const wchar_t* name, int32_t& status, const wchar_t*& suffix) {
    if (!name || name[0] != L'S' || name[1] < L'0' || name[1] > L'9' || name[2] != L'_')
        return false;
    status = name[1] - L'0';
    suffix = name + 3;
    return true;
}

bool LoadObjectImage(const CUIObject& object, CSFImage& image, const wchar_t* fileName) {
    CSkinFactory* factory = GetObjectFactory(object);
    if (!factory) {
        // Without a factory the old picture is dropped too, so a failed load does not leave it
        // showing.
        image.Destroy();
        return false;
    }
    return image.Load(factory, fileName ? fileName : L"");
}

void SetImageRectAttr(CSFImage& image, const wchar_t* name, const wchar_t* value) {
    int32_t x = 0, y = 0, width = 0, height = 0;
    // Zero sizes are accepted. A malformed or negative rectangle is logged and leaves the current
    // view as it was.
    if (ParseRect(value ? value : L"", x, y, width, height) && width >= 0 && height >= 0)
        image.SetView(x, y, width, height);
    else
        TS_LOG(kLogError, L"Analysis Value: %s = %s FAILED.", name, value ? value : L"");
}

void DrawObjectImage(const CUIObject& object, CRawGraph* canvas, const CSFImage& image, int32_t x, int32_t y,
                     uint32_t flags) {
    if (!canvas || !image.IsValid())
        return;
    const CSFImage& mask = object.GetImageMask();
    if (mask.IsValid())
        image.DrawMasked(canvas, x, y, &mask, flags);
    else
        image.Draw(canvas, x, y, flags);
}

void SelectPropertyFont(CRawGraph* canvas, CSkinFontProperty& font) {
    constexpr uint32_t kAll = CSkinFontProperty::kFontBits;
    // A font with neither a parent nor all of its font bits set is incomplete, so the canvas keeps
    // the font it already has.
    if (canvas && (font.GetParentFont() || (font.GetSetMask() & kAll) == kAll))
        canvas->SetFont(font.GetFont());
}

void DrawObjectText(CRawGraph* canvas, const std::wstring& text, const CRect& rect, uint32_t flags,
                    bool outlined, uint32_t textColour, uint32_t outlineColour) {
    if (!canvas || text.empty())
        return;
    const auto length = static_cast<int32_t>(text.size());
    if (outlined) {
        // The font may be the window's: its effect mode is borrowed for this draw only.
        CRawBmpFont* font = canvas->GetFont();
        const int32_t mode = font ? font->GetEffectMode() : kEffectGlow;
        if (font)
            font->SetEffectMode(kEffectOutline);
        // The outlined draw gets both colours as arguments; the plain one sets the canvas's text
        // colour, which stays set afterwards.
        canvas->DrawTextEffect(text.c_str(), length, rect, ColorAlpha(textColour), ColorAlpha(outlineColour),
                               flags);
        if (font)
            font->SetEffectMode(mode);
    } else {
        canvas->SetTextColor(ColorAlpha(textColour));
        canvas->DrawText(text.c_str(), length, rect, flags);
    }
}

void ParseColorAttr(const wchar_t* value, ColorAlpha& colour) {
    uint32_t parsed = 0;
    // Text that does not parse leaves the caller's colour, such as a default, unchanged.
    if (ParseColor(value ? value : L"", parsed))
        colour = ColorAlpha(parsed);
}

void CaptureMouse(CUIObject& object) {
    if (CSkinWnd* window = object.GetSkinWnd())
        window->SetCapture(&object);
}

void ReleaseMouse(CUIObject& object) {
    if (CSkinWnd* window = object.GetSkinWnd())
        window->ReleaseCapture(&object);
}

uint32_t StartObjectTimer(CUIObject& object, uint32_t intervalMs) {
    CSkinWnd* window = object.GetSkinWnd();
    // 0 means that no timer was started because there is no window.
    return window ? window->RegisterTimer(&object, intervalMs) : 0;
}

void StopObjectTimers(CUIObject& object) {
    if (CSkinWnd* window = object.GetSkinWnd())
        window->UnregisterTimers(&object);
}

void StopObjectTimer(CUIObject& object, uint32_t timerId) {
    if (CSkinWnd* window = object.GetSkinWnd())
        window->UnregisterTimer(&object, timerId);
}

void PostObjectCommand(CUIObject& object, uint32_t commandId) {
    CSkinWnd* window = object.GetSkinWnd();
    // Id 0 stands for no command. GetObjectCmdId returns it when there is no factory, so its
    // result can be passed here unchecked.
    if (window && commandId != 0)
        window->PostSkinCommand(static_cast<int>(commandId));
}

bool IsObjectWndActive(const CUIObject& object) {
    const CSkinWnd* window = object.GetSkinWnd();
    return window && window->IsActive();
}

CSkinFactory* GetObjectFactory(const CUIObject& object) {
    const CSkinWnd* window = object.GetSkinWnd();
    return window ? window->GetFactory() : nullptr;
}

uint32_t GetObjectCmdId(const CUIObject& object, const wchar_t* name) {
    CSkinFactory* factory = GetObjectFactory(object);
    return factory ? factory->GetCmdId(name ? name : L"") : 0;
}
