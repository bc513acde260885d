// The staged library with the test plug-in, built for the same architecture, in its "Plugins" folder:
// the plug-in hears what a player's start, song, seeks and stop bring, and reads the lyrics back
// through the host interface.

#include "system_fixture.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST_F(SystemTest, APluginInThePluginsFolderHearsTheSongItsLinesAndTheStop) {
    const std::wstring plugins = Join(m_root, L"Plugins");
    ASSERT_TRUE(CreateDirectoryW(plugins.c_str(), nullptr));
    ASSERT_TRUE(CopyFileW(TS_SYSTEM_PLUGIN, Join(plugins, L"tsp_recorder.dll").c_str(), FALSE))
        << "no test plug-in at " << Utf8(TS_SYSTEM_PLUGIN);
    const std::wstring log = Join(plugins, L"tsp_recorder.log");
    const auto recorded = [&] { return Lines(ReadBytes(log)); };

    const std::wstring song = FixtureSong(L"beside", L"Beside The Song");
    ASSERT_TRUE(StartWith(song));
    ASSERT_TRUE(WaitForFixtureLyrics());
    // Each seek lands in the middle of a line's second half: its change, then its half.
    const struct {
        uint32_t position;
        std::string line, half;
    } kSteps[] = {{7500, "line 1 5000 9000 Birch and river", "half 1"},
                  {19500, "line 4 17000 21000 Ember night", "half 4"},
                  {3500, "line 0 1000 5000 Amber morning", "half 0"}};
    for (const auto& step : kSteps) {
        m_session->Seek(step.position);
        EXPECT_TRUE(PumpUntil(
            [&] {
                const std::vector<std::string> lines = recorded();
                return Has(lines, step.line) && Has(lines, step.half) &&
                       Has(lines, "position " + std::to_string(step.position));
            },
            kLyricsTimeoutMs))
            << "at " << step.position << " ms: " << ReadBytes(log);
    }
    m_session->Stop();

    const std::vector<std::string> lines = recorded();
    ASSERT_GE(lines.size(), 2u) << ReadBytes(log);
    EXPECT_EQ(lines.front(), "init");
    EXPECT_EQ(lines.back(), "quit");
    EXPECT_TRUE(Has(lines, "song Quill Avenue - Beside The Song 25000")) << ReadBytes(log);
    // Five lines and the empty one that ends the last.
    const std::string lyrics = "lyrics 6 [Amber morning] 1000 5000 window 1 song " + Utf8(song);
    EXPECT_TRUE(Has(lines, lyrics)) << ReadBytes(log);
}
