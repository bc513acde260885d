#pragma once

// Cuts a script file into tokens. The text is 8-bit; identifiers, keywords and operators are ASCII, and
// bytes of 128 or more belong only in string literals and comments. Works on a bounded view.

#include "sjvm/diagnostics.h"

#include <cstdint>
#include <string_view>

enum class Tok : int32_t {
    End = 0,
    Identifier,
    Number, // an optional sign directly followed by digits: "+5" is one token
    String, // the text between the quotes, backslashes and all
    BadChar,
    // Keywords.
    Interface, // scanned but never accepted, like Implements, Abstract and Colon
    Implements,
    Extends,
    Abstract,
    Class,
    Native,
    Import,
    Package,
    Static,
    New,
    If,
    Else,
    While,
    Do,
    For,
    Break,
    Continue,
    Try,
    Catch,
    Throw,
    Throws,
    Return,
    True,
    False,
    Null,
    // Operators and punctuation.
    AndAnd,
    OrOr,
    LessEqual,
    GreaterEqual,
    Less,
    Greater,
    EqualEqual,
    NotEqual,
    LeftParen,
    RightParen,
    Colon,
    Semicolon,
    LeftBrace,
    RightBrace,
    Comma,
    Dot,
    Assign,
    PlusPlus,
    MinusMinus,
    PlusAssign,
    MinusAssign,
    Plus,
    Minus,
    Star,
    Slash,
};

struct Token {
    Tok kind = Tok::End;
    std::string_view text; // identifiers, numbers and strings: a view into the source
    int32_t line = 0;      // the line counter after the token
};

class CScriptScanner {
public:
    // The line counter starts at 1.
    CScriptScanner(std::string_view source, ISjvmDiagnostics& diagnostics)
        : m_source(source), m_diagnostics(diagnostics) {}

    // The next token; Tok::End at the end of input, and again after it.
    Token Next();
    // The current line: 1 plus every line feed consumed so far.
    int32_t Line() const { return m_line; }

private:
    bool AtEnd() const { return m_pos >= m_source.size(); }
    char Peek(size_t ahead = 0) const {
        return m_pos + ahead < m_source.size() ? m_source[m_pos + ahead] : '\0';
    }
    Token Make(Tok kind, size_t start) const { return {kind, m_source.substr(start, m_pos - start), m_line}; }
    void SkipBlockComment();
    Token ScanString();

    std::string_view m_source;
    ISjvmDiagnostics& m_diagnostics;
    size_t m_pos = 0;
    int32_t m_line = 1;
};
