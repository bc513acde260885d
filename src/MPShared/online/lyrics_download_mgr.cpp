/*
 * Decides where a lyrics file is saved, under which name, and what follows its arrival.
 * StartLyricsDownload builds the path, queues a task and notes the task's song in a map;
 * OnTaskDone, called by the download worker, takes that note out again and uses it for rating,
 * embedding and association. The mutex guards this map between the two. AutoDownload first tries
 * the cached search results through ProcessSearchResults and starts an online search only when
 * they yield nothing. LoadSettings supplies the download folder that the paths are built on.
 */
#include "MPShared/online/lyrics_download_mgr.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>

#include "MPShared/host/host_events.h"
#include "MPShared/host/mp_app.h"
#include "MPShared/host/player.h"
#include "MPShared/host/skin_cmd_handler.h"
#include "MPShared/online/online_search.h"
#include "base/app_env.h"
#include "base/events.h"
#include "base/files.h"
#include "base/language.h"
#include "base/md5.h"
#include "base/paths.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/shell.h"
#include "base/strings.h"
#include "lyrics/embed/embedded_lyrics_queue.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/search/local_search.h"
#include "lyrics/search/song_key.h"

namespace {

constexpr wchar_t kSection[] = L"Download";
constexpr size_t kMaxFileName = 255;
// The menu command that opens the search dialog.
constexpr uint32_t kSearchLyricsMenuCommand = 40062;
constexpr float kDownloadScore = 60.0f;
// Below this a candidate does not replace lyrics without times.
constexpr float kReplaceUntimedScore = 65.0f;

void PostStatus(const std::wstring& text) {
    if (CEventsDispatcher* dispatcher = ProgramWide<CEventsDispatcher>::Find())
        dispatcher->PostStatusEvent(text.c_str());
}

void PostOnlyTxtFound() {
    PostStatus(TranslateText(L"None of the lyrics are .lrc extension lyrics, so they are not downloaded."));
}

// Without a profile the caller's default applies, so each call site states the behaviour of an
// unset option.
int DownloadSetting(const wchar_t* key, int def) {
    CProfile* profile = ProgramWide<CProfile>::Find();
    return profile ? profile->GetInt(kSection, key, def) : def;
}

wchar_t AsciiUpper(wchar_t c) {
    return c >= L'a' && c <= L'z' ? wchar_t(c - L'a' + L'A') : c;
}

// Folds only a to z, so the result does not depend on the user's locale; other letters must match
// exactly.
bool EqualsAsciiNoCase(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return AsciiUpper(x) == AsciiUpper(y);
           });
}

bool IsRefusedInName(wchar_t c) {
    return c < 0x20 || c == 0x7F || std::wstring_view(L"<>:\"/\\|?*").find(c) != std::wstring_view::npos;
}

// Windows drops trailing dots and spaces, so "x.exe." would become "x.exe".
void TrimName(std::wstring& name) {
    const size_t end = name.find_last_not_of(L". ");
    // When only dots and spaces are left, npos leads to erasing from 0; the next line then erases
    // nothing, as min(npos, 0) is 0.
    name.erase(end == std::wstring::npos ? 0 : end + 1);
    name.erase(0, std::min(name.find_first_not_of(L". "), name.size()));
}

// CON, PRN, AUX, NUL, COM0-9, LPT0-9 (digits and superscripts), CONIN$, CONOUT$: the part before the
// first dot decides, "con.lrc" is the console too.
bool IsDeviceName(std::wstring_view stem) {
    std::wstring_view base = stem.substr(0, stem.find(L'.'));
    // Spaces before the dot do not count either: "con .lrc" gives "con " and then "con". For a
    // blank base, npos + 1 is 0 and the result is empty.
    base = base.substr(0, base.find_last_not_of(L' ') + 1);
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
        if (EqualsAsciiNoCase(base, device))
            return true;
    if (base.size() != 4 ||
        !(EqualsAsciiNoCase(base.substr(0, 3), L"COM") || EqualsAsciiNoCase(base.substr(0, 3), L"LPT")))
        return false;
    const wchar_t digit = base[3];
    return (digit >= L'0' && digit <= L'9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
}

bool IsLyricsExtension(std::wstring_view extension) {
    for (const wchar_t* allowed : {L".lrc", L".txt", L".srt", L".snc"})
        if (EqualsAsciiNoCase(extension, allowed))
            return true;
    return false;
}

// The song the download is for: the player's word while it plays that song, else the file its key
// names (a cue sheet's key names the sheet). Streams and bare "artist - title" keys name no file.
std::wstring SongPathOfKey(const std::wstring& songKey) {
    if (songKey.empty())
        return {};
    if (CPlayer* player = ProgramWide<CPlayer>::Find(); player && player->GetSongKey() == songKey)
        return player->GetSongPath();
    if (IsStreamSongKey(songKey) || !(StartsWithDrive(songKey) || songKey.starts_with(L"\\\\")))
        return {};
    // Anything after ".cue" in the key is cut off; the 4 keeps the extension itself.
    if (const wchar_t* cue = StrStrNoCaseW(songKey.c_str(), L".cue"))
        return songKey.substr(0, size_t(cue - songKey.c_str()) + 4);
    return songKey;
}

} // namespace

