#include "MPShared/app/mp_player_app.h"

#include "MPShared/app/app_globals.h"
#include "MPShared/app/common_cmd_handler.h"
#include "MPShared/app/crash_report.h"
#include "MPShared/app/notify_wnd.h"
#include "MPShared/host/command_table.h"
#include "MPShared/host/data_folder.h"
#include "MPShared/host/host_events.h"
#include "MPShared/app/command_dialogs.h"
#include "MPShared/dialogs/app_dlgs.h"
#include "MPShared/dialogs/internet_error.h"
#include "MPShared/dialogs/embedded_lyrics_dlg.h"
#include "MPShared/dialogs/version_update.h"
#include "MPShared/online/version_check.h"
#include "MPShared/shell/mp_skin_main_wnd.h"
#include "base/app_env.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/strings.h"
#include "base/fmt_str.h"
#include "base/result_codes.h"
#include "base/shell.h"
#include "base/web_text.h"
#include "base/win32/mini_dumper.h"
#include "gfx/raw_glyph_set.h"
#include "MPShared/display/lyric_show_obj.h"
#include "gfx/win32/gdi_glyph_builder.h"
#include "gfx/win32/gdiplus_graphics.h"
#include "gfx/win32/graphics_factory.h"
#include "lyrics/lyrics_kinds.h"
#include "lyrics/lyrics_location.h"
#include "sjvm/bindings/sjvm_skin_system.h"
#include "skin/skin_wnd.h"

#include <winsock2.h>

#include <ole2.h>

#include <utility>

namespace {

constexpr const wchar_t* kProduct = L"Tunestrand";
constexpr const wchar_t* kSection = L"Tunestrand";
constexpr const wchar_t* kDefaultSkin = L"Fantasy";
// The events the application follows while it runs.
constexpr uint32_t kAppEvents[] = {ET_SONG_CHANGED, ET_ONLINE_SEARCH_RESULTS, ET_DOWNLOAD_END};

int SettingInt(const wchar_t* key, int def) {
    return ProgramWide<CProfile>::Get().GetInt(kSection, key, def);
}

int DefaultMsgBox(HWND owner, const wchar_t* text, UINT type, const wchar_t* caption) {
    return MessageBoxW(owner, text, caption, type);
}

// A changed timing level always asks: the answer decides the new file's type.
int DefaultSavePrompt(HWND owner, bool timingLevelChanged) {
    return CSavePromptDlg().Prompt(CBaseWnd::FromHandle(owner), timingLevelChanged);
}

// Without a skin window there is nobody to tell.
bool HasSkinWnd() {
    CMPlayerApp* app = GetMPlayerApp();
    return app && app->GetMPSkinFactory().GetFirstSkinWnd();
}

} // namespace

// The portable part.

CMPlayerAppBase::CMPlayerAppBase() : m_prompts{DefaultMsgBox, DefaultSavePrompt} {}

CMPlayerAppBase::~CMPlayerAppBase() = default;

void CMPlayerAppBase::SetPrompts(AppPrompts prompts) {
    if (prompts.msgBox)
        m_prompts.msgBox = std::move(prompts.msgBox);
    if (prompts.savePrompt)
        m_prompts.savePrompt = std::move(prompts.savePrompt);
}

void CMPlayerAppBase::OnEvent(IEvent* event) {
    if (!event)
        return;
    switch (event->type) {
    case ET_SONG_CHANGED: OnSongChanged(); break;
    case ET_ONLINE_SEARCH_RESULTS: OnSearchResults(*event); break;
    case ET_DOWNLOAD_END: OnDownloadEnd(static_cast<const CEventDownloadEnd&>(*event)); break;
    }
}

