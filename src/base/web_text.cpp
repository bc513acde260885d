/*
 * Turns HTML into plain text and takes apart or builds URLs, proxy settings, status texts and
 * media file names. HtmlToText rewrites its string in place in a single pass, driven by the tables
 * before it. The URL coders go through bytes in the given encoding, since an escape stands for a
 * byte and not for a character. ParseProxyServer hands its result to SplitHostPort, and
 * GetArtistTitleFromFileName relies on StripMediaExtension. Tags, entities, extensions and URL
 * schemes are compared by the small helpers at the top, which ignore case for ASCII letters only.
 */
#include "base/web_text.h"

#include "base/encoding.h"
#include "base/strings.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr wchar_t AsciiLower(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c;
}

bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
    // The size check comes first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

bool StartsWithNoCase(std::wstring_view text, size_t pos, std::wstring_view prefix) {
    // substr throws for a pos beyond the end, hence the test; a remainder shorter than prefix
    // fails on its size.
    return pos <= text.size() && EqualNoCase(text.substr(pos, prefix.size()), prefix);
}

size_t FindNoCase(std::wstring_view text, size_t from, std::wstring_view needle) {
    for (size_t i = from; i + needle.size() <= text.size(); ++i)
        if (StartsWithNoCase(text, i, needle))
            return i;
    return std::wstring_view::npos;
}

struct Entity {
    std::wstring_view name;
    wchar_t character;
};
constexpr Entity kEntities[] = {{L"&nbsp;", L' '}, {L"&lt;", L'<'},   {L"&gt;", L'>'},
                                {L"&amp;", L'&'},  {L"&quot;", L'"'}, {L"&apos;", L'\''}};

// Entries are whole tags including the '>', so a match is skipped by its own length.
constexpr std::wstring_view kLineBreakTags[] = {L"<BR>",  L"<br/>", L"<br />", L"</P>",  L"</div>", L"</h1>",
                                                L"</h2>", L"</h3>", L"</li>",  L"</TR>", L"<br >"};

struct DroppedPair {
    std::wstring_view opener, closer;
};
// An opener without '>' matches as a prefix, so a script tag with attributes is caught too.
constexpr DroppedPair kDroppedPairs[] = {{L"<style>", L"</style>"},  {L"<head>", L"</head>"},
                                         {L"<title>", L"</title>"},  {L"<noscript>", L"</noscript>"},
                                         {L"<script", L"</script>"}, {L"<!--", L"-->"}};

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// Reads "&#" + decimal digits + optional ';' at pos; the character when its value is 1-255.
bool ReadNumericEntity(std::wstring_view s, size_t pos, wchar_t& character, size_t& length) {
    size_t i = pos + 2;
    if (!StartsWithNoCase(s, pos, L"&#") || i >= s.size() || !IsDigit(s[i]))
        return false;
    unsigned value = 0;
    // Capped at 256, which is already out of range, so a long row of digits cannot overflow.
    for (; i < s.size() && IsDigit(s[i]); ++i)
        value = std::min(value * 10 + unsigned(s[i] - L'0'), 256u);
    if (value < 1 || value > 255)
        return false;
    if (i < s.size() && s[i] == L';')
        ++i;
    character = wchar_t(value);
    // For "&#65;" the digits end at offset 4 and the ';' makes the length 5; without the ';' it is
    // 4.
    length = i - pos;
    return true;
}

} // namespace

