#include <windows.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/utf.h"

namespace {

// About 64 KB of lyrics-like text: Latin with accents, Cyrillic and CJK, one short line at a time.
std::string LyricsText() {
    std::string text;
    while (text.size() < 64 * 1024)
        text += "[01:23.45]Über den Fluss, à la fin — по реке домой, 川を渡って帰る\n";
    return text;
}

// Our own decoder, read against the system's conversion of the same text in the same run.
void Utf8ToUtf16Own(benchmark::State& state) {
    const std::string text = LyricsText();
    std::wstring out;
    for (auto _ : state) {
        out.clear();
        Utf8ToUtf16(text, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(Utf8ToUtf16Own);

void Utf8ToUtf16System(benchmark::State& state) {
    const std::string text = LyricsText();
    std::vector<wchar_t> out(text.size());
    for (auto _ : state) {
        int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), int(out.size()));
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(Utf8ToUtf16System);

} // namespace