bool CMPlayerAppBase::Start() {
    CAppGlobals& globals = GetAppGlobals();
    SetLanguageFilePrefix(L"ts");
    globals.language->SetPlaceholder(L"$Product$", kProduct);
    globals.language->SetPlaceholder(L"$Company$", L"Parvolane");

    wchar_t country[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, country, int(std::size(country)));
    SetBrandFlag(std::wstring_view(country) == L"86" ? 0 : 1);

    SetDisplayDefaults();
    SetConnectionSetup([](CBaseWnd* parent) { GetCommandDialogs().preferences(parent, 9, false); });
    globals.msgWnd->Create();
    globals.msgWnd->SetStopHandler([] {
        if (CMPlayerApp* app = GetMPlayerApp())
            app->Stop();
    });
    wchar_t playerName[128] = {};
    globals.player->GetPlayerName(playerName, std::size(playerName));
    wchar_t windowTitle[260];
    MakeWindowTitle(windowTitle, std::size(windowTitle), playerName);
    globals.session->Init(windowTitle);
    const std::wstring dataFolder = GetDataFolder();
    globals.localSearch->Load(dataFolder);
    // A manager stopped by an earlier run takes tasks again.
    globals.downloadMgr->ResetStop();
    globals.downloadMgr->LoadSettings();
    globals.embeddedLyrics.emplace(EmbeddedLyricsHost{
        dataFolder,
        [] {
            CPlayer* player = ProgramWide<CPlayer>::Find();
            return player ? PlayingSongInfo{player->GetSongPath(), int32_t(player->GetLength())}
                          : PlayingSongInfo{};
        },
        // At exit the windows may be gone: the batch dialog stands alone.
        [](CAutoProcessEmbeddedLyrics& queue) { CDlgBatchProcessEmbeddedLyrics(queue).DoModal(nullptr); },
        &*globals.localSearch});
    globals.document->delay = globals.profile->GetInt(L"LyrDispaly", L"LyrDelayTime", 0);
    m_skinFactory.SetCmdTable(g_cmdTable);
    globals.player->Init();
    m_hotkeys->LoadOrDefaults();

    const std::wstring& skinRoot = m_skinFactory.GetSkinRootDir();
    if (!IsDirectory(skinRoot.c_str())) {
        TS_LOG(kLogError, L"Skin root folder: %s doesn't exist.", skinRoot.c_str());
        return false;
    }
    InitSjvmSkinSystem(&m_skinFactory);
    m_skinFactory.SetScriptHost(&GetSjvmSkinScriptHost());
    m_skinFactory.SetSkinFileName(L"tunestrand.xml");
    if (!OpenSkins())
        return false;

    CSkinWnd* main = GetMainWnd();
    if (SettingInt(L"Minimized", 0) && main->GetHwnd()) {
        if (main->IsToolWindow())
            ShowWindow(main->GetHwnd(), SW_HIDE);
        ShowWindow(main->GetHwnd(), SW_SHOWMINNOACTIVE);
    }
    if (SettingInt(L"ClickThrough", 0)) {
        m_skinFactory.SetClickThrough(true);
        m_skinFactory.ApplyOpacityAll();
    }
    if (SettingInt(L"FloatingLyr", 1))
        ShowFloatingWnd(true);
    for (uint32_t type : kAppEvents)
        globals.dispatcher->RegisterHandler(type, this);
    m_registered = true;
    if (SettingInt(L"CheckNewVer", 1))
        AutoCheckNewVersion(*globals.downloadMgr);
    globals.outPlugins->LoadPlugins();
    return true;
}

bool CMPlayerAppBase::OpenSkins() {
    CProfile& settings = *GetAppGlobals().profile;
    m_ownSkinMode = settings.GetInt(kSection, L"MPSkinMode", 1) != 0;
    int32_t result = m_ownSkinMode ? m_skinFactory.OpenDefaultSkin() : EnterPlayerSkinMode(false);
    if (result != 0) {
        m_ownSkinMode = true;
        settings.WriteInt(kSection, L"MPSkinMode", 1);
        settings.WriteString(kSection, L"DefaultSkin", kDefaultSkin);
        result = m_skinFactory.OpenDefaultSkin();
    }
    if (result != 0) {
        MsgBox(Tr(L"$Product$ can't open latest skin, please try other skins.").c_str(),
               MB_ICONERROR | MB_OK);
        result = m_skinFactory.OpenFallbackSkin();
    }
    return result == 0;
}

