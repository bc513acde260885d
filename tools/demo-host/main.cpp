// A stand-in media player: loads Tunestrand.dll, starts it, reports the songs named on the command
// line (or the bundled sample) and keeps time for them, silently.
//
//   tunestrand-demo-host [options] [song files...]
//     --dll PATH          the library (default: Tunestrand.dll beside this program)
//     --seconds N         quit after N seconds
//     --seek MS           start the first song at this position
//     --length MS         length of songs named on the command line (default 240000)
//     --paused            start paused
//     --song N            begin with the Nth song (from 1)
//     --narrow            an 8-bit host: HM_SONG_CHANGED_A and the _A services
//     --title-messages    a wide host that reports HM_SONG_CHANGED_W in place of HM_SONG_INFO
//     --screenshot-ready  print "lyrics showing: <line>" once lyrics show
//     --preferences       open the library's preferences once it has started
//     --container         player-skin mode: offer a window of the player to hold the lyrics, and colours
//     --player-skin DIR   player-skin mode as a classic player ("Winamp2") whose skin is in DIR
// Exit codes: 0 after the window closed, 2 when the library cannot be loaded, 3 when it does not start
// (another instance runs), 1 for a bad command line.

#include "demo_window.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

namespace {

struct SampleSong {
    const wchar_t* file;
    const wchar_t* album;
    uint32_t lengthMs;
};
// Files in "sample\" beside this program. The first two have their lyrics beside them; the third's
// come from a lyrics server (scripts/demo runs one).
constexpr SampleSong kSamples[] = {
    {L"Wren Hollow - Lanterns on the Water.mp3", L"Small Hours", 62000},
    {L"Wren Hollow - Paper Moons.mp3", L"Small Hours", 50000},
    {L"Wren Hollow - Harbour Lights.mp3", L"Small Hours", 40000},
};

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

std::wstring FullPath(const wchar_t* path) {
    wchar_t full[MAX_PATH] = {};
    DWORD n = GetFullPathNameW(path, MAX_PATH, full, nullptr);
    return n && n < MAX_PATH ? std::wstring(full) : std::wstring(path);
}

int Usage() {
    fprintf(stderr,
            "usage: tunestrand-demo-host [--dll PATH] [--seconds N] [--seek MS] [--length MS] [--paused]\n"
            "       [--song N] [--narrow] [--title-messages] [--screenshot-ready] [--preferences]\n"
            "       [--container] [--player-skin DIR] [song files...]\n");
    return 1;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring dll = ProgramFolder() + L"Tunestrand.dll";
    HostOptions host;
    DemoWindowOptions window;
    uint32_t seek = 0, length = 240000;
    bool paused = false;
    bool preferences = false;
    size_t first = 1;
    std::vector<DemoSong> songs;
    for (int i = 1; i < argc; ++i) {
        std::wstring arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == L"--dll" && hasValue)
            dll = FullPath(argv[++i]);
        else if (arg == L"--seconds" && hasValue)
            window.seconds = unsigned(wcstoul(argv[++i], nullptr, 10));
        else if (arg == L"--seek" && hasValue)
            seek = uint32_t(wcstoul(argv[++i], nullptr, 10));
        else if (arg == L"--length" && hasValue)
            length = uint32_t(wcstoul(argv[++i], nullptr, 10));
        else if (arg == L"--song" && hasValue)
            first = size_t(wcstoul(argv[++i], nullptr, 10));
        else if (arg == L"--paused")
            paused = true;
        else if (arg == L"--narrow")
            host.narrow = true;
        else if (arg == L"--title-messages")
            host.titleMessages = true;
        else if (arg == L"--container")
            host.container = true;
        else if (arg == L"--player-skin" && hasValue) {
            const std::wstring dir = FullPath(argv[++i]);
            host.skinDir.assign(dir.begin(), dir.end());
            host.playerName = "Winamp2";
        } else if (arg == L"--preferences")
            preferences = true;
        else if (arg == L"--screenshot-ready")
            window.screenshotReady = true;
        else if (arg.starts_with(L"--"))
            return Usage();
        else
            songs.push_back(SongFromPath(FullPath(argv[i]), length));
    }
    if (songs.empty()) {
        for (const SampleSong& sample : kSamples) {
            DemoSong song = SongFromPath(ProgramFolder() + L"sample\\" + sample.file, sample.lengthMs);
            song.album = sample.album;
            songs.push_back(song);
        }
    }

    if (first >= 1 && first <= songs.size())
        std::rotate(songs.begin(), songs.begin() + ptrdiff_t(first - 1), songs.end());

    HostSession session(std::move(songs), host);
    if (!session.Load(dll)) {
        fprintf(stderr, "tunestrand-demo-host: %ls\n", session.Error().c_str());
        return 2;
    }
    session.Play();
    if (paused)
        session.Pause();
    session.Seek(seek);
    intptr_t started = session.Start();
    printf("HM_START: %d\n", int(started));
    fflush(stdout);
    if (!started) {
        session.Unload();
        return 3;
    }
    if (preferences)
        session.ShowPreferences();
    return RunDemoWindow(session, window);
}
