#pragma once

// Only the current line, centred on the anchor, cross-faded into the next line over the last half
// second of its time: for small windows and the floating window. Every tick repaints the whole object.

#include "MPShared/display/lyric_show_obj.h"

class CLyricShowSingleRowObj : public CLyricShowObj {
public:
    CLyricShowSingleRowObj();
    ~CLyricShowSingleRowObj() override;

    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    static const wchar_t* ClassName() { return L"LyricShowSingleRow"; }
    void DrawLyrics(CRawGraph* canvas, CRect* changed) override;
    int GetAutoFitRowCount() override { return 1; }

    // How long before its end a line begins to give way to the next.
    static constexpr int32_t kCrossFadeMs = 500;

    // Both lines at the same place: over an opaque window without a picture the colours fade through
    // the background colour, otherwise the canvas alpha does. The fill is cleared, so that plain
    // colours fade even where a gradient or pattern was set.
    void DrawCrossFade(CRawGraph* canvas, LyricsLine& line, LyricsLine* next, int32_t y);
};