// Example: "../a/b?.exe" loses its folders, becomes "b_.exe", and ends as "b_.lrc" because .exe is
// not an accepted extension. The steps depend on their order: folders go before the separators
// would be replaced, and the name is trimmed before its extension is looked for.
std::wstring MakeSafeLyricsFileName(std::wstring_view serverName) {
    const size_t separator = serverName.find_last_of(L"/\\");
    std::wstring name(separator == std::wstring_view::npos ? serverName : serverName.substr(separator + 1));
    std::replace_if(name.begin(), name.end(), IsRefusedInName, L'_');
    TrimName(name);
    const size_t dot = name.rfind(L'.');
    std::wstring extension = dot == std::wstring::npos ? L"" : name.substr(dot);
    std::wstring stem = name.substr(0, dot);
    if (!IsLyricsExtension(extension))
        extension = L".lrc";
    // Taking the extension off can expose new trailing dots or spaces: "song..lrc" leaves "song.",
    // which becomes "song".
    TrimName(stem);
    if (stem.empty())
        return {};
    // Done before the length check, so that the added underscore is counted: "con.lrc" becomes
    // "_con.lrc".
    if (IsDeviceName(stem))
        stem.insert(0, 1, L'_');
    // Accepted extensions have four characters, which leaves the stem at most 251. The cut may end
    // on a dot or space, hence the second trim below.
    if (stem.size() + extension.size() > kMaxFileName) {
        stem.resize(kMaxFileName - extension.size());
        // Never half a surrogate pair.
        if (!stem.empty() && stem.back() >= 0xD800 && stem.back() <= 0xDBFF)
            stem.pop_back();
        TrimName(stem);
    }
    return stem + extension;
}

CLyricsDownloadMgr::~CLyricsDownloadMgr() {
    // The worker calls this class's completion: it ends before the map goes.
    StopIfRunning();
}

int CLyricsDownloadMgr::LoadSettings() {
    if (CProfile* profile = ProgramWide<CProfile>::Find()) {
        const std::wstring section = profile->GetDefaultSection();
        // 255 stands for "nothing stored yet". Both branches below write a ProxyType, so the
        // system's proxy is read once and later choices of the user are not overwritten.
        if (profile->GetInt(section.c_str(), L"ProxyType", 255) == 255) {
            bool enabled = false;
            std::wstring host;
            int port = 0;
            if (GetIEProxy(enabled, host, port)) {
                profile->WriteInt(section.c_str(), L"ProxyType", enabled ? 4 : 1);
                profile->WriteString(section.c_str(), L"ProxyServer", host.c_str());
                profile->WriteInt(section.c_str(), L"ProxyPort", port);
            } else {
                profile->WriteInt(section.c_str(), L"ProxyType", 1);
            }
        }
    }
    ResetStop();

    std::wstring folder = GetProfilePath(kSection, L"LyricsDownPath", L"");
    if (folder.empty() || (!IsDirectory(folder.c_str()) && !CreateDirectories(folder.c_str()))) {
        std::wstring root = GetAppDir().substr(0, 3);
        if (!IsPathWritable(root.c_str())) {
            wchar_t windows[MAX_PATH] = {};
            GetWindowsDirectoryW(windows, MAX_PATH);
            root = std::wstring(windows).substr(0, 3);
        }
        folder = root + L"Lyrics\\";
        // The replacement is stored, so the next start begins with it instead of the unusable
        // path.
        WriteProfilePath(kSection, L"LyricsDownPath", folder.c_str());
        if (!IsDirectory(folder.c_str()))
            CreateDirectories(folder.c_str());
    }
    SetDownloadFolder(folder);
    // The key's spelling is part of the stored settings; with any other spelling here, a saved
    // choice would no longer be found.
    m_autoDownload = DownloadSetting(L"EnableAuoDownload", 1) != 0;
    if (IMPApp* app = IMPApp::Find())
        SetUserAgent(app->GetVersionText());
    return 0;
}

