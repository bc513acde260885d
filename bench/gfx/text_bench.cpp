#include <benchmark/benchmark.h>

#include <random>

#include "gfx/allocation_counter.h"
#include "gfx/oval_glyphs.h"
#include "gfx/pixels.h"
#include "gfx/raw_bmp_font.h"
#include "gfx/raw_glyph_set.h"
#include "gfx/raw_graph.h"
#include "gfx/raw_image.h"

// A lyrics line of 40 characters from the warm glyph cache, as the display draws it many times a
// second: plain, filled from two images, and with the glow. The "allocations" counter is per draw and
// must stay 0.

namespace {

const wchar_t kLine[] = L"And the night goes on, and on, and on...";
constexpr int32_t kLength = 40;
static_assert(sizeof(kLine) / sizeof(kLine[0]) == kLength + 1);

struct Scene {
    std::mt19937 rng{3};
    CRawBmpFont font;
    CRawGraph canvas;
    CRawImage image1, image2;
    Scene() {
        test_glyphs::UseOvalGlyphs();
        font.Create(L"Oval", nullptr, 24, 400, 0, 0);
        canvas.Create(800, 48, 32);
        canvas.SetFont(&font);
        image1.Attach(test_pixels::Make(64, 26, 24, rng));
        image2.Attach(test_pixels::Make(37, 26, 24, rng));
    }
};

Scene& Shared() {
    static Scene scene;
    return scene;
}

enum Style { kPlain, kImages, kGlow };

void Text(benchmark::State& state) {
    Scene& s = Shared();
    const auto style = Style(state.range(0));
    if (style == kImages)
        s.font.SetFillImages(&s.image1, &s.image2, 128, 127);
    else
        s.font.SetFillNone();
    const ColorAlpha white(0xFFFFFF), shadow(0x402000);
    auto draw = [&] {
        if (style == kGlow)
            s.canvas.TextOutEffect(10, 10, kLine, kLength, white, shadow);
        else
            s.canvas.TextOut(10, 10, kLine, kLength);
    };
    draw(); // renders the glyphs and their glows
    long allocations = 0;
    {
        allocation_counter::Scope counted;
        for (auto _ : state) {
            draw();
            benchmark::ClobberMemory();
        }
        allocations = counted.Count();
    }
    state.counters["allocations"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(int64_t(state.iterations()) * kLength);
}
BENCHMARK(Text)->ArgName("plain_images_glow")->Arg(kPlain)->Arg(kImages)->Arg(kGlow);

} // namespace
