#pragma once

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "base/app_env.h"
#include "base/file_bytes.h"
#include "base/files.h"
#include "base/language.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/temp_folder.h"
#include "base/win32/base_dialog.h"
#include "base/win32/base_wnd.h"
#include "base/win32/graphics_hook.h"

// The test program is the module whose resources the framework loads, and the handle map is there.
// The common controls need no initialising: our activation context loads them.
class WindowTestEnv {
public:
    WindowTestEnv() { SetModuleInstance(GetModuleHandleW(nullptr)); }

private:
    ProgramWide<CWndHandleMap> m_map;
};

// Paints of the test go through a drawing device that is nothing but the context it draws on, which is
// all that controls painting with GDI ask of it.
class DcOnlyGraphics {
public:
    DcOnlyGraphics() { SetGraphicsBackEnd(&kBackEnd); }
    ~DcOnlyGraphics() { SetGraphicsBackEnd(nullptr); }
    DcOnlyGraphics(const DcOnlyGraphics&) = delete;
    DcOnlyGraphics& operator=(const DcOnlyGraphics&) = delete;

private:
    static inline const GraphicsBackEnd kBackEnd = {
        [](HDC dc, int) { return reinterpret_cast<ITSGraphicsBase*>(dc); },
        [](ITSGraphicsBase*) {},
        [](ITSGraphicsBase* graphics) { return reinterpret_cast<HDC>(graphics); },
    };
};

// How many pixels of the window's client area have exactly the colour, as painted now.
inline int CountPixels(HWND window, COLORREF color) {
    RECT client;
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    int count = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            count += GetPixel(dc, x, y) == color;
    ReleaseDC(window, dc);
    return count;
}

// Paints what is invalid now.
inline void PaintNow(HWND window, bool erase = true) {
    InvalidateRect(window, nullptr, erase);
    UpdateWindow(window);
}

// An application folder with a German language file, its own settings store and language tool, so
// that a test can switch between English and German.
class TestLanguage {
public:
    TestLanguage() {
        SetAppDir(m_app.Path().c_str());
        const std::wstring lang = m_app / L"lang";
        CreateDirectories(lang.c_str());
        std::string text = "\xEF\xBB\xBF[Info]\r\nLanguage=Deutsch\r\nLanguageCode=German\r\n"
                           "LanguageCodeFull=German (Standard)\r\n[string]\r\n";
        for (const char* line : kLines)
            text += std::string(line) + "\r\n";
        text.append(1100, ' ');
        WriteFileBytes(lang + L"\\tsger.ini", text);
        m_profile->Open((m_app / L"settings.ini").c_str(), L"Tunestrand");
        English();
    }
    ~TestLanguage() { SetAppDir(m_savedAppDir.c_str()); }

    void German() { Use(L"tsger.ini"); }
    // A language file that does not exist: the built-in English.
    void English() { Use(L"tseng.ini"); }
    CProfile& Profile() { return *m_profile; }
    const std::wstring& Folder() const { return m_app.Path(); }

private:
    static constexpr const char* kLines[] = {
        "Lyrics Editor=Liedtext-Editor",
        "Font size=Schriftgr\xC3\xB6\xC3\x9F"
        "e",
        "Open=\xC3\x96"
        "ffnen",
        "Save=Speichern",
        "Close=Schlie\xC3\x9F"
        "en",
        "Always on top=Immer im Vordergrund",
        "Title=Titel",
        "Artist=Interpret",
        "File=Datei",
        "Display options=Anzeigeoptionen",
        "Karaoke style=Karaoke-Stil",
        "Exit=Beenden",
        "Preferences=Einstellungen",
        "Yesterday=Gestern",
        "Ctrl+=Strg+",
        "Shift+=Umschalt+",
        "Select Folder=Ordner ausw\xC3\xA4hlen",
    };
    void Use(const wchar_t* file) {
        m_profile->WriteDefSectionString(L"Language", file);
        m_tool->Load();
    }

    const std::wstring m_savedAppDir = GetAppDir();
    TempFolder m_app;
    ProgramWide<CProfile> m_profile;
    ProgramWide<CLanguageTool> m_tool;
};

// How many GDI or USER handles are in use, up to a constant. Wine reports no counts (GetGuiResources
// gives 0), but it hands out free handle slots before new ones: after taking more handles than are
// free, the highest slot given out is the number in use plus what was taken.
template <class Make, class Free>
unsigned HandleMark(Make make, Free free) {
    unsigned highest = 0;
    std::vector<decltype(make())> taken;
    for (int i = 0; i < 6000; ++i) {
        taken.push_back(make());
        highest = std::max<unsigned>(highest, LOWORD(reinterpret_cast<ULONG_PTR>(taken.back())));
    }
    for (auto handle : taken)
        free(handle);
    return highest;
}
inline unsigned GdiMark() {
    return HandleMark([] { return CreateRectRgn(0, 0, 1, 1); }, [](HRGN region) { DeleteObject(region); });
}