// r reads and w writes in the same string, which keeps its size until the end so that s stays
// valid. Each step must consume at least as many characters as it writes, or unread text would be
// overwritten. Returns the number of characters removed: "a&lt;b<br>" has 10 characters, becomes
// a, <, b, CR, LF and returns 5.
size_t HtmlToText(std::wstring& text) {
    const size_t original = text.size();
    const std::wstring_view s = text; // writes never pass reads: what is still to read stays intact
    size_t r = 0, w = 0;
    bool inBlankRun = false;
    auto put = [&](wchar_t c) {
        text[w++] = c;
        inBlankRun = false;
    };

    while (r < s.size()) {
        const wchar_t c = s[r];
        if (c == L'<') {
            // The order of the tests matters: line breaks and dropped pairs come before the
            // general rule below, which removes just the tag and would leave a script's text in
            // the output.
            if (auto tag = std::find_if(std::begin(kLineBreakTags), std::end(kLineBreakTags),
                                        [&](std::wstring_view t) { return StartsWithNoCase(s, r, t); });
                tag != std::end(kLineBreakTags)) {
                put(L'\r');
                put(L'\n');
                r += tag->size();
                continue;
            }
            if (auto pair =
                    std::find_if(std::begin(kDroppedPairs), std::end(kDroppedPairs),
                                 [&](const DroppedPair& p) { return StartsWithNoCase(s, r, p.opener); });
                pair != std::end(kDroppedPairs)) {
                const size_t closer = FindNoCase(s, r, pair->closer);
                // Without a closer the whole rest of the text is dropped.
                if (closer == std::wstring_view::npos)
                    break;
                r = closer + pair->closer.size();
                continue;
            }
            if (StartsWithNoCase(s, r, L"<pre ")) {
                const size_t gt = s.find(L'>', r);
                if (gt == std::wstring_view::npos)
                    break;
                // Preformatted text stands as it is: no entities, no folding.
                for (r = gt + 1; r < s.size() && s[r] != L'<'; ++r)
                    put(s[r]);
                // r is on the next '<' or at the end, so the following tag is handled like any
                // other.
                continue;
            }
            const size_t gt = s.find(L'>', r);
            // Any other tag vanishes; a '<' with no '>' after it takes the rest of the text with
            // it.
            r = gt == std::wstring_view::npos ? s.size() : gt + 1;
        } else if (c == L'&') {
            // A decoded character is not read again: "&amp;lt;" ends as "&lt;" and not as "<". It
            // goes through put, so it also ends a blank run.
            auto entity = std::find_if(std::begin(kEntities), std::end(kEntities),
                                       [&](const Entity& e) { return StartsWithNoCase(s, r, e.name); });
            // Both are set only when ReadNumericEntity succeeds.
            wchar_t decoded;
            size_t length;
            if (entity != std::end(kEntities)) {
                put(entity->character);
                r += entity->name.size();
            } else if (ReadNumericEntity(s, r, decoded, length)) {
                put(decoded);
                r += length;
            } else {
                put(c);
                ++r;
            }
        } else if (c == L'\n') {
            // A newline writes nothing and leaves a blank run open, so a blank on both sides of it
            // still gives a single blank.
            ++r;
        } else if (c == L'\r' && r + 1 < s.size() && s[r + 1] == L'\n') {
            r += 2;
        } else if (c == L' ' || c == L'\t') {
            if (!inBlankRun)
                put(L' ');
            // Must follow put, which resets the flag.
            inBlankRun = true;
            ++r;
        } else {
            put(c);
            ++r;
        }
    }
    text.resize(w);
    return original - w;
}

void UrlUnescapeA(std::string_view text, std::string& bytes) {
    // Cleared before the reading starts, so text must not be a view of bytes.
    bytes.clear();
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text. An incomplete or non-hex escape stays as it is, so
        // "%4" and "%zz" pass unchanged; '+' is kept as well.
        if (text[i] == '%' && i + 2 < text.size() && IsHexDigitA(text[i + 1]) && IsHexDigitA(text[i + 2])) {
            bytes += char(HexDigitValueA(text[i + 1]) * 16 + HexDigitValueA(text[i + 2]));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
}

void UrlDecodeStr(std::wstring_view url, std::wstring& text, int encoding) {
    std::string bytes;
    // The bytes are collected first and converted together, since one character may spread over
    // several escapes: %C3%A9 is a single letter in UTF-8.
    UrlUnescapeA(WideToMultiByteStr(url, encoding), bytes);
    text = MultiByteToWideStr(bytes, encoding);
}

void UrlDecodeText(std::wstring_view url, wchar_t* text, size_t size, int encoding) {
    std::wstring decoded;
    UrlDecodeStr(url, decoded, encoding);
    StrCopyW(text, size, decoded.c_str());
}

std::wstring UrlEncodeStr(std::wstring_view text, int encoding) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::string bytes = WideToMultiByteStr(text, encoding);
    std::wstring url;
    url.reserve(bytes.size());
    for (unsigned char b : bytes) {
        // The characters that RFC 3986 calls unreserved pass as they are. Other bytes, '%'
        // included, are escaped: 0xE9 gives %E9 from its halves 14 and 9.
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
            b == '_' || b == '.' || b == '~') {
            url += wchar_t(b);
        } else {
            url += L'%';
            url += wchar_t(kDigits[b >> 4]);
            url += wchar_t(kDigits[b & 15]);
        }
    }
    return url;
}

