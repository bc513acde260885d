/* What a lyrics output plug-in compiles against.
 *
 * A plug-in is a DLL named "tsp_*.dll" in the "Plugins" folder beside Tunestrand.dll. At start-up the
 * library loads every such file and calls its export "InitTLyricsOutPlugin" with the plug-in's module
 * handle and the host interface; the plug-in answers TS_OUT_PLUGIN_VERSION and sets its own interface.
 * From then on the library tells the plug-in what it asked for (GetFlags) and the plug-in may read the
 * lyrics through the host interface. Every call happens on the player's user-interface thread.
 *
 * Plain C. An interface is a pointer to its table of functions; every function takes the interface
 * itself first, so a plug-in keeps its state beside the table. Window and module handles travel as
 * intptr_t; texts are UTF-16 (wchar_t on Windows); booleans are int32_t (0 false). Calls are cdecl.
 * There is no destructor slot: Quit is the plug-in's last call, after which the library is unloaded. */

#ifndef TUNESTRAND_OUTPUT_PLUGIN_H
#define TUNESTRAND_OUTPUT_PLUGIN_H

#include <stddef.h>
#include <stdint.h>
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32) && !defined(_WIN64)
#define TS_PLUGIN_CDECL __cdecl
#else
#define TS_PLUGIN_CDECL
#endif

/* The only answer of the entry that gets a plug-in loaded. */
#define TS_OUT_PLUGIN_VERSION 2
#define TS_OUT_PLUGIN_ENTRY_NAME "InitTLyricsOutPlugin"

/* What a plug-in asks for in GetFlags. */
#define TS_OUT_LINE_CHANGED 1u /* OnLineChanged */
#define TS_OUT_LINE_HALF 2u    /* OnLineHalf */
#define TS_OUT_POSITION 4u     /* OnPosition, on every position tick */

typedef struct ITSyrOutHost ITSyrOutHost;
typedef struct ITSyrOutPlugin ITSyrOutPlugin;

/* Given by the library; valid until the plug-in's Quit returns. Times are milliseconds. */
typedef struct ITSyrOutHostVtbl {
    /* The number of timed lines of the lyrics. */
    int32_t(TS_PLUGIN_CDECL* GetLineCount)(ITSyrOutHost* self);
    /* For a valid index: the line's text cut to size - 1 characters, its start and end; else 0. */
    int32_t(TS_PLUGIN_CDECL* GetLine)(ITSyrOutHost* self, int32_t index, wchar_t* buffer, int32_t size,
                                      int32_t* start, int32_t* end);
    /* -1 when there is no current line. */
    int32_t(TS_PLUGIN_CDECL* GetCurLineIndex)(ITSyrOutHost* self);
    /* The lyrics time: the play position with the lyrics' offset applied. */
    int32_t(TS_PLUGIN_CDECL* GetCurTime)(ITSyrOutHost* self);
    /* The playing song's path cut to size - 1 characters; 1. */
    int32_t(TS_PLUGIN_CDECL* GetSongFile)(ITSyrOutHost* self, wchar_t* buffer, int32_t size);
    /* The main lyrics window, 0 when there is none. */
    intptr_t(TS_PLUGIN_CDECL* GetMainWnd)(ITSyrOutHost* self);
} ITSyrOutHostVtbl;

struct ITSyrOutHost {
    const ITSyrOutHostVtbl* vtbl;
};

/* Given by the plug-in; must stay valid until its Quit returns. */
typedef struct ITSyrOutPluginVtbl {
    /* From the preferences, with the dialog as parent. */
    void(TS_PLUGIN_CDECL* Configure)(ITSyrOutPlugin* self, intptr_t parent);
    void(TS_PLUGIN_CDECL* About)(ITSyrOutPlugin* self, intptr_t parent);
    /* The name the preferences list; the text stays the plug-in's. */
    const wchar_t*(TS_PLUGIN_CDECL* GetDescription)(ITSyrOutPlugin* self);
    /* Once after loading. 0 keeps the plug-in loaded but silent. */
    int32_t(TS_PLUGIN_CDECL* GetFlags)(ITSyrOutPlugin* self, uint32_t* flags);
    /* The current line changed; index -1 and an empty text when there is none. */
    void(TS_PLUGIN_CDECL* OnLineChanged)(ITSyrOutPlugin* self, int32_t index, const wchar_t* text,
                                         int32_t start, int32_t end);
    /* The lyrics time passed the middle of the current line. */
    void(TS_PLUGIN_CDECL* OnLineHalf)(ITSyrOutPlugin* self, int32_t index);
    void(TS_PLUGIN_CDECL* OnPosition)(ITSyrOutPlugin* self, int32_t time);
    /* New lyrics: read them through the host interface. */
    void(TS_PLUGIN_CDECL* OnLyricsChanged)(ITSyrOutPlugin* self);
    void(TS_PLUGIN_CDECL* OnSongChanged)(ITSyrOutPlugin* self, const wchar_t* artist, const wchar_t* title,
                                         int32_t length);
    /* The last call; the library is unloaded afterwards. */
    void(TS_PLUGIN_CDECL* Quit)(ITSyrOutPlugin* self);
} ITSyrOutPluginVtbl;

struct ITSyrOutPlugin {
    const ITSyrOutPluginVtbl* vtbl;
};

/* The export: TS_OUT_PLUGIN_VERSION with *plugin set, or anything else to be unloaded again. */
typedef int32_t(TS_PLUGIN_CDECL* TsOutPluginEntry)(intptr_t module, ITSyrOutHost* host,
                                                   ITSyrOutPlugin** plugin);

#if defined(_WIN32) && !defined(_WIN64)
#ifdef __cplusplus
#define TS_PLUGIN_ASSERT(e, m) static_assert(e, m)
#else
#define TS_PLUGIN_ASSERT(e, m) _Static_assert(e, m)
#endif
TS_PLUGIN_ASSERT(sizeof(ITSyrOutHostVtbl) == 24, "the host table is six 32-bit slots");
TS_PLUGIN_ASSERT(sizeof(ITSyrOutPluginVtbl) == 40, "the plug-in table is ten 32-bit slots");
TS_PLUGIN_ASSERT(offsetof(ITSyrOutPluginVtbl, Quit) == 36, "Quit is the last slot");
TS_PLUGIN_ASSERT(sizeof(ITSyrOutHost) == 4 && sizeof(ITSyrOutPlugin) == 4, "an interface is its table");
#undef TS_PLUGIN_ASSERT
#endif

#ifdef __cplusplus
}
#endif

#endif
