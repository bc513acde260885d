#pragma once

// A one-row ticker: the lines stand side by side on one row, half a line height apart, and the row runs
// leftwards so that the current line passes the middle of the display in exactly its own time. It moves
// every pixel, so while any such display lives the player's clock ticks at its fine rate.

#include "MPShared/display/lyric_show_obj.h"

#include <vector>

class CLyricShowHorzScrollObj : public CLyricShowObj {
public:
    CLyricShowHorzScrollObj();
    ~CLyricShowHorzScrollObj() override;

    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"LyricShowHorzScroll"; }
    void DrawLyrics(CRawGraph* canvas, CRect* changed) override;
    void LayoutLines() override;
    int GetAutoFitRowCount() override { return 1; }

    // Per display line, the row's speed at the line's start (pixels per ms) and its constant
    // acceleration during the line, so that each line's distance is covered in its time and the speed
    // carries over; a row that would have to go backwards stops at the line's end position instead.
    // The canvas measures the lines (the lyric font is selected into it).
    void ComputeScrollPlan(CRawGraph* canvas);
    const std::vector<double>& GetStartSpeeds() const { return m_startSpeeds; }
    const std::vector<double>& GetAccelerations() const { return m_accelerations; }
    // How far the row has moved line index left of its start at the lyrics time: 0 up to its distance.
    int32_t GetScrollOffset(CRawGraph* canvas, int index);
    // What the row moves while that line is current: its width and the gap after it.
    int32_t GetLineDistance(CRawGraph* canvas, LyricsLine& line);

    // How many displays want the fine clock now.
    static int GetFineClockUsers();

private:
    // The fine position mode for as long as one of these lives anywhere: the first asks for it, the
    // last gives it back, so that closing one of two displays does not stop the other's clock.
    class CFineClockUse {
    public:
        CFineClockUse();
        ~CFineClockUse();
        CFineClockUse(const CFineClockUse&) = delete;
        CFineClockUse& operator=(const CFineClockUse&) = delete;
        static inline int s_users = 0;
    };

    void DrawEdgeFades(CRawGraph* canvas);

    std::vector<double> m_startSpeeds;
    std::vector<double> m_accelerations;
    CFineClockUse m_fineClock;
};