// Splits at the first colon: "proxy:8080" gives "proxy" and 8080.
void SplitHostPort(std::wstring_view text, std::wstring& host, int& port) {
    const size_t colon = text.find(L':');
    if (colon == std::wstring_view::npos) {
        host = text;
        port = 80;
        return;
    }
    host = text.substr(0, colon);
    // The copy supplies the terminating null, which a view does not guarantee.
    port = ParseSignedIntW(std::wstring(text.substr(colon + 1)).c_str());
}

void ParseProxyServer(std::wstring_view value, std::wstring& host, int& port) {
    // Picks the http entry from a list by scheme: "ftp=a:21;http=b:8080;https=c:443" leaves
    // "b:8080". The https entry does not match, as its 's' stands before the '='.
    if (const size_t http = value.find(L"http="); http != std::wstring_view::npos) {
        value.remove_prefix(http + 5);
        // Without a ';' find returns npos and substr keeps the rest.
        value = value.substr(0, value.find(L';'));
    }
    SplitHostPort(value, host, port);
}

namespace {
struct HttpStatus {
    int code;
    const wchar_t* text;
};
constexpr HttpStatus kHttpStatuses[] = {
    {200, L"OK"},
    {201, L"Created"},
    {202, L"Request recorded, will be executed later"},
    {203, L"Non-authoritative information"},
    {204, L"Request executed"},
    {205, L"Reset document"},
    {206, L"Partial Content"},
    {300, L"Multiple documents available"},
    {301, L"Moved permanently (redirect)"},
    {302, L"Moved temporarily (redirect)"},
    {303, L"See other document"},
    {304, L"Not Modified since last retrieval"},
    {305, L"Use proxy"},
    {306, L"Switch proxy"},
    {307, L"Moved temporarily"},
    {400, L"Bad Request"},
    {401, L"Unauthorized"},
    {402, L"Payment required"},
    {403, L"Forbidden"},
    {404, L"Document Not Found"},
    {405, L"Method not allowed"},
    {406, L"Document not acceptable to client"},
    {407, L"Proxy authentication required"},
    {408, L"Request Timeout"},
    {409, L"Request conflicts with state of resource"},
    {410, L"Document gone permanently"},
    {411, L"Length required"},
    {412, L"Precondition failed"},
    {413, L"Request too long"},
    {414, L"Requested filename too long"},
    {415, L"Unsupported media type"},
    {416, L"Requested range not valid"},
    {417, L"Failed"},
    {500, L"Internal server Error"},
    {501, L"Not implemented"},
    {502, L"Received bad response from real server"},
    {503, L"Server busy"},
    {504, L"Gateway timeout"},
    {505, L"HTTP version not supported"},
    {506, L"Redirection failed"},
};

struct HttpStatusRange {
    int first, last;
    const wchar_t* text;
};
constexpr HttpStatusRange kHttpStatusRanges[] = {{207, 299, L"Miscellaneous successes"},
                                                 {308, 399, L"Miscellaneous redirections"},
                                                 {419, 499, L"Miscellaneous client/user errors"},
                                                 {507, 599, L"Miscellaneous server errors"}};
} // namespace