void CMPlayerAppBase::Stop() {
    CAppGlobals& globals = GetAppGlobals();
    QuerySaveLyrics();
    if (globals.embeddedLyrics)
        (*globals.embeddedLyrics)->ProcessPendingAtExit();
    globals.localSearch->Close();
    // Both end their workers at once, a stalled server included.
    globals.downloadMgr->Stop();
    globals.outPlugins->UnloadAll();
    globals.onlineSearch->CloseCaches();
    if (m_registered)
        for (uint32_t type : kAppEvents)
            globals.dispatcher->UnregisterHandler(type, this);
    m_registered = false;
    globals.dispatcher->RemoveAllHandlers();

    if (globals.msgWnd->GetHwnd())
        DestroyWindow(globals.msgWnd->GetHwnd());
    globals.dispatcher->Stop();
    m_hotkeys->Shutdown();
    if (globals.preferences->GetHwnd())
        globals.preferences->DestroyWindow();
    ShowFloatingWnd(false);
    m_skinFactory.CloseAllWnds();
    globals.player->Exit();
    FreeSjvmSkinSystem();

    globals.document->Clear();
    globals.embeddedLyrics.reset();
    globals.profile->Close();
    globals.log->Close();
    globals.language->Unload();
    m_hiddenForNoLyrics = false;
}

CSkinWnd* CMPlayerAppBase::GetMainWnd() {
    if (CSkinWnd* first = m_skinFactory.GetFirstSkinWnd())
        return first;
    static CMPSkinMainWnd placeholder;
    static const bool dragging = (placeholder.GetDrag().Init(&placeholder, &m_skinFactory), true);
    (void)dragging;
    return &placeholder;
}

int CMPlayerAppBase::MsgBox(const wchar_t* text, UINT type, const wchar_t* caption) {
    return m_prompts.msgBox(GetMainWnd()->GetHwnd(), text, type, caption ? caption : kProduct);
}

bool CMPlayerAppBase::SaveLyrics() {
    CTSData& document = *GetAppGlobals().document;
    const int result = document.Save();
    if (result == 0)
        return true;
    if (document.locationKind == kLocationFile) {
        // Nothing will try again: the edits stay in the document, and the user hears why.
        MsgBox(TranslatedErrorText(result).c_str(), MB_ICONERROR | MB_OK);
        return false;
    }
    std::wstring text;
    document.FormatText(text, kFileTypeLrc, true);
    if (auto& queue = GetAppGlobals().embeddedLyrics)
        (*queue)->AddItem(document.songPath, L"", text, uint32_t(document.locationKind));
    if (HasSkinWnd()) {
        wchar_t message[1024];
        FormatStr(message, std::size(message), L"%s\n%s",
                  Tr(L"Failed to Save embedded lyrics, $Product$ will auto try again later.").c_str(),
                  TranslatedErrorText(result).c_str());
        MsgBox(message, MB_ICONINFORMATION | MB_OK);
    }
    return true;
}

bool CMPlayerAppBase::QuerySaveLyrics() {
    CTSData& document = *GetAppGlobals().document;
    DispatchEventOfType(ET_LYRICS_SAVING);
    if (!document.HasLyrics() || !document.IsModified())
        return true;
    const bool timingLevelChanged = document.IsTimingLevelChanged();
    switch (m_prompts.savePrompt(GetMainWnd()->GetHwnd(), timingLevelChanged)) {
    case IDYES:
        // Lyrics that gained or lost their times need a file of the other type.
        if (timingLevelChanged)
            return SaveLyricsAs(GetMainWnd(), FileTypeOfTimingLevel(document.timingLevel), false) != 0;
        return SaveLyrics();
    case IDCANCEL: return false;
    default: return true;
    }
}

