/*
 * Times blits, fills and fades over one 1920x1080 scene, each template instantiated once per
 * implementation so that both run the same loop around a different call. The scene is built on
 * first use and shared by the benchmarks. AlphaBlend draws into its bitmap, the fills and fades
 * into its canvas, and nothing is restored between passes, so a pass starts from the pixels the
 * last one left. Each benchmark ends by reporting bytes, which makes the results comparable as
 * throughput.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "gfx/blit_reference.h"
#include "gfx/pixels.h"
#include "gfx/raw_blit.h"
#include "gfx/raw_graph.h"

// A full-screen frame of mixed alpha (runs of clear, opaque and translucent pixels), drawn with the
// vector loops and with the scalar formulas they are tested against. Read the ratios against each
// other and against base_bench's FrameCopy.

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
const CRect kFrame(0, 0, kWidth, kHeight);

// Member order matters: rng must be initialised before src and dst, which both draw from it. The
// fixed seed repeats the same pixels every run, and dst differs from src because it continues the
// sequence.
struct Frame {
    std::mt19937 rng{42};
    RawBitmapPtr src = test_pixels::Make(kWidth, kHeight, 32, rng, test_pixels::Fill::MixedAlpha);
    RawBitmapPtr dst = test_pixels::Make(kWidth, kHeight, 32, rng, test_pixels::Fill::MixedAlpha);
    CRawGraph canvas;
    Frame() {
        canvas.Create(kWidth, kHeight, 32);
        // Copies by dst's size, so the canvas must keep the same dimensions and 32-bit depth as
        // dst.
        std::memcpy(canvas.GetRawBitmap().bits, dst->bits, dst->GetDataSize());
    }
};

Frame& Shared() {
    static Frame frame;
    return frame;
}

void Report(benchmark::State& state) {
    // Multiplying from the left keeps the product in 64 bits: a frame is 8,294,400 bytes, so 259
    // iterations already pass the range of a 32-bit int.
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}

template <bool Fast>
void AlphaBlend(benchmark::State& state) {
    Frame& f = Shared();
    const int alpha = int(state.range(0));
    for (auto _ : state) {
        // Fast is a template constant, so the choice costs nothing in the loop, but both branches
        // must compile in either instantiation.
        if (Fast)
            BlitRect(f.dst.get(), kFrame, f.src.get(), 0, 0, 0x203, uint8_t(alpha));
        else
            ref::Blit(*f.dst, kFrame, f.src.get(), nullptr, 0, 0, nullptr, 0, 0, 0x203, alpha);
        // Makes the compiler treat the pixels as read, so it cannot drop the writes.
        benchmark::ClobberMemory();
    }
    Report(state);
}
BENCHMARK_TEMPLATE(AlphaBlend, true)
    ->Name("AlphaBlendFast")
    ->Arg(255)
    ->Arg(128)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(AlphaBlend, false)
    ->Name("AlphaBlendScalar")
    ->Arg(255)
    ->Arg(128)
    ->Unit(benchmark::kMillisecond);

template <bool Fast>
void FillBlend(benchmark::State& state) {
    Frame& f = Shared();
    const ColorAlpha colour(0x3366CC, 128);
    // The scalar formula takes colour bytes already multiplied by alpha, rounded down: 0x33 is 51,
    // and 51 * 128 / 255 gives 25. Change these together with colour above, or the two variants
    // draw different fills.
    const uint8_t p[4] = {0x33 * 128 / 255, 0x66 * 128 / 255, 0xCC * 128 / 255, 128};
    for (auto _ : state) {
        if (Fast)
            f.canvas.FillRect(nullptr, colour, 0x203);
        else
            ref::Blit(f.canvas.GetRawBitmap(), kFrame, nullptr, p, 0, 0, nullptr, 0, 0, 0x203, 255);
        benchmark::ClobberMemory();
    }
    Report(state);
}
BENCHMARK_TEMPLATE(FillBlend, true)->Name("FillBlendFast")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FillBlend, false)->Name("FillBlendScalar")->Unit(benchmark::kMillisecond);

template <bool Fast>
void FadeRect(benchmark::State& state) {
    Frame& f = Shared();
    for (auto _ : state) {
        if (Fast)
            f.canvas.FadeRect(250, nullptr);
        else
            ref::Scale(f.canvas.GetRawBitmap(), kFrame, 250);
        benchmark::ClobberMemory();
    }
    Report(state);
}
BENCHMARK_TEMPLATE(FadeRect, true)->Name("FadeRectFast")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FadeRect, false)->Name("FadeRectScalar")->Unit(benchmark::kMillisecond);

// Arg 0: towards transparent, 1: towards a colour. The cost does not depend on the pixels, so passes
// need not start from the same ones.
template <bool Fast, bool Vertical>
void FadeRamp(benchmark::State& state) {
    Frame& f = Shared();
    const bool toColour = state.range(0);
    const ColorAlpha colour(0x3366CC, 200);
    // The same premultiplied form at alpha 200: 40, 80, 160, 200.
    const uint8_t q[4] = {0x33 * 200 / 255, 0x66 * 200 / 255, 0xCC * 200 / 255, 200};
    for (auto _ : state) {
        // The scalar call takes direction and target as arguments, so one call covers what needs
        // four methods on the fast side.
        if (!Fast)
            ref::Fade(f.canvas.GetRawBitmap(), kFrame, kFrame, toColour ? q : nullptr, true, Vertical);
        else if (Vertical)
            toColour ? f.canvas.FadeRectVertToColor(kFrame, colour, true)
                     : f.canvas.FadeRectVert(kFrame, true);
        else
            toColour ? f.canvas.FadeRectHorzToColor(kFrame, colour, true)
                     : f.canvas.FadeRectHorz(kFrame, true);
        benchmark::ClobberMemory();
    }
    Report(state);
}
BENCHMARK_TEMPLATE(FadeRamp, true, true)->Name("FadeVertFast")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FadeRamp, false, true)
    ->Name("FadeVertScalar")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FadeRamp, true, false)
    ->Name("FadeHorzFast")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FadeRamp, false, false)
    ->Name("FadeHorzScalar")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
