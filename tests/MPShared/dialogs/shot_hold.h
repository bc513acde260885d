#pragma once

// TS_DIALOG_HOLD (ms) keeps an open dialog up before the test acts, for a screenshot of it.

#include <windows.h>

#include <cstdlib>

class ShotHold {
public:
    // True while the dialog, open since the first call, is to stay as it is.
    bool Waiting() {
        if (!m_hold)
            return false;
        if (!m_until)
            m_until = GetTickCount64() + ULONGLONG(atoi(m_hold));
        return GetTickCount64() < m_until;
    }
    DWORD Timeout() const { return m_hold ? 60000 : 15000; }

private:
    const char* m_hold = std::getenv("TS_DIALOG_HOLD");
    ULONGLONG m_until = 0;
};
