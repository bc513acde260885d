#include "display_bench.h"

#include "MPShared/display/lyric_show_horz_scroll.h"
#include "lyrics/lyrics_document.h"

// The horizontal-scroll display at 640x150 with 35-pixel outlined gradient text and the word sweep:
// every tick moves the row and repaints the whole object, so a tick is a full drawing. Reported as a
// multiple of a memcpy of the same canvas; it should stay within 40, and allocate nothing.

namespace {

using namespace display_bench;

struct HorzScene {
    CTSData doc;
    CLyricShowHorzScrollObj obj;
    CRawGraph canvas;

    HorzScene() {
        SetUpDisplay(obj, doc, canvas, 4);
        // Every neighbour on the row is drawn, none faded away.
        obj.m_LyrDrawOpt = LDO_NORMAL;
    }
};

// 12 ms ticks through the second line, with the first and third beside it on the row.
void HorzScrollTick(benchmark::State& state) {
    static HorzScene s;
    int32_t time = 10000;
    s.doc.SetPlayTime(time);
    s.obj.DrawLyrics(&s.canvas, nullptr);
    CRect changed;
    Measure(state, [&] {
        time = time + 12 < 20000 ? time + 12 : 10000;
        s.doc.SetPlayTime(time);
        FillBackground(s.canvas, s.obj.GetRect());
        changed = s.obj.GetRect();
        s.obj.DrawLyrics(&s.canvas, &changed);
    });
    if (changed != s.obj.GetRect())
        state.SkipWithError("a tick did not repaint the object");
}
BENCHMARK(HorzScrollTick);

} // namespace
