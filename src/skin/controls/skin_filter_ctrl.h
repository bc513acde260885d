#pragma once

// An effect object without input: paints a faded mirror image of the pixels directly above it, a
// reflection that starts at the start factor and fades to nothing at the object's bottom.

#include <cstdint>

#include "skin/ui_object.h"

class CSkinFilterCtrl : public CUIObject {
public:
    CSkinFilterCtrl() = default;

    // "StartPercent": a decimal fraction; below 0.0001, above 1 or unreadable it is 1.
    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void Draw(CRawGraph* canvas) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"FilterCtrl"; }

private:
    float m_startFactor = 1.0f;
};
