#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "base/win32/base_wnd.h"
#include "base/win32/handle_owner.h"

// A dialog from a template of the library's resources. It has a procedure of its own, since a dialog
// answers the messages it does not handle with 0 and leaves them to the dialog manager. IDOK and
// IDCANCEL go to OnOK and OnCancel; closing the window runs OnCancel. The right-button messages,
// WM_CHAR, WM_CLOSE and WM_DROPFILES are not dispatched. A modeless dialog gets Tab, Enter, Escape and
// its mnemonics although the loop that runs it is not ours (see modeless_dialog_keys.h).
class CBaseDialog : public CBaseWnd {
public:
    explicit CBaseDialog(uint16_t templateId) : m_templateId(templateId) {}

    using CBaseWnd::Create;

    // Runs the dialog modally; returns what EndDialog was given, or -1 when it could not be created.
    INT_PTR DoModal(CBaseWnd* parent);

    // IDOK runs OnOK, IDCANCEL OnCancel.
    void OnCommand(int id, int code) override;
    // The dialog message table.
    virtual INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam);
    // A modeless dialog from the template; true when created.
    virtual bool Create(uint16_t templateId, CBaseWnd* parent);
    // Modal: EndDialog(IDCANCEL); modeless: DestroyWindow.
    virtual void OnCancel();
    // Modal: EndDialog(IDOK); modeless: DestroyWindow.
    virtual void OnOK();
    // Captures the control texts, applies the language and centres a top-level dialog on its monitor.
    // True lets the system set the default focus.
    virtual bool OnInitDialog();
    // A modal dialog without controls from a template built in memory (position and size in dialog
    // units; a font face adds DS_SETFONT).
    virtual INT_PTR DoModalIndirect(const wchar_t* title, int x, int y, int cx, int cy, CBaseWnd* parent,
                                    DWORD style, const wchar_t* fontFace, int pointSize);
    virtual bool CreateIndirect(const wchar_t* title, int x, int y, int cx, int cy, CBaseWnd* parent,
                                DWORD style, const wchar_t* fontFace, int pointSize);

    // Dialogs answer through DialogProc.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) final;

    static INT_PTR CALLBACK StaticDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    bool IsModal() const { return m_modal; }
    uint16_t GetTemplateId() const { return m_templateId; }

private:
    bool AdoptModeless(HWND window);
    void BuildTemplate(const wchar_t* title, int x, int y, int cx, int cy, DWORD style,
                       const wchar_t* fontFace, int pointSize);

    std::unique_ptr<uint32_t[]> m_builtTemplate;
    bool m_modal = false;
    uint16_t m_templateId;
};

// A dialog's popup menu.
class CDlgMenu {
public:
    // -1 means no menu and succeeds; another id loads that menu resource of the library and
    // translates it.
    bool Create(CBaseWnd* owner, int menuId);
    HMENU GetHandle() const { return m_menu.Get(); }
    void Destroy() { m_menu.Reset(); }
    void Translate();

private:
    CMenuOwner m_menu;
};
