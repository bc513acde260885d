#pragma once

// A row of tabs drawn from one image strip. Each tab names another object of the window (its page);
// clicking a tab shows that object, hides the previous tab's and may post a command. The active tab is
// kept in the settings per header, so that a window reopens on the page the user left.

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/raw_graph.h"
#include "skin/sf_image.h"
#include "skin/skin_font_property.h"
#include "skin/ui_object.h"

class CSkinTabHeader : public CUIObject {
public:
    struct Tab {
        uint32_t cmdId = 0;
        uint32_t associatedId = 0;
        std::wstring associatedName;
        uint32_t toolTipId = 0;
        std::wstring text;
        std::wstring toolTip;
        bool toolTipFromCmdTable = true;
        int32_t width = 0;
    };

    CSkinTabHeader();
    ~CSkinTabHeader() override;

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    bool CalcPosition(const FormulaVar* variables) override;
    void OnCreate() override;
    bool OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    bool OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    bool OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void Draw(CRawGraph* canvas) override;
    bool LoadFromXml(CSkinContainer* parent, const CXmlNode* element) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"TabHeader"; }

    // The tab under a window point; -1 for none.
    int32_t TabAt(int32_t x, int32_t y) const;
    int32_t GetActiveTab() const { return m_activeTab; }
    int32_t GetHoverTab() const { return m_hoverTab; }
    bool IsPressed() const { return m_pressed; }
    const std::vector<Tab>& GetTabs() const { return m_tabs; }
    CSkinFontProperty& GetFont() { return m_font; }

private:
    std::wstring ActiveKey() const;
    void ReadTab(const CXmlNode* element);
    void DrawTab(CRawGraph* canvas, const Tab& tab, int32_t x, bool active);
    void ShowAssociated(const Tab& tab, bool show);

    int32_t m_faceWidth = 0;
    int32_t m_borderWidth = 0;
    int32_t m_tabHeight = 0;
    std::wstring m_imageFile;
    CSFImage m_image;
    std::vector<Tab> m_tabs;
    int32_t m_activeTab = 0;
    int32_t m_hoverTab = -1;
    bool m_pressed = false;
    CSkinFontProperty m_font;
};
