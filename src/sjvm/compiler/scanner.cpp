/*
 * Cuts script text into tokens, one for each call of Next. Next loops over white space, comments
 * and dropped modifiers until something yields a token, choosing its branch by the byte at m_pos.
 * SkipBlockComment and ScanString advance the same m_pos and m_line, so Next carries on where they
 * stop. Token texts are views into the source, which must outlive them.
 */
#include "sjvm/compiler/scanner.h"

#include <string>

namespace {

struct Spelling {
    std::string_view text;
    Tok kind;
};

// Words that are tokens; Tok::End marks the modifiers that are dropped like white space.
constexpr Spelling kWords[] = {
    {"private", Tok::End},
    {"protected", Tok::End},
    {"public", Tok::End},
    {"interface", Tok::Interface},
    {"implements", Tok::Implements},
    {"extends", Tok::Extends},
    {"abstract", Tok::Abstract},
    {"class", Tok::Class},
    {"native", Tok::Native},
    {"import", Tok::Import},
    {"package", Tok::Package},
    {"static", Tok::Static},
    {"new", Tok::New},
    {"if", Tok::If},
    {"else", Tok::Else},
    {"while", Tok::While},
    {"do", Tok::Do},
    {"for", Tok::For},
    {"break", Tok::Break},
    {"continue", Tok::Continue},
    {"try", Tok::Try},
    {"catch", Tok::Catch},
    {"throw", Tok::Throw},
    {"throws", Tok::Throws},
    {"return", Tok::Return},
    {"true", Tok::True},
    {"false", Tok::False},
    {"null", Tok::Null},
};

// Two-character operators first: the longest match wins.
constexpr Spelling kOperators[] = {
    {"&&", Tok::AndAnd},     {"||", Tok::OrOr},        {"<=", Tok::LessEqual}, {">=", Tok::GreaterEqual},
    {"==", Tok::EqualEqual}, {"!=", Tok::NotEqual},    {"++", Tok::PlusPlus},  {"--", Tok::MinusMinus},
    {"+=", Tok::PlusAssign}, {"-=", Tok::MinusAssign}, {"<", Tok::Less},       {">", Tok::Greater},
    {"(", Tok::LeftParen},   {")", Tok::RightParen},   {":", Tok::Colon},      {";", Tok::Semicolon},
    {"{", Tok::LeftBrace},   {"}", Tok::RightBrace},   {",", Tok::Comma},      {".", Tok::Dot},
    {"=", Tok::Assign},      {"+", Tok::Plus},         {"-", Tok::Minus},      {"*", Tok::Star},
    {"/", Tok::Slash},
};

// Plain ASCII ranges: char may be signed, and the isdigit family is undefined for the negative
// values that bytes of 128 or more then take.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsWordStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsWordChar(char c) {
    return IsWordStart(c) || IsDigit(c);
}

} // namespace

Token CScriptScanner::Next() {
    for (;;) {
        if (AtEnd())
            return {Tok::End, {}, m_line};
        const size_t start = m_pos;
        const char c = m_source[m_pos];
        if (c == '\n') {
            ++m_line;
            ++m_pos;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++m_pos;
        } else if (c == '/' && Peek(1) == '/') {
            // Stops in front of the line feed, so that the branch above counts it.
            while (!AtEnd() && m_source[m_pos] != '\n')
                ++m_pos;
        } else if (c == '/' && Peek(1) == '*') {
            // Both opening characters go first; otherwise a slash right after the star would close
            // the comment at once.
            m_pos += 2;
            SkipBlockComment();
        } else if (IsDigit(c) || ((c == '+' || c == '-') && IsDigit(Peek(1)))) {
            // A sign joins the number whatever stands before it: "a-1" gives the identifier a and
            // the number -1, while "a - 1" gives a Minus between them.
            ++m_pos;
            while (IsDigit(Peek()))
                ++m_pos;
            return Make(Tok::Number, start);
        } else if (IsWordStart(c)) {
            while (IsWordChar(Peek()))
                ++m_pos;
            const std::string_view word = m_source.substr(start, m_pos - start);
            Tok kind = Tok::Identifier;
            for (const Spelling& w : kWords)
                if (w.text == word)
                    kind = w.kind;
            // A dropped modifier returns nothing, and the loop goes on behind it.
            if (kind != Tok::End)
                return Make(kind, start);
        } else if (c == '"') {
            ++m_pos;
            return ScanString();
        } else {
            // substr cuts off at the end of the source, so a two-character operator cannot match a
            // lone last byte.
            for (const Spelling& op : kOperators) {
                if (m_source.substr(m_pos, op.text.size()) == op.text) {
                    m_pos += op.text.size();
                    return Make(op.kind, start);
                }
            }
            // Stepping over the byte keeps the next call from meeting it again.
            ++m_pos;
            m_diagnostics.Write(3005, m_line, "Unrecognized character: " + std::string(1, c) + "\n");
            return Make(Tok::BadChar, start);
        }
    }
}

void CScriptScanner::SkipBlockComment() {
    while (!AtEnd()) {
        const char c = m_source[m_pos++];
        if (c == '\n')
            ++m_line;
        else if (c == '*' && Peek() == '/') {
            ++m_pos;
            return;
        }
    }
    // The comment has run to the end of the source, so Next returns Tok::End after this message.
    m_diagnostics.Write(0, m_line, "EOF in comment");
}

// After the opening quote. A backslash keeps the next byte, whatever it is, and stays in the text too.
Token CScriptScanner::ScanString() {
    const size_t start = m_pos;
    while (!AtEnd()) {
        const char c = m_source[m_pos];
        if (c == '"') {
            // Made before the closing quote is consumed, which keeps the quote out of the text.
            Token token = Make(Tok::String, start);
            ++m_pos;
            return token;
        }
        ++m_pos;
        // A raw line feed ends the string as Tok::BadChar; it is consumed here and so must be
        // counted here.
        if (c == '\n') {
            ++m_line;
            break;
        }
        if (c == '\\') {
            if (AtEnd())
                break;
            ++m_pos;
        }
    }
    return Make(Tok::BadChar, start);
}
