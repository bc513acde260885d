#pragma once

// A skin written into a temporary skin root and opened by a factory whose element table knows a test
// box, so that window tests see real windows built from XML. The clock, keys and cursor come from a
// fake source the test sets.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/file_bytes.h"
#include "base/files.h"
#include "base/temp_folder.h"
#include "base/win32/window_test_support.h"
#include "gfx/raw_graph.h"
#include "skin/controls/control_table.h"
#include "skin/skin_container.h"
#include "skin/skin_env.h"
#include "skin/skin_factory.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"
#include "skin/ui_object.h"

// Fills its rectangle with its colour and records what reaches it.
class CTestBox : public CUIObject {
public:
    CTestBox() {
        ++s_alive;
        s_living.insert(serial);
    }
    ~CTestBox() override {
        --s_alive;
        s_living.erase(serial);
    }
    // Whether the box of that serial number still lives. Addresses would not tell: a new box may take the
    // place of a deleted one.
    static bool Lives(uint64_t boxSerial) { return s_living.count(boxSerial) != 0; }

    bool SetProperty(const wchar_t* name, const wchar_t* value) override {
        if (SkinNameEqual(name, L"Color"))
            return ParseColor(value, color);
        if (SkinNameEqual(name, L"Flags")) {
            m_msgFlags = static_cast<uint32_t>(ParseSkinInt(value));
            return true;
        }
        if (SkinNameEqual(name, L"Timer")) {
            timerMs = static_cast<uint32_t>(ParseSkinInt(value));
            return true;
        }
        return CUIObject::SetProperty(name, value);
    }
    void OnCreate() override {
        if (timerMs && m_window)
            timerId = m_window->RegisterTimer(this, timerMs);
    }
    void Draw(CRawGraph* canvas) override {
        ++draws;
        canvas->FillRect(&m_rect, ColorAlpha(color), 0x103);
    }
    void OnSetFocus() override { log.push_back(L"focus"); }
    void OnKillFocus() override { log.push_back(L"blur"); }
    void OnKeyDown(uint32_t key, uint32_t) override { log.push_back(L"key " + std::to_wstring(key)); }
    void OnChar(uint32_t ch) override { log.push_back(L"char " + std::to_wstring(ch)); }
    bool OnLButtonDown(uint32_t, int32_t, int32_t) override {
        log.push_back(L"down");
        if (onDown)
            onDown(*this);
        return true;
    }
    void OnTimer(uint32_t id) override {
        if (id == timerId)
            ++timerHits;
    }
    const wchar_t* GetClassName() const override { return L"Box"; }
    bool IsKindOf(const wchar_t* kind) const override {
        return SkinNameEqual(kind, L"Box") || CUIObject::IsKindOf(kind);
    }

    static inline int s_alive = 0;
    static inline uint64_t s_made = 0;
    static inline std::set<uint64_t> s_living;
    const uint64_t serial = ++s_made;
    std::function<void(CTestBox&)> onDown;
    uint32_t color = 0;
    uint32_t timerMs = 0;
    uint32_t timerId = 0;
    int timerHits = 0;
    int draws = 0;
    std::vector<std::wstring> log;
};

// No named commands: every name a skin uses gets a dynamic id.
inline const SkinCmdRow kNoCommands[] = {{nullptr, 0, nullptr}};

inline const SkinControlRow kTestControls[] = {
    {L"Box", NewSkinControl<CTestBox>},
    {L"Container", NewSkinControl<CSkinContainer>},
    {nullptr, nullptr},
};

// A 24-bit picture of w x h pixels whose colour comes from colourAt(x, y) as 0x00BBGGRR.
template <class ColourAt>
std::string MakeBmp24(int w, int h, ColourAt colourAt) {
    const int stride = (w * 3 + 3) & ~3;
    const uint32_t size = 54 + uint32_t(stride) * uint32_t(h);
    std::string bytes(size, '\0');
    auto put32 = [&bytes](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    put32(26, 1 | (24u << 16));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t c = colourAt(x, y);
            const size_t at = 54 + size_t(h - 1 - y) * stride + size_t(x) * 3;
            bytes[at] = char(c >> 16);
            bytes[at + 1] = char(c >> 8);
            bytes[at + 2] = char(c);
        }
    }
    return bytes;
}

// Counts its windows, so that a test sees when one has deleted itself.
class CCountedWnd : public CSkinWnd {
public:
    CCountedWnd() { ++s_alive; }
    ~CCountedWnd() override { --s_alive; }
    static inline int s_alive = 0;
};

class CTestFactory : public CSkinFactory {
public:
    CSkinWnd* NewSkinWnd(const wchar_t*, bool) override { return new CCountedWnd; }
    // The test's thread must not get the quit message.
    void Quit() override { ++quits; }
    int quits = 0;
};

class SkinWndFixture {
public:
    SkinWndFixture() {
        CreateDirectories((m_root / L"test").c_str());
        m_factory.SetSkinRootDir(m_root.Path().c_str());
        m_factory.SetControlTable(kTestControls);
        m_factory.SetCmdTable(kNoCommands);
    }
    ~SkinWndFixture() { CloseAll(); }

    // The skin's description; the root element is added around it.
    void WriteSkin(const std::string& body) {
        WriteFileBytes(m_root / L"test\\Brightdeck.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                                         "<skin defmainwnd=\"main\" mainwnds=\"main\">" +
                                                             body + "</skin>");
    }
    void WriteFile(const wchar_t* name, const std::string& bytes) {
        WriteFileBytes(m_root / L"test" + L"\\" + name, bytes);
    }

    // Opens the skin and places the main window where no screen edge attracts it.
    CSkinWnd* Open(int x = 400, int y = 300) {
        if (m_factory.OpenSkin(L"test", L"", L"") != 0)
            return nullptr;
        CSkinWnd* window = m_factory.GetFirstSkinWnd();
        if (window) {
            RECT rect;
            window->GetWindowRect(rect);
            window->MoveWnd(x, y, rect.right - rect.left, rect.bottom - rect.top, true);
            PumpPending();
        }
        return window;
    }
    void CloseAll() {
        m_factory.CloseSkin();
        std::vector<CSkinWnd*> windows = m_factory.GetSkinWnds();
        for (CSkinWnd* window : windows)
            window->DestroyWindow();
        PumpPending();
    }
    template <class T = CTestBox>
    T* Find(CSkinWnd* window, const wchar_t* command) {
        return dynamic_cast<T*>(window->FindUIObjectById(m_factory.GetCmdId(command)));
    }

    CTestFactory& Factory() { return m_factory; }
    CFakeSkinEnv& Env() { return m_env; }

private:
    WindowTestEnv m_windows;
    TempFolder m_root;
    CFakeSkinEnv m_env;
    CSkinEnvScope m_envScope{m_env};
    CTestFactory m_factory;
};

// The colour of a client pixel as the screen shows it.
inline COLORREF ScreenPixel(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}
