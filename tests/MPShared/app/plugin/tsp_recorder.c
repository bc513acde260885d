/* A lyrics output plug-in for the tests, in plain C against the public header alone. It writes one line
 * for every call it gets into a file beside itself (its own name with ".log" for ".dll"). Its file name
 * steers it: "_refuse" in it refuses to load, "_off" answers false to GetFlags, "_long" describes itself
 * with a text that never ends, "_hollow" hands over a table with empty slots. */

#include "tunestrand/output_plugin.h"

#include <windows.h>

#include <stdio.h>

/* Turns a host's calls into log lines that can be read afterwards. InitTLyricsOutPlugin has to run
   first: it derives the log path and the switches from the module's own file name, keeps the host
   and hands out one of two static tables. The notifications then go through Record, which opens
   and closes the file for each line, while GetDescription and GetFlags answer without logging. All
   state is static, so a second init of the same loaded module replaces the first. */
static ITSyrOutHost* g_host;
static wchar_t g_logPath[MAX_PATH];
static int g_off;
static int g_long;
static wchar_t g_endless[4096];

static void Record(const wchar_t* format, ...) {
    wchar_t line[600];
    va_list args;
    va_start(args, format);
    /* A text of 599 characters or more comes back without a terminator; the zero in the last slot
       ends it. */
    _vsnwprintf(line, 599, format, args);
    va_end(args);
    line[599] = 0;
    char bytes[1800];
    /* The worst case fits exactly: 599 units of three UTF-8 bytes are 1797, plus the terminator
       1798, which is 1800 - 2. */
    int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, bytes, (int)sizeof(bytes) - 2, NULL, NULL);
    if (size <= 0)
        return;
    /* The size counts the terminator, and the newline takes its place: "quit" gives 5, four
       letters and the line end. */
    bytes[size - 1] = '\n';
    HANDLE file = CreateFileW(g_logPath, FILE_APPEND_DATA, FILE_SHARE_READ, NULL, OPEN_ALWAYS, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written;
    WriteFile(file, bytes, (DWORD)size, &written, NULL);
    CloseHandle(file);
}

static void TS_PLUGIN_CDECL Configure(ITSyrOutPlugin* self, intptr_t parent) {
    (void)self;
    /* Logs 1 or 0 instead of the handle, whose value differs from run to run. */
    Record(L"configure %d", parent != 0);
}

static void TS_PLUGIN_CDECL About(ITSyrOutPlugin* self, intptr_t parent) {
    (void)self;
    Record(L"about %d", parent != 0);
}

static const wchar_t* TS_PLUGIN_CDECL GetDescription(ITSyrOutPlugin* self) {
    (void)self;
    if (!g_long)
        return L"Recorder";
    for (int i = 0; i < 4096; ++i)
        g_endless[i] = L'x';
    return g_endless;
}

static int32_t TS_PLUGIN_CDECL GetFlags(ITSyrOutPlugin* self, uint32_t* flags) {
    (void)self;
    *flags = TS_OUT_LINE_CHANGED | TS_OUT_LINE_HALF | TS_OUT_POSITION;
    return !g_off;
}

static void TS_PLUGIN_CDECL OnLineChanged(ITSyrOutPlugin* self, int32_t index, const wchar_t* text,
                                          int32_t start, int32_t end) {
    (void)self;
    Record(L"line %d %d %d %ls", index, start, end, text);
}

static void TS_PLUGIN_CDECL OnLineHalf(ITSyrOutPlugin* self, int32_t index) {
    (void)self;
    Record(L"half %d", index);
}

static void TS_PLUGIN_CDECL OnPosition(ITSyrOutPlugin* self, int32_t time) {
    (void)self;
    Record(L"position %d", time);
}

/* What a plug-in would show: the lyrics read back through the host interface. */
static void TS_PLUGIN_CDECL OnLyricsChanged(ITSyrOutPlugin* self) {
    (void)self;
    wchar_t first[128] = L"";
    wchar_t song[MAX_PATH] = L"";
    int32_t start = -1, end = -1;
    /* Start and end stay -1 in the log if the host leaves them unset. */
    g_host->vtbl->GetLine(g_host, 0, first, 128, &start, &end);
    g_host->vtbl->GetSongFile(g_host, song, MAX_PATH);
    Record(L"lyrics %d [%ls] %d %d window %d song %ls", g_host->vtbl->GetLineCount(g_host), first, start, end,
           g_host->vtbl->GetMainWnd(g_host) != 0, song);
}

static void TS_PLUGIN_CDECL OnSongChanged(ITSyrOutPlugin* self, const wchar_t* artist, const wchar_t* title,
                                          int32_t length) {
    (void)self;
    Record(L"song %ls - %ls %d", artist, title, length);
}

static void TS_PLUGIN_CDECL Quit(ITSyrOutPlugin* self) {
    (void)self;
    Record(L"quit");
}

static const ITSyrOutPluginVtbl g_table = {Configure,     About,      GetDescription, GetFlags,
                                           OnLineChanged, OnLineHalf, OnPosition,     OnLyricsChanged,
                                           OnSongChanged, Quit};
static ITSyrOutPlugin g_plugin = {&g_table};
/* Only the first four slots are filled; the six notifications are null. */
static const ITSyrOutPluginVtbl g_hollowTable = {Configure, About, GetDescription, GetFlags, NULL,
                                                 NULL,      NULL,  NULL,           NULL,     NULL};
static ITSyrOutPlugin g_hollow = {&g_hollowTable};

__declspec(dllexport) int32_t TS_PLUGIN_CDECL
    InitTLyricsOutPlugin(intptr_t module, ITSyrOutHost* host, ITSyrOutPlugin** plugin) {
    DWORD length = GetModuleFileNameW((HMODULE)module, g_logPath, MAX_PATH);
    /* A path that was cut returns MAX_PATH itself, and the step back by four needs at least four
       characters. */
    if (length < 4 || length >= MAX_PATH)
        return 0;
    lstrcpyW(g_logPath + length - 4, L".log");
    /* Only the part after the last backslash counts, so a folder called "x_off" switches nothing. */
    const wchar_t* name = g_logPath;
    for (const wchar_t* c = g_logPath; *c; ++c)
        if (*c == L'\\')
            name = c + 1;
    g_off = wcsstr(name, L"_off") != NULL;
    g_long = wcsstr(name, L"_long") != NULL;
    /* Comes before the host and the table are handed over, so a refusal leaves *plugin untouched. */
    if (wcsstr(name, L"_refuse")) {
        Record(L"refused");
        return 1;
    }
    g_host = host;
    *plugin = wcsstr(name, L"_hollow") ? &g_hollow : &g_plugin;
    Record(L"init");
    return TS_OUT_PLUGIN_VERSION;
}
