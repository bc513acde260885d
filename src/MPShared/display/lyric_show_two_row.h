#pragma once

// Two fixed rows around the anchor, as karaoke machines show lyrics: consecutive lines alternate between
// the upper and the lower row, so a line never jumps when it becomes current, and the other row shows
// the line before it during its first third and the line after it from then on.

#include "MPShared/display/lyric_show_obj.h"

class CLyricShowTwoRowObj : public CLyricShowObj {
public:
    CLyricShowTwoRowObj();
    ~CLyricShowTwoRowObj() override;

    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"LyricShowTwoRow"; }
    void DrawLyrics(CRawGraph* canvas, CRect* changed) override;
    int GetAutoFitRowCount() override { return 2; }

    // The line the other row shows beside the current line at the lyrics time; -1 for none.
    int OtherLineIndex(int index) const;
    // The y of the upper row.
    int32_t TopRowY() const;

    int GetShownLine() const { return m_shownLine; }
    int GetShownOther() const { return m_shownOther; }

private:
    // What the canvas holds since the rows last changed.
    int m_shownLine = -1;
    int m_shownOther = -1;
};
