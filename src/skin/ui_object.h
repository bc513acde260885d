#pragma once

// The base of every visible piece of a skinned window: a node of the window's object tree with a
// rectangle laid out by four formulas, a command id, a name, input routing flags, visibility rules, an
// optional tool tip and an optional image mask. Every attribute a class does not know goes to its base.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/name_tables.h"
#include "base/win_names.h"
#include "gfx/rect.h"
#include "skin/formula.h"
#include "skin/sf_image.h"

class CRawGraph;
class CSkinContainer;
class CSkinWnd;
class CXmlNode;

// Which input the containers route to an object.
enum UIObjFlags : uint32_t {
    UO_MSG_MOUSEMOVE = 0x01,
    UO_MSG_LBUTTON = 0x02, // down, up and double click; also needed for the wheel
    UO_MSG_RBUTTON = 0x04,
    UO_MSG_KEY = 0x08,      // takes the focus; focused, gets keys and characters
    UO_MSG_WANT_TAB = 0x10, // as UO_MSG_KEY, and gets Tab itself
    UO_MSG_MOUSEWHEEL = 0x20,
    UO_MSG_SYSKEY = 0x40, // Alt+key, for mnemonics
    UO_MSG_ALL = 0x7F,
};

// "stretch" 1, "tile" 2, "copy" 0; unknown names 0.
int32_t LookupBlitMode(const wchar_t* name);
// "alpha_blend" 0x203, "alpha_mask" 0x803, "copy" 0x103; unknown names 0x103.
int32_t LookupBlendMode(const wchar_t* name);
// "AT_CENTER|AT_VCENTER": the values ORed ("AT_CENTER" 1, "AT_RIGHT" 2, "AT_VCENTER" 0x24, "AT_BOTTOM" 8).
int32_t ParseAlignFlags(const wchar_t* text);

class CUIObject {
public:
    CUIObject();
    CUIObject(const CUIObject&) = delete;
    CUIObject& operator=(const CUIObject&) = delete;

    // Virtual operations, in their slot order.
    virtual ~CUIObject();
    virtual bool SetProperty(const wchar_t* name, const wchar_t* value);
    virtual void SetPropertyInt(const wchar_t* name, int32_t value);
    // Names and values alternately.
    virtual void SetProperties(const std::vector<std::wstring>& list);
    virtual bool CalcPosition(const FormulaVar* variables);
    virtual void Invalidate();
    virtual void OnCreate() {}
    virtual void OnKeyUp(uint32_t /*key*/, uint32_t /*flags*/) {}
    virtual void OnKeyDown(uint32_t /*key*/, uint32_t /*flags*/) {}
    virtual bool OnSysKeyDown(uint32_t /*key*/, uint32_t /*flags*/) { return false; }
    virtual void OnChar(uint32_t /*ch*/) {}
    // Mouse coordinates are window client coordinates; true means the message was taken.
    virtual bool OnRButtonUp(uint32_t /*keys*/, int32_t /*x*/, int32_t /*y*/) { return true; }
    virtual bool OnRButtonDown(uint32_t /*keys*/, int32_t /*x*/, int32_t /*y*/) { return true; }
    virtual bool OnLButtonUp(uint32_t /*keys*/, int32_t /*x*/, int32_t /*y*/) { return true; }
    virtual bool OnLButtonDown(uint32_t /*keys*/, int32_t /*x*/, int32_t /*y*/) { return true; }
    virtual bool OnLButtonDblClk(uint32_t /*keys*/, int32_t /*x*/, int32_t /*y*/) { return true; }
    virtual bool OnMouseMove(uint32_t /*keys*/, int32_t /*x*/, int32_t /*y*/) { return true; }
    virtual void OnMouseWheel(int32_t /*delta*/, uint32_t /*keys*/, int32_t /*x*/, int32_t /*y*/) {}
    virtual void OnScroll(int32_t /*code*/, int32_t /*position*/, int32_t /*barId*/) {}
    virtual void Draw(CRawGraph* /*canvas*/) {}
    virtual void DrawTranslucency(CRawGraph* canvas);
    virtual void OnKillFocus() {}
    virtual void OnSetFocus() {}
    virtual void OnTimer(uint32_t /*timerId*/) {}
    virtual void OnSize(int32_t /*width*/, int32_t /*height*/) {}
    virtual void AdjustHue(float /*hue*/, float /*saturation*/, float /*lightness*/) {}
    virtual void OnFontChanged() {}
    // The language changed: objects that show translated texts take them again.
    virtual void OnLanguageChanged() {}
    virtual void SetVisible(bool visible);
    virtual bool IsTranslucencyWithSkin() const { return m_translucencyWithSkin; }
    virtual bool HitTest(int32_t x, int32_t y);
    // Sets the parent, then every attribute in document order; false.
    virtual bool LoadFromXml(CSkinContainer* parent, const CXmlNode* element);
    virtual const wchar_t* GetClassName() const { return ClassName(); }
    virtual bool IsKindOf(const wchar_t* kind) const;
    virtual bool IsContainer() const { return false; }
    virtual CSkinContainer* GetContainer() { return nullptr; }

