/*
 * Builds and edits the lines and tags of a lyrics document and tells whether they differ from the
 * last saved state. One list owns the line objects and a second holds raw pointers to the lyric
 * lines among them, so changes to lyric lines touch both, and a pointer leaves the timed list
 * before its line is destroyed. New lines are made by the New functions and handed to AppendLine
 * or AddLine. MarkSaved records the tags, the timing level and a digest of the formatted text, and
 * the modification queries compare the current state with that record.
 */
#include "lyrics/lyrics_document.h"

#include "base/encoding.h"
#include "base/fmt_str.h"
#include "base/md5.h"
#include "base/utf.h"
#include "lyrics/char_refs.h"
#include "lyrics/formats/lrc.h"
#include "lyrics/formats/plain_text.h"
#include "lyrics/text_scan.h"

#include <algorithm>
#include <unordered_set>

void CalcTextDigestHex(const void* bytes, size_t count, wchar_t out[33]) {
    // Emptied before hashing, so a failed MD5 leaves an empty string instead of stale characters.
    out[0] = 0;
    uint8_t digest[16];
    if (MD5Buffer(bytes, ptrdiff_t(count), digest))
        DigestToHex(digest, out);
}

CTSData::CTSData() {
    // The digest of zero bytes stands for "nothing saved yet": a document that formats to empty
    // text then compares as unmodified.
    CalcTextDigestHex("", 0, m_savedDigest);
}

CTSData::~CTSData() {
    Clear();
}

// The delay and the song length are not reset here; they outlive the lyrics that were open.
void CTSData::Clear() {
    tags.Clear();
    m_savedTags.Clear();
    CalcTextDigestHex("", 0, m_savedDigest);
    m_playTime.store(0, std::memory_order_relaxed);
    loaded = false;
    wordTiming = 0;
    timingLevel = kTimingNone;
    m_savedTimingLevel = kTimingNone;
    fileType = kFileTypeNone;
    fileEncoding = kFileEncodingCodePage;
    locationKind = kLocationFile;
    location.clear();
    songPath.clear();
    frameInfo.Reset();
    ClearLines();
}

void CTSData::ClearLines() {
    // The raw pointers go first, because clearing the owning list destroys the lines they point
    // to.
    m_timed.clear();
    m_all.clear();
}

LyricsLine* CTSData::GetLine(int n) const {
    // The sign is tested before the cast, since a negative n would turn into a huge size_t.
    return n >= 0 && size_t(n) < m_timed.size() ? m_timed[size_t(n)] : nullptr;
}

// A line of any other kind gives true with an empty text, so false always means that there was no
// line.
bool CTSData::GetLineText(const LyricsLine* line, std::wstring& out) {
    out.clear();
    if (!line)
        return false;
    if (line->kind == kLineLyric)
        for (const auto& segment : line->segments)
            out += segment->text;
    else if (line->kind == kLineText)
        out = line->text;
    return true;
}

std::unique_ptr<LyricsSegment> CTSData::NewSegmentW(int32_t start, int32_t end, std::wstring_view text,
                                                    bool startGenerated, bool endGenerated, uint32_t flags) {
    auto segment = std::make_unique<LyricsSegment>();
    segment->flags =
        flags | (startGenerated ? kSegStartGenerated : 0) | (endGenerated ? kSegEndGenerated : 0);
    segment->start = start;
    segment->end = end;
    segment->text.assign(text);
    return segment;
}

std::unique_ptr<LyricsSegment> CTSData::NewSegmentA(int32_t start, int32_t end, std::string_view text,
                                                    bool startGenerated, bool endGenerated,
                                                    uint32_t flags) const {
    return NewSegmentW(start, end, MultiByteToWideStr(text, tags.encodingIndex), startGenerated, endGenerated,
                       flags);
}

std::unique_ptr<LyricsLine> CTSData::NewLineW(int32_t start, int32_t end, std::wstring_view text,
                                              uint32_t kind) {
    auto line = std::make_unique<LyricsLine>();
    line->kind = kind;
    line->start = start;
    line->end = end;
    line->text.assign(text);
    return line;
}

