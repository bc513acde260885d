#pragma once

// Text that comes from or goes to the web: HTML pages reduced to plain text, URL escapes, "host:port",
// HTTP status texts, and artist and title guessed from a media file's name. Everything here works on
// text alone: no windows, no state.

#include <cstddef>
#include <string>
#include <string_view>

// Reduces an HTML text to plain text in place: tags dropped, line breaks for block ends, the contents of
// style, head, title, noscript, script and comments dropped, basic entities decoded, runs of blanks
// folded and line ends inside paragraphs dropped. Returns the number of characters by which it shrank.
size_t HtmlToText(std::wstring& text);

// URL escapes. The escaped bytes are text in one encoding (an encoding index, UTF-8 by default), both
// ways: characters that are not escaped are converted to bytes with the same encoding before the
// escapes are decoded, so a URL mixing escaped and plain non-ASCII text decodes whole.
void UrlDecodeStr(std::wstring_view url, std::wstring& text, int encoding = 3);
// The same into a caller's array of size characters (bounded, always terminated when size > 0).
void UrlDecodeText(std::wstring_view url, wchar_t* text, size_t size, int encoding = 3);
inline std::wstring UrlDecodeUtf8Str(std::wstring_view url) {
    std::wstring text;
    UrlDecodeStr(url, text);
    return text;
}
inline void UrlDecodeUtf8(std::wstring_view url, wchar_t* text, size_t size) {
    UrlDecodeText(url, text, size);
}
// Escapes every byte of the encoded text except A-Z, a-z, 0-9 and "-_.~" as %XX (upper-case digits).
std::wstring UrlEncodeStr(std::wstring_view text, int encoding = 3);
// Every '%' followed by two hexadecimal digits becomes that byte; everything else ('+' too) is copied.
void UrlUnescapeA(std::string_view text, std::string& bytes);

// Host before the first ':' and the decimal port after it; without ':' the whole text and port 80.
void SplitHostPort(std::wstring_view text, std::wstring& host, int& port);
// The HTTP part of a system proxy setting: the text after "http=" up to the next ';' when present, else
// the whole value, split by SplitHostPort.
void ParseProxyServer(std::wstring_view value, std::wstring& host, int& port);

// English text of an HTTP status code; codes outside the table by their class.
const wchar_t* GetHttpStatusText(int status);

// Cuts the name at its last '.' when the extension after it is one of the media and lyrics extensions
// (case ignored). Returns the position of the dot, or npos when nothing was cut.
size_t StripMediaExtension(std::wstring& name);
// Artist and title from a media file name: split at the first " - ", else at the first '-', both
// trimmed of spaces; without a separator the artist is empty and the whole name is the title.
bool GetArtistTitleFromFileName(std::wstring& artist, std::wstring& title, std::wstring_view fileName);

// True for addresses that may be handed to the shell or a browser when they come from outside: http,
// https and (unless webOnly) mailto, scheme case ignored, nothing before it, with something after the
// scheme, and without quotes or control characters that could break out of a browser's command line.
bool IsOpenableUrl(std::wstring_view url, bool webOnly = false);
