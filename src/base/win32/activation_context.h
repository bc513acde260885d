#pragma once

#include <windows.h>

// Our windows get common controls version 6 whatever the host's manifest says: the library's manifest
// (resource IDR_COMMON_CONTROLS_MANIFEST) becomes an activation context, made on first use (the module
// instance must be set by then) and released when the library unloads, and window and dialog creation
// runs inside it. The controls' classes are then registered on demand; InitCommonControlsEx outside
// the context could replace the host's standard control classes.
class CCommonControlsScope {
public:
    CCommonControlsScope();
    ~CCommonControlsScope();
    CCommonControlsScope(const CCommonControlsScope&) = delete;
    CCommonControlsScope& operator=(const CCommonControlsScope&) = delete;

    // False when the module has no manifest or the context could not be made or activated; creation
    // then goes on with the host's controls.
    bool IsActive() const { return m_cookie != 0; }

private:
    ULONG_PTR m_cookie = 0;
};