std::unique_ptr<LyricsLine> CTSData::NewLineA(int32_t start, int32_t end, std::string_view text,
                                              uint32_t kind) const {
    std::wstring wide = MultiByteToWideStr(text, tags.encodingIndex);
    // A non-empty text that converts to nothing was not readable in the tags' encoding, so it is
    // converted again with index 0. NewSegmentA has no such second try.
    if (wide.empty() && !text.empty())
        wide = MultiByteToWideStr(text, 0);
    return NewLineW(start, end, wide, kind);
}

// The caller must supply lyric lines in start order, because AddLine does a binary search on the
// timed list and relies on that order.
LyricsLine* CTSData::AppendLine(std::unique_ptr<LyricsLine> line) {
    LyricsLine* p = line.get();
    if (p->kind == kLineLyric)
        m_timed.push_back(p);
    m_all.push_back(std::move(line));
    return p;
}

LyricsLine* CTSData::AddLine(std::unique_ptr<LyricsLine> line) {
    LyricsLine* p = line.get();
    if (p->kind != kLineLyric) {
        m_all.push_back(std::move(line));
        return p;
    }
    for (auto& segment : p->segments)
        segment->layout = 0;
    // Finds the first timed line that starts strictly later. With starts 1000, 2000, 2000, 3000, a
    // new line at 2000 goes before 3000 and so after its equals.
    auto at = std::upper_bound(m_timed.begin(), m_timed.end(), p->start,
                               [](int32_t start, const LyricsLine* l) { return start < l->start; });
    if (at == m_timed.end()) {
        m_timed.push_back(p);
        m_all.push_back(std::move(line));
        return p;
    }
    // Lines mostly arrive in order, so the successor stands near the end.
    LyricsLine* next = *at;
    auto found =
        std::find_if(m_all.rbegin(), m_all.rend(), [next](const auto& l) { return l.get() == next; });
    // base() of a reverse iterator points one past the element found, so std::prev steps back onto
    // the successor itself and the new line lands directly before it.
    m_all.insert(found == m_all.rend() ? m_all.end() : std::prev(found.base()), std::move(line));
    if (at != m_timed.begin()) {
        LyricsLine* before = *std::prev(at);
        // A generated end was not given by the source, so it may follow the new neighbour: a line
        // of 1000 to 9000 ends at 5000 once a line starting at 5000 comes after it. Line and
        // segment are changed together to keep their ends equal. Lines with several segments keep
        // their word times.
        if (before->end != kTimeUnknown && before->segments.size() == 1 &&
            (before->segments[0]->flags & kSegEndGenerated)) {
            before->segments[0]->end = p->start;
            before->end = p->start;
        }
    }
    m_timed.insert(at, p);
    return p;
}

bool CTSData::RemoveLine(int n) {
    LyricsLine* line = GetLine(n);
    if (!line)
        return false;
    m_timed.erase(m_timed.begin() + n);
    // The pointer serves just as an identity here; the line is destroyed by the erase from the
    // owning list.
    auto found = std::find_if(m_all.begin(), m_all.end(), [line](const auto& l) { return l.get() == line; });
    if (found != m_all.end())
        m_all.erase(found);
    return true;
}

size_t CTSData::RemoveTimedLinesIf(const std::function<bool(const LyricsLine&)>& remove) {
    std::unordered_set<const LyricsLine*> gone;
    // The predicate runs once per timed line while all lines are still alive, and the set
    // remembers its verdicts. The second pass looks lines up by address and doesn't ask again, so
    // a predicate with state stays consistent across both lists.
    std::erase_if(m_timed, [&](LyricsLine* l) { return remove(*l) && gone.insert(l).second; });
    if (!gone.empty())
        std::erase_if(m_all, [&](const auto& l) { return gone.count(l.get()) != 0; });
    return gone.size();
}

void CTSData::CopyTimedLines(LyricsLineList& out) const {
    out.clear();
    out.reserve(m_timed.size());
    for (const LyricsLine* line : m_timed)
        out.push_back(line->Clone());
}

