#pragma once

#include <windows.h>

// Holds a cursor handle without owning it: cursors from LoadCursorW are shared and never destroyed.
class CCursor {
public:
    // A system cursor such as IDC_ARROW.
    bool LoadStandard(const wchar_t* id);
    // A cursor resource of the library's module.
    bool Load(int resourceId);
    bool LoadFromFile(const wchar_t* path);
    // Forgets the handle.
    void Release() { m_cursor = nullptr; }

    HCURSOR GetHandle() const { return m_cursor; }
    void SetHandle(HCURSOR cursor) { m_cursor = cursor; }

private:
    HCURSOR m_cursor = nullptr;
};
