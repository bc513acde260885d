#include "base/sys_helpers.h"

#include "base/encoding.h"
#include "base/text_buf.h"

#include <cstring>
#include <cwchar>
#include <memory>
#include <type_traits>

int ClassifyOSVersion(unsigned long platformId, unsigned long major, unsigned long minor) {
    const bool nt = platformId == VER_PLATFORM_WIN32_NT;
    const bool win9x = platformId == VER_PLATFORM_WIN32_WINDOWS;
    switch (major) {
    case 3: return minor == 51 ? 5 : 9;
    case 4:
        if (win9x) {
            switch (minor) {
            case 0: return 0;
            case 10: return 2;
            case 90: return 3;
            default: return 4;
            }
        }
        return nt && minor == 0 ? 1 : 9;
    case 5:
        if (!nt)
            return 9;
        return minor == 0 ? 6 : minor == 1 ? 7 : 8;
    default: return 8;
    }
}

int GetOSVersionClass() {
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExW(&info))
        return 9;
    return ClassifyOSVersion(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
}

bool IsPreWin2000() {
    return GetOSVersionClass() <= 4;
}

bool GetModuleDirectory(wchar_t dest[MAX_PATH], HMODULE module) {
    DWORD n = GetModuleFileNameW(module, dest, MAX_PATH);
    if (n == 0) {
        dest[0] = 0;
        return false;
    }
    dest[MAX_PATH - 1] = 0;
    wchar_t* slash = std::wcsrchr(dest, L'\\');
    if (!slash)
        return false;
    slash[1] = 0;
    return true;
}

namespace {

// Looked up once: the monitor functions are missing before Windows 98.
struct MonitorFunctions {
    decltype(&MonitorFromRect) fromRect = nullptr;
    decltype(&GetMonitorInfoA) getInfo = nullptr;

    MonitorFunctions() {
        if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
            fromRect = reinterpret_cast<decltype(fromRect)>(
                reinterpret_cast<void (*)()>(GetProcAddress(user32, "MonitorFromRect")));
            getInfo = reinterpret_cast<decltype(getInfo)>(
                reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetMonitorInfoA")));
        }
    }
};

struct ClipboardSession {
    bool open = OpenClipboard(nullptr) != FALSE;
    ~ClipboardSession() {
        if (open)
            CloseClipboard();
    }
};

struct GlobalFreer {
    void operator()(void* block) const { GlobalFree(block); }
};
using GlobalBlock = std::unique_ptr<std::remove_pointer_t<HGLOBAL>, GlobalFreer>;

// Locks a global block for the scope.
class GlobalLockGuard {
public:
    explicit GlobalLockGuard(HGLOBAL block) : m_block(block), m_data(block ? GlobalLock(block) : nullptr) {}
    ~GlobalLockGuard() {
        if (m_data)
            GlobalUnlock(m_block);
    }
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
    void* Data() const { return m_data; }

private:
    HGLOBAL m_block;
    void* m_data;
};

} // namespace

bool GetMonitorRect(const RECT& rect, RECT* out) {
    if (GetOSVersionClass() >= 2) {
        static const MonitorFunctions functions;
        if (functions.fromRect && functions.getInfo) {
            if (HMONITOR monitor = functions.fromRect(&rect, MONITOR_DEFAULTTONULL)) {
                MONITORINFO info = {};
                info.cbSize = sizeof info;
                if (functions.getInfo(monitor, &info)) {
                    *out = info.rcMonitor;
                    return true;
                }
            }
        }
    }
    *out = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return false;
}

void CenterWindowOnMonitor(HWND window) {
    RECT rect;
    if (!GetWindowRect(window, &rect))
        return;
    RECT monitor;
    GetMonitorRect(rect, &monitor);
    const int x = monitor.left + ((monitor.right - monitor.left) - (rect.right - rect.left)) / 2;
    const int y = monitor.top + ((monitor.bottom - monitor.top) - (rect.bottom - rect.top)) / 2;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool SetClipboardText(const wchar_t* text) {
    if (!text)
        text = L"";
    ClipboardSession clipboard;
    if (!clipboard.open)
        return false;
    EmptyClipboard();
    const size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!block)
        return false;
    {
        GlobalLockGuard lock(block.get());
        if (!lock.Data())
            return false;
        std::memcpy(lock.Data(), text, bytes);
    }
    if (!SetClipboardData(CF_UNICODETEXT, block.get()))
        return false;
    static_cast<void>(block.release()); // the clipboard owns it now
    return true;
}

bool GetClipboardText(CTextBufW& out) {
    ClipboardSession clipboard;
    if (!clipboard.open)
        return false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        GlobalLockGuard lock(data);
        if (lock.Data()) {
            const auto* text = static_cast<const wchar_t*>(lock.Data());
            const size_t limit = GlobalSize(data) / sizeof(wchar_t);
            return out.AssignRange(text, text + wcsnlen(text, limit));
        }
    }
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        GlobalLockGuard lock(data);
        if (lock.Data()) {
            const auto* text = static_cast<const char*>(lock.Data());
            return MultiByteToWideBuf(text, static_cast<int>(strnlen(text, GlobalSize(data))), out,
                                      kEncodingSystem);
        }
    }
    return false;
}
