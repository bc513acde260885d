#pragma once

// What the skin system asks of its surroundings that a test must be able to decide: the clock, the
// state of keys and the cursor position. The skin system reads them only through GetSkinEnv().

#include <cstdint>

#include "gfx/rect.h"

class ISkinEnv {
public:
    virtual ~ISkinEnv() = default;
    // Milliseconds since some start; wraps after 49 days, so compare differences.
    virtual uint32_t GetTickCount() = 0;
    // A virtual-key code that is down now (the high bit of GetKeyState).
    virtual bool IsKeyDown(int virtualKey) = 0;
    // The cursor position in screen coordinates.
    virtual CPoint GetCursorPos() = 0;
};

// The current source: the system's, unless a test has put its own in place.
ISkinEnv& GetSkinEnv();
// Puts a source in place (null brings the system's back) and returns the one it replaced.
ISkinEnv* SetSkinEnv(ISkinEnv* env);

// Puts a source in place for its own lifetime.
class CSkinEnvScope {
public:
    explicit CSkinEnvScope(ISkinEnv& env) : m_previous(SetSkinEnv(&env)) {}
    ~CSkinEnvScope() { SetSkinEnv(m_previous); }
    CSkinEnvScope(const CSkinEnvScope&) = delete;
    CSkinEnvScope& operator=(const CSkinEnvScope&) = delete;

private:
    ISkinEnv* m_previous;
};

// A source that a test sets by hand.
class CFakeSkinEnv : public ISkinEnv {
public:
    uint32_t GetTickCount() override { return tick; }
    bool IsKeyDown(int virtualKey) override {
        return virtualKey >= 0 && virtualKey < 256 && keysDown[virtualKey];
    }
    CPoint GetCursorPos() override { return cursor; }

    uint32_t tick = 0;
    bool keysDown[256] = {};
    CPoint cursor;
};
