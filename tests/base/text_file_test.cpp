/*
 * Checks how text files are detected, decoded, encoded and replaced on disk. Expected bytes are
 * spelled out, so reading and writing are first tested apart and then together in a round trip.
 * Files live in a TempFolder, and the small helpers move raw bytes without any decoding. A
 * byte-order mark decides the encoding; without one, the index passed by the caller selects the
 * code page.
 */
#include "base/text_file.h"

#include "base/encoding.h"
#include "base/temp_folder.h"
#include "base/text_buf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void PutBytes(const std::wstring& path, std::string_view bytes) {
    // ASSERT needs a function returning void, and a failure leaves this helper but not the calling
    // test.
    ASSERT_TRUE(WriteFileAtomically(path.c_str(), bytes.data(), bytes.size()));
}

std::string FileBytes(const std::wstring& path) {
    CTextBufA bytes;
    EXPECT_TRUE(ReadFileToBuffer(path.c_str(), bytes));
    return std::string(bytes.View());
}

TEST(TextFile, DetectBom) {
    // The big-endian mark FE FF is not recognised, and two bytes of the three-byte UTF-8 mark are
    // not enough.
    struct {
        std::string bytes;
        int kind;
    } cases[] = {
        {"\xFF\xFE\x41", kBomUtf16Le}, {"\xEF\xBB\xBF", kBomUtf8}, {"\xFE\xFF\x00", kBomNone},
        {"\xEF\xBB", kBomNone},        {"\xFF\xFE", kBomUtf16Le},  {"", kBomNone},
    };
    for (auto& c : cases)
        EXPECT_EQ(DetectBom(c.bytes.data(), c.bytes.size()), c.kind);
}

TEST(TextFile, ReadsByTheMark) {
    TempFolder dir;
    // The mark outranks the index: index 7 decodes UTF-8 after EF BB BF, but reads D6 D0 as one
    // code-page character when there is no mark. Explicit lengths keep the zero bytes in the
    // UTF-16 rows.
    struct {
        std::string bytes;
        int index;
        std::wstring text;
    } cases[] = {
        {std::string("\xFF\xFE\x41\x00\x42\x00", 6), 0, L"AB"},
        {std::string("\xFF\xFE\x41\x00\x42", 5), 0, L"A"}, // an odd last byte is dropped
        {"\xEF\xBB\xBF\xE4\xB8\xAD\xC3\xA9", 7, L"\u4E2D\u00E9"},
        {"\xD6\xD0\xCE\xC4", 7, L"\u4E2D\u6587"},
        {"\xE4\xB8\xAD", 18, L"\u00E4\u00B8\u00AD"}, // UTF-8 without a mark is code-page text
        {"", 3, L""},
    };
    for (auto& c : cases) {
        std::wstring path = dir / L"in.txt";
        PutBytes(path, c.bytes);
        CTextBufW text;
        // Old content must be replaced, even by an empty file.
        text.Assign(L"previous");
        ASSERT_TRUE(ReadTextFile(path.c_str(), text, c.index));
        EXPECT_EQ(std::wstring(text.View()), c.text);
        EXPECT_EQ(text.Data()[text.Length()], 0);
    }

    // The two readers differ on failure: ReadTextFile leaves the caller's text alone,
    // ReadFileToBuffer empties its buffer.
    CTextBufW kept;
    kept.Assign(L"kept");
    EXPECT_FALSE(ReadTextFile((dir / L"missing.txt").c_str(), kept, 0));
    EXPECT_EQ(std::wstring(kept.View()), L"kept");
    CTextBufA bytes;
    bytes.Assign("stale");
    EXPECT_FALSE(ReadFileToBuffer((dir / L"missing.txt").c_str(), bytes));
    EXPECT_EQ(bytes.Length(), 0u);
}

TEST(TextFile, ByteBufferEndsInThreeZeros) {
    TempFolder dir;
    std::wstring path = dir / L"bin";
    PutBytes(path, std::string("\x01\x00\x02", 3));
    CTextBufA bytes;
    ASSERT_TRUE(ReadFileToBuffer(path.c_str(), bytes));
    ASSERT_EQ(bytes.Length(), 3u);
    // Reads three bytes past the length. With that many zeros, data viewed as 16-bit units ends in
    // a whole zero unit even after an odd count.
    EXPECT_EQ(std::string(bytes.Data(), 6), std::string("\x01\x00\x02\x00\x00\x00", 6));
}

