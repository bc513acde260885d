// The header of a lyrics text read and rewritten on its raw bytes: both readers, the encoding alone, and
// both writers with new values. The first byte chooses wide, forced, the encoding index and a new
// encoding. A title written alone into a text not declared wide reads back as written.

#include "base/text_buf.h"
#include "lyrics/formats/tag_header.h"
#include "check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

template <class Char>
std::basic_string<Char> ReadAll(std::string_view bytes, bool wide, bool forced, int index) {
    std::basic_string<Char> title, artist, album, by, key;
    CLyricsTagReader<Char> reader;
    reader.SetTagTargets(&title, &artist, &album, &by, &key);
    Check(reader.Read(bytes, wide, forced, index));
    // UTF-16 text made 8-bit in UTF-8 takes at most three bytes for two.
    Check(title.size() <= 2 * bytes.size() && artist.size() <= 2 * bytes.size());
    Check(reader.ReadEncoding(bytes, wide));
    return title;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t switches = data[0];
    // A copy of exactly the text's size, so that a read past its end is seen.
    const std::vector<char> exact(data + 1, data + size);
    const std::string_view bytes(exact.data(), exact.size());
    const bool wide = switches & 1, forced = switches & 2;
    const int index = (switches >> 2) % 8;
    ReadAll<wchar_t>(bytes, wide, forced, index);
    ReadAll<char>(bytes, wide, forced, index);

    static const wchar_t* const kEncodings[] = {nullptr, L"utf-8", L"unicode", L"gb2312"};
    const wchar_t* encoding = kEncodings[(switches >> 5) % 4];
    CTextBufA lrc, plain;
    lrc.AssignRange(bytes.data(), bytes.data() + bytes.size());
    plain.AssignRange(bytes.data(), bytes.data() + bytes.size());
    CLyricsTagReader<wchar_t> writer;
    Check(writer.WriteLrcTagsToBuffer(lrc, wide, L"New", L"Someone", nullptr, L"-300", encoding, L"me"));
    Check(writer.WritePlainTagsToBuffer(plain, wide, L"New", nullptr, L"", encoding));
    ReadAll<wchar_t>(lrc.View(), wide, false, 0);
    ReadAll<wchar_t>(plain.View(), wide, false, 0);

    // Alone, as a later tag's value may run over an earlier one's on the same line; and in a text without
    // encoding tag, since "[encoding:unicode]" makes the writer's text wide whatever the bytes are.
    CTextBufA titled;
    titled.AssignRange(bytes.data(), bytes.data() + bytes.size());
    Check(writer.WriteLrcTagsToBuffer(titled, wide, L"New", nullptr, nullptr, nullptr, nullptr, nullptr));
    Check(wide || StrStrNoCaseA(bytes, "[encoding:") != std::string_view::npos ||
          ReadAll<wchar_t>(titled.View(), false, false, 0) == L"New");
    return 0;
}
