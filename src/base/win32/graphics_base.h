#pragma once

// The drawing device that windows, dialogs and the glyph renderer draw through, and the small GDI
// object holders used with it. The graphics library supplies the devices (plain GDI, and GDI+ for
// anti-aliased text) and registers its factory (graphics_hook.h). Colours are ColorAlpha, of which only
// the COLORREF is used unless said otherwise; a length of -1 means a NUL-terminated text.

#include <windows.h>

#include "base/color_alpha.h"
#include "base/font_info.h"
#include "base/win_names.h"

class CTSBrush {
public:
    CTSBrush() = default;
    CTSBrush(const CTSBrush&) = delete;
    CTSBrush& operator=(const CTSBrush&) = delete;
    ~CTSBrush();

    // Replaces the brush by a solid one of the colour and keeps colour and alpha; false when GDI made none.
    bool CreateSolid(const ColorAlpha& colour);
    // Deletes the brush; the alpha goes back to opaque.
    void Delete();

    HBRUSH GetHandle() const { return m_brush; }
    const ColorAlpha& GetColor() const { return m_color; }

private:
    HBRUSH m_brush = nullptr;
    ColorAlpha m_color;
};

class CTSImage {
public:
    CTSImage() = default;
    CTSImage(const CTSImage&) = delete;
    CTSImage& operator=(const CTSImage&) = delete;
    ~CTSImage() { Delete(); }

    // Takes the bitmap (deleting the one held) and reads its size.
    void Attach(HBITMAP bitmap);
    // Gives the bitmap up without deleting it.
    HBITMAP Detach();
    void Delete();

    HBITMAP GetHandle() const { return m_bitmap; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    int m_width = 0;
    int m_height = 0;
    HBITMAP m_bitmap = nullptr;
};

class CTSPen {
public:
    CTSPen() = default;
    CTSPen(const CTSPen&) = delete;
    CTSPen& operator=(const CTSPen&) = delete;
    ~CTSPen();

    // Replaces the pen by a solid one of that width and colour; false when GDI made none.
    bool Create(int width, const ColorAlpha& colour);
    HPEN GetHandle() const { return m_pen; }

private:
    HPEN m_pen = nullptr;
};

// A font description as the devices take it; each device makes and caches its own handles.
class CTSFont : public CFontInfo {
public:
    virtual bool Create(const CFontInfo& font) {
        Assign(font);
        return true;
    }
    virtual bool Create(const wchar_t* faceName, const wchar_t* otherFaceName, int32_t size, int32_t weight,
                        uint8_t italic, uint8_t underline) {
        Set(faceName, otherFaceName, size, weight, italic, underline);
        return true;
    }
    // Sizes from 1 to 199 pixels.
    virtual bool IsValid() const { return size >= 1 && size <= 199; }
    virtual void Destroy() {}
};

// Back-end kinds.
enum : int { kGraphicsGdi = 2, kGraphicsGdiplus = 3 };

class ITSGraphicsBase {
public:
    ITSGraphicsBase(const ITSGraphicsBase&) = delete;
    ITSGraphicsBase& operator=(const ITSGraphicsBase&) = delete;
    virtual ~ITSGraphicsBase() = default;

    virtual BOOL DrawLine(int x1, int y1, int x2, int y2) = 0;
    // Rectangle from (x, y) to (x + w, y + h) with the selected pen and brush.
    virtual BOOL DrawRect(int x, int y, int w, int h) = 0;
    virtual BOOL FillRect(int x, int y, int w, int h, const CTSBrush& brush) = 0;

    virtual bool TextOut(int x, int y, const wchar_t* text, int len) = 0;
    // One line at the rectangle's left and top.
    virtual bool DrawText(const wchar_t* text, int len, const RECT& rect) = 0;
    // With a one-pixel outline behind the text.
    virtual bool TextOutOutlined(int x, int y, const wchar_t* text, int len, const ColorAlpha& textColor,
                                 const ColorAlpha& outlineColor) = 0;
    virtual bool DrawTextOutlined(const wchar_t* text, int len, const RECT& rect, const ColorAlpha& textColor,
                                  const ColorAlpha& outlineColor, UINT flags) = 0;
    // Formatted by DrawText flags.
    virtual bool DrawTextEx(const wchar_t* text, int len, const RECT& rect, UINT flags) = 0;
    virtual bool GetTextExtent(const wchar_t* text, int len, SIZE* size) = 0;

    virtual bool SetTextColor(const ColorAlpha& colour) = 0;
    virtual bool SetBkTransparent(bool transparent) = 0;
    virtual bool SetTextColor2(const ColorAlpha& colour) = 0;
    virtual bool SetBkColor(const ColorAlpha& colour) = 0;
    // Returns the previously selected pen.
    virtual HPEN SelectPen(const CTSPen& pen) = 0;

    // True when the device has a clipping area that is not empty.
    virtual bool GetClipBox(RECT* rect) = 0;
    virtual bool SetClipRect(const RECT& rect) = 0;
    virtual void RestoreClip() = 0;

    virtual BOOL BitBlt(ITSGraphicsBase* source, int x, int y, int w, int h, int sx, int sy) = 0;
    virtual BOOL StretchBlt(ITSGraphicsBase* source, int x, int y, int w, int h, int sx, int sy, int sw,
                            int sh) = 0;
    virtual BOOL DrawImage(const CTSImage& image, int x, int y, int w, int h, int sx, int sy) = 0;
    virtual BOOL StretchDrawImage(const CTSImage& image, int x, int y, int w, int h, int sx, int sy, int sw,
                                  int sh) = 0;
    virtual BOOL AlphaBlend(ITSGraphicsBase* source, int x, int y, int w, int h, int sx, int sy, BYTE alpha,
                            bool perPixel) = 0;
    virtual BOOL AlphaStretchBlend(ITSGraphicsBase* source, int x, int y, int w, int h, int sx, int sy,
                                   int sw, int sh, BYTE alpha, bool perPixel) = 0;
    virtual BOOL AlphaDrawImage(const CTSImage& image, int x, int y, int w, int h, int sx, int sy, BYTE alpha,
                                bool perPixel) = 0;
    virtual BOOL AlphaStretchDrawImage(const CTSImage& image, int x, int y, int w, int h, int sx, int sy,
                                       int sw, int sh, BYTE alpha, bool perPixel) = 0;

    // The font is not owned and must outlive its use by the device.
    virtual void SetFont(CTSFont* font) = 0;
    virtual CTSFont* GetFont() const { return m_font; }
    virtual void SetCharsetRuns(bool runs) { m_charsetRuns = runs; }

    HDC GetDC() const { return m_dc; }
    int GetKind() const { return m_kind; }

protected:
    explicit ITSGraphicsBase(int kind) : m_kind(kind) {}

    HDC m_dc = nullptr;
    CTSFont* m_font = nullptr;
    bool m_charsetRuns = true;
    int m_kind;
};
