#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "base/app_env.h"
#include "base/program_wide.h"
#include "base/win32/base_wnd.h"

// The test program is the module whose resources the framework loads, and the handle map is there.
class WindowTestEnv {
public:
    WindowTestEnv() {
        SetModuleInstance(GetModuleHandleW(nullptr));
        INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
    }

private:
    ProgramWide<CWndHandleMap> m_map;
};

// Dispatches the thread's messages until done() holds or the time is up; true when it held.
template <class Done>
bool PumpUntil(Done done, DWORD timeoutMs = 5000) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done())
            return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    }
}

// Dispatches what is queued now.
inline void PumpPending() {
    PumpUntil([] { return true; }, 0);
}

// Records every handler call as text ("OnMove -20 30"), so that a test sees which handler a message
// reached and how often. Handlers whose default does work pass on to it.
template <class Base>
class CRecording : public Base {
public:
    using Base::Base;

    std::vector<std::string> log;

    void Note(const char* format, ...) {
        char text[128];
        va_list args;
        va_start(args, format);
        vsnprintf(text, sizeof(text), format, args);
        va_end(args);
        log.emplace_back(text);
    }

    void OnActivate(bool active) override { Note("OnActivate %d", active); }
    void OnClose() override { Note("OnClose"); }
    void OnCommand(int id, int code) override {
        Note("OnCommand %d %d", id, code);
        Base::OnCommand(id, code);
    }
    void OnContextMenu(int x, int y) override { Note("OnContextMenu %d %d", x, y); }
    void OnDropFiles(HDROP) override { Note("OnDropFiles"); }
    void OnKeyDown(UINT key, LPARAM) override { Note("OnKeyDown %u", key); }
    void OnKeyUp(UINT key, LPARAM) override { Note("OnKeyUp %u", key); }
    void OnChar(UINT ch) override { Note("OnChar %u", ch); }
    void OnLButtonUp(UINT flags, int x, int y) override { Note("OnLButtonUp %u %d %d", flags, x, y); }
    void OnLButtonDown(UINT flags, int x, int y) override { Note("OnLButtonDown %u %d %d", flags, x, y); }
    void OnLButtonDblClk(UINT flags, int x, int y) override { Note("OnLButtonDblClk %u %d %d", flags, x, y); }
    void OnRButtonUp(UINT flags, int x, int y) override { Note("OnRButtonUp %u %d %d", flags, x, y); }
    void OnRButtonDown(UINT flags, int x, int y) override { Note("OnRButtonDown %u %d %d", flags, x, y); }
    void OnMouseMove(UINT flags, int x, int y) override { Note("OnMouseMove %u %d %d", flags, x, y); }
    void OnMouseWheel(int delta, UINT flags, int x, int y) override {
        Note("OnMouseWheel %d %u %d %d", delta, flags, x, y);
    }
    void OnMove(int x, int y) override { Note("OnMove %d %d", x, y); }
    int OnCtrlEvent(const WidgetEvent& event) override {
        Note("OnCtrlEvent %u %u 0x%X %llu", event.controlId, event.kind, event.code,
             static_cast<unsigned long long>(event.param1));
        return 1;
    }
    void OnPaint(ITSGraphicsBase* graphics) override { Note("OnPaint %d", graphics != nullptr); }
    void OnKillFocus() override { Note("OnKillFocus"); }
    void OnSetFocus() override { Note("OnSetFocus"); }
    void OnSize(int cx, int cy) override { Note("OnSize %d %d", cx, cy); }
    void OnSizeState(int state) override { Note("OnSizeState %d", state); }
    void OnTimer(UINT_PTR id) override { Note("OnTimer %llu", static_cast<unsigned long long>(id)); }
    void OnHScroll(int code, int position, IScrollBar*) override { Note("OnHScroll %d %d", code, position); }
    void OnVScroll(int code, int position, IScrollBar*) override { Note("OnVScroll %d %d", code, position); }
    void OnLanguageChanged() override {
        Note("OnLanguageChanged");
        Base::OnLanguageChanged();
    }
};
