/*
 * Checks reading and writing of the file that links songs to their lyrics. The text form has a
 * version line and then one line per link: key length, key, location length, location. Older files
 * hold fixed-size records instead. Parse checks the version that the reader reports, and Entries
 * joins the links into one string to compare. Since lengths steer the reading, many cases are
 * about lengths that do not fit their text.
 */
#include "lyrics/search/association_file.h"

#include "base/utf.h"

#include <gtest/gtest.h>

namespace {

std::vector<SongAssociation> Parse(std::string_view bytes, int expectedVersion = kAssociationFileV11) {
    std::vector<SongAssociation> entries;
    EXPECT_EQ(ParseAssociationFile(bytes, entries), expectedVersion);
    return entries;
}

std::string Entries(const std::vector<SongAssociation>& entries) {
    std::string text;
    for (const SongAssociation& entry : entries)
        text += Utf16ToUtf8(entry.key) + "=" + Utf16ToUtf8(entry.location) + ";";
    return text;
}

TEST(AssociationFile, LinesThatDoNotFitAreSkippedOneByOne) {
    // In "3,abc,4,xyz" the fourth byte would be the line break, so the line is dropped and reading
    // goes on at "1,b,1,y". Lengths count UTF-8 bytes: the two-byte letter has length 2, and the
    // three-byte sign with its full stop has 4. Text after a complete location is ignored, an
    // empty location is allowed, and the last line needs no line break.
    struct {
        const char* body;
        const char* entries;
    } cases[] = {
        {"5,abcde,3,xyz\n", "abcde=xyz;"},
        {"9,abc,3,xyz\n5,abcde,3,xyz\n", "abcde=xyz;"},
        {"-1,abc,3,xyz\n", ""},
        {"3,abc,4,xyz\n", ""},
        {"3,abc,4,xyz\n1,b,1,y\n", "b=y;"},
        {"3,abc3,xyz\n", ""},
        {"3abc,3,xyz\n", ""},
        {",abc,3,xyz\n", ""},
        {"9999999999,abc,3,xyz\n", ""},
        {"1,a,0,\n1,b,1,y", "a=;b=y;"},
        {"1,a,1,xjunk\r\n", "a=x;"},
        {"\n\n1,a,1,x\n", "a=x;"},
        {"2,\xC3\xA4,4,\xE2\x82\xAC.\n", "\xC3\xA4=\xE2\x82\xAC.;"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(Entries(Parse(std::string("MPS2LV1.1\r\n") + c.body)), c.entries);
    }
}

TEST(AssociationFile, VersionComesFromTheFirstLine) {
    Parse("MPS2LV1.0\r\n1,K,1,x\n", kAssociationFileV10);
    EXPECT_TRUE(Parse("MPS2LV2.0\r\n1,a,1,x\n", kAssociationFileUnknown).empty());
    EXPECT_TRUE(Parse("", kAssociationFileUnknown).empty());
    // A version line alone, even without a line break, is a valid file with no links.
    EXPECT_TRUE(Parse("MPS2LV1.1").empty());
}

TEST(AssociationFile, FieldsHoldingLineBreaksAreReadWholeAndRefused) {
    // A tag with a line break, stored by a version that did not refuse it: the forged second line
    // inside the key must not become an association of its own.
    std::string key = "a - b\n7,\\x.mp3,9,C:\\evil\\";
    // The stated length covers the whole key with its line break, so the reader steps over both
    // parts by count, refuses the link, and goes on at "1,c,1,z".
    std::string file = "MPS2LV1.1\r\n" + std::to_string(key.size()) + "," + key + ",5,C:\\ok\n1,c,1,z\n";
    EXPECT_EQ(Entries(Parse(file)), "c=z;");

    // A key may not be empty, but a location may.
    EXPECT_FALSE(IsStorableAssociation(L"", L"x"));
    EXPECT_FALSE(IsStorableAssociation(L"k", L"x\ry"));
    EXPECT_TRUE(IsStorableAssociation(L"k", L""));
}

TEST(AssociationFile, WrittenFilesReadBack) {
    std::map<std::wstring, std::wstring> map = {
        {L"\\music\\a.mp3", L"C:\\Lyrics\\A.lrc"},
        {L"\\music\\\x00E4\x4E2D.mp3", L"song://id3v2/uslt/eng"},
        {L"\\music\\none.mp3", L""},
        {L"http://radio/live/[shoutcast]a - b", L"C:\\Lyrics\\S.lrc"},
        {L"uvox://radio/[shoutcast]a - b", L"C:\\Lyrics\\S.lrc"},
        {L"bad\nkey", L"C:\\x"},
    };
    std::string file = FormatAssociationFile(map);
    // The map is sorted by key and a backslash comes before lower-case letters, so this record is
    // first. Its key has 12 characters and its location 15.
    EXPECT_TRUE(file.starts_with("MPS2LV1.1\r\n12,\\music\\a.mp3,15,C:\\Lyrics\\A.lrc\n"));
    std::vector<SongAssociation> entries = Parse(file);
    // Fewer links come back than the map holds; the key with a line break is one that cannot. The
    // lookup below throws for a key that was altered on the way.
    ASSERT_EQ(entries.size(), 3u);
    for (const SongAssociation& entry : entries)
        EXPECT_EQ(map.at(entry.key), entry.location);
}

TEST(AssociationFile, OlderFixedRecords) {
    // Two records of 520 bytes, 260 for the key and 260 for the location, then 100 bytes that do
    // not make a record and must be ignored. Each replacement is as long as what it replaces, so
    // the later offsets hold.
    std::string narrow(520 * 2 + 100, '\0');
    narrow.replace(0, 5, "D:\\a1");
    narrow.replace(260, 4, "x.lr");
    narrow.replace(520, 260, std::string(260, 'k')); // a key that fills its field has no terminator
    narrow.replace(780, 1, "y");
    std::vector<SongAssociationA> narrowEntries;
    ParseFixedAssociationRecordsA(narrow, narrowEntries);
    ASSERT_EQ(narrowEntries.size(), 2u);
    EXPECT_EQ(narrowEntries[0].key, "D:\\a1");
    EXPECT_EQ(narrowEntries[0].location, "x.lr");
    EXPECT_EQ(narrowEntries[1].key, std::string(260, 'k'));
    EXPECT_EQ(narrowEntries[1].location, "y");

    // The wide record is twice as large, with the location at byte 520, and 7 stray bytes follow.
    // The texts are little-endian UTF-16, and their lengths are passed because they contain zero
    // bytes.
    std::string wide(1040 + 7, '\0');
    wide.replace(0, 4, "k\0\xE4\0", 4);
    wide.replace(520, 2, "L\0", 2);
    std::vector<SongAssociation> entries;
    ParseFixedAssociationRecordsW(wide, entries);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, L"k\x00E4");
    EXPECT_EQ(entries[0].location, L"L");
}

} // namespace
