#pragma once

// The state of one LRC read: it turns tokens into document lines and tidies their times afterwards.
// No windows.h.

#include <cstdint>
#include <string_view>

class CTSData;

class CLrcParserObj {
public:
    explicit CLrcParserObj(CTSData& document) : m_document(document) {}
    virtual ~CLrcParserObj() = default;
    virtual int GetTimingLevel() const { return m_timingLevel; }

    // Clears the lines and reads them from text. Untimed text becomes plain text lines, or, with
    // untimedAsTimed, lyric lines without times of their own.
    void Parse(std::wstring_view text, bool untimedAsTimed);
    // A lyric line at time whose text may hold word times.
    void ParseTimedLine(int64_t time, std::wstring_view text);
    // A text that starts with a key of the tag-key table ("Artist:" ...) sets that tag.
    bool ParseHeaderLine(std::wstring_view text);
    void AddUntimedLine(std::wstring_view text);

    // After timed lyrics: segments inside their lines, ends where the next piece begins.
    void ClampTimes();
    // After word-timed lyrics: a last word with a generated end lasts 500 ms.
    void AdjustLastWordEnds();
    // After untimed text: runs of empty lines keep two; mostly empty lyrics lose every empty line.
    void RemoveBlankRuns();
    void SpreadLinesEvenly();

private:
    void AddTextRun(std::wstring_view text, bool untimedAsTimed);

    CTSData& m_document;
    int64_t m_lastTime = 0;
    int m_timingLevel = 1;
};
