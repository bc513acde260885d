#include "lyrics/embed/embedded_lyrics_queue.h"

#include "base/encoding.h"
#include "base/files.h"
#include "base/result_codes.h"
#include "base/text_buf.h"
#include "base/utf.h"
#include "lyrics/formats/lyrics_file_io.h"
#include "lyrics/io/lyrics_header_info.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/lyrics_item.h"
#include "lyrics/search/local_search.h"
#include "lyrics/tags/id3v2/tag_frames.h"
#include "lyrics/tags/lyrics3v2.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace {

// Written and deleted again while a job embeds lyrics given as text.
constexpr wchar_t kTempLyricsFileName[] = L"TempSaveEmbeddedLyrics.lrc";

constexpr uint32_t kId3v2Kinds = kLocationSylt | kLocationUslt | kLocationLyricsFrame;

} // namespace

CAutoProcessEmbeddedLyrics::CAutoProcessEmbeddedLyrics(EmbeddedLyricsHost host) : m_host(std::move(host)) {}

int CAutoProcessEmbeddedLyrics::AddItem(std::wstring_view mediaPath, std::wstring_view lyricsLocation,
                                        std::wstring_view lyricsText, uint32_t kinds) {
    return Queue(mediaPath, [&](EmbeddedLyricsJob& job) {
        job.remove = false;
        job.lyricsLocation = lyricsLocation;
        job.lyricsText = lyricsText;
        job.kinds = kinds;
    });
}

int CAutoProcessEmbeddedLyrics::AddRemoveItem(std::wstring_view mediaPath,
                                              const std::vector<std::string>& syltLanguages,
                                              const std::vector<std::string>& usltLanguages, uint32_t kinds) {
    return Queue(mediaPath, [&](EmbeddedLyricsJob& job) {
        job.remove = true;
        job.syltLanguages = syltLanguages;
        job.usltLanguages = usltLanguages;
        job.kinds = kinds;
    });
}

int CAutoProcessEmbeddedLyrics::Queue(std::wstring_view mediaPath,
                                      const std::function<void(EmbeddedLyricsJob&)>& set) {
    CMutexLock lock(&m_lock);
    auto found = Find(mediaPath);
    if (found != m_jobs.end()) {
        // Updated in its place; the next pass tries it again.
        set(*found);
        found->failed = false;
        int rc = ProcessItem(*found);
        if (rc == RC_SUCCEED)
            m_jobs.erase(found);
        return rc;
    }
    EmbeddedLyricsJob job;
    job.mediaPath = mediaPath;
    job.songLength = PlayingSong().lengthMs;
    set(job);
    int rc = ProcessItem(job);
    if (rc != RC_SUCCEED)
        m_jobs.push_back(std::move(job));
    return rc;
}

void CAutoProcessEmbeddedLyrics::RemoveItem(std::wstring_view mediaPath) {
    CMutexLock lock(&m_lock);
    auto found = Find(mediaPath);
    if (found != m_jobs.end())
        m_jobs.erase(found);
}

void CAutoProcessEmbeddedLyrics::ProcessPending() {
    CMutexLock lock(&m_lock);
    // The player may hold the playing song open; its job waits for the next song.
    const std::wstring playing = PlayingSong().path;
    for (auto it = m_jobs.begin(); it != m_jobs.end();) {
        if (it->failed || it->mediaPath == playing) {
            ++it;
        } else if (ProcessItem(*it) == RC_SUCCEED) {
            it = m_jobs.erase(it);
        } else {
            it->failed = true;
            ++it;
        }
    }
}

void CAutoProcessEmbeddedLyrics::ProcessPendingAtExit() {
    ProcessPending();
    bool pending;
    {
        CMutexLock lock(&m_lock);
        pending = !m_jobs.empty();
    }
    // The dialog takes the lock itself while it lists and retries the jobs.
    if (pending && m_host.showPendingJobs)
        m_host.showPendingJobs(*this);
    CMutexLock lock(&m_lock);
    m_jobs.clear();
}

void CAutoProcessEmbeddedLyrics::WithJobs(const std::function<void(JobList&)>& use) {
    CMutexLock lock(&m_lock);
    use(m_jobs);
}

CAutoProcessEmbeddedLyrics::JobList::iterator CAutoProcessEmbeddedLyrics::Find(std::wstring_view mediaPath) {
    return std::find_if(m_jobs.begin(), m_jobs.end(),
                        [mediaPath](const EmbeddedLyricsJob& job) { return job.mediaPath == mediaPath; });
}

PlayingSongInfo CAutoProcessEmbeddedLyrics::PlayingSong() const {
    return m_host.playingSong ? m_host.playingSong() : PlayingSongInfo{};
}

int CAutoProcessEmbeddedLyrics::ProcessItem(EmbeddedLyricsJob& job) {
    // A read-only song cannot take its lyrics; if the attribute stays, the open below says so.
    ClearReadOnlyAttribute(job.mediaPath.c_str());
    int rc = job.remove ? RemoveLyrics(job) : WriteLyrics(job);
    job.lastResult = rc;
    if (rc == RC_SUCCEED)
        job.done = true;
    return rc;
}

