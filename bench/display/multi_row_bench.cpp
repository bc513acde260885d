#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "MPShared/display/lyric_show_multi_row.h"
#include "gfx/allocation_counter.h"
#include "gfx/oval_glyphs.h"
#include "gfx/raw_glyph_set.h"
#include "gfx/raw_graph.h"
#include "lyrics/lyrics_document.h"

// The multi-row display at 640x150 with two lines of 35-pixel outlined gradient text and the word
// sweep: a tick on which the column stays, and a full repaint. Each reports its time as a multiple of
// a memcpy of the same canvas ("x_memcpy", measured in the same run) and its allocations per draw,
// which must stay 0.

namespace {

constexpr int32_t kWidth = 640, kHeight = 150, kFontSize = 35;
constexpr size_t kCanvasBytes = size_t(kWidth) * kHeight * 4;

void Gradient(LyrTextFill& fill, int32_t height, uint32_t top, uint32_t bottom) {
    RawBitmapPtr strip(new CRawBitmap);
    strip->Create(height * 2, height, 24);
    for (int y = 0; y < height; ++y) {
        const uint32_t c = BlendColor(top, bottom, y * 255 / (height - 1));
        uint8_t* p = strip->GetRowPtr(y);
        for (int x = 0; x < height * 2; ++x, p += 3) {
            p[0] = uint8_t(c >> 16);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c);
        }
    }
    fill.kind = LFK_GRADIENT;
    fill.image = std::make_unique<CRawImage>();
    fill.image->Attach(std::move(strip));
}

// The window's plain background under a rectangle, which the display asks for before it draws; the
// object here has no window, so the benchmark lays it itself (a copy fill, flags 0x103).
void FillBackground(CRawGraph& canvas, const CRect& rect) {
    canvas.FillRect(&rect, ColorAlpha(0x6E584F), 0x103);
}

const wchar_t* const kWords[] = {L"And ", L"the ", L"night ", L"goes ", L"on ", L"and ", L"on"};

struct Scene {
    CTSData doc;
    CLyricShowMultiRowObj obj;
    CRawGraph canvas;
    std::vector<uint8_t> from = std::vector<uint8_t>(kCanvasBytes, 0x5a),
                         to = std::vector<uint8_t>(kCanvasBytes);

    Scene() {
        test_glyphs::UseOvalGlyphs();
        CFontInfo font;
        font.faceName = L"Oval";
        font.size = kFontSize;
        obj.SetFont(font);
        obj.GetFont().SetEffectMode(1); // an outline, not the glow
        obj.m_outline = true;
        obj.m_Karaoke = true;
        obj.m_LyrDrawOpt = LDO_NORMAL;
        obj.m_VertAlign = 0;
        obj.m_VertAlignOffset = 50;
        Gradient(obj.m_hilight, obj.GetLineHeight() + 1, 0x40FFFF, 0x0080FF);
        Gradient(obj.m_lowlight, obj.GetLineHeight() + 1, 0xFFFFFF, 0xC08040);
        obj.SetDocument(&doc);
        obj.SetRect(CRect(0, 0, kWidth, kHeight));
        canvas.Create(kWidth, kHeight, 32);
        canvas.SetFont(&obj.GetFont());
        // Two lines of seven timed words, ten seconds each.
        for (int32_t l = 0; l < 2; ++l) {
            auto line = CTSData::NewLineW(l * 10000, l * 10000 + 10000, L"", kLineLyric);
            for (int32_t w = 0; w < 7; ++w) {
                const int32_t start = l * 10000 + w * 1400;
                line->segments.push_back(
                    CTSData::NewSegmentW(start, start + 1400, kWords[w], false, false, 0));
            }
            doc.AddLine(std::move(line));
        }
        doc.loaded = true;
        doc.wordTiming = 2;
        doc.CopyTimedLines(obj.GetDisplayLines());
    }
};

Scene& Shared() {
    static Scene scene;
    return scene;
}

// Nanoseconds of one canvas memcpy: the best of several batches.
double MemcpyNs() {
    static const double ns = [] {
        Scene& s = Shared();
        double best = 1e30;
        for (int batch = 0; batch < 30; ++batch) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < 200; ++i) {
                std::memcpy(s.to.data(), s.from.data(), kCanvasBytes);
                benchmark::DoNotOptimize(s.to.data());
                benchmark::ClobberMemory();
            }
            const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count() / 200);
        }
        return best;
    }();
    return ns;
}

void CanvasMemcpy(benchmark::State& state) {
    Scene& s = Shared();
    for (auto _ : state) {
        std::memcpy(s.to.data(), s.from.data(), kCanvasBytes);
        benchmark::DoNotOptimize(s.to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kCanvasBytes));
}
BENCHMARK(CanvasMemcpy);

// Runs draw in the timed loop and reports its cost against the memcpy and its allocations.
template <class Draw>
void Measure(benchmark::State& state, Draw&& draw) {
    const double memcpyNs = MemcpyNs();
    long allocations = 0;
    const auto start = std::chrono::steady_clock::now();
    {
        allocation_counter::Scope counted;
        for (auto _ : state) {
            draw();
            benchmark::ClobberMemory();
        }
        allocations = counted.Count();
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    state.counters["x_memcpy"] = took.count() / double(state.iterations()) / memcpyNs;
    state.counters["allocations"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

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
