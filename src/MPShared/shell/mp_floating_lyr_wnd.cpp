/*
 * Runs the lyrics strip as a window with its own section in the shell settings. Create reads the
 * place from there, makes the window and then applies what needs a window handle. ReloadSkin
 * rebuilds the content from the skin file. A close command and a system close both record the
 * closed state before the base class acts on them.
 */
#include "MPShared/shell/mp_floating_lyr_wnd.h"

#include "MPShared/host/command_table.h"
#include "MPShared/shell/mp_skin_factory.h"
#include "MPShared/shell/shell_settings.h"
#include "base/log.h"
#include "base/result_codes.h"

namespace {

constexpr int kFloatingCursorId = 170;
constexpr const wchar_t* kSkinFile = L"floatinglyr.xml";

void RecordClosed() {
    WriteShellInt(kDefaultSection, L"FloatingLyr", 0);
}

} // namespace

CMPFloatingLyrWnd::CMPFloatingLyrWnd() {
    // The place and size used for settings that have never been written.
    SetSavedRect({0, 0, 640, 150});
}

CMPFloatingLyrWnd::~CMPFloatingLyrWnd() {
    // Done here and not left to the base class, so that messages sent during the destruction still
    // reach this class's overrides.
    Destroy();
}

int CMPFloatingLyrWnd::Create() {
    const RECT last = GetSavedRect();
    RECT rect;
    rect.left = GetShellInt(kFloatingSection, L"wnd_left", last.left);
    rect.top = GetShellInt(kFloatingSection, L"wnd_top", last.top);
    // Settings hold a width and not a right edge: left 100 and width 640 give right 740.
    rect.right = rect.left + GetShellInt(kFloatingSection, L"wnd_width", last.right - last.left);
    rect.bottom = rect.top + GetShellInt(kFloatingSection, L"wnd_height", last.bottom - last.top);
    SetSavedRect(rect);
    CreateSkinWnd(kFloatingSection, L"Floating Lyrics", GetMPSkinFactory(), kFloatingSection);
    // A failed creation shows only in the missing handle; the result is 0 either way.
    if (!m_hwnd)
        return 0;
    m_clickThrough = GetShellInt(kFloatingSection, L"ClickThrough", 0) != 0;
    ApplyOwnOpacity();
    if (m_cursor.Load(kFloatingCursorId))
        SetClassCursor(m_cursor);
    SetToolWindow(true);
    return 0;
}

void CMPFloatingLyrWnd::Destroy() {
    if (IsWindow())
        DestroyWindow();
}

bool CMPFloatingLyrWnd::OnCreate() {
    const bool created = CMPSkinWnd::OnCreate();
    // Comes after the base class's OnCreate, so that the window is off the factory's list once
    // creation ends.
    if (m_factory)
        m_factory->RemoveSkinWnd(this);
    return created;
}

int CMPFloatingLyrWnd::ReloadSkin() {
    // The old content goes first, so a missing or unreadable file leaves the window without a
    // skin.
    ClearSkin();
    wchar_t path[MAX_PATH] = {};
    if (!m_factory || !m_factory->GetResMgr()->FindResourceFile(path, kSkinFile))
        return RC_NOT_FOUND;
    if (!m_skinDoc.LoadFile(path) || !m_skinDoc.Root()) {
        TS_LOG(kLogError, L"Failed to load floating lyrics: %s", path);
        return RC_PARSE_XML_FAILED;
    }
    // Clearing forgot the name, which also names the settings section.
    m_name = kFloatingSection;
    CreateFromXml(*m_skinDoc.Root());
    return RC_SUCCEED;
}

void CMPFloatingLyrWnd::OnCommand(int id, int code) {
    if (static_cast<uint32_t>(id) != IDM_CLICK_THROUGH) {
        CMPSkinWnd::OnCommand(id, code);
        return;
    }
    // Stores the opposite of the present state, as the member is flipped only on the next line.
    WriteShellInt(kFloatingSection, L"ClickThrough", m_clickThrough ? 0 : 1);
    m_clickThrough = !m_clickThrough;
    ApplyOwnOpacity();
}

bool CMPFloatingLyrWnd::OnSkinCommand(uint32_t cmdId) {
    if (cmdId == ID_CLOSE)
        RecordClosed();
    return CMPSkinWnd::OnSkinCommand(cmdId);
}

LRESULT CMPFloatingLyrWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Windows uses the low four bits of this parameter itself, so they are masked off before the
    // comparison.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)
        RecordClosed();
    return CMPSkinWnd::WindowProc(message, wParam, lParam);
}
