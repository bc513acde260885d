/*
 * Pins down how CFormula evaluates layout expressions and how it stores them. The Eval helper
 * merges the success flag and the output value of EvaluateText into one optional, so a table row
 * can expect either a number or a refusal. The storage test goes through SetText, SetInt and
 * CopyText instead and compares the text that GetText returns.
 */
#include "skin/formula.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

// The entry named 0 ends the array, since no length is passed with it.
const FormulaVar kWidth200[] = {{L'w', 200}, {L'h', 100}, {0, 0}};

std::optional<int32_t> Eval(const std::wstring& text, const FormulaVar* variables = kWidth200) {
    int32_t value = 0;
    if (!CFormula::EvaluateText(text, variables, value))
        return std::nullopt;
    return value;
}

TEST(FormulaTest, EvaluatesLikeTheLayoutsOfSkins) {
    // An odd width leaves a remainder: (101-10)/2 is 91/2, which truncates to 45.
    const FormulaVar width101[] = {{L'w', 101}, {0, 0}};
    struct Case {
        const wchar_t* text;
        const FormulaVar* variables;
        std::optional<int32_t> value;
    } cases[] = {
        {L"w-30", kWidth200, 170},
        {L"(w-10)/2", width101, 45},
        {L"-w", kWidth200, -200},
        {L"-w+5", kWidth200, -195},
        {L"2*(-3)", kWidth200, std::nullopt}, // a sign works only with nothing else on the stack
        {L"3 4", kWidth200, std::nullopt},
        {L"w)+5", kWidth200, 200}, // the rest after an unmatched ")" is ignored
        {L"(w", kWidth200, std::nullopt},
        {L"x", kWidth200, std::nullopt},
        {L"wh", kWidth200, std::nullopt}, // every letter is a variable of its own
        {L"w*h/3", kWidth200, 6666},
        {L"1+2*3", kWidth200, 7},
        {L"(1+2)*3", kWidth200, 9},
        {L"10-4-3", kWidth200, 3},
        {L"-7/2", kWidth200, -3}, // truncates toward zero
        {L" \tw - 1 ", kWidth200, 199},
        {L"", kWidth200, std::nullopt},
        {L"   ", kWidth200, std::nullopt},
        {L"w", nullptr, std::nullopt},
        {L"12", nullptr, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.text, c.variables), c.value) << testing::PrintToString(std::wstring(c.text));
}

TEST(FormulaTest, BadCharactersDivisionByZeroAndOverflowFail) {
    // One step from either limit leaves the 32-bit range. That includes m/(0-1), because -INT_MIN
    // is 2147483648.
    const FormulaVar extremes[] = {{L'w', INT_MAX}, {L'm', INT_MIN}, {0, 0}};
    for (const wchar_t* text : {L"w,5", L"w.5", L"w%2", L"w\n", L"w\u00e9", L"w/0", L"w/(h-100)", L"m/(0-1)",
                                L"w+1", L"m-1", L"w*2", L"-m", L"2147483648", L"99999999999999999999"})
        EXPECT_EQ(Eval(text, extremes), std::nullopt) << testing::PrintToString(std::wstring(text));
    // The extremes have no h, so there the text fails on the name already; here the divisor really
    // is 100-100 = 0.
    EXPECT_EQ(Eval(L"w/(h-100)", kWidth200), std::nullopt);
    EXPECT_EQ(Eval(L"2147483647", extremes), INT_MAX);
    // INT_MIN has to be reached by subtraction, because the literal 2147483648 is refused.
    EXPECT_EQ(Eval(L"0-2147483647-1", extremes), INT_MIN);
    // A text that stops early is read no further than its own end.
    const std::wstring text = L"w-3(";
    EXPECT_EQ(Eval(std::wstring(text.data(), 3)), 197);
}

TEST(FormulaTest, SetTextFoldsTrailingConstants) {
    struct Case {
        const wchar_t* text;
        const wchar_t* stored;
    } cases[] = {
        {L"w - 10 + 3", L"w-7"},
        {L"w-5+5", L"w"},
        {L"w+0", L"w"},
        {L"100+20", L"120"},
        {L"5", L"5"},
        {L"w*2+5", L"w*2+5"},
        {L"w*2-3+1", L"w*2-2"},
        {L"(w-10)/2", L"(w-10)/2"},
        {L"w+2+3", L"w+5"},
        {L"-5+2", L"-3"},
        {L"w-", L"w-"},
        {L"w- +3", L"w- +3"}, // a sign without number
        {L"w*-3+1", L"w*-3+1"},
        {L"w 5 3", L"w 5 3"},
        {L"w+2147483647+1", L"w+2147483647+1"},
        {L"w-2147483647-1", L"w-2147483647-1"}, // the sum would not read back
    };
    for (const Case& c : cases) {
        CFormula formula;
        // Only the constants at the end are summed: -10+3 turns "w - 10 + 3" into "w-7", and a sum
        // of 0 disappears.
        formula.SetText(c.text);
        EXPECT_EQ(formula.GetText(), c.stored) << testing::PrintToString(std::wstring(c.text));
    }
    CFormula formula;
    formula.SetInt(-12);
    EXPECT_EQ(formula.GetText(), L"-12");
    CFormula copy;
    copy.CopyText(formula);
    int32_t value = 0;
    // No variables are needed, as the copied text is a plain number.
    ASSERT_TRUE(copy.Evaluate(nullptr, value));
    EXPECT_EQ(value, -12);
}

} // namespace