int CAutoProcessEmbeddedLyrics::RemoveLyrics(const EmbeddedLyricsJob& job) {
    const wchar_t* path = job.mediaPath.c_str();
    // Looked for first, so that a song without the block keeps its ID3v2 frames too.
    if (job.kinds & kLocationLyrics3v2) {
        CTextBufA lyrics;
        if (int rc = ReadLyrics3v2Tag(path, lyrics))
            return rc;
    }
    if (job.kinds & kId3v2Kinds) {
        CID3v2IF tag;
        if (int rc = tag.Open(path, true, false))
            return rc;
        // A listed frame that is missing stops the job before anything is written.
        for (const std::string& language : job.usltLanguages)
            if (int rc = tag.RemoveUsltFrame(language))
                return rc;
        for (const std::string& language : job.syltLanguages)
            if (int rc = tag.RemoveSyltFrame(language))
                return rc;
        if (job.kinds & kLocationLyricsFrame)
            tag.RemoveUserTextFrame(kLyricsUserTextDescription);
        if (int rc = tag.Commit())
            return rc;
        tag.Close();
    }
    if (job.kinds & kLocationLyrics3v2)
        return RemoveLyrics3v2Tag(path);
    return RC_SUCCEED;
}

int CAutoProcessEmbeddedLyrics::OpenJobLyrics(const EmbeddedLyricsJob& job, CTSData& document) {
    if (!job.lyricsLocation.empty())
        return document.OpenLocation(job.mediaPath, job.songLength, job.lyricsLocation, false, 0);
    // The reader takes files: the text goes through one as UTF-16LE without a mark.
    const std::wstring temp = m_host.dataFolder + kTempLyricsFileName;
    std::string bytes;
    UnitsToUtf16Bytes(job.lyricsText, false, bytes);
    if (!WriteBufferToFile(temp.c_str(), bytes.data(), bytes.size()))
        return RC_WRITE_FILE_FAILED;
    int rc = document.OpenLocation(job.mediaPath, job.songLength, temp, true, kEncodingUtf16Le);
    DeleteFileW(temp.c_str());
    // The forced encoding names the temporary file, not the lyrics: as a tag it would be written into
    // every frame.
    document.tags.encodingName.clear();
    document.tags.encodingIndex = kEncodingSystem;
    return rc;
}

int CAutoProcessEmbeddedLyrics::WriteLyrics(const EmbeddedLyricsJob& job) {
    bool sylt = job.kinds & kLocationSylt;
    const bool uslt = job.kinds & kLocationUslt, nonStandard = job.kinds & kLocationLyricsFrame;
    const bool lyrics3v2 = job.kinds & kLocationLyrics3v2;
    const bool fromSong = IsSongLocator(job.lyricsLocation);

    // Everything is read before anything is written: lyrics that cannot be read keep the job queued and
    // the song's association in place.
    CTSData document;
    if (sylt || uslt || nonStandard || (lyrics3v2 && fromSong)) {
        if (int rc = OpenJobLyrics(job, document))
            return rc;
    }
    std::string lyrics3v2Bytes;
    if (lyrics3v2 && !fromSong) {
        if (job.lyricsLocation.empty()) {
            lyrics3v2Bytes = "\xFF\xFE";
            UnitsToUtf16Bytes(job.lyricsText, false, lyrics3v2Bytes);
        } else {
            CTextBufA file;
            if (int rc = ReadLyricsFile(job.lyricsLocation.c_str(), file))
                return rc;
            lyrics3v2Bytes = file.View();
        }
        if (lyrics3v2Bytes.size() > size_t(INT_MAX))
            return RC_INSUFFICIENT_BUFFER;
    }

    if (sylt || uslt || nonStandard) {
        // Untimed lyrics have nothing to synchronise.
        if (document.timingLevel != kTimingTimed)
            sylt = false;
        if (int rc = document.SaveToId3v2(document.fileEncoding, uslt, sylt, nonStandard,
                                          document.tags.encodingIndex))
            return rc;
    }
    bool wroteLyrics3v2 = false;
    if (lyrics3v2 && (fromSong || !lyrics3v2Bytes.empty())) {
        int rc = fromSong ? document.SaveToLyrics3v2(document.fileEncoding, document.tags.encodingIndex)
                          : WriteLyrics3v2Tag(job.mediaPath.c_str(), lyrics3v2Bytes.data(),
                                              int(lyrics3v2Bytes.size()), true, ReadLyricsHeaderInfo);
        if (rc)
            return rc;
        wroteLyrics3v2 = true;
    }
    // The next search is to find the lyrics now in the song.
    if ((sylt || wroteLyrics3v2) && m_host.localSearch)
        m_host.localSearch->RemoveAssociation(job.mediaPath);
    return RC_SUCCEED;
}
