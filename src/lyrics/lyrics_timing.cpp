// The document's clock: the play time, the current line, and times for segments that have none.

#include "lyrics/lyrics_document.h"

namespace {

// A gap that reaches the end of the lyrics ends 8 s before the song does, or at its end, or 10 s on.
int64_t EndOfLastGap(int64_t t0, int64_t songLength, int64_t offset) {
    // With no offset and a song of 200000 ms, a gap from 150000 ends at 192000, one from 195000
    // ends at 200000, and one from 205000, already past the song, ends at 215000.
    int64_t length = songLength - offset;
    if (t0 < length - 8000)
        return length - 8000;
    return t0 < length ? length : t0 + 10000;
}

} // namespace

void CTSData::SetPlayTime(int64_t positionMs) {
    // Offset 500, delay 200 and position 10000 give a play time of 10300. The sum is made in 64
    // bits and saturated before it is stored. Relaxed order is enough for the value itself, but it
    // publishes no other data to the reading thread.
    m_playTime.store(SaturateTime(int64_t(tags.offset) - delay + positionMs), std::memory_order_relaxed);
}

// Finds the first line, from the cached one on, whose known end lies after the play time. Starts
// are not looked at, so between two lines the coming one is already current. With ends 1000, 2000
// and 3000, time 2500 gives index 2.
int CTSData::FindLineIndex(const std::vector<LyricsLine*>& lines) const {
    // One value for the whole program, used from the user-interface thread only.
    static int s_cache = 0;
    int n = int(lines.size());
    if (n == 0)
        return -1;
    int64_t t = GetPlayTime();
    // The list may differ from that of the last call, so the cached index can lie outside it.
    if (s_cache >= n || s_cache < 0)
        s_cache = 0;
    // Steps back until a line that has already ended, then moves just past it. This makes a seek
    // backwards work, while in normal playback the search stays within a line or two of the cache.
    for (;;) {
        const LyricsLine* line = lines[size_t(s_cache)];
        if (line->end != kTimeUnknown && line->end < t) {
            ++s_cache;
            break;
        }
        if (--s_cache < 0) {
            s_cache = 0;
            break;
        }
    }
    // Lines with an unknown end are passed over, and a line that ends exactly at the play time is
    // no longer current.
    while (s_cache < n && !(lines[size_t(s_cache)]->end != kTimeUnknown && lines[size_t(s_cache)]->end > t))
        ++s_cache;
    // After the end of the last line, that line remains current.
    if (s_cache == n)
        s_cache = n - 1;
    return s_cache;
}

LyricsSegment* CTSData::SegmentAt(int l, int s) const {
    const LyricsLine* line = GetLine(l);
    return line && s >= 0 && size_t(s) < line->segments.size() ? line->segments[size_t(s)].get() : nullptr;
}

// Divides t0 to t1 equally among segments a to b, whatever their text length. Three segments over
// 1000 to 2000 get 1000-1333, 1333-1666 and 1666-2000. An invalid range changes nothing.
void CTSData::InterpolateSegments(int l, int a, int b, int64_t t0, int64_t t1) {
    LyricsLine* line = GetLine(l);
    if (!line || a < 0 || b < a || size_t(b) >= line->segments.size())
        return;
    auto& segments = line->segments;
    // Both outer flag words are worked out before the loop, because it overwrites the unknown
    // times that they test for.
    uint32_t first =
        segments[size_t(a)]->flags | (segments[size_t(a)]->start == kTimeUnknown ? kSegStartGenerated : 0);
    uint32_t last =
        segments[size_t(b)]->flags | (segments[size_t(b)]->end == kTimeUnknown ? kSegEndGenerated : 0);
    int64_t k = b - a + 1, d = t1 - t0;
    for (int64_t j = 0; j < k; ++j) {
        LyricsSegment& segment = *segments[size_t(a + j)];
        // Multiplying before dividing keeps the rounding from adding up: each end equals the next
        // start, and the last end is exactly t1.
        segment.start = SaturateTime(t0 + j * d / k);
        segment.end = SaturateTime(t0 + (j + 1) * d / k);
        segment.flags |= kSegStartGenerated | kSegEndGenerated;
    }
    segments[size_t(a)]->flags = first;
    segments[size_t(b)]->flags = last;
}

