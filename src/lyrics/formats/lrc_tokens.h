#pragma once

// The LRC text cut into tokens, and the tags among them recognised. Pure text work on views; no
// windows.h.

#include <cstdint>
#include <string_view>
#include <vector>

enum LrcTokenKind : int {
    kLrcTokenTag = 0,       // a bracket tag, brackets included
    kLrcTokenText = 1,      // a run of text up to a tag or the end of the line
    kLrcTokenEnd = 2,       // end of the text
    kLrcTokenLineBreak = 3, // CR LF, LF or CR
};

struct LrcToken {
    int kind;
    std::wstring_view text; // into the text being read
};

// Cuts text (up to its first zero character) into tokens, in order, ending with an end token.
void SplitLrcTokens(std::wstring_view text, std::vector<LrcToken>& tokens);

enum LrcTagKind : int {
    kLrcTagVersion = 0,
    kLrcTagArtist = 1,
    kLrcTagTitle = 2,
    kLrcTagAlbum = 3,
    kLrcTagBy = 4,
    kLrcTagOffset = 5,
    kLrcTagEncoding = 6,
    kLrcTagUnknown = 9,
    kLrcTagTime = 10,
};

// Kind of a tag token: the ID tags by their name, a time tag ("[mm:ss.xx]" and its relatives), or
// unknown.
int ClassifyLrcTag(std::wstring_view tag);
// A time tag's value in ms: minutes, seconds and a fraction whose digits count as tenths, hundredths
// or (three and more) milliseconds.
int64_t ParseLrcTimeTag(std::wstring_view tag);
// The text between the first ':' and the closing ']'.
std::wstring_view GetLrcTagValue(std::wstring_view tag);
// A word time "<mm:ss.xx>" (exactly two digits each) at pos; its value in ms.
constexpr size_t kLrcWordTimeLength = 10;
bool ParseLrcWordTime(std::wstring_view text, size_t pos, int64_t& time);