void CMPlayerAppBase::NewLyrics() {
    if (!QuerySaveLyrics())
        return;
    GetAppGlobals().document->Clear();
    DispatchLyricsChangedEvent();
}

int CMPlayerAppBase::OpenLyricsForSong(const std::wstring& songKey, const std::wstring& location) {
    CAppGlobals& globals = GetAppGlobals();
    const int result = globals.document->OpenLocation(
        globals.player->GetSongPath(), int32_t(globals.player->GetLength()), location, false, 0);
    if (result != 0)
        return result;
    // Opened lyrics start where the player is: a start looks the kept song up after the host has told
    // its position, and a paused player tells nothing more until it seeks.
    globals.document->SetPlayTime(globals.player->GetPosition());
    if (SettingInt(L"HideRateLink", 0) && !(m_rateSongKey == songKey && !m_rateFileId.empty())) {
        m_rateSongKey.clear();
        m_rateFileId.clear();
    }
    DispatchLyricsChangedEvent();
    return 0;
}

bool CMPlayerAppBase::IsRateInfoForCurrentSong() {
    return m_rateSongKey == GetPlayingSongKey() && !m_rateFileId.empty();
}

void CMPlayerAppBase::SetRateInfo(const std::wstring& songKey, const std::wstring& fileId) {
    m_rateSongKey = songKey;
    m_rateFileId = fileId;
}

std::unique_ptr<ISkinCmdHandler> CMPlayerAppBase::CreateCmdHandler(std::wstring_view name) {
    if (name == L"ch_common")
        return std::make_unique<CMPCommonCmdHandler>(false);
    if (name == L"ch_floating_lyr")
        return std::make_unique<CMPCommonCmdHandler>(true);
    return nullptr;
}

CSkinWnd* CMPlayerAppBase::GetFloatingWnd() {
    CMPFloatingLyrWnd& floating = *GetAppGlobals().floatingWnd;
    return floating.GetHwnd() ? &floating : nullptr;
}

void CMPlayerAppBase::ShowFloatingWnd(bool show) {
    CMPFloatingLyrWnd& floating = *GetAppGlobals().floatingWnd;
    if (show && !floating.GetHwnd())
        floating.Create();
    else if (!show && floating.GetHwnd())
        floating.Destroy();
}

void CMPlayerAppBase::OnLanguageChanged() {
    CAppGlobals& globals = GetAppGlobals();
    globals.language->Load();
    m_skinFactory.OnLanguageChanged();
    if (CSkinWnd* floating = GetFloatingWnd())
        floating->OnLanguageChanged();
}

void CMPlayerAppBase::SetVersionText(const std::wstring& playerName) {
    wchar_t text[64];
    const VersionNumber version = GetProgramVersion();
    FormatStr(text, std::size(text), L"%s %d.%d.%d for %s", Tr(kProduct).c_str(), version.major,
              version.minor, version.build, playerName.c_str());
    m_versionText = text;
}

