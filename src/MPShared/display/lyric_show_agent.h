#pragma once

// The skin element "LyricsShow": it draws nothing itself, but shows the display style the user chose for
// its window in its own place, keeps the skin's attributes for every style object it makes, optionally
// shows a toolbar above it, and swaps the style when the choice changes or untimed lyrics arrive.

#include "base/events.h"
#include "skin/ui_object.h"

#include <string>
#include <vector>

class CLyricShowObj;

// The settings key of the window's style: its "LyrDisplayStylePropName", else "LyrDisplayStyle". The
// floating window names "FloatingLyrDispStyle" and keeps its style under "LyrDisplayStyle".
void GetLyrDisplayStyleKey(CSkinWnd* window, bool& floating, std::wstring& key);
// The window's style setting, with value's content as the default.
void GetLyrDisplayStyle(CSkinWnd* window, std::wstring& value);
// Writes it and tells every agent (event 19).
void SetLyrDisplayStyle(CSkinWnd* window, const wchar_t* value);

class CLyricShowAgentObj : public CUIObject, public IEventHandler {
public:
    CLyricShowAgentObj();
    ~CLyricShowAgentObj() override;

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void OnCreate() override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"LyricsShow"; }

    void OnEvent(IEvent* event) override;

    void CreateStyleObject(const wchar_t* name, bool layOutNow);
    void ShowToolbar();

    CLyricShowObj* GetStyleObject() const { return m_style; }
    CUIObject* GetToolbar() const { return m_toolbar; }
    const std::wstring& GetStyleName() const { return m_styleName; }
    const std::wstring& GetStyleKey() const { return m_styleKey; }
    bool IsFloating() const { return m_floating; }

private:
    std::wstring m_toolbarHeight = L"0";
    CUIObject* m_toolbar = nullptr;
    bool m_toolbarEnabled = true;
    bool m_floating = false;
    std::wstring m_styleKey = L"LyrDisplayStyle";
    std::wstring m_styleName;
    CLyricShowObj* m_style = nullptr;
    std::vector<std::wstring> m_pending;
    bool m_staticTextAllowed = true;
};
