#pragma once

// The lyrics document: the timed lines and words of the lyrics now shown, their tag header, where they
// came from, and enough saved state to tell whether they were changed. The formats fill and serialise
// it; the display asks it which line belongs to the playback time. No windows.h.
//
// Every line lives in the all-lines list (document order, which the writers walk). The lyric lines
// (kind 0) also stand in the timed list, ordered by start time, equal starts in insertion order.

#include "lyrics/lyrics_kinds.h"
#include "lyrics/lyrics_line.h"
#include "lyrics/lyrics_tags.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ID3v2SyltRecord;
struct ID3v2UsltRecord;

// MD5 of the bytes as 32 upper-case hexadecimal digits; out is emptied first.
void CalcTextDigestHex(const void* bytes, size_t count, wchar_t out[33]);

class CTSData {
public:
    CTSData();
    virtual ~CTSData();
    CTSData(const CTSData&) = delete;
    CTSData& operator=(const CTSData&) = delete;

    // Empties the document: lines, both tag blocks, saved state, location; location kind 4.
    void Clear();
    void ClearLines();
    bool HasLyrics() const { return loaded; }

    // Lines.
    const std::vector<LyricsLine*>& GetTimedLines() const { return m_timed; }
    const LyricsLineList& GetAllLines() const { return m_all; }
    int GetLineCount() const { return int(m_timed.size()); }
    // Timed line n, null outside the range.
    LyricsLine* GetLine(int n) const;
    // The line's text (kind 0: its segments joined); false for a null line.
    static bool GetLineText(const LyricsLine* line, std::wstring& out);

    // A segment; kSegStartGenerated and kSegEndGenerated are added to flags as marked.
    static std::unique_ptr<LyricsSegment> NewSegmentW(int32_t start, int32_t end, std::wstring_view text,
                                                      bool startGenerated, bool endGenerated, uint32_t flags);
    // 8-bit text in the tags' encoding.
    std::unique_ptr<LyricsSegment> NewSegmentA(int32_t start, int32_t end, std::string_view text,
                                               bool startGenerated, bool endGenerated, uint32_t flags) const;
    // A line without segments.
    static std::unique_ptr<LyricsLine> NewLineW(int32_t start, int32_t end, std::wstring_view text,
                                                uint32_t kind);
    // 8-bit text in the tags' encoding; text that gives nothing there is read in the system code page.
    std::unique_ptr<LyricsLine> NewLineA(int32_t start, int32_t end, std::string_view text,
                                         uint32_t kind) const;

    // Appends to all lines, and a lyric line to the timed list, without ordering.
    LyricsLine* AppendLine(std::unique_ptr<LyricsLine> line);
    // Ordered insertion: a lyric line goes after every timed line that does not start later, and
    // before that line in all lines too; a generated end of the one-segment line before it is cut to
    // the new start. Other kinds are appended to all lines.
    LyricsLine* AddLine(std::unique_ptr<LyricsLine> line);
    // Removes and deletes timed line n; false when out of range.
    bool RemoveLine(int n);
    // Removes and deletes every timed line for which remove is true, in one pass.
    size_t RemoveTimedLinesIf(const std::function<bool(const LyricsLine&)>& remove);
    static std::unique_ptr<LyricsLine> CloneLine(const LyricsLine& line) { return line.Clone(); }
    // out becomes clones of the timed lines.
    void CopyTimedLines(LyricsLineList& out) const;
    // Information lines of 8 s each (song information and the like), after the last timed line or at
    // the play time.
    void AppendTextLines(const std::vector<std::wstring>& texts, uint32_t extraFlags);

    // Time. SetPlayTime may be called from the playback clock thread.
    void SetPlayTime(int64_t positionMs);
    int32_t GetPlayTime() const { return m_playTime.load(std::memory_order_relaxed); }
    // Index of the current line for the play time, -1 for no lines. One cached index serves every
    // caller, so that playing on costs a step or two.
    int FindLineIndex(const std::vector<LyricsLine*>& lines) const;
    // Gives times to segments whose times are unknown, by spreading the gaps between known times.
    void FillMissingTimes();
    // Spreads [t0, t1] over timed line l1 from segment s1 to timed line l2 up to segment s2.
    bool InterpolateRange(int l1, int s1, int l2, int s2, int64_t t0, int64_t t1);
    // Spreads [t0, t1] evenly over segments a..b of timed line l.
    void InterpolateSegments(int l, int a, int b, int64_t t0, int64_t t1);
    // The segment before position (l, s): the last one of line l - 1 when s is 0.
    LyricsSegment* GetSegmentBefore(int l, int s) const;
    // The position after (l, s), over lines without segments; false (and zeros) at the end.
    bool NextSegment(int l, int s, int& nextLine, int& nextSegment, LyricsSegment** segment = nullptr) const;

    // Tags by LyricsTagKey.
    bool GetTagText(int key, std::wstring& out) const;
    void AssignTagValue(int key, std::wstring_view text);
    static void SetEncodingByIndex(LyricsTags& tags, int index);
    static void SetEncodingByName(LyricsTags& tags, std::wstring_view name);

