#pragma once

// Writing lyrics into a song, or removing them from it, often has to wait: the player may hold the file
// open while the song plays. The queue keeps such jobs: each is tried when it is queued, again when a
// new song starts (unless it is the one now playing), and once more at exit, where the jobs that still
// fail are shown to the user. A failing job is never lost before exit.
//
// One mutex guards the jobs; every operation holds it for its whole run, file work included. A job that
// removes the song's association takes the association map's mutex while holding it, so the queue's
// mutex always comes first and the local search never calls back into the queue.

#include "base/thread.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <vector>

class CAutoProcessEmbeddedLyrics;
class CLyricsLocalSearch;
class CTSData;

struct EmbeddedLyricsJob {
    // The song to change; identifies the job (exact comparison).
    std::wstring mediaPath;
    // LyricsLocationKind flags of the places concerned: 8 SYLT, 16 USLT, 32 Lyrics3v2, 64 the
    // non-standard "LYRICS" frame.
    uint32_t kinds = 0;
    bool remove = false;
    // A pass tried it and it failed; passes leave it alone until it is queued again.
    bool failed = false;
    // ProcessItem carried it out; read by the pending-jobs list.
    bool done = false;
    // What its last try gave, for the pending-jobs list.
    int lastResult = 0;
    // Write jobs: a lyrics file or a "song://" locator; when empty, the text below (LRC or plain).
    std::wstring lyricsLocation;
    std::wstring lyricsText;
    // The playing song's length when the job was made, for opening the lyrics.
    int32_t songLength = 0;
    // Removal jobs: the three-letter languages of the frames to remove.
    std::vector<std::string> syltLanguages;
    std::vector<std::string> usltLanguages;
};

struct PlayingSongInfo {
    // Empty when nothing plays; may name a stream or a cue-sheet track.
    std::wstring path;
    int32_t lengthMs = 0;
};

// What the application hands the queue.
struct EmbeddedLyricsHost {
    // The data folder, ending with '\': the text of a job is put into a temporary file there.
    std::wstring dataFolder;
    // A snapshot of the song now playing; asked with the queue's lock held, so it takes no lock that a
    // holder of another could be waiting on the queue with.
    std::function<PlayingSongInfo()> playingSong;
    // The pending-jobs dialog at exit, shown modally; it lists and retries the jobs through WithJobs.
    std::function<void(CAutoProcessEmbeddedLyrics&)> showPendingJobs;
    // Whose associations a job that embeds timed lyrics removes, so that the next search finds them.
    CLyricsLocalSearch* localSearch = nullptr;
};

class CAutoProcessEmbeddedLyrics {
public:
    using JobList = std::list<EmbeddedLyricsJob>;

    explicit CAutoProcessEmbeddedLyrics(EmbeddedLyricsHost host);
    virtual ~CAutoProcessEmbeddedLyrics() = default;
    CAutoProcessEmbeddedLyrics(const CAutoProcessEmbeddedLyrics&) = delete;
    CAutoProcessEmbeddedLyrics& operator=(const CAutoProcessEmbeddedLyrics&) = delete;

    // Queues a write job, or updates the song's job in its place, and tries it: 0 when it was carried
    // out (it then leaves the queue), else the error of the try (it stays queued).
    int AddItem(std::wstring_view mediaPath, std::wstring_view lyricsLocation, std::wstring_view lyricsText,
                uint32_t kinds);
    // The same for a removal job.
    int AddRemoveItem(std::wstring_view mediaPath, const std::vector<std::string>& syltLanguages,
                      const std::vector<std::string>& usltLanguages, uint32_t kinds);
    // Drops the song's job, if any.
    void RemoveItem(std::wstring_view mediaPath);
    // One pass: every job not marked failed and not for the playing song is tried; carried out, it
    // leaves the queue, else it is marked failed.
    void ProcessPending();
    // The last pass, the pending-jobs dialog when jobs remain, then an empty queue.
    void ProcessPendingAtExit();
    // Carries one job out: 0, or the code that stopped it; what failed is left as it was. Call with the
    // lock held (WithJobs).
    int ProcessItem(EmbeddedLyricsJob& job);
    // Runs use on the jobs, in queue order, under the lock.
    void WithJobs(const std::function<void(JobList&)>& use);

private:
    int Queue(std::wstring_view mediaPath, const std::function<void(EmbeddedLyricsJob&)>& set);
    JobList::iterator Find(std::wstring_view mediaPath);
    PlayingSongInfo PlayingSong() const;
    int RemoveLyrics(const EmbeddedLyricsJob& job);
    int WriteLyrics(const EmbeddedLyricsJob& job);
    int OpenJobLyrics(const EmbeddedLyricsJob& job, CTSData& document);

    EmbeddedLyricsHost m_host;
    Mutex m_lock;
    JobList m_jobs;
};
