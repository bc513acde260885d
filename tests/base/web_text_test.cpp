/*
 * Tables of inputs and expected results fix how text from the web is treated: HTML reduced to
 * plain text, URL escapes, host and port, HTTP status texts, artist and title from file names, and
 * which addresses may be opened. Most tests walk a table and print the input when a row fails, so
 * a new case is usually just one more row. Several rows fix limits that are narrower than the web
 * standards, such as hexadecimal entities that stay as they are.
 */
#include "base/web_text.h"

#include <gtest/gtest.h>

namespace {

// Tag and entity names match in any case, and a decimal entity works even without its semicolon.
// Head, script, style, noscript and comments go with their contents. Line ends vanish without
// leaving a space, hence "twothree". The inside of a pre element is copied untouched, so its
// entity and its line break stay.
TEST(HtmlToText, ReducesPagesToPlainText) {
    const struct {
        const wchar_t *html, *text;
    } cases[] = {
        {L"a&amp;b&#65;&#300;c", L"a&bA&#300;c"}, // 300 is beyond 1-255
        {L"&LT;&gt;&Quot;&apos;&nbsp;&#66&#0;&#x41;&bogus;", L"<>\"' B&#0;&#x41;&bogus;"},
        {L"x<br>y<BR/>z<br />w</p>", L"x\r\ny\r\nz\r\nw\r\n"},
        {L"a<script type=\"x\">if (a<b) {}</SCRIPT>b", L"ab"},
        {L"<head><title>T</title></head><body>b</body>", L"b"},
        {L"a<style>p{}</style>b<noscript>n</noscript>c<!-- x -->d", L"abcd"},
        {L"a<!-- never closed", L"a"},
        {L"a<b", L"a"},
        {L"one   \ttwo", L"one two"},
        {L"one \r\n two\nthree\rfour", L"one twothree\rfour"}, // a lone CR stays
        {L"a <b> c", L"a c"},
        {L"<pre class=x>  a &amp;\r\n b</pre>c", L"  a &amp;\r\n bc"},
        {L"a<pre never closed", L"a"},
        {L"", L""},
    };
    for (const auto& c : cases) {
        std::wstring text = c.html;
        // The text is changed in place and the result is the number of characters lost: "one",
        // four blanks and "two" are 10 characters, "one two" is 7, so 3 is returned.
        const size_t shrunk = HtmlToText(text);
        EXPECT_EQ(text, c.text) << c.html;
        EXPECT_EQ(shrunk, std::wstring(c.html).size() - text.size()) << c.html;
    }
}

// A percent sign without two hex digits after it stays as text, and a plus sign is not turned into
// a space.
TEST(UrlUnescapeA, DecodesOnlyWholeEscapes) {
    const struct {
        const char *url, *bytes;
    } cases[] = {{"a%41%zz", "aA%zz"}, {"%e4%C3%a4+", "\xe4\xc3\xa4+"}, {"100%", "100%"}, {"%4", "%4"}};
    for (const auto& c : cases) {
        std::string bytes;
        UrlUnescapeA(c.url, bytes);
        EXPECT_EQ(bytes, c.bytes) << c.url;
    }
}

TEST(UrlText, PlainAndEscapedNonAsciiTextDecodeInOneEncoding) {
    const std::wstring text = L"Größe 日本/a+b&c=d~_.-";
    const std::wstring url = UrlEncodeStr(text);
    // A space becomes %20, not a plus sign, while the marks ~ _ . - stay as they are. Each
    // non-ASCII character gives one escape per UTF-8 byte, so ö becomes %C3%B6.
    EXPECT_EQ(url, L"Gr%C3%B6%C3%9Fe%20%E6%97%A5%E6%9C%AC%2Fa%2Bb%26c%3Dd~_.-");
    EXPECT_EQ(UrlDecodeUtf8Str(url), text);
    // Characters left unescaped survive beside escaped ones.
    EXPECT_EQ(UrlDecodeUtf8Str(L"Gr%C3%B6%C3%9Fe 日本 ß"), L"Größe 日本 ß");

    // Another encoding is used both ways too.
    EXPECT_EQ(UrlEncodeStr(L"ä", 18), L"%E4");
    std::wstring decoded;
    UrlDecodeStr(L"%E4ö", decoded, 18);
    EXPECT_EQ(decoded, L"äö");

    // The size counts the terminator too: room for 4 leaves three characters, and the c is cut
    // off.
    wchar_t small[4];
    UrlDecodeUtf8(L"%C3%B6abc", small, 4);
    EXPECT_STREQ(small, L"öab");
}

// Both functions have the same signature, so one table can hold pointers to them. Without a port
// the answer is 80. In a list only the part after "http=" counts, whatever its place; text without
// such a prefix is taken as one host for all.
TEST(HostAndPort, SplitAtTheFirstColonAndTakeTheHttpPartOfAProxyList) {
    const struct {
        void (*split)(std::wstring_view, std::wstring&, int&);
        const wchar_t *text, *host;
        int port;
    } cases[] = {
        {SplitHostPort, L"proxy:8080", L"proxy", 8080},
        {SplitHostPort, L"proxy", L"proxy", 80},
        {SplitHostPort, L"a:1:2", L"a", 1},
        {SplitHostPort, L"", L"", 80},
        {ParseProxyServer, L"ftp=f:21;http=web:3128;https=sec:443", L"web", 3128},
        {ParseProxyServer, L"http=last:8000", L"last", 8000},
        {ParseProxyServer, L"cache.local:81", L"cache.local", 81},
        {ParseProxyServer, L"cache.local", L"cache.local", 80},
    };
    for (const auto& c : cases) {
        std::wstring host;
        // An impossible port shows that the default of 80 was really written.
        int port = -1;
        c.split(c.text, host, port);
        EXPECT_EQ(host, c.host) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
    }
}

// A code without a text of its own usually gets the general text of its hundred, as 207 and 308
// do. The hundred alone does not decide, though: 418 is unknown while 450 counts as a client
// error.
TEST(GetHttpStatusText, NamesKnownCodesAndClassifiesTheRest) {
    const struct {
        int code;
        const wchar_t* text;
    } cases[] = {
        {200, L"OK"},
        {206, L"Partial Content"},
        {207, L"Miscellaneous successes"},
        {307, L"Moved temporarily"},
        {308, L"Miscellaneous redirections"},
        {404, L"Document Not Found"},
        {417, L"Failed"},
        {418, L"Unknown Http error code"},
        {450, L"Miscellaneous client/user errors"},
        {506, L"Redirection failed"},
        {599, L"Miscellaneous server errors"},
        {199, L"Unknown Http error code"},
        {600, L"Unknown Http error code"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(GetHttpStatusText(c.code), c.text) << c.code;
}

// A hyphen between spaces wins over a bare one, so "Well-Known - Song" splits after "Known"; "A-B"
// has only the bare one and splits there. Only the first separator counts, and spaces at the ends
// are trimmed. Without a separator the whole name is the title.
TEST(GetArtistTitleFromFileName, SplitsTheNameWithoutMediaExtension) {
    const struct {
        const wchar_t *file, *artist, *title;
    } cases[] = {
        {L"Artist - Title.mp3", L"Artist", L"Title"},
        {L"A-B.MP3", L"A", L"B"},
        {L"Song.flac", L"", L"Song.flac"}, // not a media extension
        {L"  Left - Right - More .lrc", L"Left", L"Right - More"},
        {L"Well-Known - Song.Txt", L"Well-Known", L"Song"},
        {L"x.y.wma", L"", L"x.y"},
    };
    for (const auto& c : cases) {
        // Old contents show that an artist that was not found is emptied, not left alone.
        std::wstring artist = L"old", title = L"old";
        EXPECT_TRUE(GetArtistTitleFromFileName(artist, title, c.file));
        EXPECT_EQ(artist, c.artist) << c.file;
        EXPECT_EQ(title, c.title) << c.file;
    }

    std::wstring name = L"dir.mp3\\name";
    // The dot here is part of a folder's name, so nothing is removed. Otherwise the result is the
    // position of the removed dot, 3 for "a.b.Ogg".
    EXPECT_EQ(StripMediaExtension(name), std::wstring::npos);
    name = L"a.b.Ogg";
    EXPECT_EQ(StripMediaExtension(name), 3u);
    EXPECT_EQ(name, L"a.b");
}

// The scheme may be in any case but must stand at the very start, and something must follow the
// slashes. A quote or a line break anywhere rules the address out. Passing true as the second
// argument leaves mail addresses out as well.
TEST(IsOpenableUrl, AcceptsOnlyWebAndMailAddresses) {
    const struct {
        const wchar_t* url;
        bool openable;
        bool openableWebOnly;
    } cases[] = {
        {L"http://example.org/a?b=c&d", true, true},
        {L"HTTPS://Example.org", true, true},
        {L"MailTo:someone@example.org", true, false},
        {L"http://", false, false},
        {L" http://example.org", false, false},
        {L"\thttp://example.org", false, false},
        {L"javascript:alert(1)", false, false},
        {L"file:///C:/Windows/notepad.exe", false, false},
        {L"about:blank", false, false},
        {L"C:\\Windows\\notepad.exe", false, false},
        {L"ftp://example.org", false, false},
        {L"httpx://example.org", false, false},
        {L"http:example.org", false, false},
        {L"http://example.org\" --new-arg", false, false},
        {L"http://example.org\r\nmore", false, false},
        {L"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
        EXPECT_EQ(IsOpenableUrl(c.url, true), c.openableWebOnly) << c.url;
    }
}

} // namespace
