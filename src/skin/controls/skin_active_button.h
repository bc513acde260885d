#pragma once

// A button that shows its hover image while its window is active.

#include "skin/controls/skin_button.h"

class CSkinActiveButton : public CSkinButton {
public:
    void Draw(CRawGraph* canvas) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;

    static const wchar_t* ClassName() { return L"ActiveButton"; }
};
