#include "MPShared/app/notify_wnd.h"

#include "MPShared/app/mp_player_app.h"
#include "MPShared/host/host_events.h"
#include "base/win32/window_styles.h"
#include "skin/skin_wnd.h"

namespace {

HWND g_notifyWnd = nullptr;
HINSTANCE g_classModule = nullptr;

void BringMainWndToFront(CMPlayerApp& app) {
    if (HWND main = app.GetMainWnd()->GetHwnd())
        BringWindowToFront(main);
}

LRESULT OnNotify(WPARAM request) {
    CMPlayerApp* app = GetMPlayerApp();
    if (request == kNotifyIsRunning)
        return app && app->IsRunning() ? 1 : 0;
    if (request != kNotifyStartRequest || !app)
        return 0;
    if (app->IsRunning()) {
        BringMainWndToFront(*app);
        return 0;
    }
    if (app->Start(app->GetModule(), false, app->GetHostFlags())) {
        BringMainWndToFront(*app);
        PostSongChangedEvent();
    }
    return 0;
}

} // namespace

bool RegisterNotifyWndClass(HINSTANCE module) {
    if (g_classModule == module)
        return true;
    WNDCLASSEXW info = {sizeof(info)};
    info.lpfnWndProc = NotifyWndProc;
    info.hInstance = module;
    info.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    info.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    info.lpszClassName = kNotifyWndClass;
    if (!RegisterClassExW(&info) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return false;
    g_classModule = module;
    return true;
}

HWND CreateNotifyWnd(HINSTANCE module) {
    if (!g_notifyWnd)
        g_notifyWnd = CreateWindowExW(0, kNotifyWndClass, kNotifyWndClass, WS_POPUP, 0, 0, 1, 1, nullptr,
                                      nullptr, module, nullptr);
    return g_notifyWnd;
}

void DestroyNotifyWnd() {
    if (g_notifyWnd)
        DestroyWindow(g_notifyWnd);
    if (g_classModule)
        UnregisterClassW(kNotifyWndClass, g_classModule);
    g_classModule = nullptr;
}

HWND GetNotifyWnd() {
    return g_notifyWnd;
}

LRESULT CALLBACK NotifyWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        switch (message) {
        case kNotifyWndMessage: return OnNotify(wParam);
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_DESTROY:
            if (window == g_notifyWnd)
                g_notifyWnd = nullptr;
            break;
        }
    } catch (...) {
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