void CMPlayerAppBase::OnSongChanged() {
    CAppGlobals& globals = GetAppGlobals();
    if (!QuerySaveLyrics())
        return;
    if (globals.embeddedLyrics)
        (*globals.embeddedLyrics)->ProcessPending();
    CTSData& document = *globals.document;
    CPlayer& player = *globals.player;
    document.Clear();
    if (!player.HasSong()) {
        DispatchLyricsChangedEvent();
        return;
    }

    const std::wstring key = GetPlayingSongKey();
    const bool noLyricsWanted = globals.localSearch->IsAssociatedWithNone(key);
    if (!noLyricsWanted) {
        std::wstring location;
        if (globals.localSearch->FindLyricsForSong(player.GetSongPath(), player.GetArtist(),
                                                   player.GetTitle(), location) &&
            !location.empty()) {
            const int result = OpenLyricsForSong(key, location);
            if (result == 0) {
                if (m_hiddenForNoLyrics) {
                    ShowWindow(GetMainWnd()->GetHwnd(), SW_SHOWNOACTIVATE);
                    m_hiddenForNoLyrics = false;
                }
                // Plain-text lyrics without an association: timed ones are looked for online.
                if (document.timingLevel == kTimingUntimed &&
                    !globals.localSearch->HasAssociation(player.GetSongPath(), player.GetDisplayTitle()) &&
                    globals.downloadMgr->ProcessSearchResults(false) == 0)
                    globals.onlineSearch->StartAutoSearch(player.GetArtist(), player.GetTitle());
                return;
            }
            globals.dispatcher->PostStatusEvent(TranslatedErrorText(result).c_str());
        }
    }

    std::vector<std::wstring> lines = {Tr(L"Artist:") + L" " + player.GetArtist(),
                                       Tr(L"Title:") + L" " + player.GetTitle()};
    if (!player.GetAlbum().empty())
        lines.push_back(Tr(L"Album:") + L" " + player.GetAlbum());
    document.AppendTextLines(lines, 0);
    DispatchLyricsChangedEvent();

    HWND main = GetMainWnd()->GetHwnd();
    const bool embedded = main && GetParent(main);
    if (SettingInt(L"AutoHideIfNoLyrics", 0) && !embedded) {
        HWND foreground = GetForegroundWindow();
        if (!foreground ||
            GetWindowThreadProcessId(foreground, nullptr) != GetWindowThreadProcessId(main, nullptr)) {
            m_skinFactory.MinimizeAllWnds(true);
            m_hiddenForNoLyrics = true;
        }
    }
    if (SettingInt(L"AutoHideOnPlayMovie", 1) && player.IsVideo() && !embedded) {
        m_skinFactory.MinimizeAllWnds(true);
        m_hiddenForNoLyrics = true;
        return;
    }
    // Cached results, else the automatic online search.
    if (!noLyricsWanted && player.GetTitle().size() >= 3)
        globals.downloadMgr->AutoDownload();
}

void CMPlayerAppBase::OnSearchResults(const IEvent& event) {
    if (ShowSearchMessage(event))
        return;
    CAppGlobals& globals = GetAppGlobals();
    const CPlayer& player = *globals.player;
    if (globals.localSearch->HasAssociation(player.GetSongPath(), player.GetDisplayTitle()))
        return;
    globals.downloadMgr->ProcessSearchResults(true);
}

void CMPlayerAppBase::OnDownloadEnd(const CEventDownloadEnd& event) {
    if (!event.task)
        return;
    const DownloadTask& task = *event.task;
    if (event.success) {
        CVersionUpdate().OnDownloadEnd(task);
        return;
    }
    if (task.result != 0) {
        ShowInternetError(GetMainWnd(), task.result);
    } else if (task.httpStatus != 200) {
        const wchar_t* status = GetHttpStatusText(task.httpStatus);
        wchar_t text[1024];
        FormatStr(text, std::size(text), L"URL:  %s\r\nCode: %d, %s", task.url.c_str(), int(task.httpStatus),
                  status ? status : L"");
        MsgBox(text, MB_ICONINFORMATION | MB_OK);
    }
}

// The Windows part.

CMPlayerApp::CPlatformSession::CPlatformSession() {
    WSADATA data;
    const int error = WSAStartup(MAKEWORD(1, 1), &data);
    m_winsock = error == 0;
    if (!m_winsock) {
        CSysErrorText text{uint32_t(error)};
        TS_LOG(kLogError, L"WSAStartup FAILED: %s",
               text.GetText() ? text.GetText() : L"Can't FormatMessage!");
    }
    // The common controls register their classes on demand inside our activation context; initialising
    // them here could replace the host's own control classes.
    m_ole = SUCCEEDED(OleInitialize(nullptr));
    StartupGdiplus(&m_gdiplusToken);
}

CMPlayerApp::CPlatformSession::~CPlatformSession() {
    if (m_gdiplusToken)
        ShutdownGdiplus(m_gdiplusToken);
    if (m_ole)
        OleUninitialize();
    if (m_winsock)
        WSACleanup();
}

