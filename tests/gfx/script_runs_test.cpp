/*
 * Checks how 16-bit text units map to script rows, how they map to font keys, and how a string
 * splits into runs of one key. The expected rows are written as ranges and compared unit by unit,
 * while the run tests gather what the callback reports into a vector.
 */
#include "gfx/script_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GfxText::ScriptRun;

// The rows as plain ranges; every unit of the 16-bit space is checked against them.
struct Range {
    // Both ends are inclusive, and each range starts where the one before it ended, so the table
    // leaves no unit unchecked.
    uint32_t first, last;
    int row;
};
constexpr Range kRows[] = {
    {0x0000, 0x02FF, 14}, {0x0300, 0x03FF, 10}, {0x0400, 0x04FF, 9},  {0x0500, 0x05FF, 11},
    {0x0600, 0x06FF, 4},  {0x0700, 0x0DFF, 0},  {0x0E00, 0x0E7F, 15}, {0x0E80, 0x10FF, 0},
    {0x1100, 0x11FF, 13}, {0x1200, 0x1DFF, 0},  {0x1E00, 0x1EFF, 14}, {0x1F00, 0x1FFF, 10},
    {0x2000, 0x21FF, 14}, {0x2200, 0x2DFF, 0},  {0x2E00, 0x9FFF, 7},  {0xA000, 0xABFF, 0},
    {0xAC00, 0xD7FF, 13}, {0xD800, 0xF8FF, 0},  {0xF900, 0xFAFF, 7},  {0xFB00, 0xFEFF, 4},
    {0xFF00, 0xFFFF, 7},
};

TEST(ScriptRunsTest, EveryUnitFallsInItsRow) {
    // The counter is wider than a unit: a 16-bit one would wrap from 0xFFFF to 0 and the last
    // range would never end.
    for (const Range& range : kRows)
        for (uint32_t unit = range.first; unit <= range.last; ++unit)
            ASSERT_EQ(GfxText::ScriptRow(uint16_t(unit)), range.row) << std::hex << unit;
}

TEST(ScriptRunsTest, KeysAreTheRowsCharsets) {
    // Latin, Cyrillic and row-less scripts share the Latin face.
    struct Case {
        // Several rows can share a key: 0x0416 is in row 9 and 0x0710 in row 0, yet both give 1 as
        // L'a' in row 14 does.
        wchar_t unit;
        uint8_t key;
    } cases[] = {{L'a', 1},     {0x0416, 1},   {0x0710, 1},   {0x03B1, 161}, {0x05D0, 177},
                 {0x0627, 178}, {0x0E01, 222}, {0xAC00, 129}, {0x6F22, 134}, {0xFF21, 134}};
    for (const Case& c : cases)
        EXPECT_EQ(GfxText::ScriptRunKey(uint16_t(c.unit)), c.key) << std::hex << int(c.unit);
}

std::vector<ScriptRun> Runs(const std::wstring& text) {
    std::vector<ScriptRun> runs;
    GfxText::ForEachScriptRun(text.c_str(), int(text.size()),
                              [&](const ScriptRun& run) { runs.push_back(run); });
    return runs;
}

TEST(ScriptRunsTest, SplitsWhereTheKeyChangesAndSpacesJoinTheRunBefore) {
    // Expected runs are start, length and key. In the Greek case the space at index 2 joins the
    // run before it, so that run has length 3 and the Latin one starts at 3. The last text is two
    // literals because a hex escape would otherwise take the b as another digit.
    struct Case {
        std::wstring text;
        std::vector<ScriptRun> runs;
    } cases[] = {
        {L"", {}},
        {L"ab\x6F22\x5B57", {{0, 2, 1}, {2, 2, 134}}},
        {L"\x03B1\x03B2 ab", {{0, 3, 161}, {3, 2, 1}}},
        {L"\x041F\x0440\x0438 abc", {{0, 7, 1}}},
        // The first key is the Latin one: a leading space stays Latin, a leading Greek word does not.
        {L" \x03B1", {{0, 1, 1}, {1, 1, 161}}},
        {L"\x03B1 ", {{0, 2, 161}}},
        {L"a\x05D0"
         L"b",
         {{0, 1, 1}, {1, 1, 177}, {2, 1, 1}}},
    };
    for (const Case& c : cases) {
        const std::vector<ScriptRun> runs = Runs(c.text);
        // Must stop the test on a mismatch, as the loop below indexes both vectors by one count.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.runs.size();
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].start, c.runs[i].start) << i;
            EXPECT_EQ(runs[i].length, c.runs[i].length) << i;
            EXPECT_EQ(runs[i].key, c.runs[i].key) << i;
        }
    }
}

} // namespace
