#pragma once

// A single picture: the N-status image with only status 0.

#include "skin/controls/skin_nstatus_image.h"

class CSkinImage : public CSkinNStatusImage {
public:
    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;

    static const wchar_t* ClassName() { return L"Image"; }
};

// Two pictures: status 0 ("Image") while the window is inactive, status 1 ("ImageActive" or
// "ImageFocus") while it is active. The status follows the window at every paint.
class CSkinActiveImage : public CSkinImage {
public:
    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void Draw(CRawGraph* canvas) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;

    static const wchar_t* ClassName() { return L"ActiveImage"; }
};
