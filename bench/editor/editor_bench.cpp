// The lyrics editor's engine at 600x400 with 14-pixel text: a keystroke (a letter typed and taken back,
// each followed by the paint the window does, or alone) in a text of 50 and of 5,000 timed lines,
// reported as a multiple of the same in 50 lines ("x_50_lines", measured in the same run; it should stay
// within 2); and position ticks through a long text, reporting how many lines each tick painted again against
// how many changed their look, and the tick's cost against a full paint.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "MPShared/editor/lyr_edit_handler.h"
#include "gfx/oval_glyphs.h"
#include "gfx/raw_bmp_font.h"
#include "gfx/raw_graph.h"
#include "skin/skin_env.h"

namespace {

constexpr int32_t kWidth = 600, kHeight = 400, kLineMs = 2000;
constexpr uint32_t kBackspace = 0x08; // VK_BACK

// The engine with a canvas and a clock of its own; no window, no scroll bars.
class BenchEditor : public CLyrEditHandler {
public:
    explicit BenchEditor(int lines) {
        test_glyphs::UseOvalGlyphs();
        font.Create(L"Oval", nullptr, 14, 400, 0, 0);
        canvas.Create(kWidth, kHeight, 32);
        canvas.SetFont(&font);
        SetByteInput(false);
        OnCreate();
        CalcCharWidth();
        std::wstring text = L"Artist: Someone\r\nTitle: Something\r\n";
        for (int i = 0; i < lines; ++i) {
            wchar_t tag[16];
            const int ms = i * kLineMs;
            swprintf(tag, 16, L"[%02d:%02d.%02d]", ms / 60000, ms / 1000 % 60, ms % 1000 / 10);
            text += std::wstring(tag) + L"and the night goes on and on " + std::to_wstring(i) + L"\r\n";
        }
        SetText(text);
    }
    ~BenchEditor() override { font.Destroy(); }

    void CreateCaret(int, int, int, int) override {}
    void DestroyCaret() override {}
    void Invalidate() override {}
    void InvalidateRect(const CRect&) override {}
    CRawGraph* GetGraphics() override { return &canvas; }
    void ReleaseGraphics(CRawGraph*) override {}
    void GetClientRect(CRect& rect) override { rect = CRect(0, 0, kWidth, kHeight); }
    void SetFocus() override {}
    void SetCapture() override {}
    void CreateScrollBars() override {}
    int GetLineHeight() override { return font.GetGlyphHeight(); }
    int32_t GetPlayTime() override { return now; }

    void Paint() { DrawText(&canvas, CRect(0, 0, kWidth, kHeight)); }
    // A letter in the middle of the middle line and a backspace, each painted as the window would
    // when paint is set.
    void Keystroke(bool paint) {
        OnChar(L'x');
        if (paint)
            Paint();
        OnKeyDown(kBackspace, 0);
        if (paint)
            Paint();
    }

    CFakeSkinEnv env;
    CSkinEnvScope envScope{env};
    CRawBmpFont font;
    CRawGraph canvas;
    int32_t now = 0;
};

// The line that plays at t (a line plays from just after its start to its end).
int32_t PlayingIndex(int32_t t) {
    return t <= 0 ? -1 : (t - 1) / kLineMs;
}

void PlaceInMiddle(BenchEditor& editor) {
    const int line = editor.GetLineCount() / 2;
    editor.SetCaretPos(line, 14);
    editor.Paint();
}

// Nanoseconds of a keystroke in a text of so many lines: the best of several batches, so that the
// two sizes are measured alike.
double BestKeystrokeNs(int lines, bool paint) {
    BenchEditor editor(lines);
    PlaceInMiddle(editor);
    double best = 1e30;
    for (int batch = 0; batch < 20; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i)
            editor.Keystroke(paint);
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / 20);
    }
    return best;
}

void Keystroke(benchmark::State& state) {
    const int lines = int(state.range(0));
    const bool paint = state.range(1) != 0;
    BenchEditor editor(lines);
    PlaceInMiddle(editor);
    std::wstring before, after;
    editor.GetText(before);
    for (auto _ : state) {
        editor.Keystroke(paint);
        benchmark::ClobberMemory();
    }
    editor.GetText(after);
    if (after != before) {
        state.SkipWithError("the keystrokes did not take themselves back");
        return;
    }
    const double ratio = BestKeystrokeNs(lines, paint) / BestKeystrokeNs(50, paint);
    state.counters["x_50_lines"] = ratio;
    state.counters["within_2x"] = ratio <= 2;
}
// Without the paint, the engine's own work alone.
BENCHMARK(Keystroke)
    ->ArgNames({"lines", "paint"})
    ->Args({50, 1})
    ->Args({5000, 1})
    ->Args({50, 0})
    ->Args({5000, 0});

// Ticks every 50 ms for a minute of a 5,000-line text whose caret follows nothing (the view stays).
// A line's look changes when it starts or ends playing, and the playing line's whenever its sung part
// grows: "max_repainted" must not pass "max_changed" (lines per tick).
void PositionTick(benchmark::State& state) {
    BenchEditor editor(5000);
    editor.SetCaretPos(0, 0);
    editor.Paint();
    const int step = editor.GetLineStep();
    double fullNs = 1e30;
    for (int batch = 0; batch < 10; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i)
            editor.Paint();
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        fullNs = std::min(fullNs, took.count() / 20);
    }
    editor.now = 0;
    editor.Paint();
    int32_t maxRepainted = 0, maxChanged = 0, over = 0;
    long ticks = 0, repaintedLines = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const int32_t before = editor.now;
        editor.now = (editor.now + 50) % 60000;
        const int32_t now = editor.now;
        CRect changed;
        editor.DrawChanges(&editor.canvas, changed);
        const int32_t repainted = changed.IsEmpty() ? 0 : changed.Height() / step;
        // Lines start every 2 s and the playing line's sung part grows on most ticks: one line, two
        // when the playing line passes on, every line up to the wrap when the clock goes round.
        const int32_t passed = PlayingIndex(now) - PlayingIndex(before);
        const int32_t expected = passed == 0 ? 1 : passed > 0 ? passed + 1 : 1 - passed;
        maxRepainted = std::max(maxRepainted, repainted);
        maxChanged = std::max(maxChanged, expected);
        over += repainted > expected;
        repaintedLines += repainted;
        ++ticks;
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    state.counters["max_repainted"] = maxRepainted;
    state.counters["max_changed"] = maxChanged;
    state.counters["lines_per_tick"] = double(repaintedLines) / double(std::max(ticks, 1L));
    state.counters["x_full_paint"] = took.count() / double(std::max(ticks, 1L)) / fullNs;
    state.counters["ticks_over"] = over;
}
BENCHMARK(PositionTick);

} // namespace
