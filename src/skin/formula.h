#pragma once

// Layout formulas: small integer expressions over the size of the parent container, such as "w-30" or
// "(w-10)/2". Window-free and bounded, so that it can be fuzzed natively: skins come from strangers.

#include <cstdint>
#include <string>
#include <string_view>

// One row of a variable table; a table ends with a row whose variable is 0.
struct FormulaVar {
    int32_t variable; // the letter's character code
    int32_t value;
};

class CFormula {
public:
    CFormula() = default;
    CFormula(const CFormula&) = default;
    CFormula& operator=(const CFormula&) = default;
    virtual ~CFormula() = default;

    // Stores the text with its trailing "+n" and "-n" terms folded into one ("w - 10 + 3" is "w-7"); a
    // tail that does not parse, or whose sum leaves 32 bits, is kept as it is.
    void SetText(std::wstring_view text);
    // The decimal text of the value, not folded.
    void SetInt(int32_t value);
    void CopyText(const CFormula& other) { m_text = other.m_text; }
    const std::wstring& GetText() const { return m_text; }
    bool IsEmpty() const { return m_text.empty(); }

    // True and the value when the text is a well-formed expression whose variables are all in the table
    // (null counts as empty). A character other than digits, ASCII letters, "+-*/()", space and tab
    // fails, and so do division by zero and any number or intermediate value outside 32 bits.
    bool Evaluate(const FormulaVar* variables, int32_t& result) const;

    // The same on any text, for callers that hold no formula.
    static bool EvaluateText(std::wstring_view text, const FormulaVar* variables, int32_t& result);
    // The folding of SetText on its own.
    static std::wstring FoldTrailingConstants(std::wstring_view text);

private:
    std::wstring m_text;
};
