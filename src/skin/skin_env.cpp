/*
 * Answers clock, key and cursor queries from Win32, unless another source has been put into the
 * one shared pointer, which is never null.
 */
#include "skin/skin_env.h"

#include <windows.h>

namespace {

class CSystemSkinEnv : public ISkinEnv {
public:
    uint32_t GetTickCount() override { return ::GetTickCount(); }
    bool IsKeyDown(int virtualKey) override { return (::GetKeyState(virtualKey) & 0x8000) != 0; }
    CPoint GetCursorPos() override {
        POINT point{};
        if (!::GetCursorPos(&point))
            return {};
        return {point.x, point.y};
    }
};

CSystemSkinEnv g_systemEnv;
ISkinEnv* g_env = &g_systemEnv;

} // namespace

ISkinEnv& GetSkinEnv() {
    return *g_env;
}

ISkinEnv* SetSkinEnv(ISkinEnv* env) {
    ISkinEnv* previous = g_env;
    g_env = env ? env : &g_systemEnv;
    // Null stands for the system's source, so the value can be handed back to SetSkinEnv later.
    return previous == &g_systemEnv ? nullptr : previous;
}