CMPlayerApp::~CMPlayerApp() = default;

bool CMPlayerApp::Start(HINSTANCE module, bool byHost, uint32_t hostFlags) {
    CAppGlobals& globals = GetAppGlobals();
    m_module = module;
    InitProgramEnv(module);
    const std::wstring settingsPath = GetDataFolder() + L"Tunestrand.ini";
    m_hostFlags = hostFlags;

    if (!GetNotifyWnd() && RegisterNotifyWndClass(module))
        CreateNotifyWnd(module);

    wchar_t playerName[128] = {};
    globals.player->GetPlayerName(playerName, std::size(playerName));
    if (playerName[0] && byHost) {
        wchar_t title[256];
        FormatStr(title, std::size(title), L"Tunestrand for %s", playerName);
        SetWindowTextW(GetNotifyWnd(), title);
        // Read from the file itself: a user switches the library off per player there, under the key
        // that the startup page writes whatever spelling the host reports.
        const wchar_t* switchKey =
            globals.player->GetPlayerKind() == PK_QUINTESSENTIAL ? L"Quintessential Player" : playerName;
        if (GetPrivateProfileIntW(kSection, switchKey, 1, settingsPath.c_str()) == 0)
            return false;
    }

    CHandleOwner<HANDLE, &::CloseHandle> mutex(CreateMutexW(nullptr, TRUE, L"TunestrandRunning"));
    if (!mutex || GetLastError() == ERROR_ALREADY_EXISTS) {
        if (HWND running = FindWindowW(L"Tunestrand", nullptr))
            PostMessageW(running, WM_USER, 4, 0);
        return false;
    }
    m_runningMutex = std::move(mutex);

    InstallMiniDumper(&GetMiniDumperNotify());
    SetVersionText(playerName);
    TS_LOG(kLogInfo, L"Start %s.", m_versionText.c_str());
    m_platform.emplace();
    // Windows and lyrics draw their text through GDI, or GDI+ while "Antialias" is on.
    RegisterGraphicsBackEnd();
    GfxRaw::UseGdiGlyphBuilder();
    GfxRaw::LoadAntialiasSetting();
    if (!CMPlayerAppBase::Start())
        return false;
    // A host that starts the library again reports the same song, which counts as no change: the
    // song kept from before is looked up now. (A start request from another process posts its own.)
    if (byHost && globals.player->HasSong())
        PostSongChangedEvent();
    // While it runs the library keeps itself loaded: a host that frees it without stopping it first
    // leaves windows and threads whose code must stay.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<const wchar_t*>(&GetMPlayerApp), &m_selfReference);
    return true;
}

void CMPlayerApp::Stop() {
    if (!m_runningMutex)
        return;
    m_runningMutex.Reset();
    CMPlayerAppBase::Stop();
    m_platform.reset();
    RemoveMiniDumper();
    // The host holds its own reference while it stops us, so this one is never the last.
    if (HMODULE self = std::exchange(m_selfReference, nullptr))
        FreeLibrary(self);
}

void InitProgramEnv(HINSTANCE module) {
    CAppGlobals& globals = GetAppGlobals();
    SetModuleInstance(module);
    const std::wstring dataFolder = GetDataFolder();
    const std::wstring settingsPath = dataFolder + L"Tunestrand.ini";
    const DWORD attributes = GetFileAttributesW(settingsPath.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(settingsPath.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    // Log lines name source files from the top of the tree: this file and three folders go.
    globals.log->SetSourceRoot(TS_WFILE, 3);
    InitAppEnv(module, (dataFolder + L"log.txt").c_str(), settingsPath.c_str(), kSection);
    SetLanguageFilePrefix(L"ts");
    globals.language->SetPlaceholder(L"$Product$", kProduct);
    globals.language->SetPlaceholder(L"$Company$", L"Parvolane");
}

CMPlayerApp* GetMPlayerApp() {
    return ProgramWide<CMPlayerApp>::Find();
}
