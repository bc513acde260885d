#pragma once

// What skin windows and the factory ask of a script engine. The engine comes from a higher layer and
// may be absent: the default host does nothing, and then every window works without scripts.

#include <cstdint>

class CSkinWnd;

// The script events of one skin window (its script sink), made by the engine. Each handler does nothing
// (and OnCommand answers false) when the window's script class does not define the method.
class SjvmSkinWndEvent {
public:
    virtual ~SjvmSkinWndEvent() = default;
    // True means the script handled the command and the dynamic command must not run.
    virtual bool OnCommand(uint32_t commandId) = 0;
    // Binds the window to the script object; the host calls it once the window's skin is loaded.
    virtual void OnCreate(CSkinWnd* window) = 0;
    // Called first when the window's skin is cleared.
    virtual void OnDestroy() = 0;
    virtual void OnSize(int32_t width, int32_t height) = 0;
    virtual void OnMove(int32_t x, int32_t y) = 0;
    virtual void OnActivate(bool active) = 0;
    // A tick of a timer that the script started on the window (CSkinWnd::RegisterScriptTimer).
    virtual void OnTimer(uint32_t timerId) = 0;
};

class ISkinScriptHost {
public:
    virtual ~ISkinScriptHost() = default;
    // A skin window was built: tells the listeners and, when script objects are registered under the
    // window's name, gives the window its script event object (CSkinWnd::SetScriptSink) and calls its
    // OnCreate.
    virtual void NotifySkinWndCreateToScript(CSkinWnd* window) = 0;
    // The window's skin goes away: tells the listeners, releases the window's event object and clears
    // the window's script sink.
    virtual void NotifySkinWndDestroyToScript(CSkinWnd* window) = 0;
    // The skin root's "Script" attribute: script file names separated by ",". Failures are the
    // engine's to log; the skin opens either way.
    virtual void LoadSkinScripts(const wchar_t* scriptFiles) = 0;
    // The skin closes: forgets all listeners and window classes and resets the engine.
    virtual void CloseSkinScripts() = 0;
};

// The host without an engine.
class CNullSkinScriptHost : public ISkinScriptHost {
public:
    void NotifySkinWndCreateToScript(CSkinWnd*) override {}
    void NotifySkinWndDestroyToScript(CSkinWnd*) override {}
    void LoadSkinScripts(const wchar_t*) override {}
    void CloseSkinScripts() override {}
};