// Dispatches the thread's messages until done() holds or the time is up; true when it held.
template <class Done>
bool PumpUntil(Done done, DWORD timeoutMs = 5000) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done())
            return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return false;
        // In short waits: Wine does not always wake a waiting thread when its timer is due.
        MsgWaitForMultipleObjects(0, nullptr, FALSE,
                                  static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 20)), QS_ALLINPUT);
    }
}

// A player's loop, which knows nothing of our dialogs: GetMessage, TranslateMessage, DispatchMessage.
// Runs until done() holds or the time is up; true when it held.
template <class Done>
bool RunHostLoopUntil(Done done, DWORD timeoutMs = 5000) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    // Wakes GetMessage to look at the time.
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, nullptr);
    bool held = done();
    MSG msg;
    while (!held && GetTickCount64() < deadline && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        held = done();
    }
    KillTimer(nullptr, timer);
    return held;
}

// Dispatches what is queued now.
inline void PumpPending() {
    PumpUntil([] { return true; }, 0);
}

// Records every handler call as text ("OnMove -20 30"), so that a test sees which handler a message
// reached and how often. Handlers whose default does work pass on to it.
template <class Base>
class CRecording : public Base {
public:
    using Base::Base;

    std::vector<std::string> log;

    void Note(const char* format, ...) {
        char text[128];
        va_list args;
        va_start(args, format);
        vsnprintf(text, sizeof(text), format, args);
        va_end(args);
        log.emplace_back(text);
    }

    void OnActivate(bool active) override { Note("OnActivate %d", active); }
    void OnClose() override { Note("OnClose"); }
    void OnCommand(int id, int code) override {
        Note("OnCommand %d %d", id, code);
        Base::OnCommand(id, code);
    }
    void OnContextMenu(int x, int y) override { Note("OnContextMenu %d %d", x, y); }
    void OnDropFiles(HDROP) override { Note("OnDropFiles"); }
    void OnKeyDown(UINT key, LPARAM) override { Note("OnKeyDown %u", key); }
    void OnKeyUp(UINT key, LPARAM) override { Note("OnKeyUp %u", key); }
    void OnChar(UINT ch) override { Note("OnChar %u", ch); }
    void OnLButtonUp(UINT flags, int x, int y) override { Note("OnLButtonUp %u %d %d", flags, x, y); }
    void OnLButtonDown(UINT flags, int x, int y) override { Note("OnLButtonDown %u %d %d", flags, x, y); }
    void OnLButtonDblClk(UINT flags, int x, int y) override { Note("OnLButtonDblClk %u %d %d", flags, x, y); }
    void OnRButtonUp(UINT flags, int x, int y) override { Note("OnRButtonUp %u %d %d", flags, x, y); }
    void OnRButtonDown(UINT flags, int x, int y) override { Note("OnRButtonDown %u %d %d", flags, x, y); }
    void OnMouseMove(UINT flags, int x, int y) override { Note("OnMouseMove %u %d %d", flags, x, y); }
    void OnMouseWheel(int delta, UINT flags, int x, int y) override {
        Note("OnMouseWheel %d %u %d %d", delta, flags, x, y);
    }
    void OnMove(int x, int y) override { Note("OnMove %d %d", x, y); }
    int OnCtrlEvent(const WidgetEvent& event) override {
        Note("OnCtrlEvent %u %u 0x%X %llu", event.controlId, event.kind, event.code,
             static_cast<unsigned long long>(event.param1));
        return 1;
    }
    void OnPaint(ITSGraphicsBase* graphics) override { Note("OnPaint %d", graphics != nullptr); }
    void OnKillFocus() override { Note("OnKillFocus"); }
    void OnSetFocus() override { Note("OnSetFocus"); }
    void OnSize(int cx, int cy) override { Note("OnSize %d %d", cx, cy); }
    void OnSizeState(int state) override { Note("OnSizeState %d", state); }
    void OnTimer(UINT_PTR id) override { Note("OnTimer %llu", static_cast<unsigned long long>(id)); }
    void OnHScroll(int code, int position, IScrollBar*) override { Note("OnHScroll %d %d", code, position); }
    void OnVScroll(int code, int position, IScrollBar*) override { Note("OnVScroll %d %d", code, position); }
    void OnLanguageChanged() override {
        Note("OnLanguageChanged");
        Base::OnLanguageChanged();
    }
};

// A recording dialog that notes how it ended as well.
class CRecordingDialog : public CRecording<CBaseDialog> {
public:
    using CRecording<CBaseDialog>::CRecording;

    void OnOK() override {
        Note("OnOK");
        CBaseDialog::OnOK();
    }
    void OnCancel() override {
        Note("OnCancel");
        CBaseDialog::OnCancel();
    }
    int Count(const char* entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
};
