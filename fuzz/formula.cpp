// Layout formulas on any text: evaluation never reads past the text, traps or overflows, and folding the
// trailing constants keeps the value whenever both forms evaluate. (A tail folded to nothing may leave
// a text without operand, such as "()" from "()-1+1", which no longer evaluates: a quirk kept as is.)

#include "skin/formula.h"
#include "check.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Bytes above ASCII become characters beyond Latin-1, which the tokeniser must refuse.
    std::wstring text;
    for (size_t i = 0; i < size; ++i)
        text += static_cast<wchar_t>(data[i] < 0x80 ? data[i] : 0x100 + data[i]);

    const FormulaVar tables[][3] = {{{L'w', 200}, {L'h', 100}, {0, 0}},
                                    {{L'w', INT_MAX}, {L'h', INT_MIN}, {0, 0}},
                                    {{L'w', -1}, {L'h', 0}, {0, 0}}};
    const std::wstring folded = CFormula::FoldTrailingConstants(text);
    Check(CFormula::FoldTrailingConstants(folded) == folded);
    for (const FormulaVar* variables : tables) {
        int32_t value = 0;
        if (!CFormula::EvaluateText(text, variables, value))
            continue;
        int32_t foldedValue = 0;
        if (CFormula::EvaluateText(folded, variables, foldedValue))
            Check(foldedValue == value);
    }
    return 0;
}
