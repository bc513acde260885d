#pragma once

// The pieces of a lyrics document: lines and the timed segments (words or word groups) they are made of.
// Times are milliseconds, -1 when unknown. No windows.h.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Segment flags.
constexpr uint32_t kSegInfoMark = 0x1;       // set with kSegInfoLine on appended information lines
constexpr uint32_t kSegStartGenerated = 0x8; // the start was computed, not read
constexpr uint32_t kSegEndGenerated = 0x10;  // the end was computed, not read
constexpr uint32_t kSegInfoLine = 0x20;      // information line: the writers never write its text

constexpr int32_t kTimeUnknown = -1;

// Kinds of line.
constexpr uint32_t kLineLyric = 0; // made of segments, timed
constexpr uint32_t kLineText = 1;  // a text of its own, never timed
constexpr uint32_t kLineBlank = 2; // a blank line of the source

// Time arithmetic runs in 64 bits; stored times saturate to the 32-bit range.
constexpr int32_t SaturateTime(int64_t t) {
    return t > INT32_MAX ? INT32_MAX : t < INT32_MIN ? INT32_MIN : int32_t(t);
}

struct LyricsSegment {
    uint32_t flags = 0;
    int32_t start = kTimeUnknown;
    int32_t end = kTimeUnknown;
    uint16_t layout = 0; // the display's; reset when the line joins a document
    std::wstring text;

    size_t Length() const { return text.size(); }
    bool IsInfo() const { return (flags & kSegInfoLine) != 0; }
};

struct LyricsLine {
    uint32_t kind = kLineLyric;
    std::vector<std::unique_ptr<LyricsSegment>> segments;
    int32_t start = kTimeUnknown;
    int32_t end = kTimeUnknown;
    std::wstring text; // kind 1 only

    // A deep copy.
    std::unique_ptr<LyricsLine> Clone() const;
};

using LyricsLineList = std::vector<std::unique_ptr<LyricsLine>>;
