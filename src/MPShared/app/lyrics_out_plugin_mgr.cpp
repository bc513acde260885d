#include "MPShared/app/lyrics_out_plugin_mgr.h"

#include "MPShared/app/app_globals.h"
#include "MPShared/host/mp_app.h"
#include "MPShared/host/player.h"
#include "base/app_env.h"
#include "base/fmt_str.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/strings.h"
#include "base/win32/widget_ctrls.h"
#include "lyrics/lyrics_document.h"
#include "skin/skin_wnd.h"

#include <algorithm>
#include <array>

namespace {

constexpr const wchar_t* kSection = L"Tunestrand";
constexpr const wchar_t* kUninstallKey = L"UninstLyrOutPluginFile";
constexpr std::array<uint32_t, 3> kEvents = {ET_LYRICS_CHANGED, ET_PLAYBACK_POSITION_TICK, ET_SONG_CHANGED};

CTSData* Document() {
    return ProgramWide<CTSData>::Find();
}

// The host table. Plug-ins are C: nothing may leave these functions as an exception.
int32_t TS_PLUGIN_CDECL HostGetLineCount(ITSyrOutHost*) {
    CTSData* document = Document();
    return document ? int32_t(document->GetLineCount()) : 0;
}

int32_t TS_PLUGIN_CDECL HostGetLine(ITSyrOutHost*, int32_t index, wchar_t* buffer, int32_t size,
                                    int32_t* start, int32_t* end) {
    try {
        CTSData* document = Document();
        if (!document || index < 0 || index >= document->GetLineCount())
            return 0;
        const LyricsLine* line = document->GetTimedLines()[size_t(index)];
        if (buffer && size > 0) {
            std::wstring text;
            CTSData::GetLineText(line, text);
            StrCopyW(buffer, size_t(size), text.c_str());
        }
        if (start)
            *start = line->start;
        if (end)
            *end = line->end;
        return 1;
    } catch (...) {
        return 0;
    }
}

int32_t TS_PLUGIN_CDECL HostGetCurLineIndex(ITSyrOutHost*) {
    CTSData* document = Document();
    return document ? int32_t(document->FindLineIndex(document->GetTimedLines())) : -1;
}

int32_t TS_PLUGIN_CDECL HostGetCurTime(ITSyrOutHost*) {
    CTSData* document = Document();
    return document ? document->GetPlayTime() : 0;
}

int32_t TS_PLUGIN_CDECL HostGetSongFile(ITSyrOutHost*, wchar_t* buffer, int32_t size) {
    if (!buffer || size <= 0)
        return 1;
    buffer[0] = 0;
    if (CPlayer* player = ProgramWide<CPlayer>::Find())
        player->GetSongFile(buffer, size_t(size));
    return 1;
}

intptr_t TS_PLUGIN_CDECL HostGetMainWnd(ITSyrOutHost*) {
    IMPApp* app = IMPApp::Find();
    return app ? reinterpret_cast<intptr_t>(app->GetMainWnd()->GetHwnd()) : 0;
}

const ITSyrOutHostVtbl g_hostTable = {HostGetLineCount, HostGetLine,     HostGetCurLineIndex,
                                      HostGetCurTime,   HostGetSongFile, HostGetMainWnd};

int AskApp(const std::wstring& text, UINT type) {
    IMPApp* app = IMPApp::Find();
    return app ? app->MsgBox(text.c_str(), type) : 0;
}

// The system's pattern also matches short names, so "tsp_x.dll.old" would pass "*.dll".
bool IsPluginFileName(std::wstring_view name) {
    return name.size() > 8 && StrEqualNoCase(std::wstring(name.substr(0, 4)).c_str(), L"tsp_") &&
           StrEqualNoCase(std::wstring(name.substr(name.size() - 4)).c_str(), L".dll");
}

// A plug-in's interface is called slot by slot: one with a hole is no interface.
bool IsCompleteInterface(const ITSyrOutPlugin* plugin) {
    const ITSyrOutPluginVtbl* table = plugin ? plugin->vtbl : nullptr;
    return table && table->Configure && table->About && table->GetDescription && table->GetFlags &&
           table->OnLineChanged && table->OnLineHalf && table->OnPosition && table->OnLyricsChanged &&
           table->OnSongChanged && table->Quit;
}

// The description is the plug-in's text: only so much of it is read, and it need not end.
constexpr size_t kMaxDescription = 256;

intptr_t WndOf(CBaseWnd* window) {
    return window ? reinterpret_cast<intptr_t>(window->GetHwnd()) : 0;
}

} // namespace