int CLyricsDownloadMgr::StartLyricsDownload(const std::wstring& songKey, const std::wstring& url,
                                            const std::wstring& serverFileName) {
    const std::wstring songPath = SongPathOfKey(songKey);
    // A nonzero value, which is also the default, selects the download folder; 0 selects the
    // song's own folder.
    const bool inDownloadFolder = DownloadSetting(L"DownSaveInSongDir", 1) != 0;
    std::wstring folder;
    if (!inDownloadFolder)
        GetFileDirStr(songPath.c_str(), folder);

    const std::wstring serverName = MakeSafeLyricsFileName(serverFileName);
    std::wstring name;
    const std::wstring songTitle = GetFileTitleStr(songPath);
    // With DownSaveName at 1 the file takes the song's title and the server's extension. Each
    // later step runs only while the name is still empty: the server's name, then the song's
    // title, then a fixed name, so the path never ends in a bare folder.
    if (DownloadSetting(L"DownSaveName", 0) == 1 && !songTitle.empty())
        name = MakeSafeLyricsFileName(songTitle +
                                      (serverFileName.empty() ? L"" : GetFileExt(serverFileName.c_str())));
    if (name.empty())
        name = serverName;
    if (name.empty())
        name = MakeSafeLyricsFileName(songTitle);
    if (name.empty())
        name = L"lyrics.lrc";

    // Also the way out when the song's folder was wanted but is unknown, as for a stream that
    // names no file.
    if (folder.empty() || inDownloadFolder) {
        folder = GetDownloadFolder();
        AddBackslashStr(folder);
        if (inDownloadFolder && DownloadSetting(L"DownSaveByABC", 0) != 0) {
            // The subfolder follows the server's name, even if the file is named after the song:
            // "yesterday.lrc" goes to Y\, "7 days.lrc" to #\, and names starting with other
            // characters stay in the download folder itself.
            const wchar_t first = serverName.empty() ? L'\0' : serverName[0];
            if ((first >= L'A' && first <= L'Z') || (first >= L'a' && first <= L'z'))
                folder += std::wstring(1, AsciiUpper(first)) + L"\\";
            else if (first >= L'0' && first <= L'9')
                folder += L"#\\";
        }
    }
    AddBackslashStr(folder);

    // The map is filled before the worker can finish the task and look for it.
    CMutexLock lock(&m_mapMutex);
    int32_t id = 0;
    const int result = AddTask(url, nullptr, folder + name, DK_LYRICS_FILE, &id, true, false);
    // A task without a key gets no entry; OnTaskDone then finds an empty key and skips embedding
    // and association.
    if (result == 0 && !songKey.empty())
        m_taskSongs[id] = songKey;
    return result;
}

void CLyricsDownloadMgr::SendDownloadEnd(bool success, DownloadTask& task) {
    // While the manager is stopping, listeners are no longer told about the end of a task.
    if (IsStopping())
        return;
    if (CEventsDispatcher* dispatcher = ProgramWide<CEventsDispatcher>::Find())
        dispatcher->SendEvent(new CEventDownloadEnd(success, &task));
}

// Three outcomes: a version check is reported only when it arrived, a failed lyrics file only when
// the task asks for it, and an arrived lyrics file is processed and announced by a song-changed
// event rather than a download-end event. Arrival needs both a zero result and HTTP status 200, so
// an error page is not taken for lyrics.
void CLyricsDownloadMgr::OnTaskDone(DownloadTask& task) {
    const bool arrived = task.result == 0 && task.httpStatus == 200;
    if (task.kind == DK_AUTO_VERSION_CHECK || task.kind == DK_MANUAL_VERSION_CHECK) {
        if (arrived)
            SendDownloadEnd(true, task);
        return;
    }
    if (task.kind != DK_LYRICS_FILE)
        return;
    std::wstring songKey;
    {
        // The entry is removed for failed tasks too, or the map would keep them. The lock covers
        // just this look-up, so the file work and events below do not hold up StartLyricsDownload.
        CMutexLock lock(&m_mapMutex);
        if (auto it = m_taskSongs.find(task.id); it != m_taskSongs.end()) {
            songKey = std::move(it->second);
            m_taskSongs.erase(it);
        }
    }
    if (!arrived) {
        if (task.reportFailure)
            SendDownloadEnd(false, task);
        return;
    }
    // An MD5 has 32 hex digits; the last place is for the terminating null.
    wchar_t digest[33];
    if (GetFileMD5Hex(task.destPath.c_str(), digest))
        if (IMPApp* app = IMPApp::Find())
            app->SetRateInfo(songKey, digest);
    if (!songKey.empty()) {
        if (DownloadSetting(L"DownSaveEmbeded", 0) != 0 && EndsWithNoCase(songKey, L".mp3")) {
            if (CAutoProcessEmbeddedLyrics* embedding = ProgramWide<CAutoProcessEmbeddedLyrics>::Find()) {
                // Each tag format adds its own bit. With the defaults, Sylt and Uslt on and
                // Lyrics3v2 off, the sum is 8 + 16 = 24.
                uint32_t kinds = 0;
                if (DownloadSetting(L"DownSaveId3v2Sylt", 1) != 0)
                    kinds += 8;
                if (DownloadSetting(L"DownSaveId3v2Uslt", 1) != 0)
                    kinds += 16;
                if (DownloadSetting(L"DownSaveLyrics3v2", 0) != 0)
                    kinds += 32;
                embedding->AddItem(songKey, task.destPath, L"", kinds);
            }
        }
        // Ties the song to the new file before the song-changed event goes out, so that a look-up
        // caused by the event can find it.
        if (CLyricsLocalSearch* search = ProgramWide<CLyricsLocalSearch>::Find())
            search->SetAssociation(songKey, task.destPath);
    }
    PostSongChangedEvent();
}

