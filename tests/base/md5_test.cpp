/*
 * Checks MD5 hashing of memory, of data fed in pieces and of files. HexOf turns a one-call digest
 * into text, which is compared with known digests first and then serves as the yardstick for the
 * file reader. Data in pieces goes through CMD5, where the Update calls come before the single
 * Final.
 */
#include "base/md5.h"

#include "base/files.h"
#include "temp_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::wstring HexOf(const void* bytes, ptrdiff_t length) {
    uint8_t digest[16];
    EXPECT_TRUE(MD5Buffer(bytes, length, digest));
    // Sixteen bytes give 32 hex digits, and the terminator makes 33.
    wchar_t hex[33];
    DigestToHex(digest, hex);
    return hex;
}

TEST(MD5, MatchesTheReferenceSuite) {
    const struct {
        const char* text;
        const wchar_t* hex;
    } cases[] = {
        {"", L"D41D8CD98F00B204E9800998ECF8427E"},
        {"a", L"0CC175B9C0F1B6A831C399E269772661"},
        {"abc", L"900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", L"F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", L"C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         L"D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         L"57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& c : cases) {
        // A length of -1 makes the hash measure the text up to its terminator, so it must agree
        // with the explicit length, which is 0 for the empty text.
        EXPECT_EQ(HexOf(c.text, -1), c.hex) << c.text;
        EXPECT_EQ(HexOf(c.text, static_cast<ptrdiff_t>(strlen(c.text))), c.hex) << c.text;
    }
}

TEST(MD5, PiecesOfAnySizeGiveTheSameDigest) {
    std::vector<uint8_t> data(1000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7 + 3);
    uint8_t whole[16];
    MD5Buffer(data.data(), static_cast<ptrdiff_t>(data.size()), whole);
    // MD5 works on 64-byte blocks and its padding takes at least 9 bytes, so 55 is the longest
    // tail that still fits one block with it. The sizes sit on both sides of these limits, and 999
    // leaves a last piece of one byte.
    for (size_t piece : {1, 55, 56, 63, 64, 65, 127, 999}) {
        CMD5 md5;
        for (size_t at = 0; at < data.size(); at += piece)
            md5.Update(data.data() + at, std::min(piece, data.size() - at));
        uint8_t digest[16];
        md5.Final(digest);
        EXPECT_EQ(memcmp(digest, whole, 16), 0) << piece;
    }
    // Lengths around the padding boundary: every message of 0-130 bytes differs from its neighbours.
    std::wstring previous;
    for (ptrdiff_t n = 0; n <= 130; ++n) {
        std::wstring hex = HexOf(data.data(), n);
        EXPECT_NE(hex, previous) << n;
        previous = hex;
    }
}

TEST(MD5, FilesAreReadWhole) {
    std::vector<uint8_t> data(2500);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i);
    data[100] = 0x1A; // a text-mode reader would stop here
    TempFolder folder;
    const std::wstring path = folder / L"data.bin";
    ASSERT_TRUE(WriteBufferToFile(path.c_str(), data.data(), data.size()));
    wchar_t hex[33] = L"x";
    ASSERT_TRUE(GetFileMD5Hex(path.c_str(), hex));
    EXPECT_EQ(hex, HexOf(data.data(), static_cast<ptrdiff_t>(data.size())));

    // The buffer still holds the digest of the successful call, so an empty text here proves that
    // a failure clears it.
    EXPECT_FALSE(GetFileMD5Hex(L"Z:\\no\\such\\file.bin", hex));
    EXPECT_STREQ(hex, L"");
}

// Bytes 4 to 11 are hex digits 8 to 23 of the full text: for "abc", 90015098 is skipped and
// 3CD24FB0D6963F7D is kept. The buffer needs 16 digits and a terminator.
TEST(MD5, MiddleHexIsBytesFourToEleven) {
    char dest[17] = "junk";
    MD5MiddleHex("", dest);
    EXPECT_STREQ(dest, "8F00B204E9800998");
    MD5MiddleHex("abc", dest);
    EXPECT_STREQ(dest, "3CD24FB0D6963F7D");
}

} // namespace
