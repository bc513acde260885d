/* What a media player (the host) or its adapter compiles against to load Tunestrand.dll.
 *
 * The host loads the DLL, calls TunestrandInitEntryPoint with its host record and keeps the callback of
 * the library record it gets back. Through the callback it then reports everything: start and stop,
 * song changes, play status, positions and window events (HostMsg). Through its service function it
 * answers the library's questions and obeys its player commands (PlayerSvc).
 *
 * Plain C. Every argument and result that can carry a pointer or a window handle is an intptr_t, so the
 * same header serves 32-bit and 64-bit hosts; on i686 the records are exactly three and five 32-bit
 * fields. Calls are cdecl and the export is undecorated. */

#ifndef TUNESTRAND_HOST_H
#define TUNESTRAND_HOST_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32) && !defined(_WIN64)
#define TS_CDECL __cdecl
#else
#define TS_CDECL
#endif

/* The only host interface version the library accepts. */
#define TS_HOST_VERSION 16

/* The host's service function: command (PlayerSvc), two arguments (0 when unused), a result. */
typedef intptr_t(TS_CDECL* TsHostService)(intptr_t command, intptr_t a, intptr_t b);
/* The library's callback: message (HostMsg), wparam, lparam, a result. */
typedef intptr_t(TS_CDECL* TsHostCallback)(intptr_t message, intptr_t wparam, intptr_t lparam);

/* Given by the host. The size is not examined; the version must be TS_HOST_VERSION. */
typedef struct TsHostRecord {
    uint32_t size;
    uint32_t version;
    TsHostService service;
} TsHostRecord;

/* Returned by the library: one static record, the same for every call. */
typedef struct TsLibraryRecord {
    uint32_t size; /* sizeof (TsLibraryRecord): 12 on i686 */
    uint32_t version;
    TsHostCallback callback;
} TsLibraryRecord;

/* The lparam of HM_SONG_INFO (a record in wparam, with lparam 0, is taken too). Texts are UTF-16 and may be
 * null; path is a file path or a "file://" locator. */
typedef struct TsSongRecord {
    const wchar_t* path;
    const wchar_t* artist;
    const wchar_t* title;
    const wchar_t* album;
    uint32_t length; /* milliseconds */
} TsSongRecord;

/* Null when the host record's version is wrong, its service function is null, or the library already
 * runs in this process. */
typedef const TsLibraryRecord*(TS_CDECL* TsInitEntryPoint)(const TsHostRecord* host);
#define TS_INIT_ENTRY_POINT_NAME "TunestrandInitEntryPoint"

/* The two other exports serve other programs than the host. ShowSetupDlg shows the start-up options
 * (for an installer, before the program first runs); ShowTSStartDlg lists the players that have the
 * library loaded and asks the chosen one to start it again, or brings the running program to the front.
 * module: the DLL's own handle, 0 to let the library find it. Each returns when its dialog closed. */
typedef void(TS_CDECL* TsShowDlgExport)(intptr_t module);
#define TS_SHOW_SETUP_DLG_NAME "ShowSetupDlg"
#define TS_SHOW_START_DLG_NAME "ShowTSStartDlg"

/* Messages of the callback. Results are 1 unless said otherwise. */
enum HostMsg {
    HM_START = 0, /* wparam: the DLL's module handle, lparam: host flags; 1 started, 0 not */
    HM_STOP = 1,
    HM_SHOW_PREFERENCES = 2,     /* wparam: parent window or 0 */
    HM_SHOW_ABOUT = 3,           /* wparam: parent window or 0 */
    HM_SONG_CHANGED_A = 4,       /* wparam: 8-bit display title (system code page) */
    HM_PLAY_STATUS = 5,          /* wparam: play state */
    HM_POSITION = 6,             /* wparam: position in ms */
    HM_LOG_A = 7,                /* wparam: 8-bit text for the log */
    HM_ADD_SNAP_WND = 8,         /* wparam: a host window the lyrics windows snap to */
    HM_ADD_SNAP_WND_BY_NAME = 9, /* wparam: 8-bit window title, lparam: 8-bit class name */
    HM_GET_MAIN_WND = 10,        /* result: the main lyrics window */
    HM_HOST_ACTIVATED = 11,      /* wparam: non-zero when the host was activated */
    HM_HOST_SHOWN = 12,          /* wparam: 1 hidden, 0 shown */
    HM_SET_HOST_WNDS = 13,       /* wparam: array of window handles (intptr_t), lparam: count */
    HM_HOST_WND_MOVED = 14,
    HM_PLAYER_SKIN_CHANGED = 15,
    HM_GET_SKIN_MODE = 18,  /* result: 1 player-skin mode, 2 own skin */
    HM_SET_SKIN_MODE = 20,  /* wparam: non-zero for player-skin mode */
    HM_SONG_CHANGED_W = 34, /* wparam: UTF-16 display title */
    HM_LOG_W = 37,          /* wparam: UTF-16 text for the log */
    HM_DESTROY_NOTIFY_WND = 40,
    HM_SONG_INFO = 41 /* lparam (or wparam): const TsSongRecord*, both 0 when nothing plays */
};

