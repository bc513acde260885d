#pragma once

// A check button with a caption drawn over its images.

#include <cstdint>

#include "skin/controls/skin_button.h"
#include "skin/skin_font_property.h"

class CSkinTextButton : public CSkinButton {
public:
    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void OnCreate() override;
    void Draw(CRawGraph* canvas) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;

    static const wchar_t* ClassName() { return L"TextButton"; }

    CSkinFontProperty& GetFontProperty() { return m_font; }
    uint32_t GetAlignment() const { return m_align; }

private:
    // "AT_CENTER" | "AT_VCENTER".
    uint32_t m_align = 0x25;
    int32_t m_textLeft = 0;
    CSkinFontProperty m_font;
};
