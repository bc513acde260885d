#pragma once

// Lyrics shown as film subtitles: a line only during its own time span, nothing between lines, and when
// the next line starts before the current one ends, both, the earlier one on top.

#include "MPShared/display/lyric_show_obj.h"

class CLyricShowVobSub : public CLyricShowObj {
public:
    CLyricShowVobSub();
    ~CLyricShowVobSub() override;

    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"LyricShowVobSub"; }
    void DrawLyrics(CRawGraph* canvas, CRect* changed) override;
    int GetAutoFitRowCount() override { return 1; }

    bool IsCleared() const { return m_cleared; }

private:
    // What the canvas holds: the current line last drawn inside its time span, the overlapping line
    // drawn beneath it then (-1: none), or only background.
    int m_lastShownLine = -1;
    int m_lastShownNext = -1;
    bool m_cleared = false;
};
