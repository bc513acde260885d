#pragma once

// What the program's skin windows need around them in a test: a folder of their own for settings and
// the log, the event dispatcher, the host player, real windows and the skin's fake clock and keys.

#include "MPShared/host/player.h"
#include "base/events.h"
#include "base/log.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/temp_folder.h"
#include "base/win32/window_test_support.h"
#include "skin/skin_env.h"

struct ShellTestEnv {
    TempFolder m_folder;
    ProgramWide<CLog> m_log;
    ProgramWide<CProfile> m_profile;
    ProgramWide<CEventsDispatcher> m_events;
    ProgramWide<CPlayer> m_player;
    WindowTestEnv m_windows;
    CFakeSkinEnv m_env;
    CSkinEnvScope m_envScope{m_env};
};
