#include "base/win32/html_wnd.h"

#include <exdisp.h>
#include <oleauto.h>

#include "base/web_text.h"

// The container side that the WebBrowser control needs, and no more: a client site, an in-place site
// and an in-place frame in one site object, and a storage that implements nothing. None of them is
// reference counted: the site lives as long as its window, the storage as long as the library. Methods
// that a container may decline answer E_NOTIMPL.

class CHtmlSite;

namespace {

// AddRef and Release that count nothing.
template <class Interface>
class CUncounted : public Interface {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

template <class T>
HRESULT Decline(T** out) {
    if (out)
        *out = nullptr;
    return E_NOTIMPL;
}

class _IOleClientSiteEx : public CUncounted<IOleClientSite> { // NOLINT(bugprone-reserved-identifier)
public:
    explicit _IOleClientSiteEx(CHtmlSite& site) : m_site(site) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
        return Decline(moniker);
    }
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override {
        if (container)
            *container = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

private:
    CHtmlSite& m_site;
};

class _IOleInPlaceSiteEx : public CUncounted<IOleInPlaceSite> { // NOLINT(bugprone-reserved-identifier)
public:
    explicit _IOleInPlaceSiteEx(CHtmlSite& site) : m_site(site) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                               RECT* position, RECT* clip,
                                               OLEINPLACEFRAMEINFO* info) override;
    HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnPosRectChange(const RECT*) override { return S_OK; }

private:
    CHtmlSite& m_site;
};

class IOleInPlaceFrameEx : public CUncounted<IOleInPlaceFrame> {
public:
    explicit IOleInPlaceFrameEx(CHtmlSite& site) : m_site(site) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override { return Decline(object); }
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetBorder(RECT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RequestBorderSpace(const BORDERWIDTHS*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetBorderSpace(const BORDERWIDTHS*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, const OLECHAR*) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, OLEMENUGROUPWIDTHS*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetStatusText(const OLECHAR*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*, WORD) override { return E_NOTIMPL; }

private:
    CHtmlSite& m_site;
};

// The storage handed to OleCreate; the browser keeps nothing in it.
class MyIStorageImp : public CUncounted<IStorage> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override { return Decline(object); }
    HRESULT STDMETHODCALLTYPE CreateStream(const OLECHAR*, DWORD, DWORD, DWORD, IStream** stream) override {
        return Decline(stream);
    }
    HRESULT STDMETHODCALLTYPE OpenStream(const OLECHAR*, void*, DWORD, DWORD, IStream** stream) override {
        return Decline(stream);
    }
    HRESULT STDMETHODCALLTYPE CreateStorage(const OLECHAR*, DWORD, DWORD, DWORD,
                                            IStorage** storage) override {
        return Decline(storage);
    }
    HRESULT STDMETHODCALLTYPE OpenStorage(const OLECHAR*, IStorage*, DWORD, SNB, DWORD,
                                          IStorage** storage) override {
        return Decline(storage);
    }
    HRESULT STDMETHODCALLTYPE CopyTo(DWORD, const IID*, SNB, IStorage*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE MoveElementTo(const OLECHAR*, IStorage*, const OLECHAR*, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** elements) override {
        return Decline(elements);
    }
    HRESULT STDMETHODCALLTYPE DestroyElement(const OLECHAR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RenameElement(const OLECHAR*, const OLECHAR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetElementTimes(const OLECHAR*, const FILETIME*, const FILETIME*,
                                              const FILETIME*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetClass(REFCLSID) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetStateBits(DWORD, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
};

MyIStorageImp g_storage;

} // namespace

class CHtmlSite {
public:
    _IOleClientSiteEx client{*this};
    _IOleInPlaceSiteEx inPlace{*this};
    IOleInPlaceFrameEx frame{*this};
    HWND host = nullptr;
};

namespace {

HRESULT _IOleClientSiteEx::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite))
        *object = static_cast<IOleClientSite*>(&m_site.client);
    else if (IsEqualIID(iid, IID_IOleInPlaceSite))
        *object = static_cast<IOleInPlaceSite*>(&m_site.inPlace);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    return S_OK;
}

HRESULT _IOleInPlaceSiteEx::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleInPlaceSite)) {
        *object = static_cast<IOleInPlaceSite*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT _IOleInPlaceSiteEx::GetWindow(HWND* window) {
    if (!window)
        return E_POINTER;
    *window = m_site.host;
    return S_OK;
}

HRESULT _IOleInPlaceSiteEx::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                             RECT* position, RECT* clip, OLEINPLACEFRAMEINFO* info) {
    if (!frame || !document || !position || !clip || !info)
        return E_POINTER;
    *frame = &m_site.frame;
    *document = nullptr;
    info->fMDIApp = FALSE;
    info->hwndFrame = m_site.host;
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    GetClientRect(m_site.host, position);
    *clip = *position;
    return S_OK;
}

HRESULT IOleInPlaceFrameEx::GetWindow(HWND* window) {
    if (!window)
        return E_POINTER;
    *window = m_site.host;
    return S_OK;
}

} // namespace

CHtmlWnd::CHtmlWnd() : m_site(std::make_unique<CHtmlSite>()) {}

CHtmlWnd::~CHtmlWnd() {
    ReleaseBrowser();
    DestroyWindow();
}

bool CHtmlWnd::Create(const RECT& rect, CBaseWnd* parent) {
    if (!CBaseWnd::Create(L"HtmlWnd", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                          parent, WS_CHILD, 0))
        return false;
    ShowWindow(SW_SHOW);
    return EmbedBrowser(m_hwnd, rect) == kOk;
}

int CHtmlWnd::EmbedBrowser(HWND host, const RECT& rect) {
    ReleaseBrowser();
    m_site->host = host;
    IOleObject* created = nullptr;
    if (FAILED(OleCreate(CLSID_WebBrowser, IID_IOleObject, OLERENDER_DRAW, nullptr, &m_site->client,
                         &g_storage, reinterpret_cast<void**>(&created))) ||
        !created)
        return kCreateFailed;
    m_browser.Reset(created);

    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    // The control fills the host, whose client area starts at (0, 0) wherever the host sits.
    RECT filled = {0, 0, width, height};
    bool shown = SUCCEEDED(created->SetHostNames(L"Tunestrand", nullptr)) &&
                 SUCCEEDED(OleSetContainedObject(created, TRUE)) &&
                 SUCCEEDED(created->DoVerb(OLEIVERB_SHOW, nullptr, &m_site->client, -1, host, &filled));
    if (shown) {
        const CComOwner<IWebBrowser2> browser = QueryOwned<IWebBrowser2>(created, IID_IWebBrowser2);
        shown = browser && SUCCEEDED(browser.Get()->put_Left(0)) && SUCCEEDED(browser.Get()->put_Top(0)) &&
                SUCCEEDED(browser.Get()->put_Width(width)) && SUCCEEDED(browser.Get()->put_Height(height));
    }
    if (!shown) {
        ReleaseBrowser();
        return kActivateFailed;
    }
    return kOk;
}

int CHtmlWnd::Navigate(const wchar_t* address) {
    if (!m_browser)
        return kOk;
    if (!address || !IsOpenableUrl(address, true))
        return kRefusedAddress;
    const CComOwner<IWebBrowser2> browser = QueryOwned<IWebBrowser2>(m_browser.Get(), IID_IWebBrowser2);
    if (!browser)
        return kNoWebBrowser;
    VARIANT url;
    VariantInit(&url);
    url.vt = VT_BSTR;
    url.bstrVal = SysAllocString(address);
    if (!url.bstrVal)
        return kNoBstr;
    browser.Get()->Navigate2(&url, nullptr, nullptr, nullptr, nullptr);
    VariantClear(&url);
    return kOk;
}

void CHtmlWnd::ReleaseBrowser() {
    if (!m_browser)
        return;
    m_browser.Get()->Close(OLECLOSE_NOSAVE);
    // The site goes with this window: the control must not call it afterwards.
    m_browser.Get()->SetClientSite(nullptr);
    m_browser.Reset();
}
