#include "base/win32/activation_context.h"

#include "base/app_env.h"
#include "base/win32/resource.h"

namespace {

// The library's one context, made when a window is first created and released at unload.
class CCommonControlsContext {
public:
    CCommonControlsContext() {
        HMODULE module = GetModuleInstance();
        wchar_t path[MAX_PATH] = {};
        if (!module || !GetModuleFileNameW(module, path, MAX_PATH))
            return;
        ACTCTXW context = {sizeof(context)};
        context.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
        context.lpSource = path;
        context.hModule = module;
        context.lpResourceName = MAKEINTRESOURCEW(IDR_COMMON_CONTROLS_MANIFEST);
        m_context = CreateActCtxW(&context);
    }
    ~CCommonControlsContext() {
        if (m_context != INVALID_HANDLE_VALUE)
            ReleaseActCtx(m_context);
    }
    CCommonControlsContext(const CCommonControlsContext&) = delete;
    CCommonControlsContext& operator=(const CCommonControlsContext&) = delete;

    HANDLE Get() const { return m_context; }

private:
    HANDLE m_context = INVALID_HANDLE_VALUE;
};

} // namespace

CCommonControlsScope::CCommonControlsScope() {
    static CCommonControlsContext context;
    if (context.Get() != INVALID_HANDLE_VALUE && !ActivateActCtx(context.Get(), &m_cookie))
        m_cookie = 0;
}

CCommonControlsScope::~CCommonControlsScope() {
    if (m_cookie)
        DeactivateActCtx(0, m_cookie);
}