/* Commands of the service function. Buffers are 260 characters of their own width unless said
 * otherwise. */
enum PlayerSvc {
    SVC_PLAY = 1,
    SVC_PAUSE = 2,
    SVC_PLAY_PAUSE = 3,
    SVC_STOP = 4,
    SVC_PREV = 5,
    SVC_NEXT = 6,
    SVC_SEEK = 7,          /* a: position in ms, never negative */
    SVC_GET_POSITION = 10, /* result: position in ms */
    SVC_GET_LENGTH = 11,   /* result: song length in ms */
    SVC_GET_FILE_A = 12,   /* a: char buffer, b: 260 */
    SVC_GET_ARTIST_A = 13,
    SVC_GET_TITLE_A = 15,
    SVC_GET_ALBUM_A = 16,
    SVC_GET_PLAY_STATE = 17,  /* result: TS_PLAY_STATE_PLAYING, TS_PLAY_STATE_PAUSED or another value */
    SVC_GET_PLAYER_NAME = 18, /* a: char buffer, b: 260 */
    SVC_PLUGIN_READY = 19,
    SVC_PLUGIN_EXIT = 20,
    SVC_GET_SKIN_DIR = 30,     /* a: char buffer, b: 260; empty when the player has no skin */
    SVC_GET_HOST_WND = 32,     /* result: the host's main window */
    SVC_IS_VIDEO = 34,         /* result: 0 audio, 1 video, other values unknown */
    SVC_GET_HOST_MODULE = 35,  /* result: the host's module handle */
    SVC_GET_EMBED_PARENT = 37, /* a: pointer to the main window's screen RECT; result: a window or 0 */
    SVC_WND_EMBEDDED = 38,
    SVC_SET_POS_MODE = 39, /* a: 2 when the library keeps time between position reports */
    SVC_WND_DETACHED = 40,
    SVC_GET_SKIN_NAME = 41,  /* a: char buffer, b: 260 */
    SVC_GET_SKIN_COLOR = 50, /* a: colour index 1 to 4 (current line, other lines, background, current line's
                                background), b: pointer to a uint32_t 0x00BBGGRR left alone when none */
    SVC_WIDE_STRINGS = 60,   /* a: 1; result 1 when the host answers the _W services */
    SVC_GET_FILE_W = 62,     /* a: wchar_t buffer, b: 260 */
    SVC_GET_ARTIST_W = 65,   /* a: wchar_t buffer, b: 128 */
    SVC_GET_TITLE_W = 66,    /* a: wchar_t buffer, b: 128 */
    SVC_GET_ALBUM_W = 67     /* a: wchar_t buffer, b: 128 */
};

#define TS_PLAY_STATE_PLAYING 2
#define TS_PLAY_STATE_PAUSED 3

#if defined(_WIN32) && !defined(_WIN64)
#ifdef __cplusplus
#define TS_HOST_ASSERT(e, m) static_assert(e, m)
#else
#define TS_HOST_ASSERT(e, m) _Static_assert(e, m)
#endif
TS_HOST_ASSERT(sizeof(TsHostRecord) == 12, "the host record is three 32-bit fields");
TS_HOST_ASSERT(sizeof(TsLibraryRecord) == 12, "the library record is three 32-bit fields");
TS_HOST_ASSERT(sizeof(TsSongRecord) == 20, "the song record is five 32-bit fields");
TS_HOST_ASSERT(offsetof(TsSongRecord, length) == 16, "the length follows four texts");
#undef TS_HOST_ASSERT
#endif

#ifdef __cplusplus
}
#endif

#endif
