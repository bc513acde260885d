/*
 * Scores how well a lyrics file or a candidate's title and artist fit a song. Texts are compared
 * through cursors that step over decorations, and the comparisons yield a match level, which a
 * table turns into a score for the file type. A file's name takes one of two routes: compared
 * whole in letters-only mode, or split into artist and title first. CompareTitles moves the
 * cursors it is given, so code that compares the same text twice must start again from a copy.
 */
#include "lyrics/search/title_match.h"

#include "base/web_text.h"
#include "lyrics/lyrics_kinds.h"
#include "lyrics/lyrics_parser.h"

#include <algorithm>
#include <cstdint>

namespace {

// wchar_t is signed on some platforms; the rules speak of unsigned units.
uint32_t Unit(wchar_t c) {
    return uint32_t(c) & 0xFFFF;
}

bool InLowByteRange(wchar_t c, uint32_t first, uint32_t last) {
    uint32_t low = Unit(c) & 0xFF;
    return low >= first && low <= last;
}

bool IsAsciiLetter(wchar_t c) {
    uint32_t u = Unit(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool IsSignificantAscii(uint32_t u, bool lettersOnly) {
    if (u >= '0' && u <= '9')
        return !lettersOnly;
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

wchar_t ClosingBracket(wchar_t c) {
    switch (Unit(c)) {
    case '(': return L')';
    case '[': return L']';
    case 0xFF08: return wchar_t(0xFF09);
    default: return 0;
    }
}

// Takes its views by value, so the caller's cursors stay where they are.
bool AgreeWholly(std::wstring_view a, std::wstring_view b, bool lettersOnly) {
    return CompareTitles(a, b, lettersOnly);
}

// Advances text past prefix when the text starts with it as CompareTitles sees it.
bool StartsWithTitle(std::wstring_view& text, std::wstring_view prefix, bool lettersOnly) {
    // The result is ignored because text may well go on after the prefix; only a used-up prefix
    // counts. On failure text may have moved too, so the caller must go back to its original view.
    CompareTitles(text, prefix, lettersOnly);
    return prefix.empty();
}

// The title part of a file name agrees with the start of the title, and the name's artist part with the
// rest of it: "Band - Song" for the title "Song Band".
bool TitleThenArtistAgree(std::wstring_view titlePart, std::wstring_view artistPart, std::wstring_view title,
                          bool lettersOnly) {
    // For "Band - Song" and the title "Song Band" this uses up "Song" and leaves title at "Band"
    // for the artist part. A title part that agrees wholly is refused here, as nothing would be
    // left for the artist.
    if (CompareTitles(titlePart, title, lettersOnly) || !titlePart.empty())
        return false;
    return AgreeWholly(artistPart, title, lettersOnly);
}

// The name starts with the artist and its rest agrees wholly with the title.
bool ArtistThenTitleAgree(std::wstring_view name, std::wstring_view artist, bool artistLettersOnly,
                          std::wstring_view title, bool lettersOnly) {
    return StartsWithTitle(name, artist, artistLettersOnly) && AgreeWholly(name, title, lettersOnly);
}

std::wstring_view FileNamePart(std::wstring_view path) {
    size_t sep = path.rfind(L'\\');
    return sep == std::wstring_view::npos ? path : path.substr(sep + 1);
}

std::wstring_view WithoutExtension(std::wstring_view name) {
    // Without a dot rfind gives npos and the whole name stays; "a.b.lrc" becomes "a.b".
    return name.substr(0, name.rfind(L'.'));
}

// Rows are match levels 0 to 4, columns SRT, TXT and LRC. SearchFolderFiles wants more than 10, so
// a partly matching TXT (10) drops out while an SRT (35) or LRC (33) stays.
constexpr int kScoreTable[5][3] = {{0, 0, 0}, {35, 10, 33}, {44, 35, 40}, {65, 60, 65}, {70, 61, 70}};

} // namespace

std::wstring_view SkipTitleDecorations(std::wstring_view text, bool lettersOnly) {
    while (!text.empty()) {
        if (wchar_t close = ClosingBracket(text[0])) {
            size_t end = text.find(close, 1);
            // The first closing bracket ends the part, as nesting is not tracked: "(a (b) c) d"
            // goes on at " c) d". Every pass removes at least one unit, so the loop ends.
            text.remove_prefix(end == std::wstring_view::npos ? 1 : end + 1);
            continue;
        }
        uint32_t u = Unit(text[0]);
        if (u >= 128) {
            if (InLowByteRange(text[0], 0xA1, 0xA3) && text.size() >= 2 &&
                InLowByteRange(text[1], 0xA1, 0xFE)) {
                text.remove_prefix(2);
                continue;
            }
            return text;
        }
        if (IsSignificantAscii(u, lettersOnly))
            return text;
        text.remove_prefix(1);
    }
    return text;
}

std::wstring NormalizeTitle(std::wstring_view text, bool lettersOnly) {
    std::wstring out;
    for (text = SkipTitleDecorations(text, lettersOnly); !text.empty();
         text = SkipTitleDecorations(text, lettersOnly)) {
        // The second unit is copied unexamined, even if it is punctuation that would otherwise be
        // skipped. A last unit standing alone is copied by itself.
        size_t n = Unit(text[0]) >= 128 && text.size() >= 2 ? 2 : 1;
        out.append(text.substr(0, n));
        text.remove_prefix(n);
    }
    return out;
}

// The inner loop consumes identical units; the outer one steps over a single pair of letters
// differing in case and resumes. On a mismatch both cursors rest on the first differing
// significant characters, which callers use to compare the remainder. Two texts without
// significant characters agree.
bool CompareTitles(std::wstring_view& a, std::wstring_view& b, bool lettersOnly) {
    for (;;) {
        a = SkipTitleDecorations(a, lettersOnly);
        b = SkipTitleDecorations(b, lettersOnly);
        while (!a.empty() && !b.empty() && a[0] == b[0]) {
            a = SkipTitleDecorations(a.substr(1), lettersOnly);
            b = SkipTitleDecorations(b.substr(1), lettersOnly);
        }
        // Setting bit 0x20 folds case, 'A' (0x41) becoming 'a' (0x61). The letter tests confine
        // this to ASCII; without them 0xC9 and 0xE9 would count as equal.
        if (a.empty() || b.empty() || !IsAsciiLetter(a[0]) || !IsAsciiLetter(b[0]) ||
            (Unit(a[0]) | 0x20) != (Unit(b[0]) | 0x20))
            break;
        a.remove_prefix(1);
        b.remove_prefix(1);
    }
    return a.empty() && b.empty();
}

bool FindArtistTitleSeparator(std::wstring_view name, size_t& position, size_t& length) {
    // The order matters: "A-B - Song" must split at the spaced hyphen, not at the one inside the
    // artist.
    static constexpr std::wstring_view kSeparators[] = {L" - ", L" \xFF0D ", L"-"};
    for (std::wstring_view separator : kSeparators) {
        position = name.find(separator);
        if (position != std::wstring_view::npos) {
            length = separator.size();
            return true;
        }
    }
    return false;
}

bool HasSignificantChars(std::wstring_view title) {
    return !SkipTitleDecorations(title, true).empty();
}

int GetMatchScore(int level, int mode) {
    // Keeps the table index in range, negative levels included.
    if (level < 0 || level > kMatchArtistTitle)
        return 0;
    switch (mode) {
    case kFileTypeSrt: return kScoreTable[level][0];
    case kFileTypeTxt: return kScoreTable[level][1];
    case kFileTypeLrc: return kScoreTable[level][2];
    default: return 1;
    }
}

int GetArtistTitleMatchLevel(std::wstring_view titleA, std::wstring_view artistA, std::wstring_view titleB,
                             bool lettersOnly, std::wstring_view artistB) {
    if (!artistB.empty()) {
        if (AgreeWholly(titleA, titleB, lettersOnly))
            return AgreeWholly(artistA, artistB, lettersOnly) ? kMatchArtistTitle : kMatchTitle;
        // Also accepts the parts in swapped order, as from a file named "title - artist".
        if (AgreeWholly(artistA, titleB, lettersOnly) && AgreeWholly(titleA, artistB, lettersOnly))
            return kMatchArtistTitle;
        return kMatchNone;
    }
    std::wstring_view a = titleA, b = titleB;
    if (CompareTitles(a, b, lettersOnly))
        return kMatchTitle;
    // titleA is used up, so it is a prefix of titleB. With titleA "Song" and artistA "Band", "Song
    // Band" gives kMatchTitleRunTogether and "Song Two" kMatchPartly.
    if (a.empty())
        return AgreeWholly(artistA, b, lettersOnly) ? kMatchTitleRunTogether : kMatchPartly;
    // The comparison above moved b, so it starts afresh for the other order, "Band Song".
    b = titleB;
    if (StartsWithTitle(b, artistA, lettersOnly) && !b.empty() && AgreeWholly(titleA, b, lettersOnly))
        return kMatchTitleRunTogether;
    return kMatchNone;
}

int GetArtistTitleMatchScore(int mode, std::wstring_view titleA, std::wstring_view artistA,
                             std::wstring_view titleB, bool lettersOnly, std::wstring_view artistB) {
    return GetMatchScore(GetArtistTitleMatchLevel(titleA, artistA, titleB, lettersOnly, artistB), mode);
}

int CompareFileNameWithArtistTitle(std::wstring_view name, std::wstring_view title, bool lettersOnly) {
    // The second comparison counts digits: in letters-only mode "Song 2" agrees with "Song 3" but
    // reaches only kMatchPartly.
    if (AgreeWholly(name, title, lettersOnly))
        return AgreeWholly(name, title, false) ? kMatchTitle : kMatchPartly;
    size_t position = 0, length = 0;
    std::wstring_view titlePart = name, artistPart;
    if (FindArtistTitleSeparator(name, position, length)) {
        titlePart = name.substr(position + length);
        artistPart = name.substr(0, std::min<size_t>(position, 256));
    }
    if (AgreeWholly(titlePart, title, lettersOnly))
        return AgreeWholly(titlePart, title, false) ? kMatchTitle : kMatchPartly;
    // With an empty artist part this cannot succeed, since the rest of the title has nothing to
    // agree with.
    if (TitleThenArtistAgree(titlePart, artistPart, title, lettersOnly))
        return TitleThenArtistAgree(titlePart, artistPart, title, false) ? kMatchArtistTitle
                                                                         : kMatchTitleRunTogether;
    return kMatchNone;
}

int GetFileNameMatchLevel(std::wstring_view name, std::wstring_view title, bool lettersOnly,
                          std::wstring_view artist, bool artistLettersOnly) {
    std::wstring_view rest = name;
    if (artist.empty() || !StartsWithTitle(rest, artist, artistLettersOnly))
        return CompareFileNameWithArtistTitle(name, title, lettersOnly);
    // Once the name has started with the artist, a differing rest is final; the comparison without
    // the artist is not tried.
    if (!AgreeWholly(rest, title, lettersOnly))
        return kMatchNone;
    // Repeats the match with digits counted in both artist and title. The hyphen in "Band - Song"
    // is skipped as punctuation, so no separator is looked for.
    return ArtistThenTitleAgree(name, artist, false, title, false) ? kMatchArtistTitle
                                                                   : kMatchTitleRunTogether;
}

int GetFileMatchScore(const wchar_t* path, std::wstring_view title, bool lettersOnly,
                      std::wstring_view artist, bool artistLettersOnly) {
    int mode = GetLyricsFileType(path);
    // The name plays no part for this type, and a score of 1 stays below what SearchFolderFiles
    // accepts.
    if (mode == kFileTypeSnc)
        return 1;
    std::wstring_view name = FileNamePart(path);
    int level;
    if (lettersOnly) {
        level = GetFileNameMatchLevel(WithoutExtension(name), title, lettersOnly, artist, artistLettersOnly);
    } else {
        // artistLettersOnly has no effect on this route; lettersOnly, false here, governs both
        // title and artist.
        std::wstring fileArtist, fileTitle;
        GetArtistTitleFromFileName(fileArtist, fileTitle, name);
        level = GetArtistTitleMatchLevel(fileTitle, fileArtist, title, lettersOnly, artist);
    }
    return GetMatchScore(level, mode);
}
