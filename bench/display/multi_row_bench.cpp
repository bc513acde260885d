#include "display_bench.h"

#include "MPShared/display/lyric_show_multi_row.h"
#include "lyrics/lyrics_document.h"

// The multi-row display at 640x150 with two lines of 35-pixel outlined gradient text and the word
// sweep: a tick on which the column stays, and a full repaint. Each reports its time as a multiple of
// a memcpy of the same canvas ("x_memcpy", measured in the same run) and its allocations per draw,
// which must stay 0.

namespace {

using namespace display_bench;

struct Scene {
    CTSData doc;
    CLyricShowMultiRowObj obj;
    CRawGraph canvas;

    Scene() {
        SetUpDisplay(obj, doc, canvas, 2);
        obj.m_Karaoke = true;
        obj.m_LyrDrawOpt = LDO_NORMAL;
        obj.m_VertAlign = 0;
        obj.m_VertAlignOffset = 50;
    }
};

Scene& Shared() {
    static Scene scene;
    return scene;
}

void CanvasMemcpy(benchmark::State& state) {
    CopyBuffers& buffers = SharedBuffers();
    for (auto _ : state)
        buffers.Copy();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kCanvasBytes));
}
BENCHMARK(CanvasMemcpy);

// Ticks between two full paints: the sweep moves through the fourth word while the column stays
// (a 10 s line rises one pixel in about 240 ms; the times stay within one such pixel).
void Tick(benchmark::State& state) {
    Scene& s = Shared();
    constexpr int32_t kPaintTime = 4400;
    s.doc.SetPlayTime(kPaintTime);
    s.obj.DrawLyrics(&s.canvas, nullptr);
    const int32_t drawnY = s.obj.GetDrawnY();
    int32_t step = 0, moved = 0, empty = 0;
    // What the previous tick repainted: the current line.
    CRect changed = s.obj.GetTextArea();
    changed.bottom = changed.top;
    Measure(state, [&] {
        s.doc.SetPlayTime(kPaintTime + step);
        step = (step + 10) % 200;
        FillBackground(s.canvas, changed);
        s.obj.DrawLyrics(&s.canvas, &changed);
        moved += changed == s.obj.GetRect();
        empty += changed.IsEmpty();
    });
    state.counters["moved"] = moved;
    state.counters["empty"] = empty;
    state.counters["changed_height"] = changed.Height();
    if (s.obj.GetDrawnY() != drawnY)
        state.SkipWithError("the column moved");
}
BENCHMARK(Tick);

void FullRepaint(benchmark::State& state) {
    Scene& s = Shared();
    int32_t step = 0;
    Measure(state, [&] {
        s.doc.SetPlayTime(4400 + step);
        step = (step + 10) % 200;
        FillBackground(s.canvas, s.obj.GetRect());
        s.obj.DrawLyrics(&s.canvas, nullptr);
    });
}
BENCHMARK(FullRepaint);

// Paused: the time stays, so a tick finds nothing to draw.
void PausedTick(benchmark::State& state) {
    Scene& s = Shared();
    s.doc.SetPlayTime(4400);
    s.obj.DrawLyrics(&s.canvas, nullptr);
    s.obj.m_Karaoke = false;
    s.doc.wordTiming = 0;
    int32_t painted = 0;
    CRect changed;
    Measure(state, [&] {
        s.obj.DrawLyrics(&s.canvas, &changed);
        painted += !changed.IsEmpty();
    });
    s.obj.m_Karaoke = true;
    s.doc.wordTiming = 2;
    state.counters["painted"] = painted;
}
BENCHMARK(PausedTick);

} // namespace