const wchar_t* GetHttpStatusText(int status) {
    // Exact codes win over the ranges: 404 has its own text, while 429 gets the one for 419 to
    // 499. The result is never null and points to a literal, so the caller must not free it.
    for (const HttpStatus& s : kHttpStatuses)
        if (s.code == status)
            return s.text;
    for (const HttpStatusRange& r : kHttpStatusRanges)
        if (status >= r.first && status <= r.last)
            return r.text;
    return L"Unknown Http error code";
}

namespace {
constexpr std::wstring_view kMediaExtensions[] = {
    L"mp3", L"669", L"aac", L"amf", L"aif", L"aiff", L"ape", L"avi", L"asf", L"au",   L"cda",
    L"far", L"it",  L"kar", L"m2v", L"m3u", L"m4a",  L"mac", L"mdz", L"mid", L"midi", L"miz",
    L"mod", L"mp2", L"mp1", L"mpg", L"mp4", L"mpeg", L"mtm", L"nst", L"nsa", L"nsv",  L"ogg",
    L"okt", L"pls", L"ptm", L"rmi", L"s3m", L"s3z",  L"snd", L"stm", L"stz", L"voc",  L"wav",
    L"wma", L"wmv", L"xm",  L"xmz", L"mkv", L"mka",  L"ult", L"lrc", L"txt"};
// Adding or removing an extension means changing this count too.
static_assert(std::size(kMediaExtensions) == 53);
} // namespace

// Only a listed extension is cut: "Song.MP3" becomes "Song" and returns 4, while "Mr. Smith" stays
// and returns npos. Test the result against npos, since 0 is a valid position, as for ".mp3".
size_t StripMediaExtension(std::wstring& name) {
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos)
        return std::wstring::npos;
    const std::wstring_view ext = std::wstring_view(name).substr(dot + 1);
    if (std::none_of(std::begin(kMediaExtensions), std::end(kMediaExtensions),
                     [&](std::wstring_view e) { return EqualNoCase(e, ext); }))
        return std::wstring::npos;
    name.resize(dot);
    return dot;
}

// fileName is copied before anything is written, so it may be a view of artist or title.
bool GetArtistTitleFromFileName(std::wstring& artist, std::wstring& title, std::wstring_view fileName) {
    std::wstring name(fileName.substr(0, 259)); // the name as a path-sized field holds it
    StripMediaExtension(name);
    // The spaced dash is tried first, so a hyphen inside a name does not split it: "A-ha - Take On
    // Me" is cut at 4, giving "A-ha" and "Take On Me".
    size_t cut = name.find(L" - "), width = 3;
    if (cut == std::wstring::npos)
        cut = name.find(L'-'), width = 1;
    if (cut == std::wstring::npos) {
        artist.clear();
        title = name;
    } else {
        artist = name.substr(0, cut);
        title = name.substr(cut + width);
    }
    TrimCharStr(artist, L' ');
    TrimCharStr(title, L' ');
    return true;
}

bool IsOpenableUrl(std::wstring_view url, bool webOnly) {
    // The web schemes first: webOnly stops before mailto.
    constexpr std::wstring_view kSchemes[] = {L"http://", L"https://", L"mailto:"};
    // The 2 counts the web schemes at the front of kSchemes; another web scheme must go in front
    // of mailto and raise it.
    const auto end = webOnly ? std::begin(kSchemes) + 2 : std::end(kSchemes);
    const bool known = std::any_of(std::begin(kSchemes), end, [&](std::wstring_view scheme) {
        return url.size() > scheme.size() && StartsWithNoCase(url, 0, scheme);
    });
    // One control character, DEL or double quote anywhere refuses the whole URL; blanks and
    // non-ASCII characters pass.
    return known &&
           std::none_of(url.begin(), url.end(), [](wchar_t c) { return c < 0x20 || c == 0x7F || c == L'"'; });
}
