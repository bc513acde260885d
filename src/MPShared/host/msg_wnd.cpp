/*
 * Gives the user-interface thread a hidden window that receives dispatcher events, the stop
 * request and queries for the current lyrics lines. Create publishes the window's handle in the
 * environment and makes it the dispatcher's target; WM_DESTROY takes the handle back and stops the
 * dispatcher. Queries read the program's lyrics document and fill a record owned by the caller.
 */
#include "MPShared/host/msg_wnd.h"

#include "base/encoding.h"
#include "base/events.h"
#include "base/program_wide.h"
#include "base/strings.h"
#include "lyrics/lyrics_document.h"

#include <string>

namespace {

constexpr wchar_t kEnvName[] = L"TunestrandWnd";
// Leaves room for the terminating zero in the 256 characters of a record's text.
constexpr size_t kLineChars = 254;

CEventsDispatcher* Dispatcher() {
    return ProgramWide<CEventsDispatcher>::Find();
}

// Lower-case digits without a prefix, as "%x" writes them.
std::wstring HexText(uintptr_t value) {
    // The digits come out lowest first and are put in front: 31 gives "f", then "1f". The do loop
    // makes 0 come out as "0" and not as an empty text.
    std::wstring text;
    do {
        text.insert(text.begin(), L"0123456789abcdef"[value % 16]);
        value /= 16;
    } while (value);
    return text;
}

// Progress and text keep their old contents, so a reader must look at valid or index first.
template <class Char>
void ClearLine(CurrentLineRecord<Char>& record) {
    record.index = -1;
    record.valid = 0;
}

// The text goes out in the document's own encoding, not the system code page. The terminator is
// set here, at the count the conversion returned.
void FillText(const std::wstring& text, const CTSData& document, CurrentLineRecord<char>& record) {
    int n = WideToMultiByteEnc(text.c_str(), int(text.size()), record.text, int(kLineChars),
                               document.tags.encodingIndex);
    record.text[n] = 0;
}

void FillText(const std::wstring& text, const CTSData&, CurrentLineRecord<wchar_t>& record) {
    StrCopyNW(record.text, kLineChars + 1, text.c_str(), kLineChars);
}

template <class Char>
void FillLine(const CTSData& document, int index, CurrentLineRecord<Char>& record) {
    record.index = index;
    record.valid = 1;
    record.progress = 0.0f;
    std::wstring text;
    CTSData::GetLineText(document.GetLine(index), text);
    FillText(text, document, record);
}

template <class Char>
void QueryLines(const CTSData& document, CurrentLinesRecord<Char>& record) {
    if (record.version != 1)
        return;
    const std::vector<LyricsLine*>& lines = document.GetTimedLines();
    int current = document.FindLineIndex(lines);
    if (current < 0 || current >= int(lines.size())) {
        record.current = -1;
        ClearLine(record.lines[0]);
        ClearLine(record.lines[1]);
        return;
    }
    record.current = current;
    FillLine(document, current, record.lines[current % 2]);

    // In the first third of a line the previous one is worth showing beside it, later the next one.
    const LyricsLine& line = *lines[size_t(current)];
    // For a line from 12000 to 15000, time 12500 compares 1000 with 2500 and picks the previous
    // line; at 13000 it is 2000 against 2000, so the next one is picked. The first and last lines
    // have a neighbour on one side only and use that.
    int64_t t = document.GetPlayTime();
    int last = int(lines.size()) - 1;
    int neighbour;
    if (2 * (t - line.start) < int64_t(line.end) - t)
        neighbour = current == 0 ? 1 : current - 1;
    else
        neighbour = current == last ? current - 1 : current + 1;
    // With a single line the neighbour would be 1 while last is 0, so the other slot is cleared.
    if (neighbour >= 0 && neighbour <= last && neighbour != current)
        FillLine(document, neighbour, record.lines[neighbour % 2]);
    else
        ClearLine(record.lines[1 - current % 2]);
}

} // namespace

// The window must go while this is still a CMPMsgWnd. In the base destructor WM_DESTROY would no
// longer reach this class's WindowProc, and the environment entry would remain.
CMPMsgWnd::~CMPMsgWnd() {
    if (GetHwnd())
        DestroyWindow();
}

int CMPMsgWnd::Create() {
    if (!CreateEx(L"MPMsg", L"MPMsg", 0, 0, 1, 1, nullptr, 0, 0))
        return 1;
    SetEnvironmentVariableW(kEnvName, HexText(reinterpret_cast<uintptr_t>(GetHwnd())).c_str());
    // The dispatcher has to be registered before Create runs; otherwise the window exists but is
    // not made its target.
    if (CEventsDispatcher* dispatcher = Dispatcher())
        dispatcher->SetTargetWindow(GetHwnd());
    return 0;
}

// Takes over the event: it goes to the dispatcher or is deleted here, so the caller must not use
// it afterwards. The same holds for PostEvent.
LRESULT CMPMsgWnd::SendEvent(IEvent* event) {
    if (CEventsDispatcher* dispatcher = Dispatcher())
        return dispatcher->SendEvent(event);
    delete event;
    return 0;
}

bool CMPMsgWnd::PostEvent(IEvent* event) {
    if (CEventsDispatcher* dispatcher = Dispatcher())
        return dispatcher->PostEvent(event);
    delete event;
    return false;
}

void CMPMsgWnd::PostQuit() {
    if (GetHwnd())
        PostMessageW(GetHwnd(), kMsgWndQuit, 0, 0);
}

void CMPMsgWnd::GetCurrentLines(const CTSData& document, CurrentLinesRecord<char>* narrow,
                                CurrentLinesRecord<wchar_t>* wide) {
    if (narrow)
        QueryLines(document, *narrow);
    else if (wide)
        QueryLines(document, *wide);
}

LRESULT CMPMsgWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kEventMessage && lParam == kEventMarker) {
        // Only the dispatcher knows which pointers it handed out; without it nothing is touched.
        if (CEventsDispatcher* dispatcher = Dispatcher())
            dispatcher->HandleEventMessage(message, wParam, lParam);
        return 0;
    }
    switch (message) {
    case kMsgWndQuit: {
        // The stop destroys this window; a copy keeps the handler alive through it.
        std::function<void()> stop = m_stopHandler;
        if (stop)
            stop();
        return 0;
    }
    case kMsgWndCurrentLines: {
        // lParam is a pointer in this process to the caller's record, which has to stay alive
        // until the message is answered.
        if (!lParam || (wParam != 1 && wParam != 2))
            return 0;
        // An empty document replaces a missing one, so the caller's record is still filled in by
        // the usual path.
        static const CTSData kNoLyrics;
        const CTSData* document = ProgramWide<CTSData>::Find();
        if (!document)
            document = &kNoLyrics;
        if (wParam == 1)
            GetCurrentLines(*document, reinterpret_cast<CurrentLinesRecord<char>*>(lParam), nullptr);
        else
            GetCurrentLines(*document, nullptr, reinterpret_cast<CurrentLinesRecord<wchar_t>*>(lParam));
        return 1;
    }
    case WM_DESTROY:
        SetEnvironmentVariableW(kEnvName, nullptr);
        // Events still on their way would come to a window that is gone.
        if (CEventsDispatcher* dispatcher = Dispatcher())
            dispatcher->Stop();
        break;
    default: break;
    }
    return CBaseWnd::WindowProc(message, wParam, lParam);
}
