/*
 * Checks how mixed right-to-left and left-to-right text is put into display order, and how the
 * leading run of one direction is measured. The reordering changes its string in place, so a
 * helper works on a copy and returns it.
 */
#include "MPShared/display/rtl_text.h"

#include <gtest/gtest.h>

namespace {

// Hebrew letters alef, bet, gimel, dalet.
constexpr wchar_t A = 0x05D0, B = 0x05D1, G = 0x05D2, D = 0x05D3;

std::wstring Reordered(std::wstring text) {
    ReorderRtlText(text);
    return text;
}

TEST(ReorderRtlText, Cases) {
    const struct {
        const char* what;
        std::wstring in, out;
    } cases[] = {
        {"a bracketed word and a number: the number first, in reading order",
         {L'(', A, B, G, D, L')', L' ', L'1', L'2', L'3'},
         {L'1', L'2', L'3', L' ', L'(', D, G, B, A, L')'}},
        {"the middle bracket of an odd length is mirrored too", {A, L'(', B}, {B, L')', A}},
        {"Latin keeps its order and its brackets",
         {A, L' ', L'(', L'a', L'b', L')'},
         {L'(', L'a', L'b', L')', L' ', A}},
        {"separators become spaces", {A, L'\t', B, wchar_t(0x2028), G}, {G, L' ', B, L' ', A}},
        {"pure Latin is unchanged", L"(ab) [c]\td", L"(ab) [c]\td"},
    };
    // In the first case plain reversal would give 321 and turned brackets; the digits are put back
    // in order and the brackets mirrored.
    for (const auto& c : cases)
        EXPECT_EQ(Reordered(c.in), c.out) << c.what;
}

TEST(GetDirectionRun, FirstRunAndItsDirection) {
    // Starts true, so the first check proves that false was written.
    bool rtl = true;
    EXPECT_EQ(GetDirectionRun(std::wstring{L'a', L'1', A, B}, &rtl), 2u);
    EXPECT_FALSE(rtl);
    EXPECT_EQ(GetDirectionRun(std::wstring{A, B, L'x'}, &rtl), 2u);
    EXPECT_TRUE(rtl);
    EXPECT_EQ(GetDirectionRun(L"", &rtl), 0u);
}

} // namespace
