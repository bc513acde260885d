#pragma once

#include "MPShared/dialogs/prefs/preference_page_base.h"
#include "base/color_alpha.h"
#include "base/win32/cursor.h"
#include "base/win32/dialog_ctrls.h"
#include "base/win32/widget_ctrls.h"

#include <cstdint>
#include <string>

// The look of the lyrics in either display mode, chosen at the top: fonts, shadow, the text fills, the
// border and background colours (with a picker that reads any pixel of the screen), style, fade,
// alignment and karaoke. Every change is written at once with the mode's display event.
class CPPageLyrDisplay : public CPreferencePageBase {
public:
    explicit CPPageLyrDisplay(bool floating);

    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnPageShow() override;
    void OnLanguageChanged() override;
    void OnPaint(ITSGraphicsBase* graphics) override;
    void OnLButtonDown(UINT keyFlags, int x, int y) override;
    void OnMouseMove(UINT keyFlags, int x, int y) override;
    void OnLButtonUp(UINT keyFlags, int x, int y) override;

    // Reads every control of the mode from its section and binds it there.
    void LoadMode(bool floating);
    bool IsFloating() const { return m_eventType == kFloatingEvent; }

    static constexpr int kRecordCount = 3;
    static constexpr int kNoRecord = 4;

private:
    static constexpr uint32_t kMainEvent = 10;
    static constexpr uint32_t kFloatingEvent = 11;

    struct ColorRecord {
        CWidgetColorButton button;
        ColorAlpha color;
        uint32_t defaultColor = 0; // COLORREF
        int controlId = 0;
        RECT picker = {}; // page coordinates
        const wchar_t* key = L"";
    };

    void FillModeCombo(bool floating);
    void LoadFillPreview(bool highlight);
    void ChooseFont(bool latin);
    void WriteColor(const ColorRecord& record);

    bool m_floatingAtStart;
    bool m_started = false; // the controls are attached
    ColorRecord m_records[kRecordCount];
    int m_picked = kNoRecord;
    CCursor m_pickerCursor;
    uint32_t m_eventType = kMainEvent;
    std::wstring m_section;
    CWidgetImageButton m_hilightFill;
    CWidgetImageButton m_lowlightFill;
    CWidgetComboBox m_style;
    CWidgetComboBox m_align;
    CWidgetComboBox m_drawOpt;
    CWidgetComboBox m_mode;
};
