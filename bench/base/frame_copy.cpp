#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A full-screen 32-bit frame copied with memcpy: the floor that any pass over a frame is measured against.
void FrameCopy(benchmark::State& state) {
    constexpr size_t kBytes = 1920 * 1080 * 4;
    std::vector<uint8_t> from(kBytes, 0x5a), to(kBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBytes);
}
BENCHMARK(FrameCopy)->Unit(benchmark::kMillisecond);

} // namespace