CLyricsOutPluginMgr::CLyricsOutPluginMgr() : ITSyrOutHost{&g_hostTable} {}

CLyricsOutPluginMgr::~CLyricsOutPluginMgr() {
    // Only a library unloaded without the application's stop gets here, under the system's loader
    // lock: a plug-in's Quit or unloading may wait for its threads, which cannot end then. Its
    // libraries stay loaded.
    UnregisterEvents();
    for (Plugin& record : m_plugins)
        record.library.Release();
}

void CLyricsOutPluginMgr::UnregisterEvents() {
    if (!m_registered)
        return;
    if (CEventsDispatcher* dispatcher = ProgramWide<CEventsDispatcher>::Find())
        for (uint32_t type : kEvents)
            dispatcher->UnregisterHandler(type, this);
    m_registered = false;
}

void CLyricsOutPluginMgr::LoadPlugins() {
    CProfile& settings = ProgramWide<CProfile>::Get();
    const std::wstring uninstall = settings.GetString(kSection, kUninstallKey, L"");
    if (!uninstall.empty()) {
        const DWORD attributes = GetFileAttributesW(uninstall.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            SetFileAttributesW(uninstall.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
        // A deletion that fails is tried again at the next start.
        if (DeleteFileW(uninstall.c_str()))
            settings.WriteString(kSection, kUninstallKey, L"");
    }

    m_wanted = 0;
    const std::wstring folder = m_folder.empty() ? GetAppDir() + L"Plugins\\" : m_folder;
    WIN32_FIND_DATAW found;
    CHandleOwner<HANDLE, &::FindClose> search(FindFirstFileW((folder + L"*.dll").c_str(), &found));
    if (search.Get() == INVALID_HANDLE_VALUE)
        search.Release();
    for (bool more = bool(search); more; more = FindNextFileW(search.Get(), &found)) {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !IsPluginFileName(found.cFileName))
            continue;
        Plugin record;
        record.path = folder + found.cFileName;
        record.library.Reset(LoadLibraryW(record.path.c_str()));
        if (!record.library)
            continue;
        const auto entry = reinterpret_cast<TsOutPluginEntry>(
            reinterpret_cast<void (*)()>(GetProcAddress(record.library.Get(), TS_OUT_PLUGIN_ENTRY_NAME)));
        if (!entry)
            continue;
        const int32_t result = entry(reinterpret_cast<intptr_t>(record.library.Get()), this, &record.plugin);
        if (result != TS_OUT_PLUGIN_VERSION || !IsCompleteInterface(record.plugin)) {
            record.library.Reset();
            wchar_t text[600];
            FormatStr(text, std::size(text),
                      L"Init lyrics output plugin: %s FAILED!\r\nMaybe incorrect plugin version!",
                      record.path.c_str());
            AskApp(text, MB_ICONINFORMATION | MB_OK);
            continue;
        }
        record.enabled = record.plugin->vtbl->GetFlags(record.plugin, &record.flags) != 0;
        m_wanted |= record.flags;
        TS_LOG(kLogInfo, L"Lyrics output plug-in loaded: %s", record.path.c_str());
        m_plugins.push_back(std::move(record));
    }

    if (!m_plugins.empty() && !m_registered) {
        if (CEventsDispatcher* dispatcher = ProgramWide<CEventsDispatcher>::Find()) {
            for (uint32_t type : kEvents)
                dispatcher->RegisterHandler(type, this);
            m_registered = true;
        }
    }
}

void CLyricsOutPluginMgr::UnloadAll() {
    UnregisterEvents();
    for (Plugin& record : m_plugins)
        if (record.enabled)
            record.plugin->vtbl->Quit(record.plugin);
    // Each library goes with its record.
    m_plugins.clear();
    m_rows.clear();
    m_listWnd = nullptr;
    m_wanted = 0;
    m_curLine = -1;
}

template <class Call>
void CLyricsOutPluginMgr::ForEachEnabled(uint32_t flag, Call call) {
    for (Plugin& record : m_plugins)
        if (record.enabled && (flag == 0 || (record.flags & flag)))
            call(record.plugin);
}

void CLyricsOutPluginMgr::OnEvent(IEvent* event) {
    if (!event || !m_registered)
        return;
    switch (event->type) {
    case ET_LYRICS_CHANGED:
        m_curLine = -1;
        ForEachEnabled(0, [](ITSyrOutPlugin* plugin) { plugin->vtbl->OnLyricsChanged(plugin); });
        break;
    case ET_PLAYBACK_POSITION_TICK:
        if (CTSData* document = Document())
            OnPositionTick(document->GetPlayTime());
        break;
    case ET_SONG_CHANGED: {
        m_curLine = -1;
        CPlayer* player = ProgramWide<CPlayer>::Find();
        const std::wstring artist = player ? player->GetArtist() : L"";
        const std::wstring title = player ? player->GetTitle() : L"";
        const int32_t length = player ? int32_t(player->GetLength()) : 0;
        ForEachEnabled(0, [&](ITSyrOutPlugin* plugin) {
            plugin->vtbl->OnSongChanged(plugin, artist.c_str(), title.c_str(), length);
        });
        break;
    }
    }
}

bool CLyricsOutPluginMgr::FindCurrentLine(int32_t time) {
    CTSData* document = Document();
    if (!document)
        return false;
    const auto& lines = document->GetTimedLines();
    m_curLine = document->FindLineIndex(lines);
    if (m_curLine < 0 || size_t(m_curLine) >= lines.size()) {
        m_curLine = -1;
        return false;
    }
    const LyricsLine& line = *lines[size_t(m_curLine)];
    m_lineStart = line.start;
    m_lineEnd = line.end;
    m_lineMiddle = (line.start + line.end) / 2;
    const bool last = size_t(m_curLine) + 1 == lines.size();
    m_nextStart = last ? line.end : lines[size_t(m_curLine) + 1]->start;
    m_nextEnd = last ? line.end : lines[size_t(m_curLine) + 1]->end;
    return time >= m_lineMiddle;
}

void CLyricsOutPluginMgr::OnPositionTick(int32_t time) {
    if (m_wanted & TS_OUT_POSITION)
        ForEachEnabled(0, [time](ITSyrOutPlugin* plugin) { plugin->vtbl->OnPosition(plugin, time); });
    if (!(m_wanted & (TS_OUT_LINE_CHANGED | TS_OUT_LINE_HALF)))
        return;

    CTSData* document = Document();
    const int32_t lineCount = document ? int32_t(document->GetLineCount()) : 0;
    const int32_t before = m_curLine;
    const bool halfBefore = m_secondHalf;
    if (time < m_lineStart || time >= m_nextStart || m_curLine < 0 || m_curLine >= lineCount)
        m_secondHalf = FindCurrentLine(time);
    if (!m_secondHalf && time >= m_lineMiddle && m_curLine >= 0)
        m_secondHalf = true;

    if (m_curLine != before) {
        std::wstring text;
        if (m_curLine >= 0)
            CTSData::GetLineText(document->GetTimedLines()[size_t(m_curLine)], text);
        ForEachEnabled(TS_OUT_LINE_CHANGED, [&](ITSyrOutPlugin* plugin) {
            plugin->vtbl->OnLineChanged(plugin, m_curLine, text.c_str(), m_lineStart, m_lineEnd);
        });
    }
    // A seek can land in the second half of another line: that line's half is news too.
    if (m_secondHalf && (!halfBefore || m_curLine != before))
        ForEachEnabled(TS_OUT_LINE_HALF,
                       [this](ITSyrOutPlugin* plugin) { plugin->vtbl->OnLineHalf(plugin, m_curLine); });
}

void CLyricsOutPluginMgr::FillPluginTexts(std::vector<std::wstring>& texts) {
    texts.clear();
    m_rows.clear();
    m_listWnd = nullptr;
    for (size_t i = 0; i < m_plugins.size(); ++i) {
        const Plugin& record = m_plugins[i];
        if (!record.enabled)
            continue;
        const wchar_t* description = record.plugin->vtbl->GetDescription(record.plugin);
        std::wstring text;
        if (description)
            text.assign(description, wcsnlen(description, kMaxDescription));
        text.append(L" (").append(GetFileName(record.path.c_str())).append(L")");
        texts.push_back(std::move(text));
        m_rows.push_back(i);
    }
}

void CLyricsOutPluginMgr::FillPluginList(CWidgetListCtrl& list) {
    std::vector<std::wstring> texts;
    FillPluginTexts(texts);
    const std::vector<size_t> rows = std::move(m_rows);
    m_rows.clear();
    for (size_t n = 0; n < texts.size(); ++n) {
        const int row = list.InsertItem(list.GetItemCount(), texts[n].c_str());
        if (row < 0)
            continue;
        // A sorting list moves rows: each carries its record, one past the index (0 is nobody's).
        list.SetItem(row, 0, LVIF_PARAM, nullptr, 0, 0, 0, LPARAM(rows[n] + 1));
        m_rows.push_back(rows[n]);
    }
    m_listWnd = list.GetHwnd();
}

CLyricsOutPluginMgr::Plugin* CLyricsOutPluginMgr::PluginOfRow(int row) {
    if (row < 0)
        return nullptr;
    size_t index = m_plugins.size();
    if (m_listWnd && IsWindow(m_listWnd)) {
        LVITEMW item = {};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        if (SendMessageW(m_listWnd, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) && item.lParam > 0)
            index = size_t(item.lParam - 1);
    } else if (size_t(row) < m_rows.size()) {
        index = m_rows[size_t(row)];
    }
    if (index >= m_plugins.size() || std::find(m_rows.begin(), m_rows.end(), index) == m_rows.end())
        return nullptr;
    Plugin& record = m_plugins[index];
    return record.enabled ? &record : nullptr;
}

void CLyricsOutPluginMgr::ConfigurePlugin(int row, CBaseWnd* parent) {
    if (Plugin* record = PluginOfRow(row))
        record->plugin->vtbl->Configure(record->plugin, WndOf(parent));
}

void CLyricsOutPluginMgr::ShowPluginAbout(int row, CBaseWnd* parent) {
    if (Plugin* record = PluginOfRow(row))
        record->plugin->vtbl->About(record->plugin, WndOf(parent));
}

void CLyricsOutPluginMgr::UninstallPlugin(int row, CBaseWnd* parent) {
    Plugin* record = PluginOfRow(row);
    if (!record)
        return;
    const std::wstring text = Tr(L"Are you sure you want to permanently uninstall this plug-in?") + L"\n" +
                              Tr(L"$Product$ will uninstall it at next restart.");
    const int answer = parent ? MessageBoxW(parent->GetHwnd(), text.c_str(), Tr(L"Tunestrand").c_str(),
                                            MB_YESNO | MB_ICONQUESTION)
                              : AskApp(text, MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES)
        ProgramWide<CProfile>::Get().WriteString(kSection, kUninstallKey, record->path.c_str());
}
