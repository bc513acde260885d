#pragma once

// A caption bar picture in five pieces: three kept at their size (the ends and the centre) and two
// stretched between them, so that the centre piece stays centred at any width. The active image shows
// while the window is active. With "EnableDblClick" a double click maximises or restores the window.

#include <cstdint>
#include <string>

#include "skin/sf_image.h"
#include "skin/ui_object.h"

class CSkinCaption : public CUIObject {
public:
    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    // Not handled, so that a press on the caption drags the window.
    bool OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    bool OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    bool OnLButtonDblClk(uint32_t keys, int32_t x, int32_t y) override;
    void Draw(CRawGraph* canvas) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;

    static const wchar_t* ClassName() { return L"CaptionImage"; }

    // The stretched widths for an object width: M1 and M2.
    void GetStretchWidths(int32_t width, int64_t& m1, int64_t& m2) const;

private:
    std::wstring m_file;
    std::wstring m_activeFile;
    CSFImage m_image;
    CSFImage m_activeImage;
    bool m_dblClick = false;
    // Image-file x coordinates, S1 <= E1 <= S2 <= E2.
    int32_t m_s1 = 0, m_e1 = 0, m_s2 = 0, m_e2 = 0;
    uint32_t m_blendMode = 0x203;
};
