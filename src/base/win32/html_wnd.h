#pragma once

#include <windows.h>

#include <ole2.h>

#include <memory>

#include "base/win32/base_wnd.h"
#include "base/win32/com_owner.h"

class CHtmlSite;

// A child window that hosts the system's WebBrowser control through OLE and shows web addresses in it.
// OLE must be initialised on the thread (the user-interface thread) before Create.
class CHtmlWnd : public CBaseWnd {
public:
    enum Result : int {
        kOk = 0,
        kCreateFailed = -2,
        kActivateFailed = -3,
        kNoWebBrowser = -5,
        kNoBstr = -6,
        // Only http and https addresses are shown: they come from outside.
        kRefusedAddress = -7,
    };

    CHtmlWnd();
    ~CHtmlWnd() override;

    using CBaseWnd::Create;
    // A visible child of the rectangle (the parent's client coordinates) holding the browser; true when
    // both were made.
    bool Create(const RECT& rect, CBaseWnd* parent);
    // Embeds the browser filling the host window; a Result.
    int EmbedBrowser(HWND host, const RECT& rect);
    // Shows an http or https address; a Result. Without a browser nothing happens and the result is 0.
    int Navigate(const wchar_t* address);
    // Closes the browser without saving and lets it go.
    void ReleaseBrowser();

    // The embedded browser; null while there is none.
    IOleObject* GetBrowser() const { return m_browser.Get(); }

private:
    CComOwner<IOleObject> m_browser;
    std::unique_ptr<CHtmlSite> m_site;
};
