#pragma once

// The program's global objects, as one aggregate whose members are built in order when the library
// loads and destroyed in reverse when it unloads. The settings, the log, the language and the window
// handle map come first so that they outlive every user. Building touches no window, thread or file;
// the application's start brings them to life and its stop quiets them.

#include "MPShared/app/lyrics_out_plugin_mgr.h"
#include "MPShared/app/mp_player_app.h"
#include "MPShared/dialogs/prefs/preference_dlg.h"
#include "MPShared/host/msg_wnd.h"
#include "MPShared/host/player.h"
#include "MPShared/online/client_session.h"
#include "MPShared/online/lyrics_download_mgr.h"
#include "MPShared/online/online_search.h"
#include "MPShared/shell/mp_floating_lyr_wnd.h"
#include "base/events.h"
#include "base/language.h"
#include "base/log.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/win32/base_wnd.h"
#include "lyrics/embed/embedded_lyrics_queue.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/search/local_search.h"

#include <optional>

struct CAppGlobals {
    CAppGlobals();

    ProgramWide<CWndHandleMap> handleMap;
    ProgramWide<CProfile> profile;
    ProgramWide<CLog> log;
    ProgramWide<CLanguageTool> language;
    // Needs the data folder, so it is made by the start and goes at the stop.
    std::optional<ProgramWide<CAutoProcessEmbeddedLyrics>> embeddedLyrics;
    ProgramWide<CEventsDispatcher> dispatcher;
    ProgramWide<CMPFloatingLyrWnd> floatingWnd;
    ProgramWide<CMPlayerApp> app;
    ProgramWide<CPreferenceDlg> preferences;
    ProgramWide<CTSData> document;
    ProgramWide<CLyricsDownloadMgr> downloadMgr;
    // Used by the login and upload work; searches run sessions of their own.
    ProgramWide<CTSClientSession> session;
    ProgramWide<CLyricsLocalSearch> localSearch;
    ProgramWide<CMPMsgWnd> msgWnd;
    UINT taskbarCreatedMsg;
    ProgramWide<COnlineSearch> onlineSearch;
    ProgramWide<CPlayer> player;
    // Goes first: unloading tells the plug-ins, which may still ask for the lyrics.
    ProgramWide<CLyricsOutPluginMgr> outPlugins;
};

// Built at load; the aggregate lives as long as the library.
CAppGlobals& GetAppGlobals();

// Through the program's language; the English text while there is none.
std::wstring Tr(std::wstring_view english);
// The translated text of a result code.
std::wstring TranslatedErrorText(int result);
