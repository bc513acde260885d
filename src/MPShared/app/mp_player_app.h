#pragma once

// The application object: brings every subsystem up when the host starts the library, follows the
// playing song with its lyrics, and tears everything down again on stop. It can be started again in the
// same process afterwards. Everything here runs on the host's user-interface thread.

#include "MPShared/host/mp_app.h"
#include "MPShared/shell/mp_hotkey.h"
#include "MPShared/shell/mp_skin_factory.h"
#include "base/events.h"
#include "base/program_wide.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/win32/handle_owner.h"

// What asks the user something. Tests answer in the user's place.
struct AppPrompts {
    // A message box's answer (IDOK, IDYES, ...).
    std::function<int(HWND owner, const wchar_t* text, UINT type, const wchar_t* caption)> msgBox;
    // IDYES save, IDNO drop the changes, IDCANCEL keep the lyrics.
    std::function<int(HWND owner, bool timingLevelChanged)> savePrompt;
};

class CEventDownloadEnd;

class CMPlayerAppBase : public IEventHandler, public IMPApp {
public:
    CMPlayerAppBase();
    ~CMPlayerAppBase() override;

    // Events 3 (song changed), 17 (search results or a text for the user) and 18 (a download ended);
    // others are ignored.
    void OnEvent(IEvent* event) override;
    // The portable part of start-up; false when the program cannot show itself.
    virtual bool Start();
    virtual void Stop();

    // IMPApp.
    CSkinWnd* GetMainWnd() override;
    CSkinFactory* GetSkinFactory() override { return &m_skinFactory; }
    int MsgBox(const wchar_t* text, UINT type, const wchar_t* caption = nullptr) override;
    bool QuerySaveLyrics() override;
    void NewLyrics() override;
    int OpenLyricsForSong(const std::wstring& songKey, const std::wstring& location) override;
    bool IsRateInfoForCurrentSong() override;
    std::wstring GetRateFileId() override { return m_rateFileId; }
    void SetRateInfo(const std::wstring& songKey, const std::wstring& fileId) override;
    std::wstring GetVersionText() override { return m_versionText; }
    bool IsHiddenForNoLyrics() override { return m_hiddenForNoLyrics; }
    void SetHiddenForNoLyrics(bool hidden) override { m_hiddenForNoLyrics = hidden; }
    bool IsOwnSkinMode() override { return m_ownSkinMode; }
    std::unique_ptr<ISkinCmdHandler> CreateCmdHandler(std::wstring_view name) override;
    CSkinWnd* GetFloatingWnd() override;
    void ShowFloatingWnd(bool show) override;
    void OnLanguageChanged() override;

    CMPSkinFactory& GetMPSkinFactory() { return m_skinFactory; }
    void OnSongChanged();
    void OnSearchResults(const IEvent& event);
    void OnDownloadEnd(const CEventDownloadEnd& event);
    // Saves the document where it came from. On failure the user is told; lyrics from inside a song
    // file are queued for a later try (true), while those of a lyrics file stay unsaved (false).
    bool SaveLyrics();
    // Null members keep the built-in ones.
    void SetPrompts(AppPrompts prompts);

    // Player-skin mode: the main window in the host player's look, inside the host's window where it
    // offers one. Results are the skin factory's codes (0 success).
    int32_t EnterPlayerSkinMode(bool reloadColours) override;
    // Only the window's side: writing "MPSkinMode" and opening an own skin are the caller's.
    void LeavePlayerSkinMode() override;
    // Opens an own skin; reset puts its hue back to 0 and the displays back to its colours.
    int32_t ChangeSkin(const wchar_t* skinName, bool reset) override;
    int32_t LoadEmbeddedPlayerSkin(bool reloadColours);
    int32_t LoadWinamp2Skin(bool reloadColours);

protected:
    void SetVersionText(const std::wstring& playerName);
    // Own skin, else "Fantasy", else the fallback skin; false when none opened.
    bool OpenSkins();
    std::wstring m_rateSongKey;
    std::wstring m_rateFileId;
    bool m_ownSkinMode = true;
    CMPSkinFactory m_skinFactory;
    std::wstring m_versionText = L"Undefined!";
    bool m_hiddenForNoLyrics = false;
    bool m_registered = false;
    AppPrompts m_prompts;
    // The main skin window takes the global keys when it is made.
    ProgramWide<CMPHotkey> m_hotkeys;
};

class CMPlayerApp : public CMPlayerAppBase {
public:
    CMPlayerApp() = default;
    ~CMPlayerApp() override;

    // The Windows part: folders, settings, log, single instance, sockets, OLE. byHost is false for a start
    // from another process through the notify window.
    virtual bool Start(HINSTANCE module, bool byHost, uint32_t hostFlags);
    void Stop() override;

    // The single-instance mutex is ours.
    bool IsRunning() const { return bool(m_runningMutex); }
    HINSTANCE GetModule() const { return m_module; }
    uint32_t GetHostFlags() const override { return m_hostFlags; }

private:
    using CMPlayerAppBase::Start;

    // Sockets, OLE and GDI+ for the time the application runs.
    class CPlatformSession {
    public:
        CPlatformSession();
        ~CPlatformSession();
        CPlatformSession(const CPlatformSession&) = delete;
        CPlatformSession& operator=(const CPlatformSession&) = delete;

    private:
        bool m_winsock = false;
        bool m_ole = false;
        ULONG_PTR m_gdiplusToken = 0;
    };

    HINSTANCE m_module = nullptr;
    // Our own reference to the library while it runs.
    HMODULE m_selfReference = nullptr;
    uint32_t m_hostFlags = 0;
    CHandleOwner<HANDLE, &::CloseHandle> m_runningMutex;
    std::optional<CPlatformSession> m_platform;
};

// The key's colour ("#rrggbb") in an ini-format file, else the default.
uint32_t ReadSkinIniColor(const wchar_t* section, const wchar_t* key, uint32_t defaultColour,
                          const wchar_t* file);

// What every entry of the library does first: the module, the settings store and the log in the data
// folder, the language files' prefix and the product's placeholders.
void InitProgramEnv(HINSTANCE module);

// The application of the aggregate; null before the library's globals are built and after they go.
CMPlayerApp* GetMPlayerApp();
