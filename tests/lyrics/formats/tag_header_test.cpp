/*
 * Checks how the header tags of lyrics text are found, decoded and rewritten, both in the
 * bracketed LRC form and in the plain "Title: " form. The read tests pass raw bytes through one
 * helper, which points the reader at five strings before it reads and then returns them. The write
 * tests copy bytes into a buffer that the writer changes, and compare the whole buffer, so damage
 * to the lyrics below the header shows as well. The file test runs the writers on a real file. A
 * reader can serve several reads, and its encoding index and name then describe the latest one.
 */
#include "lyrics/formats/tag_header.h"

#include "base/encoding.h"
#include "base/file_bytes.h"
#include "base/temp_folder.h"

#include <gtest/gtest.h>

namespace {

std::string Utf16(std::wstring_view text, bool mark = true) {
    std::string out = mark ? "\xFF\xFE" : "";
    for (wchar_t c : text) {
        out.push_back(char(c & 0xFF));
        out.push_back(char((c >> 8) & 0xFF));
    }
    return out;
}

struct Tags {
    std::wstring title, artist, album, by, key;
};

// A reader passed in can be asked for its encoding after the call. Its targets point at the
// strings of this call, so it needs new ones before its next Read.
Tags ReadTags(const std::string& bytes, bool wide = false, CLyricsTagReader<wchar_t>* with = nullptr) {
    Tags t;
    CLyricsTagReader<wchar_t> own;
    CLyricsTagReader<wchar_t>& reader = with ? *with : own;
    reader.SetTagTargets(&t.title, &t.artist, &t.album, &t.by, &t.key);
    EXPECT_TRUE(reader.Read(bytes, wide, false, 0));
    return t;
}

TEST(TagHeader, ReadsTitles) {
    // A value closes at a bracket that is followed by a line end, the end of the text or another
    // tag, so the inner bracket of "A [live]]" stays in the title. A tag with no closing bracket
    // on its line gives nothing. The plain form needs no bracket and may stand on a later line.
    struct {
        std::string bytes;
        std::wstring title;
    } cases[] = {
        {"[TI:Song]\r\n", L"Song"},
        {"[ti:  Song  ]\r\n", L"Song"},
        {"[ti:A [live]]\r\nline", L"A [live]"},
        {"[ti:A][ar:B]\r\n", L"A"},
        // A value ends at its line's end, whatever the line ends: never in the lyrics below.
        {"[ti:Song]\nline]\n", L"Song"},
        {"[ti:Song]\rline]\r", L"Song"},
        {"\xEF\xBB\xBF[ti:Song]\nline]\n", L"Song"},
        {Utf16(L"[ti:Song]\nline]\n"), L"Song"},
        {Utf16(L"[ti:Song]\rline]"), L"Song"},
        {"[ti:Song\r\n", L""},
        {"Title: Plain\r\nline", L"Plain"},
        {"line\nTitle: Last", L"Last"},
        {"Title: Lf\nline\n", L"Lf"},
        {"\xEF\xBB\xBF[ti:\xC3\xA9t\xC3\xA9]", L"\u00E9t\u00E9"},
    };
    for (auto& c : cases)
        EXPECT_EQ(ReadTags(c.bytes).title, c.title) << c.bytes;
}

TEST(TagHeader, LrcTagsHidePlainHeader) {
    EXPECT_EQ(ReadTags("[ar:X]\r\nArtist: Y\r\n").artist, L"X");
    EXPECT_EQ(ReadTags("Artist: Y\r\n").artist, L"Y");
    Tags t = ReadTags("[al:Al][by:Me][key:k1]\r\n");
    EXPECT_EQ(t.album, L"Al");
    EXPECT_EQ(t.by, L"Me");
    EXPECT_EQ(t.key, L"k1");
}

TEST(TagHeader, EncodingOfTheValues) {
    CLyricsTagReader<wchar_t> reader;
    EXPECT_EQ(ReadTags("[encoding:gb2312]\r\n[ti:\xD6\xD0]", false, &reader).title, L"\u4E2D");
    EXPECT_EQ(reader.GetEncodingIndex(), 7);
    EXPECT_EQ(reader.GetEncodingName(), L"gb2312");
    // The UTF-8 mark outranks the tag.
    EXPECT_EQ(ReadTags("\xEF\xBB\xBF[encoding:gb2312]\r\n[ti:\xE4\xB8\xAD]", false, &reader).title,
              L"\u4E2D");
    EXPECT_EQ(reader.GetEncodingIndex(), 3);
    // UTF-16 without its mark, when the caller says so.
    EXPECT_EQ(ReadTags(Utf16(L"[ti:\u4E2D]", false), true).title, L"\u4E2D");

    reader.ReadEncoding("x\r\nencoding: big5\r\n", false);
    EXPECT_EQ(reader.GetEncodingName(), L"big5");

    // Forced: the encoding tag is not read.
    std::wstring title;
    reader.SetTagTargets(&title, nullptr, nullptr, nullptr, nullptr);
    // B0 A1 is U+AC00 in the Korean code page that index 13 selects and a different character in
    // gb2312, so the title shows which of the two was used.
    reader.Read("[encoding:gb2312]\r\n[ti:\xB0\xA1]", false, true, 13);
    EXPECT_EQ(title, L"\uAC00");
    EXPECT_EQ(reader.GetEncodingName(), L"ks_c_5601-1987");

    // The 8-bit reader gives the bytes, and UTF-16 in the code page.
    std::string narrow;
    CLyricsTagReader<char> bytes;
    bytes.SetTagTargets(&narrow, nullptr, nullptr, nullptr, nullptr);
    bytes.Read("[ti:\xD6\xD0]", false, false, 0);
    EXPECT_EQ(narrow, "\xD6\xD0");
    bytes.Read(Utf16(L"[ti:caf\u00E9]"), false, true, 18);
    EXPECT_EQ(narrow, "caf\xE9");
}

std::string WriteLrc(const std::string& bytes, const wchar_t* title, const wchar_t* encoding = nullptr,
                     const wchar_t* artist = nullptr) {
    CTextBufA buffer;
    // The range is given by both its ends, so the zero bytes of UTF-16 text do not cut it short.
    buffer.AssignRange(bytes.data(), bytes.data() + bytes.size());
    CLyricsTagReader<wchar_t> writer;
    // A null value leaves its tag alone, while an empty one empties it.
    EXPECT_TRUE(
        writer.WriteLrcTagsToBuffer(buffer, false, title, artist, nullptr, nullptr, encoding, nullptr));
    return std::string(buffer.View());
}

std::string WritePlain(const std::string& bytes, const wchar_t* title, const wchar_t* encoding = nullptr) {
    CTextBufA buffer;
    buffer.AssignRange(bytes.data(), bytes.data() + bytes.size());
    CLyricsTagReader<wchar_t> writer;
    EXPECT_TRUE(writer.WritePlainTagsToBuffer(buffer, false, title, nullptr, nullptr, encoding));
    return std::string(buffer.View());
}

TEST(TagHeader, RewritesInPlace) {
    // Each writer knows its own form only and puts a new row above a tag of the other form. A tag
    // that is found is changed where it stands, as after "x\r", and the line ends around it stay.
    // An added row ends in CRLF and goes below a byte-order mark.
    struct {
        std::string bytes;
        std::string lrc, plain;
    } cases[] = {
        {"[ti:Old]\r\nline", "[ti:New]\r\nline", "Title: New\r\n[ti:Old]\r\nline"},
        {"line", "[ti:New]\r\nline", "Title: New\r\nline"},
        // With LF or CR line ends the tag is found once and the lyrics stay.
        {"[ti:Old]\nline1\nline2]\n", "[ti:New]\nline1\nline2]\n", "Title: New\r\n[ti:Old]\nline1\nline2]\n"},
        {"[ti:Old]\rline]\r", "[ti:New]\rline]\r", "Title: New\r\n[ti:Old]\rline]\r"},
        {"Title: Old\nline\n", "[ti:New]\r\nTitle: Old\nline\n", "Title: New\nline\n"},
        {"x\rTitle: Old", "[ti:New]\r\nx\rTitle: Old", "x\rTitle: New"},
        {"\xEF\xBB\xBFline", "\xEF\xBB\xBF[ti:New]\r\nline", "\xEF\xBB\xBFTitle: New\r\nline"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(WriteLrc(c.bytes, L"New"), c.lrc) << c.bytes;
        EXPECT_EQ(WritePlain(c.bytes, L"New"), c.plain) << c.bytes;
    }
    EXPECT_EQ(WriteLrc(Utf16(L"[ti:Old]\nline"), L"N\u00E9w"), Utf16(L"[ti:N\u00E9w]\nline"));
    EXPECT_EQ(WriteLrc(Utf16(L"line"), L"New"), Utf16(L"[ti:New]\r\nline"));
    // An empty value empties a tag that is there and adds none that is not.
    EXPECT_EQ(WriteLrc("[ti:Old]\r\n", L""), "[ti:]\r\n");
    EXPECT_EQ(WriteLrc("x", L""), "x");
}

TEST(TagHeader, MissingTagsGoOnTopInReverseOrder) {
    CTextBufA buffer;
    buffer.Assign("line");
    CLyricsTagReader<wchar_t> writer;
    // Each missing tag goes in above those added before it, so the last one written stands first.
    // The order of writing is offset, album, title, artist, by and then encoding.
    writer.WriteLrcTagsToBuffer(buffer, false, L"T", L"A", L"L", L"5", L"gb2312", L"B");
    EXPECT_EQ(std::string(buffer.View()),
              "[encoding:gb2312]\r\n[by:B]\r\n[ar:A]\r\n[ti:T]\r\n[al:L]\r\n[offset:5]\r\nline");
    buffer.Assign("line");
    writer.WritePlainTagsToBuffer(buffer, false, L"T", L"A", L"L", L"big5");
    EXPECT_EQ(std::string(buffer.View()), "encoding: big5\r\nArtist: A\r\nTitle: T\r\nAlbum: L\r\nline");
}

TEST(TagHeader, ChangingTheEncodingTranscodes) {
    // A new encoding name converts the whole text along with the tag. U+4E2D is E4 B8 AD in UTF-8,
    // D6 D0 in gb2312 and 2D 4E in UTF-16, and the byte-order mark comes or goes to match.
    struct {
        std::string bytes;
        const wchar_t* encoding;
        std::string result;
    } cases[] = {
        {"\xEF\xBB\xBF[encoding:utf-8]\r\n\xE4\xB8\xAD", L"utf-8",
         "\xEF\xBB\xBF[encoding:utf-8]\r\n\xE4\xB8\xAD"},
        {"\xEF\xBB\xBF[encoding:utf-8]\r\n\xE4\xB8\xAD", L"gb2312", "[encoding:gb2312]\r\n\xD6\xD0"},
        {"[encoding:gb2312]\r\n\xD6\xD0", L"utf-8", "\xEF\xBB\xBF[encoding:utf-8]\r\n\xE4\xB8\xAD"},
        {"[encoding:gb2312]\r\n\xD6\xD0", L"unicode", Utf16(L"[encoding:unicode]\r\n\u4E2D")},
        {Utf16(L"caf\u00E9"), L"Windows-1252", "[encoding:Windows-1252]\r\ncaf\xE9"},
        {"caf\xE9", L"Windows-1252", "[encoding:Windows-1252]\r\ncaf\xE9"}, // same code page: bytes stay
    };
    for (auto& c : cases)
        EXPECT_EQ(WriteLrc(c.bytes, nullptr, c.encoding), c.result) << c.bytes;
    // The expected literal is split after the mark because the first letter of "encoding" is a hex
    // digit and would be taken into the escape.
    EXPECT_EQ(WritePlain("encoding: gb2312\r\n\xD6\xD0", nullptr, L"utf-8"),
              "\xEF\xBB\xBF"
              "encoding: utf-8\r\n\xE4\xB8\xAD");
}

TEST(TagHeader, Files) {
    TempFolder dir;
    std::wstring path = dir / L"song.lrc";
    std::string body = "[ti:Old]\r\n[ar:Ana]\r\n[00:01.00]caf\xE9 [key]\r\n";
    WriteFileBytes(path, body);
    CLyricsTagReader<wchar_t> writer;
    EXPECT_TRUE(writer.WriteLrcTagsToFile(path.c_str(), L"New", nullptr, nullptr, nullptr, nullptr, nullptr));
    // The byte E9 comes back as it was, since no encoding was asked for.
    EXPECT_EQ(ReadFileBytes(path), "[ti:New]\r\n[ar:Ana]\r\n[00:01.00]caf\xE9 [key]\r\n");
    EXPECT_TRUE(writer.WriteTextTagsToFile(path.c_str(), nullptr, L"Bo", nullptr, nullptr));
    EXPECT_EQ(ReadFileBytes(path), "Artist: Bo\r\n[ti:New]\r\n[ar:Ana]\r\n[00:01.00]caf\xE9 [key]\r\n");
    EXPECT_FALSE(writer.WriteLrcTagsToFile((dir / L"none.lrc").c_str(), L"x", nullptr, nullptr, nullptr,
                                           nullptr, nullptr));
    // The file holds [key] inside a lyric row, which has no colon and no value and so is no key
    // tag.
    EXPECT_FALSE(LyricsFileHasKeyTag(path.c_str()));
    WriteFileBytes(path, "[key: 12ab ]\r\n");
    EXPECT_TRUE(LyricsFileHasKeyTag(path.c_str()));
    EXPECT_FALSE(LyricsFileHasKeyTag((dir / L"none.lrc").c_str()));
}

TEST(TagHeader, TextFunctions) {
    EXPECT_EQ(StrStrNoCaseA("ab[TI:x", "[ti:"), 2u);
    EXPECT_EQ(StrStrNoCaseWA(L"\u00C0[Ti:", "[ti:"), 1u);
    EXPECT_EQ(StrStrNoCaseA("abc", ""), 0u);
    EXPECT_EQ(StrStrNoCaseA("abc", "x"), std::string::npos);
    std::wstring w = L"  a b  ";
    TrimSpacesW(w);
    EXPECT_EQ(w, L"a b");
    std::string a = "\t a ";
    TrimSpacesA(a);
    // Only spaces are cut: the tab in front stays, and so does the space behind it.
    EXPECT_EQ(a, "\t a");
    // The bracket at 1 is followed by a letter and passed over; the one at 3 is followed by the
    // next tag and closes the value.
    EXPECT_EQ(FindTagCloseA("x]y][z]\n]", 0), 3u);
    EXPECT_EQ(FindTagCloseW(L"x]y]\r\n]", 0), 3u);
    EXPECT_EQ(FindTagCloseA("xy\n]", 0), std::string::npos);
}

} // namespace
