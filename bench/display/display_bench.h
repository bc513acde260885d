#pragma once

// What the display benchmarks share: the 640x150 canvas they draw on, its gradient fills, and the
// measure that reports a draw as a multiple of a memcpy of that canvas ("x_memcpy", measured in the
// same run) with its allocations per draw.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "MPShared/display/lyr_text_fill.h"
#include "MPShared/display/lyric_show_obj.h"
#include "gfx/allocation_counter.h"
#include "gfx/oval_glyphs.h"
#include "gfx/raw_glyph_set.h"
#include "gfx/raw_graph.h"
#include "gfx/rect.h"
#include "lyrics/lyrics_document.h"

namespace display_bench {

constexpr int32_t kWidth = 640, kHeight = 150, kFontSize = 35;
constexpr size_t kCanvasBytes = size_t(kWidth) * kHeight * 4;

inline void Gradient(LyrTextFill& fill, int32_t height, uint32_t top, uint32_t bottom) {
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
// objects here have no window, so the benchmark lays it itself (a copy fill, flags 0x103).
inline void FillBackground(CRawGraph& canvas, const CRect& rect) {
    canvas.FillRect(&rect, ColorAlpha(0x6E584F), 0x103);
}

// The display on the whole canvas in 35-pixel outlined text with gradient fills, showing lines of
// seven timed words, ten seconds each, with the word sweep.
inline void SetUpDisplay(CLyricShowObj& obj, CTSData& doc, CRawGraph& canvas, int32_t lines) {
    static const wchar_t* const kWords[] = {L"And ", L"the ", L"night ", L"goes ", L"on ", L"and ", L"on"};
    test_glyphs::UseOvalGlyphs();
    CFontInfo font;
    font.faceName = L"Oval";
    font.size = kFontSize;
    obj.SetFont(font);
    obj.GetFont().SetEffectMode(1); // an outline, not the glow
    obj.m_outline = true;
    Gradient(obj.m_hilight, obj.GetLineHeight() + 1, 0x40FFFF, 0x0080FF);
    Gradient(obj.m_lowlight, obj.GetLineHeight() + 1, 0xFFFFFF, 0xC08040);
    obj.SetDocument(&doc);
    obj.SetRect(CRect(0, 0, kWidth, kHeight));
    canvas.Create(kWidth, kHeight, 32);
    canvas.SetFont(&obj.GetFont());
    for (int32_t l = 0; l < lines; ++l) {
        auto line = CTSData::NewLineW(l * 10000, l * 10000 + 10000, L"", kLineLyric);
        for (int32_t w = 0; w < 7; ++w) {
            const int32_t start = l * 10000 + w * 1400;
            line->segments.push_back(CTSData::NewSegmentW(start, start + 1400, kWords[w], false, false, 0));
        }
        doc.AddLine(std::move(line));
    }
    doc.loaded = true;
    doc.wordTiming = 2;
    doc.CopyTimedLines(obj.GetDisplayLines());
}

// Two canvases' worth of bytes to copy between.
struct CopyBuffers {
    std::vector<uint8_t> from = std::vector<uint8_t>(kCanvasBytes, 0x5a),
                         to = std::vector<uint8_t>(kCanvasBytes);

    void Copy() {
        std::memcpy(to.data(), from.data(), kCanvasBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
};

inline CopyBuffers& SharedBuffers() {
    static CopyBuffers buffers;
    return buffers;
}

// Nanoseconds of one canvas memcpy: the best of several batches.
inline double MemcpyNs() {
    static const double ns = [] {
        CopyBuffers& buffers = SharedBuffers();
        double best = 1e30;
        for (int batch = 0; batch < 30; ++batch) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < 200; ++i)
                buffers.Copy();
            const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count() / 200);
        }
        return best;
    }();
    return ns;
}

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

} // namespace display_bench
