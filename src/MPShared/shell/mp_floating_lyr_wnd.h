#pragma once

// The floating lyrics window: a free-standing strip of lyrics with its own skin file
// ("floatinglyr.xml" of the current skin), its own place and its own click-through switch. It is not
// one of the factory's windows; the factory reloads it when the skin changes.

#include "MPShared/shell/mp_skin_wnd.h"
#include "base/win32/cursor.h"
#include "base/xml.h"

class CMPFloatingLyrWnd : public CMPSkinWnd {
public:
    CMPFloatingLyrWnd();
    ~CMPFloatingLyrWnd() override;

    // Opens the window at its saved place; 0.
    int Create();
    void Destroy();

    bool OnCreate() override;
    void OnCommand(int id, int code) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // 13 without the skin file, 8 when it is not XML.
    int ReloadSkin() override;
    bool OnSkinCommand(uint32_t cmdId) override;

private:
    // The window is built from the document's root, which it may still read.
    CXmlDoc m_skinDoc;
    CCursor m_cursor;
};
