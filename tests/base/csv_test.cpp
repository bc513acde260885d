/*
 * Tests reading and writing CSV files, and the line parser on its own. The file tests pass records
 * through ReadAll and WriteAll, which drive a CCSVFile line by line and field by field, and
 * compare the outcome with records or exact bytes. A fixture written by Python serves as an
 * independent reference, with a plain dump beside it that ReadRecords parses without using the CSV
 * code. Files the tests write go into a temporary folder of their own.
 */
#include "base/csv.h"

#include "base/temp_folder.h"
#include "base/test_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {
using Record = std::vector<std::wstring>;

// The records of a dump written by make_xml_csv_fixtures.py.
std::vector<Record> ReadRecords(const std::wstring& path) {
    std::wstring text = Utf8ToUtf16(ReadBytes(path));
    std::vector<Record> records;
    size_t begin = 0;
    // A dump line counts only when a line feed ends it. "R" opens a record and "F " adds an
    // unescaped field to the newest one, so a record may also have no fields.
    for (size_t end; (end = text.find(L'\n', begin)) != std::wstring::npos; begin = end + 1) {
        std::wstring_view line = std::wstring_view(text).substr(begin, end - begin);
        if (line == L"R")
            records.emplace_back();
        else if (line.starts_with(L"F ") && !records.empty())
            records.back().push_back(UnescapeDumpText(line.substr(2)));
    }
    return records;
}

// A small bufferSize forces long lines to be split. A blank line still gives a record, with one
// empty field.
std::vector<Record> ReadAll(const std::wstring& path, uint32_t bufferSize = CCSVFile::kDefaultBufferSize) {
    std::vector<Record> records;
    CCSVFile file;
    EXPECT_TRUE(file.Open(path.c_str(), kCsvRead, bufferSize));
    while (file.ReadLine()) {
        Record& record = records.emplace_back();
        for (std::wstring field; file.ReadField(field);)
            record.push_back(field);
    }
    return records;
}

bool WriteAll(const std::wstring& path, const std::vector<Record>& records, int mode = kCsvWrite) {
    CCSVFile file;
    if (!file.Open(path.c_str(), mode))
        return false;
    for (const Record& record : records) {
        for (const std::wstring& field : record)
            file.WriteField(field);
        if (!file.WriteLine())
            return false;
    }
    // Close can fail as well, so its result decides whether the file counts as written.
    return file.Close();
}

std::vector<std::string> Fields(std::string_view line) {
    CCSVLine<char> reader;
    reader.SetText(line);
    std::vector<std::string> fields;
    for (std::string field; reader.ReadField(field);)
        fields.push_back(field);
    return fields;
}
} // namespace

// Python's csv module wrote the file: we read its records, and write the same bytes from them.
TEST(CsvFile, AgreesWithAnotherImplementation) {
    const std::wstring python = TestDataPath(L"csv/python.csv");
    const std::vector<Record> records = ReadRecords(TestDataPath(L"csv/python.csv.records"));
    // Without a minimum, two empty results would pass as agreement.
    ASSERT_GE(records.size(), 5u);
    EXPECT_EQ(ReadAll(python), records);

    TempFolder folder;
    ASSERT_TRUE(WriteAll(folder / L"ours.csv", records));
    // Comparing bytes also pins down when a field is quoted and which line ends are written.
    EXPECT_EQ(ReadBytes(folder / L"ours.csv"), ReadBytes(python));
}

TEST(CsvFile, KeepsLeadingEmptyFields) {
    const std::vector<Record> records = {
        {L"", L"", L"x"}, {L"", L"a,b"}, {L""}, {L"", L""}, {L"\u00E9", L"", L"\"", L""},
    };
    TempFolder folder;
    ASSERT_TRUE(WriteAll(folder / L"empty.csv", records));
    // A single empty field is a blank line and two are a lone comma, so the count survives reading
    // back. A field holding one quote becomes four: the quote doubled, inside a pair.
    EXPECT_EQ(ReadBytes(folder / L"empty.csv"), ",,x\r\n,\"a,b\"\r\n\r\n,\r\n\xC3\xA9,,\"\"\"\",\r\n");
    EXPECT_EQ(ReadAll(folder / L"empty.csv"), records);
}