bool CTSData::InterpolateRange(int l1, int s1, int l2, int s2, int64_t t0, int64_t t1) {
    if (!GetLine(l1) || !GetLine(l2))
        return false;
    auto spanLine = [this](int l, int a, int b, int64_t start, int64_t end) {
        LyricsLine& line = *m_timed[size_t(l)];
        InterpolateSegments(l, a, b, start, end);
        // Taken from the outer segments rather than from the span, so segments outside a to b
        // still count towards the line's times.
        line.start = line.segments.empty() ? SaturateTime(start) : line.segments.front()->start;
        line.end = line.segments.empty() ? SaturateTime(end) : line.segments.back()->end;
    };
    if (l1 == l2) {
        spanLine(l1, s1, s2, t0, t1);
        return true;
    }
    int64_t m = l2 - l1 + 1, d = t1 - t0;
    int64_t firstEnd = t0 + d / m;
    spanLine(l1, s1, int(m_timed[size_t(l1)]->segments.size()) - 1, t0, firstEnd);
    // Set again directly, so the line ends at its share even where InterpolateSegments refused the
    // range.
    m_timed[size_t(l1)]->end = SaturateTime(firstEnd);
    for (int64_t j = 1; j < l2 - l1; ++j)
        spanLine(int(l1 + j), 0, int(m_timed[size_t(l1 + j)]->segments.size()) - 1, t0 + j * d / m,
                 t0 + (j + 1) * d / m);
    int64_t lastStart = t0 + (l2 - l1) * d / m;
    spanLine(l2, 0, s2, lastStart, t1);
    m_timed[size_t(l2)]->start = SaturateTime(lastStart);
    return true;
}

LyricsSegment* CTSData::GetSegmentBefore(int l, int s) const {
    if (s >= 1)
        return SegmentAt(l, s - 1);
    const LyricsLine* before = GetLine(l - 1);
    return before && !before->segments.empty() ? before->segments.back().get() : nullptr;
}

// Lines without segments are skipped. l and s are taken by value, so a caller may pass its own
// position as the output too, as FillMissingTimes does. At the end of the document both outputs
// become 0, so the result must be checked before they are used.
bool CTSData::NextSegment(int l, int s, int& nextLine, int& nextSegment, LyricsSegment** segment) const {
    const LyricsLine* line = GetLine(l);
    if (line && s >= 0 && size_t(s) + 1 < line->segments.size()) {
        nextLine = l;
        nextSegment = s + 1;
    } else {
        int n = l + 1;
        while (GetLine(n) && GetLine(n)->segments.empty())
            ++n;
        if (!line || !GetLine(n)) {
            nextLine = nextSegment = 0;
            if (segment)
                *segment = nullptr;
            return false;
        }
        nextLine = n;
        nextSegment = 0;
    }
    if (segment)
        *segment = SegmentAt(nextLine, nextSegment);
    return true;
}

void CTSData::FillMissingTimes() {
    if (m_timed.empty() || m_timed.front()->segments.empty())
        return;
    auto examine = [this](int l, int s) {
        const LyricsSegment& segment = *SegmentAt(l, s);
        if (segment.start != kTimeUnknown && segment.end != kTimeUnknown)
            return;
        int64_t t0;
        if (segment.start != kTimeUnknown) {
            t0 = segment.start;
        } else {
            const LyricsSegment* before = GetSegmentBefore(l, s);
            // A segment without a start continues where the one before it ended; with none before
            // it, it is put at 15 s.
            t0 = before ? before->end : 15000;
        }
        // The gap runs to the segment before the next known start, or to the next known end.
        int endLine = l, endSegment = s, nl, ns;
        int64_t t1 = 0;
        bool closed = false;
        LyricsSegment* next = nullptr;
        while (NextSegment(endLine, endSegment, nl, ns, &next)) {
            // If A starts at 1000 without an end, B has no times and C starts at 4000, the gap
            // covers A and B: A gets 1000-2500 and B 2500-4000.
            if (next->start != kTimeUnknown) {
                t1 = next->start;
                closed = true;
                break;
            }
            endLine = nl;
            endSegment = ns;
            // A segment with a known end but no start belongs to the gap and closes it, so the
            // position moves onto it before this test.
            if (next->end != kTimeUnknown) {
                t1 = next->end;
                closed = true;
                break;
            }
        }
        if (!closed)
            t1 = EndOfLastGap(t0, songLength, tags.offset);
        // Times that run backwards would give a negative span. A gap from 5000 to 4000 becomes
        // 2000 to 4000, even if its start was read from the file.
        if (t0 > t1)
            t0 = t1 - 2000;
        InterpolateRange(l, s, endLine, endSegment, t0, t1);
    };
    // The position examined trails the cursor by one step: the first is examined twice, and a last
    // segment only inside a gap that begins before it.
    int cursorLine = 0, cursorSegment = 0, line = 0, segment = 0;
    for (;;) {
        examine(line, segment);
        line = cursorLine;
        segment = cursorSegment;
        if (!NextSegment(cursorLine, cursorSegment, cursorLine, cursorSegment))
            break;
    }
    // Lines that no gap touched have not been given times from their segments yet; times already
    // present are kept.
    for (LyricsLine* l : m_timed) {
        if (l->segments.empty())
            continue;
        if (l->start == kTimeUnknown)
            l->start = l->segments.front()->start;
        if (l->end == kTimeUnknown)
            l->end = l->segments.back()->end;
    }
}
