#pragma once

// A check button: one status, or two with "CanCheck". Its images come from attributes beginning with
// "Image" (status 0) and "ImageCheck" (status 1).

#include "skin/controls/skin_nstatus_button.h"

class CSkinButton : public CSkinNStatusButton {
public:
    CSkinButton();

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;

    static const wchar_t* ClassName() { return L"Button"; }
};
