#pragma once

// Text drawn from a picture of glyphs of equal width, side by side in the order of a character set (a
// digit strip for times and counters). Characters not in the set show the blank glyph, and so does the
// rest of the object. The text is the object's tool-tip text.

#include <cstdint>
#include <string>
#include <vector>

#include "skin/sf_image.h"
#include "skin/ui_object.h"

class CSkinPicText : public CUIObject {
public:
    CSkinPicText() = default;

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void Draw(CRawGraph* canvas) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"PicText"; }

    void SetText(std::wstring text);
    const std::wstring& GetText() const { return m_toolTip; }
    // Source x of each character's glyph, as the last Draw built them.
    const std::vector<int32_t>& GetGlyphOffsets() const { return m_glyphOffsets; }
    int32_t GetBlankIndex() const { return m_blankIndex; }

private:
    void BuildGlyphOffsets();
    // Blank glyphs tiled from x over width.
    void FillBlank(CRawGraph* canvas, int32_t x, int32_t width) const;

    std::wstring m_glyphFile;
    CSFImage m_glyphs;
    int32_t m_charWidth = 0;
    std::wstring m_charSet = L" 0123456789:-ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    int32_t m_blankIndex = 0;
    int32_t m_align = 0;
    std::vector<int32_t> m_glyphOffsets;
};