    static const wchar_t* ClassName() { return L"UIObject"; }

    // False when hidden, or hidden by the window's inactive or mouse-idle state.
    bool IsVisible() const;
    // Every ancestor container IsVisible.
    bool IsParentVisible() const;

    // Settings kept for the object in the current skin's section: window name + command name + suffix.
    std::wstring GetStateKey(const wchar_t* suffix) const;
    int32_t GetStateInt(const wchar_t* suffix, int32_t def) const;
    std::wstring GetStateString(const wchar_t* suffix, const wchar_t* def) const;
    void WriteStateInt(const wchar_t* suffix, int32_t value) const;

    // The window lets go of the object: its capture, timers and tool-tip entry. Called when the object
    // leaves its container and when it is deleted.
    void ReleaseFromWindow();
    // Adds the tool-tip entry (translated text, rectangle, object number) when there is a text.
    void UpdateToolTip();

    CSkinWnd* GetSkinWnd() const { return m_window; }
    void SetSkinWnd(CSkinWnd* window) { m_window = window; }
    CSkinContainer* GetParent() const { return m_parent; }
    void SetParent(CSkinContainer* parent) { m_parent = parent; }
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    int32_t GetObjectNumber() const { return m_objectNumber; }
    void SetObjectNumber(int32_t number) { m_objectNumber = number; }
    uint32_t GetId() const { return m_id; }
    void SetId(uint32_t id) { m_id = id; }
    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetText() const { return m_text; }
    void SetText(std::wstring text) { m_text = std::move(text); }
    uint32_t GetMsgFlags() const { return m_msgFlags; }
    void SetMsgFlags(uint32_t flags) { m_msgFlags = flags; }
    bool HasMsgFlags(uint32_t flags) const { return (m_msgFlags & flags) != 0; }
    bool GetVisibleFlag() const { return m_visible; }
    bool IsHideIfMouseInactive() const { return m_hideIfMouseInactive; }
    bool IsUseSkinBg() const { return m_useSkinBg; }
    const std::wstring& GetToolTipText() const { return m_toolTip; }
    bool IsCreated() const { return m_created; }
    void SetCreated(bool created) { m_created = created; }
    const CSFImage& GetImageMask() const { return m_imageMask; }

    CFormula m_formLeft, m_formTop, m_formWidth, m_formHeight;

protected:
    CRect m_rect{0, 0, 50, 30};
    CSkinWnd* m_window = nullptr;
    CSkinContainer* m_parent = nullptr;
    int32_t m_objectNumber = 0;
    uint32_t m_id = 0;
    std::wstring m_name;
    std::wstring m_text;
    uint32_t m_msgFlags = 0;
    bool m_visible = true;
    bool m_hideIfWndInactive = false;
    bool m_hideIfMouseInactive = false;
    bool m_useSkinBg = false;
    bool m_translucencyWithSkin = false;
    bool m_created = false;
    std::wstring m_imageMaskFile;
    CSFImage m_imageMask;
    std::wstring m_toolTip;
};