// Returns 0 when there is no usable cached result, which AutoDownload takes as leave to search
// online, and 1 when results existed, even if nothing was downloaded. userVisible governs only
// some of the status texts; downloads and the dialog do not depend on it.
int CLyricsDownloadMgr::ProcessSearchResults(bool userVisible) {
    // Counts failed look-ups over the whole run: a single miss is no reason to bother the user.
    static std::atomic<int> failures{0};
    COnlineSearch* search = ProgramWide<COnlineSearch>::Find();
    CLyricsItemList items;
    if (!search || !search->GetCachedResults(&items, nullptr)) {
        // Silent calls count as well, since the increment comes first: after two misses from
        // AutoDownload, the first miss the user sees is already reported.
        if (++failures >= 3 && userVisible)
            PostStatus(TranslateText(L"Failed to get searching lyrics results.") + L" " +
                       TranslateText(L"Please contact us to report this issue."));
        return 0;
    }
    if (items.IsEmpty()) {
        if (userVisible)
            PostStatus(TranslateText(L"Search returned no results."));
        return 0;
    }
    const bool onlyTimed = DownloadSetting(L"OnlyDlSyncLyr", 0) != 0;
    const CTSData* document = ProgramWide<CTSData>::Find();
    const LyricsItem* best = items.GetBestItem(false);
    if (best && best->score >= kDownloadScore) {
        if (onlyTimed && EndsWithNoCase(best->location, L".txt")) {
            PostOnlyTxtFound();
            return 1;
        }
        // Example: with untimed lyrics shown, a best score of 62 passes the download limit of 60
        // but not 65, so the present lyrics stay.
        if (document && document->timingLevel == kTimingUntimed && best->score < kReplaceUntimedScore)
            return 1;
        PostStatus(TranslateText(L"Downloading lyrics:") + L" " + best->fileName);
        StartLyricsDownload(GetPlayingSongKey(), best->location, best->fileName);
        return 1;
    }
    // From here on no candidate is good enough to take unasked; a song that already shows lyrics
    // is left alone.
    if (document && document->HasLyrics())
        return 1;
    if (DownloadSetting(L"DownLrcUserSelect", 1) == 0) {
        if (userVisible)
            PostStatus(TranslateText(
                L"Found lyrics, but popup dialog is disabled, please download lyrics manually."));
    } else if (onlyTimed && items.AllAreTxt()) {
        PostOnlyTxtFound();
    } else {
        if (userVisible)
            PostStatus(TranslateText(L"Found lyrics, please select the lyrics in the popup dialog."));
        // The dialog is opened through the same command handler a menu click would use, with the
        // main window set first because the command is run for it.
        if (IMPApp* app = IMPApp::Find()) {
            if (std::unique_ptr<ISkinCmdHandler> handler = app->CreateCmdHandler(L"ch_common")) {
                handler->SetSkinWnd(app->GetMainWnd());
                handler->OnMenuCommand(kSearchLyricsMenuCommand);
            }
        }
    }
    return 1;
}

void CLyricsDownloadMgr::AutoDownload() {
    if (!m_autoDownload)
        return;
    // A document with a location came from somewhere already, so nothing is looked for.
    if (const CTSData* document = ProgramWide<CTSData>::Find(); document && !document->location.empty())
        return;
    if (ProcessSearchResults(false) != 0)
        return;
    // This is also reached when the cache holds an empty result; StartAutoSearch then decides by
    // its age whether to ask the server again.
    COnlineSearch* search = ProgramWide<COnlineSearch>::Find();
    CPlayer* player = ProgramWide<CPlayer>::Find();
    if (search && player)
        search->StartAutoSearch(player->GetArtist(), player->GetTitle());
}
