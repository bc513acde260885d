#pragma once

// One picture drawn in three parts along one axis: two ends at their own size and the middle stretched
// between them, so that a bar or frame piece takes any width (XScale) or height (YScale). The stretch
// start and end are image-file coordinates on that axis.

#include <cstdint>
#include <string>

#include "skin/sf_image.h"
#include "skin/ui_object.h"

class CSkinScaleImage : public CUIObject {
public:
    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void Draw(CRawGraph* canvas) override;

    uint32_t GetBlendMode() const { return m_blendMode; }
    const CSFImage& GetImage() const { return m_image; }

    // The attribute names of the stretch start and end: two spellings each.
    struct AxisNames {
        const wchar_t* start[2];
        const wchar_t* end[2];
    };

protected:
    CSkinScaleImage(bool vertical, const AxisNames& names) : m_vertical(vertical), m_names(names) {}

private:
    const bool m_vertical;
    const AxisNames& m_names;
    std::wstring m_file;
    CSFImage m_image;
    int32_t m_stretchStart = 0;
    int32_t m_stretchEnd = 0;
    uint32_t m_blendMode = 0x203;
};

class CSkinXScaleImage : public CSkinScaleImage {
public:
    CSkinXScaleImage();
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;

    static const wchar_t* ClassName() { return L"HStretchImage"; }
};

class CSkinYScaleImage : public CSkinScaleImage {
public:
    CSkinYScaleImage();
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;

    static const wchar_t* ClassName() { return L"VStretchImage"; }
};
