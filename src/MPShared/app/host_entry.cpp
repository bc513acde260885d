/*
 * Links the host player to the library. TunestrandInitEntryPoint checks the host's record, stores
 * its service in the player object and returns a record that holds HostCallback. Through that
 * callback the host sends numbered messages with two integer parameters, and OnHostMessage casts
 * them to handles, texts or records and passes them to the application, the player, the skin
 * factory or the dispatcher. The handshake comes before HM_START, since it is refused once the
 * application runs. Both functions that the host calls catch every exception, so none crosses into
 * the host.
 */
#include "MPShared/app/host_entry.h"

#include "MPShared/app/app_globals.h"
#include "MPShared/app/command_dialogs.h"
#include "MPShared/app/notify_wnd.h"
#include "base/encoding.h"
#include "base/thread.h"
#include "skin/skin_wnd.h"

#include <string>
#include <vector>

namespace {

// The host gets a pointer to this record, so it needs static storage and stays valid as long as
// the library is loaded.
const TsLibraryRecord g_libraryRecord = {sizeof(TsLibraryRecord), TS_HOST_VERSION, HostCallback};

// Texts from the host are cut to this many characters.
constexpr size_t kHostTextChars = 256;

// Null gives an empty string. The cut comes after the conversion and so counts wide characters,
// not bytes: a text of 300 keeps its first 256. Callers pass c_str() of the temporary result,
// which is valid only until the call it is passed to returns.
std::wstring FromHostText(intptr_t text) {
    const char* bytes = reinterpret_cast<const char*>(text);
    if (!bytes)
        return {};
    std::wstring wide = MultiByteToWideStr(bytes, kEncodingSystem);
    if (wide.size() > kHostTextChars)
        wide.resize(kHostTextChars);
    return wide;
}

// On unless the setting is 0; it governs both the restacking on activation and the hiding and
// showing along with the host.
bool FollowsHost() {
    return ProgramWide<CProfile>::Get().GetInt(L"Tunestrand", L"ActivateWithWinamp", 1) != 0;
}

// The host's dialog requests name their parent window, or 0 for the main window.
CBaseWnd* HostOwner(CMPlayerApp& app, intptr_t wparam) {
    return wparam ? CBaseWnd::FromHandle(reinterpret_cast<HWND>(wparam)) : app.GetMainWnd();
}

// 1 minimizes and 0 restores; other values change nothing.
void OnHostShown(intptr_t hidden) {
    CAppGlobals& globals = GetAppGlobals();
    CMPSkinFactory& factory = globals.app->GetMPSkinFactory();
    if (hidden == 1) {
        factory.MinimizeAllWnds(false);
    } else if (hidden == 0) {
        // With the setting on, the windows stay as they are while a video plays, even though the
        // host is visible again.
        if (globals.profile->GetInt(L"Tunestrand", L"AutoHideOnPlayMovie", 1) && globals.player->IsVideo())
            return;
        factory.RestoreAllWnds();
        factory.RestackWnds(nullptr);
    }
}

// The first handle that is not zero becomes the anchor and the later ones dock to it: {0, A, B, C}
// gives anchor A with B and C attached. Zero entries are skipped, and a list of nothing but zeros
// leaves the docking unchanged.
void OnSetHostWnds(intptr_t handles, intptr_t count) {
    if (!handles || count <= 0)
        return;
    CAppGlobals& globals = GetAppGlobals();
    const intptr_t* list = reinterpret_cast<const intptr_t*>(handles);
    std::vector<CBaseWnd*> windows;
    for (intptr_t i = 0; i < count; ++i)
        if (list[i])
            windows.push_back(globals.handleMap->FromHandle(reinterpret_cast<HWND>(list[i])));
    if (windows.empty())
        return;
    CBaseWnd* anchor = windows.front();
    windows.erase(windows.begin());
    globals.app->GetMPSkinFactory().AttachDockedWnds(windows, anchor);
}

intptr_t OnHostMessage(intptr_t message, intptr_t wparam, intptr_t lparam) {
    CAppGlobals& globals = GetAppGlobals();
    CMPlayerApp& app = *globals.app;
    CMPSkinFactory& factory = app.GetMPSkinFactory();
    switch (message) {
    case HM_START:
        return app.Start(reinterpret_cast<HINSTANCE>(wparam), true, static_cast<uint32_t>(lparam)) ? 1 : 0;
    case HM_STOP:
        app.Stop();
        ReleaseThreadRecords();
        break;
    case HM_SHOW_PREFERENCES:
        // Over the host's window when it names one, else over the main window; on the first page.
        if (app.IsRunning())
            GetCommandDialogs().preferences(HostOwner(app, wparam), kPrefPageUI, false);
        break;
    case HM_SHOW_ABOUT:
        if (app.IsRunning())
            GetCommandDialogs().about(HostOwner(app, wparam));
        break;
    // The 8-bit messages go through FromHostText with its length limit; their wide counterparts
    // further down pass the host's own pointer on without a copy.
    case HM_SONG_CHANGED_A: globals.player->OnSongChanged(FromHostText(wparam).c_str()); break;
    case HM_PLAY_STATUS:
        globals.dispatcher->PostEvent(new CEventPlayerStatusChanged(static_cast<int>(wparam)));
        break;
    case HM_POSITION: globals.player->OnPosition(static_cast<uint32_t>(wparam)); break;
    case HM_LOG_A: TS_LOG(kLogError, L"%s", FromHostText(wparam).c_str()); break;
    case HM_ADD_SNAP_WND: factory.AddSnapTarget(reinterpret_cast<HWND>(wparam), nullptr, nullptr); break;
    // The names come in reverse: lparam fills the second argument and wparam the third.
    case HM_ADD_SNAP_WND_BY_NAME:
        factory.AddSnapTarget(nullptr, FromHostText(lparam).c_str(), FromHostText(wparam).c_str());
        break;
    case HM_GET_MAIN_WND: return reinterpret_cast<intptr_t>(app.GetMainWnd()->GetHwnd());
    case HM_HOST_ACTIVATED:
        if (wparam && FollowsHost())
            factory.RestackWnds(nullptr);
        break;
    case HM_HOST_SHOWN:
        if (FollowsHost())
            OnHostShown(wparam);
        break;
    case HM_SET_HOST_WNDS: OnSetHostWnds(wparam, lparam); break;
    case HM_HOST_WND_MOVED:
        factory.FollowAnchorWnds(reinterpret_cast<HWND>(globals.player->CallService(SVC_GET_HOST_WND)),
                                 wparam, lparam);
        break;
    // Matters only while the windows wear the player's skin; in own-skin mode the message is
    // ignored.
    case HM_PLAYER_SKIN_CHANGED:
        if (app.IsRunning() && !app.IsOwnSkinMode())
            app.EnterPlayerSkinMode(true);
        break;
    case HM_SET_SKIN_MODE:
        // A zero request in player-skin mode builds the look anew, as hosts expect.
        if (app.IsRunning() && (wparam != 0) != !app.IsOwnSkinMode())
            app.EnterPlayerSkinMode(true);
        break;
    case HM_GET_SKIN_MODE: return app.IsOwnSkinMode() ? 2 : 1;
    case HM_SONG_CHANGED_W: globals.player->OnSongChanged(reinterpret_cast<const wchar_t*>(wparam)); break;
    case HM_LOG_W: TS_LOG(kLogError, L"%ls", reinterpret_cast<const wchar_t*>(wparam)); break;
    case HM_DESTROY_NOTIFY_WND:
        // The last message before a host frees the library.
        DestroyNotifyWnd();
        ReleaseThreadRecords();
        break;
    case HM_SONG_INFO:
        // Hosts hand the record in either parameter: the one that is not 0 holds it.
        globals.player->OnSongInfo(reinterpret_cast<const TsSongRecord*>(lparam ? lparam : wparam));
        break;
    }
    // Unknown messages end here as well, so a host cannot tell from the 1 whether its message was
    // handled.
    return 1;
}

} // namespace

extern "C" const TsLibraryRecord* TS_CDECL TunestrandInitEntryPoint(const TsHostRecord* host) {
    try {
        CAppGlobals& globals = GetAppGlobals();
        if (globals.app->IsRunning() || !host)
            return nullptr;
        // The version must match exactly and is compared before the service field is read.
        if (host->version != TS_HOST_VERSION) {
            TS_LOG(kLogError, L"Invalid player serive interface version.");
            return nullptr;
        }
        if (!host->service)
            return nullptr;
        // Reached only when every check has passed, so a refused host leaves the service set
        // earlier in place.
        globals.player->SetService(host->service);
        return &g_libraryRecord;
    } catch (...) {
        return nullptr;
    }
}

intptr_t TS_CDECL HostCallback(intptr_t message, intptr_t wparam, intptr_t lparam) {
    try {
        return OnHostMessage(message, wparam, lparam);
    } catch (...) {
        // For HM_START this is the same answer as a start that failed.
        return 0;
    }
}
