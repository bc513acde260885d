#pragma once

// A rating as a row of filled and empty stars cut from one two-star image; each click adds a star and
// wraps to none, and runs the control's command at once.

#include <cstdint>
#include <string>

#include "skin/sf_image.h"
#include "skin/ui_object.h"

class CSkinRateCtrl : public CUIObject {
public:
    CSkinRateCtrl();
    ~CSkinRateCtrl() override;

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    bool OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    bool OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void Draw(CRawGraph* canvas) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"RateButton"; }

    int32_t GetRating() const { return m_rating; }
    void SetRating(int32_t rating) { m_rating = rating; }
    int32_t GetStarWidth() const { return m_starWidth; }
    bool IsPressed() const { return m_pressed; }

private:
    std::wstring m_imageFile;
    CSFImage m_image;
    int32_t m_starWidth = 0;
    int32_t m_rating = 3;
    int32_t m_stars = 5;
    bool m_pressed = false;
};