void CTSData::AppendTextLines(const std::vector<std::wstring>& texts, uint32_t extraFlags) {
    constexpr int64_t kInfoLineLength = 8000;
    // The sum is kept in 64 bits and narrowed by SaturateTime, so a time near the 32-bit limit
    // cannot wrap. After a last line ending at 10000, two texts get 10000 to 18000 and 18000 to
    // 26000.
    int64_t t = m_timed.empty() ? GetPlayTime() : m_timed.back()->end;
    for (const std::wstring& text : texts) {
        int32_t start = SaturateTime(t), end = SaturateTime(t + kInfoLineLength);
        auto line = NewLineW(start, end, {}, kLineLyric);
        line->segments.push_back(
            NewSegmentW(start, end, text, true, true, kSegInfoMark | kSegInfoLine | extraFlags));
        AddLine(std::move(line));
        t += kInfoLineLength;
    }
}

bool CTSData::GetTagText(int key, std::wstring& out) const {
    switch (key) {
    case kTagKeyArtist: out = tags.artist; return true;
    case kTagKeyAlbum: out = tags.album; return true;
    case kTagKeyTitle: out = tags.title; return true;
    case kTagKeyEncoding: out = tags.encodingName; return true;
    case kTagKeyBy: out = tags.by; return true;
    case kTagKeyOffset: out = CFmtStr(L"%d", tags.offset).GetText(); return true;
    default: out.clear(); return false;
    }
}

void CTSData::AssignTagValue(int key, std::wstring_view text) {
    switch (key) {
    case kTagKeyArtist: tags.artist.assign(text); break;
    case kTagKeyAlbum: tags.album.assign(text); break;
    case kTagKeyTitle: tags.title.assign(text); break;
    // Goes through the setter so that the encoding's name and index change together.
    case kTagKeyEncoding: SetEncodingByName(tags, text); break;
    case kTagKeyBy: tags.by.assign(text); break;
    case kTagKeyOffset: tags.offset = lyrics_text::ParseInt32(text); break;
    default: break;
    }
}

void CTSData::SetEncodingByIndex(LyricsTags& t, int index) {
    const char* name = GetEncodingInfo(index).webName;
    // Widens the name character by character, which is enough for ASCII names.
    t.encodingName.assign(name, name + std::char_traits<char>::length(name));
    t.encodingIndex = index;
}

void CTSData::SetEncodingByName(LyricsTags& t, std::wstring_view name) {
    t.encodingName.assign(name);
    // The lookup takes a zero-terminated string, which a view need not be, so it reads the copy
    // just stored. The name stays as given, whatever index the lookup returns.
    t.encodingIndex = GetEncodingIdByNameW(t.encodingName.c_str());
}

// Hashes the LRC form whatever the file type, so that timing changes count even for a plain text
// document. Tags are left out; IsModified compares them separately.
void CTSData::ContentDigest(wchar_t out[33]) const {
    std::wstring text;
    FormatText(text, kFileTypeLrc, false);
    std::string bytes;
    UnitsToUtf16Bytes(text, false, bytes);
    CalcTextDigestHex(bytes.data(), bytes.size(), out);
}

void CTSData::MarkSaved() {
    m_savedTags = tags;
    m_savedTimingLevel = timingLevel;
    ContentDigest(m_savedDigest);
}

bool CTSData::IsContentModified() const {
    wchar_t digest[33];
    ContentDigest(digest);
    return std::wstring_view(digest) != std::wstring_view(m_savedDigest);
}

bool CTSData::IsModified() const {
    return !tags.IsEqual(m_savedTags) || IsContentModified();
}

bool CTSData::IsTimingLevelChanged() const {
    // A document without a location has no stored form to match, so it counts as changed.
    return location.empty() || timingLevel != m_savedTimingLevel;
}

void CTSData::FormatText(std::wstring& out, int type, bool withTags) const {
    if (type == kFileTypeLrc)
        FormatLrcText(*this, out, withTags);
    else
        FormatPlainText(*this, out, withTags);
}

// Works in place on the segments. Run it once per load, since a second pass could decode
// references that the first one produced.
void CTSData::DecodeEntities() {
    for (LyricsLine* line : m_timed)
        for (auto& segment : line->segments)
            DecodeCharRefs(segment->text);
}