    // Modification state.
    void MarkSaved();
    bool IsContentModified() const;
    bool IsModified() const;
    bool IsTimingLevelChanged() const;
    const LyricsTags& GetSavedTags() const { return m_savedTags; }
    // The document as text: LRC for file type 4, plain text for any other.
    void FormatText(std::wstring& out, int fileType, bool withTags) const;

    // Character references (&lt; &#65; ...) in the segment texts of the timed lines; TAB becomes a space.
    void DecodeEntities();

    // The lyrics as plain text (in the document's file encoding). Without lyrics: 20, unless allowed;
    // then the timed lines' texts (the information shown). 0, or 37 when the write failed.
    int SaveAsTextFile(const wchar_t* path, bool allowWithoutLyrics);

    // Opening (lyrics/io). Every open empties the document first, so a failed one shows no lyrics; song
    // path, location and kind stay set, so that the application can show where it looked.
    //
    // The lyrics at location for the song: a lyrics file, or a place inside the song (GetLocationKind).
    // 0, or 19 for an unknown extension, 13 when the named frame is missing, -1 for empty embedded
    // lyrics (the last-error text says so), and the codes of the readers and tags.
    int OpenLocation(std::wstring songPath, int32_t songLengthMs, std::wstring location, bool forceEncoding,
                     int encodingIndex);
    // The current location of the current song again, e.g. in an encoding the user chose.
    int Reopen(bool forceEncoding, int encodingIndex);
    // A ".txt", ".lrc" or ".srt" file; one that the SRT reader cannot read goes to the LRC reader.
    int OpenLyricsFile(std::wstring path, bool forceEncoding, int encodingIndex);
    // Parses an LRC text held in memory (wide: UTF-16LE bytes); file type 4 only, else 1.
    int LoadLrcText(std::string_view bytes, int& fileEncodingOut, int fileType, bool clamp, bool wide,
                    bool forceEncoding, int encodingIndex);
    int LoadFromId3v2Text(const ID3v2UsltRecord& record, bool forceEncoding, int encodingIndex);
    int LoadLyrics3v2Text(std::string_view bytes, bool forceEncoding, int encodingIndex);
    int LoadFromSyltFrame(const ID3v2SyltRecord& record, bool forceEncoding, int encodingIndex);

    // Saving. Text that the code page cannot hold is written as UTF-8 (files, Lyrics3v2) or UTF-16
    // (frames). A failed save leaves the document modified.
    //
    // The changes back to where the document came from: 0, a result code, or 1 when nothing could be
    // written. Timed lyrics keep their times and header in a ".txt" file or USLT frame of their own.
    int Save();
    // A ".lrc", ".txt", ".srt" or ".snc" file (21 for another extension, 20 without lyrics). keepsLocation
    // tells whether the document now lives there, which it does when the format holds its timing.
    int SaveAs(const wchar_t* path, int fileEncoding, bool& keepsLocation);
    // Rewrites only the changed tags in the lyrics file, leaving its other bytes alone. False when the
    // file cannot hold them (SRT) or cannot be written.
    bool UpdateTagsInFile();
    int SaveToLyrics3v2(int fileEncoding, int encodingIndex);
    // Writes the frames asked into the song's ID3v2 tag (making one when missing); nothing asked gives 0.
    int SaveToId3v2(int fileEncoding, bool uslt, bool sylt, bool nonStandard, int encodingIndex);
    // The frames' records from the document; 8-bit (in the encoding index) only for file encoding 0 and
    // text that the code page holds.
    void BuildSyltFrame(ID3v2SyltRecord& record, int fileEncoding, int encodingIndex) const;
    void BuildUsltFrame(ID3v2UsltRecord& record, int fileEncoding, int encodingIndex) const;
    // MD5 of the lyrics' source bytes, 32 upper-case hexadecimal digits: the Lyrics3v2 text (its read's
    // error when that fails), the lyrics file (empty when it cannot be read); 1 for ID3v2 frames.
    int GetLyricsDigest(wchar_t out[33]) const;

    // Plain state, filled by the loaders and the application.
    int32_t delay = 0; // lyrics delay in ms, from the settings
    ID3v2LyricsFrameInfo frameInfo;
    bool loaded = false;
    int fileEncoding = kFileEncodingCodePage;
    std::wstring location; // lyrics file path or "song://" locator
    std::wstring songPath;
    int locationKind = kLocationFile;
    int fileType = kFileTypeNone;
    LyricsTags tags;
    int timingLevel = kTimingNone;
    int wordTiming = 0; // 2 once the LRC reader met a word time
    int32_t songLength = 0;

private:
    // OpenLyricsFile without decoding character references, which OpenLocation does once for all kinds.
    int LoadLyricsFile(std::wstring path, bool forceEncoding, int encodingIndex);
    int LoadFromId3v2(int kind, const std::wstring& song, const std::wstring& location, bool forceEncoding,
                      int encodingIndex);
    // The document written back into its own ".txt" file.
    int SaveToOwnTextFile(int fileEncoding);
    void ContentDigest(wchar_t out[33]) const;
    LyricsSegment* SegmentAt(int l, int s) const;

    LyricsLineList m_all;
    std::vector<LyricsLine*> m_timed;
    wchar_t m_savedDigest[33] = {};
    int m_savedTimingLevel = kTimingNone;
    LyricsTags m_savedTags;
    std::atomic<int32_t> m_playTime{0};
};
