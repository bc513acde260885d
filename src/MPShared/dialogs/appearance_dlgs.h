#pragma once

// How lyrics and skins look: the skin's hue, the lyrics font, and the fill of the lyrics text.

#include "base/color_alpha.h"
#include "base/win32/base_dialog.h"
#include "base/win32/dialog_ctrls.h"
#include "base/win32/widget_ctrls.h"
#include "gfx/win32/gradient_ctrl.h"

#include <cstdint>
#include <string>

class CRawImage;

// A 24-bit picture as a bitmap for an image button; null when there is none.
HBITMAP RawImageToBitmap(const CRawImage* image);

// Shifts the hue of every skin window live; Cancel brings back the hue it opened with.
class CDlgAdjustHue : public CBaseDialog {
public:
    CDlgAdjustHue();

    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnHScroll(int code, int position, IScrollBar* bar) override;
    void OnCancel() override;

private:
    // Writes "Hue" in the current skin's section and repaints the skins.
    void Apply(float hue);

    CWidgetTrackBar m_track;
    float m_initialHue = 0;
    float m_hue = 0;
};

// The system's font dialog, screen and scalable fonts only.
class CDlgChooseFont {
public:
    // 1 when a font was chosen (the getters then give it), 2 when cancelled.
    int DoModal(CBaseWnd* parent, const wchar_t* faceName, int height, int weight, int italic);

    const std::wstring& GetFaceName() const { return m_faceName; }
    int GetHeight() const { return m_height; }
    int GetWeight() const { return m_weight; }
    int GetItalic() const { return m_italic; }

private:
    std::wstring m_faceName;
    int m_height = 0;
    int m_weight = 0;
    int m_italic = 0;
};

// One colour, a three-colour gradient or a pattern picture for the highlighted or the normal lyrics
// text. Every change is written at once and announced with the caller's event type.
class CDlgLyrBlendingOpt : public CBaseDialog {
public:
    CDlgLyrBlendingOpt();

    INT_PTR DoModal(CBaseWnd* parent, uint32_t eventType, const wchar_t* section, bool highlight);

    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;

    enum FillMode { kFillColor = 1, kFillGradient = 2, kFillPattern = 3 };

private:
    const wchar_t* Key(int which) const;
    void WriteColor(int which, uint32_t colour);
    void WriteMode(int mode);
    void GradientChanged();
    void ShiftHue(int degrees);
    void BrowsePattern();
    void LoadPreview();
    bool AllStopsEqual() const;
    void CheckGradient(bool gradient);

    uint32_t m_eventType = 0;
    std::wstring m_section;
    bool m_highlight = true;
    // The three gradient stops, then the one colour.
    ColorAlpha m_colors[4];
    // False while the stops shown differ from the gradient stored.
    bool m_stopsStored = true;
    int m_mode = kFillColor;
    CCanvasGradientCtrl m_gradient;
    CWidgetImageButton m_pattern;
};
