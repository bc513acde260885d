#pragma once

// One line of text in the skin's font over an optional background picture or colour; with a command id
// it is a clickable label. The text is the object's tool-tip text, so a text also shows as its tool tip.
// The scrolling text is a static text that, while its text is wider than the object, moves it back
// and forth on a timer, resting at either end.

#include <cstdint>
#include <string>

#include "base/color_alpha.h"
#include "skin/sf_image.h"
#include "skin/skin_font_property.h"
#include "skin/ui_object.h"

class CSkinStaticText : public CUIObject {
public:
    CSkinStaticText() = default;

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void OnCreate() override;
    void AdjustHue(float hue, float saturation, float lightness) override;
    // A text with a command id is a label: the press is taken and the release posts the command.
    bool OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    bool OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    void Draw(CRawGraph* canvas) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"Text"; }

    // No repaint.
    void SetText(std::wstring text) { m_toolTip = std::move(text); }
    const std::wstring& GetText() const { return m_toolTip; }
    CSkinFontProperty& GetFont() { return m_font; }
    uint32_t GetAlignment() const { return m_alignment; }
    int32_t GetLeftMargin() const { return m_leftMargin; }

protected:
    // The background picture or colour, and the font into the canvas.
    void DrawBackground(CRawGraph* canvas);
    // The rectangle the text goes in: the object's, less the left margin.
    CRect TextRect() const;

    std::wstring m_imageFile;
    CSFImage m_image;
    int32_t m_bltMode = 0;
    uint32_t m_alignment = 0;
    int32_t m_leftMargin = 2;
    CSkinFontProperty m_font;
    ColorAlpha m_bgColor{0, 255};
    bool m_paintBg = false;
};

class CSkinScrollText : public CSkinStaticText {
public:
    // Ticks of the timer that the text rests at its start.
    static constexpr int32_t kRestTicks = 66;
    static constexpr uint32_t kScrollMs = 30;

    CSkinScrollText() = default;

    void Draw(CRawGraph* canvas) override;
    void OnTimer(uint32_t timerId) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"ScrollText"; }

    bool IsScrolling() const { return m_scrollTimer != 0; }
    int32_t GetOffset() const { return m_offset; }

private:
    uint32_t m_scrollTimer = 0;
    int32_t m_offset = kRestTicks;
    bool m_direction = true;
    int32_t m_textWidth = 0;
};
