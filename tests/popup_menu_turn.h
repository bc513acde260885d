#pragma once

// Under Wine a popup menu does not open while one of another test program holds the pointer, so the
// tests that open popups take turns through a mutex that every program of the Wine prefix sees.

#include <windows.h>

class PopupMenuTurn {
public:
    PopupMenuTurn() : m_mutex(CreateMutexW(nullptr, FALSE, L"TunestrandTestPopupMenus")) {
        if (m_mutex)
            m_held = WaitForSingleObject(m_mutex, 60000) != WAIT_TIMEOUT;
    }
    ~PopupMenuTurn() {
        if (m_held)
            ReleaseMutex(m_mutex);
        if (m_mutex)
            CloseHandle(m_mutex);
    }
    PopupMenuTurn(const PopupMenuTurn&) = delete;
    PopupMenuTurn& operator=(const PopupMenuTurn&) = delete;

private:
    HANDLE m_mutex;
    bool m_held = false;
};
