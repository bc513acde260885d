/*
 * Shows one small window that controls a HostSession and displays its song, position and play
 * state. RunDemoWindow puts a WindowState on its own stack and hands its address to the window,
 * and WndProc picks it up from there for every later message. Button clicks become HostSession
 * calls, while a timer repaints by reading the session afresh, so the window keeps no copy of the
 * playback state. Closing unloads the library first, then destroys the window, which ends the
 * message loop.
 */
#include "demo_window.h"

#include <cstdio>

namespace {

constexpr wchar_t kClass[] = L"TunestrandDemoHost";
constexpr UINT_PTR kRepaintTimer = 1, kQuitTimer = 2;
constexpr int kWidth = 500, kHeight = 150;

struct Button {
    int id;
    const wchar_t* text;
    void (HostSession::*action)();
};
// WM_CREATE builds the controls from this table and WM_COMMAND looks the clicked id up in it, so a
// new row needs no other code. Width is the limit: the sixth button starts at 12 + 5 * 78 = 402
// and ends at 474 of the 500 pixels, and a seventh would run past the edge.
constexpr Button kButtons[] = {
    {101, L"Prev", &HostSession::Previous}, {102, L"Play", &HostSession::Play},
    {103, L"Pause", &HostSession::Pause},   {104, L"Stop", &HostSession::StopPlaying},
    {105, L"Next", &HostSession::Next},     {106, L"Setup", &HostSession::ShowPreferences},
};

struct WindowState {
    HostSession* session;
    DemoWindowOptions options;
    bool announced = false;
};

// Minutes are not folded into hours: 185000 ms gives 3:05 and 3725000 ms gives 62:05.
std::wstring Clock(uint32_t ms) {
    wchar_t text[32];
    swprintf(text, 32, L"%u:%02u", ms / 60000, ms / 1000 % 60);
    return text;
}

const wchar_t* StateText(int state) {
    switch (state) {
    case TS_PLAY_STATE_PLAYING: return L"playing";
    case TS_PLAY_STATE_PAUSED: return L"paused";
    default: return L"stopped";
    }
}

void Paint(HWND wnd, const WindowState& state) {
    PAINTSTRUCT ps;
    // BeginPaint also marks the window as painted. Without it Windows would keep sending WM_PAINT.
    HDC dc = BeginPaint(wnd, &ps);
    const HostSession& session = *state.session;
    const DemoSong* song = session.CurrentSong();
    std::wstring title = song ? (song->artist.empty() ? song->title : song->artist + L" - " + song->title)
                              : std::wstring(L"(no song)");
    std::wstring position = Clock(session.Position()) + L" / " + Clock(song ? song->lengthMs : 0) + L"   " +
                            StateText(session.PlayState());
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT line1{12, 10, kWidth - 12, 32}, line2{12, 34, kWidth - 12, 56};
    DrawTextW(dc, title.c_str(), -1, &line1, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    DrawTextW(dc, position.c_str(), -1, &line2, DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    EndPaint(wnd, &ps);
}

// A line when the library shows lyrics, for scripts that wait before a screenshot.
void AnnounceLyrics(WindowState& state) {
    CurrentLines lines;
    // Asked again on each repaint tick until a line with text turns up. The flag then keeps the
    // message to one per window.
    if (state.announced || !QueryCurrentLines(lines))
        return;
    const CurrentLine* current = lines.Current();
    if (!current || current->text.empty())
        return;
    state.announced = true;
    // The length -1 makes the count include the terminator. If the conversion fails, n is 0 and
    // the one-character buffer prints as an empty line.
    int n = WideCharToMultiByte(CP_UTF8, 0, current->text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string text(size_t(n > 0 ? n : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, current->text.c_str(), -1, text.data(), n, nullptr, nullptr);
    printf("lyrics showing: %s\n", text.c_str());
    // Output to a pipe or file is buffered, so a waiting script would not see the line in time
    // without the flush.
    fflush(stdout);
}

LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(
            wnd, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams));
    auto* state = reinterpret_cast<WindowState*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    // Some messages arrive before WM_NCCREATE has stored the pointer, so they must not touch the
    // state.
    if (!state)
        return DefWindowProcW(wnd, msg, wparam, lparam);
    switch (msg) {
    case WM_CREATE: {
        HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        int x = 12;
        for (const Button& button : kButtons) {
            HWND control = CreateWindowExW(0, L"BUTTON", button.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                           x, 70, 72, 28, wnd, reinterpret_cast<HMENU>(intptr_t(button.id)),
                                           GetModuleHandleW(nullptr), nullptr);
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
            x += 78;
        }
        SetTimer(wnd, kRepaintTimer, 250, nullptr);
        if (state->options.seconds)
            SetTimer(wnd, kQuitTimer, state->options.seconds * 1000, nullptr);
        return 0;
    }
    case WM_COMMAND:
        for (const Button& button : kButtons)
            if (LOWORD(wparam) == button.id)
                (state->session->*button.action)();
        return 0;
    case WM_TIMER:
        // Posting WM_CLOSE sends the timed exit down the same path as a click on the close box,
        // including the unload.
        if (wparam == kQuitTimer)
            PostMessageW(wnd, WM_CLOSE, 0, 0);
        if (wparam == kRepaintTimer) {
            InvalidateRect(wnd, nullptr, TRUE);
            if (state->options.screenshotReady)
                AnnounceLyrics(*state);
        }
        return 0;
    case WM_PAINT: Paint(wnd, *state); return 0;
    case WM_CLOSE:
        KillTimer(wnd, kRepaintTimer);
        // The library goes while this window still exists, because the session still hands out its
        // handle as the host window during the stop messages.
        state->session->Unload();
        DestroyWindow(wnd);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(wnd, msg, wparam, lparam);
    }
}

} // namespace

int RunDemoWindow(HostSession& session, const DemoWindowOptions& options) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClass;
    RegisterClassW(&wc);
    WindowState state{&session, options};
    // The client area is 500 by 110, enough for the buttons, which end at 70 + 28 = 98.
    RECT frame{0, 0, kWidth, kHeight - 40};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    // At the bottom right, out of the way of the lyrics windows.
    RECT work{0, 0, 1024, 768};
    // If the call fails, the 1024 by 768 default set above is used.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    HWND wnd =
        CreateWindowExW(0, kClass, L"Tunestrand demo host",
                        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, work.right - width - 24,
                        work.bottom - height - 24, width, height, nullptr, nullptr, instance, &state);
    if (!wnd)
        return 1;
    session.SetHostWindow(wnd);
    ShowWindow(wnd, SW_SHOWNOACTIVATE);
    MSG msg;
    // Both WM_QUIT (0) and an error (-1) end the loop.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    session.SetHostWindow(nullptr);
    return 0;
}
