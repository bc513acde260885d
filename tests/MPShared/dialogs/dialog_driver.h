#pragma once

// Plays the user of a dialog. TS_DIALOG_HOLD (ms) keeps an open dialog up before the test acts, for a
// screenshot of it.

#include <windows.h>

#include <cstdlib>
#include <functional>

#include "base/win32/modal_driver.h"
#include <gtest/gtest.h>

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

// Runs a dialog: act once it is open, then the button is pressed (0: none, act ends it).
inline INT_PTR DriveDialog(const std::function<void(HWND)>& act, int button,
                           const std::function<INT_PTR()>& run) {
    ShotHold hold;
    ModalDriver driver({[&] {
                           HWND open = ActiveDialog();
                           if (!open || hold.Waiting())
                               return false;
                           act(open);
                           if (button)
                               PressButton(open, button);
                           return true;
                       }},
                       hold.Timeout());
    const INT_PTR result = run();
    EXPECT_FALSE(driver.TimedOut());
    return result;
}
