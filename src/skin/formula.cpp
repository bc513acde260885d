/*
 * Evaluates integer formulas by operator precedence and shortens their constant tails.
 * EvaluateText first turns the whole text into tokens between a Begin and an End mark, then works
 * through them with one stack for operands and one for operators. Arithmetic is done in 64 bits
 * and narrowed after each step, so that a value outside 32 bits becomes a failure and not a
 * wrapped number. FoldTrailingConstants works on the text alone, without the evaluator, and
 * returns the text unchanged whenever the tail is not a plain sum.
 */
#include "skin/formula.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace {

enum class TokenKind : uint8_t { Number, Variable, Plus, Minus, Times, Divide, Open, Close, Begin, End };

// The value is the number itself, or the character code of a variable's letter; it is 0 for the
// other kinds.
struct Token {
    TokenKind kind;
    int32_t value;
};

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}
bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}
bool IsAsciiLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}
bool IsOperand(TokenKind kind) {
    return kind == TokenKind::Number || kind == TokenKind::Variable;
}

// Reads the digit run at text[pos]; nothing when it does not fit 32 bits.
std::optional<int32_t> ReadNumber(std::wstring_view text, size_t& pos) {
    int64_t value = 0;
    bool fits = true;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        value = value * 10 + (text[pos] - L'0');
        if (value > std::numeric_limits<int32_t>::max()) {
            // Setting the value back to 0 keeps a very long digit run from overflowing 64 bits,
            // while the loop still moves pos past the whole run.
            fits = false;
            value = 0;
        }
    }
    if (!fits)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// Fails on a character outside the formula alphabet or a number that is too large. Whether the
// tokens make sense together is left to EvaluateText.
bool Tokenise(std::wstring_view text, std::vector<Token>& tokens) {
    tokens.push_back({TokenKind::Begin, 0});
    size_t pos = 0;
    while (pos < text.size()) {
        const wchar_t c = text[pos];
        if (IsDigit(c)) {
            std::optional<int32_t> number = ReadNumber(text, pos);
            if (!number)
                return false;
            tokens.push_back({TokenKind::Number, *number});
            continue;
        }
        ++pos;
        switch (c) {
        case L'(': tokens.push_back({TokenKind::Open, 0}); break;
        case L')': tokens.push_back({TokenKind::Close, 0}); break;
        case L'*': tokens.push_back({TokenKind::Times, 0}); break;
        case L'+': tokens.push_back({TokenKind::Plus, 0}); break;
        case L'-': tokens.push_back({TokenKind::Minus, 0}); break;
        case L'/': tokens.push_back({TokenKind::Divide, 0}); break;
        case L' ':
        case L'\t': break;
        default:
            if (!IsAsciiLetter(c))
                return false;
            tokens.push_back({TokenKind::Variable, static_cast<int32_t>(c)});
        }
    }
    tokens.push_back({TokenKind::End, 0});
    // Begin and End alone make two tokens, so a text of blanks fails here.
    return tokens.size() >= 3;
}

// Priorities of operator-precedence parsing: on the stack, and arriving.
int InStack(TokenKind kind) {
    switch (kind) {
    case TokenKind::Plus:
    case TokenKind::Minus: return 2;
    case TokenKind::Times:
    case TokenKind::Divide: return 4;
    case TokenKind::Close: return 6;
    default: return 0;
    }
}

int Incoming(TokenKind kind) {
    switch (kind) {
    case TokenKind::Plus:
    case TokenKind::Minus: return 1;
    case TokenKind::Times:
    case TokenKind::Divide: return 3;
    case TokenKind::Open: return 7;
    default: return 0;
    }
}

std::optional<int32_t> LookUp(const FormulaVar* variables, int32_t variable) {
    // The row with variable 0 ends the table, and a null table finds nothing. Letters are compared
    // by code, so "w" and "W" are different variables.
    for (const FormulaVar* v = variables; v && v->variable != 0; ++v) {
        if (v->variable == variable)
            return v->value;
    }
    return std::nullopt;
}

std::optional<int32_t> Narrow(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// Applies the operator to the top of the operand stack. With a single operand only a sign works.
bool Apply(TokenKind op, std::vector<int32_t>& operands) {
    if (operands.empty())
        return false;
    if (operands.size() == 1) {
        if (op == TokenKind::Plus)
            return true;
        if (op != TokenKind::Minus)
            return false;
        std::optional<int32_t> negated = Narrow(-static_cast<int64_t>(operands.back()));
        if (!negated)
            return false;
        operands.back() = *negated;
        return true;
    }
    // The right operand was pushed last and is therefore on top; the order matters for minus and
    // divide.
    const int64_t upper = operands.back();
    operands.pop_back();
    const int64_t lower = operands.back();
    std::optional<int32_t> result;
    switch (op) {
    case TokenKind::Plus: result = Narrow(lower + upper); break;
    case TokenKind::Minus: result = Narrow(lower - upper); break;
    case TokenKind::Times: result = Narrow(lower * upper); break;
    case TokenKind::Divide:
        // A zero divisor leaves the result empty, which fails below. The division is done in 64
        // bits, so the lowest 32-bit value divided by -1 gives 2147483648, which Narrow refuses.
        // Fractions are cut toward zero: -7/2 is -3.
        if (upper != 0)
            result = Narrow(lower / upper);
        break;
    default: break;
    }
    if (!result)
        return false;
    operands.back() = *result;
    return true;
}

} // namespace

