#include "base/fmt_str.h"
#include "lyrics/formats/lrc.h"
#include "lyrics/lyrics_document.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// An LRC text of n lines, some with word times and some with a second time tag a minute later, as
// repeated choruses are written.
std::wstring MakeLrc(int n) {
    std::wstring text = L"[ti:Bench]\r\n[ar:Nobody]\r\n";
    wchar_t tag[40];
    for (int i = 0; i < n; ++i) {
        int ms = i * 1500;
        FormatStr(tag, 40, L"[%02d:%02d.%02d]", ms / 60000, ms / 1000 % 60, ms / 10 % 100);
        text += tag;
        if (i % 10 == 0) {
            int again = ms + 60000;
            FormatStr(tag, 40, L"[%02d:%02d.%02d]", again / 60000, again / 1000 % 60, again / 10 % 100);
            text += tag;
        }
        text += i % 3 ? L"A line of the lyrics, number " : L"Word <00:00.50>by <00:01.00>word ";
        text += std::to_wstring(i) + L"\r\n";
    }
    return text;
}

// Loading as a file load does: parse, tidy the times, and take the digest of the saved state. The time
// of 100,000 lines should stay within 15 times that of 10,000.
void ParseLrc(benchmark::State& state) {
    std::wstring text = MakeLrc(int(state.range(0)));
    for (auto _ : state) {
        CTSData doc;
        CLrcParser(doc).LoadFromText(text, false, true);
        doc.MarkSaved();
        benchmark::DoNotOptimize(doc.GetLineCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ParseLrc)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace
