#pragma once

// A row of buttons cut out of one image strip: each button is a column of the strip in units of a fixed
// width; separators and the background come from other columns. A button has up to five statuses
// (check and multi-state buttons), a disabled look, a tool tip and auto-repeat. Pressed and hover
// looks are 3-D edges around the cell or, with a full-status image, further rows of the strip with a
// 300 ms cross-fade. The program queries and sets the buttons by command id.

#include <cstdint>
#include <string>
#include <vector>

#include "skin/sf_image.h"
#include "skin/ui_object.h"

class CSkinToolbar : public CUIObject {
public:
    static constexpr int kStatusCount = 5;

    struct Button {
        uint32_t cmdId = 0;
        uint32_t toolTipId = 0;
        int32_t width = 0;
        bool separator = false;
        uint8_t status = 0;
        uint8_t highestStatus = 0;
        uint16_t columns[kStatusCount] = {};
        bool enabled = true;
        int32_t disabledColumn = -1;
        std::wstring toolTip;
        bool toolTipFromCmdTable = true;
        bool continuous = false;
    };

    // Looks of a cell, and the strip rows of a full-status image.
    enum Look : int32_t { LookNormal = 0, LookPressed = 1, LookHover = 2 };

    CSkinToolbar();
    ~CSkinToolbar() override;

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    bool CalcPosition(const FormulaVar* variables) override;
    bool OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    bool OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    bool OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void Draw(CRawGraph* canvas) override;
    void OnTimer(uint32_t timerId) override;
    void SetVisible(bool visible) override;
    bool LoadFromXml(CSkinContainer* parent, const CXmlNode* element) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"Toolbar"; }

    // By command id: the first button with it; nothing happens when there is none.
    bool IsButtonChecked(uint32_t cmdId) const;
    void CheckButton(uint32_t cmdId, bool checked, bool repaint);
    // Statuses outside 0 .. highest status are ignored.
    void SetButtonStatus(uint32_t cmdId, int32_t status, bool repaint);
    int32_t GetButtonStatus(uint32_t cmdId) const;
    void EnableButton(uint32_t cmdId, bool enabled);
    bool HasButton(uint32_t cmdId) const;

    // The button under a window point; -1 for none.
    int32_t ButtonAt(int32_t x, int32_t y) const;
    const std::vector<Button>& GetButtons() const { return m_buttons; }
    int32_t GetCurrentButton() const { return m_current; }
    bool IsPressed() const { return m_pressed; }
    bool IsHover() const { return m_hover; }
    bool IsFading() const { return m_fading; }

private:
    void ReadButton(const CXmlNode* element);
    void AddSeparator();
    Button* FindButton(uint32_t cmdId);
    const Button* FindButton(uint32_t cmdId) const;
    Button* CurrentButton();
    // The strip column of a status; status 0's for one out of range.
    static int32_t ColumnOf(const Button& button, int32_t status);
    void StartFade(int32_t row);
    void StopTimers();
    void RegisterToolTips();
    void RemoveToolTips();
    void DrawCell(CRawGraph* canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t column, int32_t look,
                  bool separator);
    void DrawBlank(CRawGraph* canvas, int32_t x, int32_t y, int32_t w, int32_t h);

    std::wstring m_imageFile;
    CSFImage m_image;
    int32_t m_unit = 1;
    bool m_hoverEnabled = false;
    bool m_hover = false;
    bool m_pressed = false;
    int32_t m_blankX = 0;
    int32_t m_blankWidth = 0;
    int32_t m_separatorX = -1;
    int32_t m_separatorWidth = 0;
    int32_t m_buttonSpacing = 0;
    int32_t m_marginX = 1;
    int32_t m_marginY = 1;
    std::vector<Button> m_buttons;
    bool m_fullStatusImage = false;
    bool m_fadeIn = true;
    int32_t m_current = -1;
    bool m_firstRepeatPending = false;
    bool m_fading = false;
    uint32_t m_fadeStart = 0;
    int32_t m_fadeFromColumn = 0;
    int32_t m_fadeFromRow = 0;
};
