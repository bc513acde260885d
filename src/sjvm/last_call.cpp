#include "sjvm/runtime/engine_state.h"

// An outermost host call leaves the control state as the script left it; a call from inside a native
// gets the caller's state back, so only the outermost call can tell.
bool CSJVM::LastCallFailed() const {
    return m_state->entries == 0 && m_state->control == kThrowing;
}
