#pragma once

// The default lyric display: a column of lines with the current one at the anchor, earlier lines above
// and later ones below, the column rising by one row over each line's time. A tick on which the column
// does not move repaints only the lines whose look changes.

#include "MPShared/display/lyric_show_obj.h"

class CLyricShowMultiRowObj : public CLyricShowObj {
public:
    CLyricShowMultiRowObj();
    ~CLyricShowMultiRowObj() override;

    void Invalidate() override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"LyricShowMultiRow"; }
    void DrawLyrics(CRawGraph* canvas, CRect* changed) override;
    int GetAutoFitRowCount() override;

    // What a tick on which the column stayed must repaint, from the text area in rect: the current line
    // in karaoke mode and a neighbour whose fade changed.
    void GetFadeChangedRect(CRect& rect, int32_t y, int index);
    // The current line in karaoke mode; empty otherwise.
    void GetKaraokeChangedRect(CRect& rect, int32_t y);
    // The display lines when no lyrics are loaded (information about the song), centred as a block.
    void DrawStaticLines(CRawGraph* canvas, CRect* changed);

    int32_t GetDrawnY() const { return m_drawnY; }
    int GetDrawnLine() const { return m_drawnLine; }

private:
    // The current line's y for the lyrics time: rising from the anchor at its start to one step above at
    // its end.
    int32_t CurrentLineY(int index, const LyricsLine& line) const;
    void DrawEdgeFades(CRawGraph* canvas, int32_t highestTop, int32_t lowestBottom);

    // What the canvas holds since the last full drawing.
    int32_t m_drawnY = -1;
    int m_drawnLine = -1;
    int m_prevFade = 0;
    int m_nextFade = 0;
};