TEST(TextFile, WritesTheMarkAndEncoding) {
    // U+4E2D becomes 2D 4E, low byte first. The letter A is written as \x41 where it follows an
    // escape, because a hex escape would swallow it as a further digit.
    struct {
        int mark, index;
        const wchar_t* text;
        std::string bytes;
    } cases[] = {
        {kBomUtf16Le, 0, L"A\u4E2D", std::string("\xFF\xFE\x41\x00\x2D\x4E", 6)},
        {kBomUtf8, 7, L"A\u4E2D", "\xEF\xBB\xBF\x41\xE4\xB8\xAD"},
        {kBomNone, 7, L"A\u4E2D", "\x41\xD6\xD0"},
        {kBomNone, 9, L"\u042F", "\xDF"},
        {7, 18, L"\u00E9", "\xE9"}, // an unknown mark kind writes code-page text
        {kBomUtf16Le, 0, L"", "\xFF\xFE"},
    };
    TempFolder dir;
    for (auto& c : cases) {
        // Joins both numbers for the failure message: mark kind times 100 plus index.
        SCOPED_TRACE(c.mark * 100 + c.index);
        CTextBufA buffer;
        buffer.Assign("stale");
        ASSERT_TRUE(EncodeTextToBuffer(buffer, c.text, -1, c.mark, c.index));
        EXPECT_EQ(std::string(buffer.View()), c.bytes);
        std::wstring path = dir / L"out.txt";
        // The file must hold the same bytes that EncodeTextToBuffer produced.
        ASSERT_TRUE(WriteTextFile(path.c_str(), c.text, -1, c.mark, c.index));
        EXPECT_EQ(FileBytes(path), c.bytes);
    }
    CTextBufA counted;
    // A count of 2 leaves out the 'c'.
    EncodeTextToBuffer(counted, L"abc", 2, kBomNone, 3);
    EXPECT_EQ(std::string(counted.View()), "ab");
}

TEST(TextFile, TextSurvivesWriteAndRead) {
    // Without a mark the file does not record its code page, so the reader gets the writer's
    // index. U+1F3B5 lies above U+FFFF and needs a surrogate pair, which tests the two Unicode
    // forms.
    struct {
        int mark, index;
        const wchar_t* text;
    } cases[] = {
        {kBomNone, 7, L"\u4E2D\u6587\u6B4C\u8BCD\r\n[00:01.00]abc"},
        {kBomNone, 9, L"\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440"},
        {kBomNone, 18, L"Caf\u00E9 \u00FCber \u20AC5"},
        {kBomUtf8, 0, L"\u4E2D \u041F \u00E9 \U0001F3B5"},
        {kBomUtf16Le, 0, L"\u4E2D \u041F \u00E9 \U0001F3B5"},
    };
    TempFolder dir;
    for (auto& c : cases) {
        SCOPED_TRACE(c.index);
        std::wstring path = dir / L"song.lrc";
        ASSERT_TRUE(WriteTextFile(path.c_str(), c.text, -1, c.mark, c.index));
        CTextBufW text;
        ASSERT_TRUE(ReadTextFile(path.c_str(), text, c.index));
        EXPECT_EQ(std::wstring(text.View()), c.text);
    }
}

TEST(TextFile, AFailedWriteKeepsTheOldFile) {
    TempFolder dir;
    std::wstring path = dir / L"song.lrc";
    ASSERT_TRUE(WriteTextFile(path.c_str(), L"old", -1, kBomUtf8, 0));
    {
        // Share mode 0 bars others from opening or replacing the file, which forces the write to
        // fail. The inner block closes the handle before FileBytes opens the file again.
        FileHandle open(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(open.Valid());
        EXPECT_FALSE(WriteTextFile(path.c_str(), L"new", -1, kBomUtf8, 0));
    }
    EXPECT_EQ(FileBytes(path), "\xEF\xBB\xBFold");
}

} // namespace
