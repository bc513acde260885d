#pragma once

// The font and text colours of a skin window or control. A control's property holds only what the skin
// set on it (the set mask says which) and takes the rest from its window's property. The drawing font is
// built on first use and rebuilt whenever the description it comes from (own or inherited) has
// changed. Shown colours are the skin colours after the skin hue.

#include <cstdint>
#include <memory>
#include <string>

#include "base/win32/graphics_base.h"

class CRawBmpFont;
class CSkinResMgr;
class CSkinWnd;

class CSkinFontProperty {
public:
    // Set-mask bits.
    enum : uint32_t {
        kFaceName = 0x001,
        kOtherFaceName = 0x002,
        kHeight = 0x004,
        kWeight = 0x008,
        kItalic = 0x010,
        kUnderline = 0x020,
        kFontBits = 0x03F,
        kOutlined = 0x040,
        kTextColor = 0x080,
        kOutlineColor = 0x100,
    };

    CSkinFontProperty();
    CSkinFontProperty(const CSkinFontProperty&) = delete;
    CSkinFontProperty& operator=(const CSkinFontProperty&) = delete;
    virtual ~CSkinFontProperty();

    // One skin attribute ("Font", "FontName", "FontHeight", "TextColor", ...; ASCII case ignored);
    // false for other names.
    bool SetProperty(const wchar_t* name, const wchar_t* value);
    // The window whose font property is the parent; both shown colours pass through the skin hue.
    void SetParent(CSkinWnd* window);
    // The same without a window: the parent property and where the hue comes from (either may be null).
    void SetParentFont(CSkinFontProperty* parent, const CSkinResMgr* hueSource);
    CSkinFontProperty* GetParentFont() const { return m_parent; }
    // Recomputes the shown colours from the skin colours (after a hue change).
    void AdjustHue();

    // A whole description set locally: the font bits and customized are set.
    void SetFont(const wchar_t* faceName, const wchar_t* otherFaceName, int32_t height, int32_t weight,
                 uint8_t italic, uint8_t underline);
    // Deletes the built font, clears the mask and both face names; customized again.
    void Reset();

    // Builds the drawing font from GetBuildDescription; deleted again when that fails.
    void BuildFont();
    // The drawing font: the own one when customized and some font attribute is set, else the parent's;
    // null when there is none or it cannot be made.
    CRawBmpFont* GetFont();

    // The own height when set, else the parent's, else 13; never below 1.
    int32_t GetHeight() const;
    bool IsOutlined() const;
    uint32_t GetTextColor() const;
    uint32_t GetOutlineColor() const;

    // Reads a "Font" attribute text into font; a missing height keeps font's size, underline stays.
    static void ParseFontAttribute(const wchar_t* text, CFontInfo& font);
    // The "Font" attribute text of a description: face, height, weight word, italic, 0, other face.
    static std::wstring FormatFontText(const wchar_t* faceName, int32_t height, int32_t weight,
                                       int32_t italic, const wchar_t* otherFaceName);

    const CTSFont& GetDescription() const { return m_font; }
    uint32_t GetSetMask() const { return m_setMask; }
    bool IsCustomized() const { return m_customized; }

    // What the drawing font is made from: the own description, with the attributes not set locally taken
    // from the parent's description.
    CFontInfo GetBuildDescription() const;

private:
    void SetFontText(const wchar_t* text);
    void SetBit(uint32_t bit, bool on);
    // The first property of the chain, from this one up, that sets the bit; the last one when none does.
    const CSkinFontProperty* Inheriting(uint32_t bit) const;

    CSkinFontProperty* m_parent = nullptr;
    const CSkinResMgr* m_hueSource = nullptr;
    std::unique_ptr<CRawBmpFont> m_built;
    CFontInfo m_builtFrom;
    CTSFont m_font;
    bool m_customized = true;
    uint32_t m_setMask = 0;
    bool m_outlined = false;
    uint32_t m_textColor = 0;
    uint32_t m_outlineColor = 0xC0C0C0;
    uint32_t m_skinTextColor = 0;
    uint32_t m_skinOutlineColor = 0xC0C0C0;
};