// The result is written only on success; on failure the caller's value stays as it was.
bool CFormula::EvaluateText(std::wstring_view text, const FormulaVar* variables, int32_t& result) {
    std::vector<Token> tokens;
    if (text.empty() || !Tokenise(text, tokens))
        return false;

    std::vector<int32_t> operands;
    std::vector<TokenKind> operators{TokenKind::Begin};
    // Starts behind the Begin token, so tokens[i - 1] exists at every step. The index stays put
    // while a stacked operator is applied, and the same token is then compared with the next
    // operator on the stack.
    for (size_t i = 1; i < tokens.size();) {
        const Token& token = tokens[i];
        if (IsOperand(token.kind)) {
            // Two operands in a row, as in "1 2", have no operator between them.
            if (IsOperand(tokens[i - 1].kind))
                return false;
            int32_t value = token.value;
            if (token.kind == TokenKind::Variable) {
                std::optional<int32_t> found = LookUp(variables, token.value);
                if (!found)
                    return false;
                value = *found;
            }
            operands.push_back(value);
            ++i;
            continue;
        }
        const TokenKind top = operators.back();
        const int inStack = InStack(top);
        const int incoming = Incoming(token.kind);
        if (inStack < incoming) {
            operators.push_back(token.kind);
            ++i;
        } else if (inStack == incoming) {
            // Begin, "(", ")" and the end all rank 0 in this comparison, so equality means that a
            // bracket pair closes or that the text is finished.
            if (top == TokenKind::Begin)
                break; // the end, or a ")" without partner: the rest is ignored
            if (token.kind == TokenKind::End)
                return false; // unclosed "("
            operators.pop_back();
            ++i;
        } else {
            if (!Apply(top, operands))
                return false;
            operators.pop_back();
        }
    }
    // More than one value left over means that an operator was missing, as in "2(3)"; none means
    // that there was nothing to compute.
    if (operands.size() != 1)
        return false;
    result = operands.front();
    return true;
}

bool CFormula::Evaluate(const FormulaVar* variables, int32_t& result) const {
    return EvaluateText(m_text, variables, result);
}

void CFormula::SetText(std::wstring_view text) {
    m_text = FoldTrailingConstants(text);
}

void CFormula::SetInt(int32_t value) {
    m_text = std::to_wstring(value);
}

// Walks back over digits, blanks and signs to find the tail, sums its signed terms and writes the
// sum back as one term. For "w/2-3+1" the walk stops at "/", the 2 is skipped as a factor, and
// "-3+1" adds up to -2, giving "w/2-2".
std::wstring CFormula::FoldTrailingConstants(std::wstring_view text) {
    std::wstring unchanged(text); // not const, so that returning it moves
    auto inTail = [](wchar_t c) { return IsDigit(c) || IsBlank(c) || c == L'+' || c == L'-'; };
    size_t start = text.size();
    while (start > 0 && inTail(text[start - 1]))
        --start;
    // A number right after "*" or "/" is a factor, not a term.
    if (start > 0 && (text[start - 1] == L'*' || text[start - 1] == L'/')) {
        size_t pos = start;
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
        if (pos >= text.size() || !IsDigit(text[pos]))
            return unchanged;
        while (pos < text.size() && IsDigit(text[pos]))
            ++pos;
        start = pos;
    }
    // A tail of at most one character holds no signed number that could be folded.
    if (text.size() - start <= 1)
        return unchanged;

    int64_t sum = 0;
    size_t pos = start;
    auto skipBlanks = [&] {
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
    };
    // Only at the very start of the text may a number stand without a sign: "5+3" becomes "8".
    // After a letter or bracket each term needs its "+" or "-".
    if (start == 0) {
        skipBlanks();
        if (pos < text.size() && IsDigit(text[pos])) {
            std::optional<int32_t> number = ReadNumber(text, pos);
            if (!number)
                return unchanged;
            sum = *number;
        }
    }
    for (skipBlanks(); pos < text.size(); skipBlanks()) {
        const wchar_t sign = text[pos++];
        if (sign != L'+' && sign != L'-')
            return unchanged;
        skipBlanks();
        if (pos >= text.size() || !IsDigit(text[pos]))
            return unchanged;
        std::optional<int32_t> number = ReadNumber(text, pos);
        if (!number)
            return unchanged;
        sum += sign == L'+' ? *number : -static_cast<int64_t>(*number);
        // Tested after each term, so a sum that leaves 32 bits midway keeps the text even if later
        // terms would bring it back.
        if (!Narrow(sum))
            return unchanged;
    }
    // Its decimal text would not read back as a number.
    if (sum == std::numeric_limits<int32_t>::min())
        return unchanged;

    std::wstring folded(text.substr(0, start));
    if (folded.empty())
        return std::to_wstring(sum);
    // A negative sum brings its own minus sign, and a sum of 0 drops the tail: "w+3-3" becomes
    // "w".
    if (sum > 0)
        folded += L'+';
    if (sum != 0)
        folded += std::to_wstring(sum);
    return folded;
}