TEST(CsvFile, WritesAndAppendsLines) {
    TempFolder folder;
    const std::wstring path = folder / L"lines.csv";
    {
        CCSVFile file;
        ASSERT_TRUE(file.Open(path.c_str(), kCsvWrite));
        EXPECT_FALSE(file.ReadLine()) << "not open for reading";
        file.WriteField(L"a");
        file.WriteField(L"b,c");
        // Two quotes in the text become four, and the enclosing pair makes six in the file.
        file.WriteField(L"say \"\"");
        ASSERT_TRUE(file.WriteLine());
        file.WriteField(L"unwritten");
    } // closing writes the last line
    EXPECT_EQ(ReadBytes(path), "a,\"b,c\",\"say \"\"\"\"\"\r\nunwritten\r\n");

    // The earlier close ended its last line, so the appended field starts a record of its own.
    ASSERT_TRUE(WriteAll(path, {{L"more"}}, kCsvAppend));
    EXPECT_EQ(ReadAll(path), (std::vector<Record>{{L"a", L"b,c", L"say \"\""}, {L"unwritten"}, {L"more"}}));

    CCSVFile closed;
    EXPECT_FALSE(closed.WriteLine());
    EXPECT_FALSE(closed.ReadLine());
    // The path exists by now, so this call and the next fail because of their mode or buffer size,
    // not a missing file.
    EXPECT_FALSE(closed.Open(path.c_str(), 3));
    EXPECT_FALSE(closed.Open(path.c_str(), kCsvRead, 1)) << "no room for a byte";
    EXPECT_FALSE(closed.Open((folder / L"missing.csv").c_str(), kCsvRead));
}

TEST(CsvFile, SplitsLinesAtEveryLineEnd) {
    TempFolder folder;
    const std::wstring path = folder / L"ends.csv";
    // The s suffix keeps the zero byte, at which a plain literal would be cut. "\r\n" is one line
    // end but "\r\r" is two, hence the empty record before "last". With a buffer of 8, seven bytes
    // fit at a time: "abcdefghij,k" is read as "abcdefg" and "hij,k".
    const std::string bytes = "a\rb\nc\r\n\r\nabcdefghij,k\r\n" + "x\0y"s + "\r\rlast";
    ASSERT_TRUE(WriteFileAtomically(path.c_str(), bytes.data(), bytes.size()));
    // A line longer than the buffer goes on as the next line.
    EXPECT_EQ(
        ReadAll(path, 8),
        (std::vector<Record>{
            {L"a"}, {L"b"}, {L"c"}, {L""}, {L"abcdefg"}, {L"hij", L"k"}, {L"x\0y"s}, {L""}, {L"last"}}));
}

TEST(CsvLine, ReadsFields) {
    // A quote opens a quoted field only at the field's start; in a"b it is ordinary text. Inside a
    // quoted field a doubled quote stands for one, and a quote followed by other text is dropped
    // without ending the field: "a"x,y" gives ax,y. A missing closing quote lets the field run to
    // the end of the line, commas included. Blanks are kept.
    struct Case {
        std::string_view line;
        std::vector<std::string> fields;
    } cases[] = {
        {"", {""}},
        {",", {"", ""}},
        {"a,", {"a", ""}},
        {"a,b", {"a", "b"}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"a\"\"b\"", {"a\"b"}},
        {"\"\"", {""}},
        {"\"\",", {"", ""}},
        {"\"a\"x,y\",z", {"ax,y", "z"}},
        {"\"unterminated,x", {"unterminated,x"}},
        {"\"", {""}},
        {"a\"b,c", {"a\"b", "c"}},
        {" a , b ", {" a ", " b "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fields(c.line), c.fields) << c.line;

    CCSVLine<char> unset;
    // The old content shows that a failed read clears the field.
    std::string field = "old";
    EXPECT_FALSE(unset.ReadField(field)) << "no line yet";
    EXPECT_EQ(field, "");
}
