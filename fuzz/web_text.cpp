// The web text readers on any text: HTML reduced to text only shrinks and reports by how much, URL
// escapes decode whole escapes only and undo the encoder, the bounded decode stays in its array, and
// host, port and file-name splitting stay inside the text.

#include "base/encoding.h"
#include "base/utf.h"
#include "base/web_text.h"
#include "check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

// The code-page conversions are the platform's; natively UTF-8 stands in for them, which is the
// encoding that URL decoding uses by default.
std::wstring MultiByteToWideStr(std::string_view source, int index) {
    if (index != kEncodingUtf8)
        std::abort();
    return Utf8ToUtf16(source);
}
std::string WideToMultiByteStr(std::wstring_view source, int index) {
    if (index != kEncodingUtf8)
        std::abort();
    return Utf16ToUtf8(source);
}

namespace {

void CheckUrlUnescape(std::string_view text) {
    std::string bytes;
    UrlUnescapeA(text, bytes);
    Check(bytes.size() <= text.size());
    if (text.find('%') == std::string_view::npos)
        Check(bytes == text);
    // With every '%' escaped itself, nothing else is decoded.
    std::string escaped;
    for (char c : text)
        escaped += c == '%' ? std::string("%25") : std::string(1, c);
    UrlUnescapeA(escaped, bytes);
    Check(bytes == text);
}

void CheckUrlDecode(std::wstring_view text, size_t room) {
    std::wstring decoded;
    UrlDecodeStr(text, decoded);
    // An exact array, so that a write past it is seen.
    auto array = std::make_unique<wchar_t[]>(room);
    UrlDecodeText(text, array.get(), room);
    if (room > 0) {
        std::wstring_view copied(array.get());
        Check(copied.size() < room && std::wstring_view(decoded).substr(0, copied.size()) == copied);
    }
    // Valid text goes through the encoder and back unchanged.
    std::wstring valid = Utf8ToUtf16(Utf16ToUtf8(text));
    Check(UrlDecodeUtf8Str(UrlEncodeStr(valid)) == valid);
}

void CheckHtml(std::wstring_view html) {
    std::wstring text(html);
    size_t shrunk = HtmlToText(text);
    Check(text.size() <= html.size() && shrunk == html.size() - text.size());
}

void CheckNames(std::wstring_view text) {
    std::wstring host, artist, title;
    int port = 0;
    SplitHostPort(text, host, port);
    Check(host.size() <= text.size() && host.find(L':') == std::wstring::npos);
    ParseProxyServer(text, host, port);
    Check(host.size() <= text.size());
    GetArtistTitleFromFileName(artist, title, text);
    Check(artist.size() + title.size() <= std::min<size_t>(text.size(), 259));
    IsOpenableUrl(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte sizes the caller's array; the rest is the text, one unit per byte and also as
    // UTF-8, so that markup and escapes are found and wider characters occur.
    const size_t room = data[0] % 32;
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    // In arrays of exactly their size, so that a read past the end is seen.
    const std::vector<wchar_t> units(data + 1, data + size);
    const std::wstring utf8 = Utf8ToUtf16(bytes);
    const std::vector<wchar_t> wide(utf8.begin(), utf8.end());

    CheckUrlUnescape(bytes);
    for (std::wstring_view text :
         {std::wstring_view(units.data(), units.size()), std::wstring_view(wide.data(), wide.size())}) {
        CheckUrlDecode(text, room);
        CheckHtml(text);
        CheckNames(text);
    }
    return 0;
}
