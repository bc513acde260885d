/*
 * Fixes the contract of the growable text buffers: stored length, terminator, exact capacities and
 * behaviour after a failed allocation. ExpectText carries the shared rule that a usable buffer has
 * a block, a zero right after its text and a capacity above its length. The capacity figures are
 * part of the expectations, so a change to the growth policy must be matched here.
 */
#include "base/text_buf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// View carries the length, so zeros inside the text survive the conversion.
std::string Content(const CTextBufA& b) {
    return std::string(b.View());
}

// Length and terminator agree with the expected content.
void ExpectText(const CTextBufA& b, std::string_view expected) {
    EXPECT_EQ(Content(b), expected);
    // Must stop here on null, because the next line reads through the pointer.
    ASSERT_NE(b.Data(), nullptr);
    EXPECT_EQ(b.Data()[b.Length()], '\0');
    EXPECT_LT(b.Length(), b.Capacity());
}

TEST(TextBuf, NewBuffersHoldAnEmptyTerminatedText) {
    CTextBufA a;
    CTextBufW w;
    EXPECT_EQ(a.Capacity(), 256u);
    EXPECT_EQ(w.Capacity(), 256u);
    EXPECT_EQ(a.Length(), 0u);
    EXPECT_STREQ(a.Data(), "");
    EXPECT_STREQ(w.Data(), L"");
}

TEST(TextBuf, GrowthSteps) {
    // 300 characters and the terminator exceed 256, and one step of 1024 gives 1280.
    CTextBufW w;
    for (int i = 0; i < 300; ++i)
        w.AppendChar(L'a' + i % 26);
    EXPECT_EQ(w.Capacity(), 1280u);
    EXPECT_EQ(w.Length(), 300u);
    EXPECT_EQ(w.Data()[300], 0);

    // 255 characters and the terminator just fill 256, and one more costs a step. For 100 + 2000,
    // 2101 cells are needed, so two steps give 256 + 2048 = 2304.
    struct {
        size_t before, appended;
        uint32_t capacity;
    } appends[] = {{0, 255, 256}, {0, 256, 1280}, {100, 2000, 2304}};
    for (auto& c : appends) {
        CTextBufA a;
        a.Append(std::string(c.before, 'x').c_str());
        a.Append(std::string(c.appended, 'y').c_str());
        EXPECT_EQ(a.Capacity(), c.capacity) << c.before << "+" << c.appended;
        EXPECT_EQ(a.Length(), c.before + c.appended);
    }

    // These calls size the block to the request instead of in steps: AppendN and Reserve add one
    // cell to the count, AppendBuf and SetLength add two.
    CTextBufA exact;
    exact.AppendN(std::string(300, 'z').data(), 300);
    EXPECT_EQ(exact.Capacity(), 301u);
    CTextBufA other;
    other.AppendBuf(exact);
    EXPECT_EQ(other.Capacity(), 302u);
    exact.Reserve(500);
    EXPECT_EQ(exact.Capacity(), 501u);
    EXPECT_EQ(exact.Length(), 300u);
    exact.SetLength(501);
    EXPECT_EQ(exact.Capacity(), 503u);
    EXPECT_EQ(exact.Length(), 501u);
    CTextBufA range;
    const char* text = "0123456789";
    // The end pointer is exclusive: characters 2, 3 and 4 are taken.
    range.AssignRange(text + 2, text + 5);
    ExpectText(range, "234");
}

TEST(TextBuf, EmbeddedZerosCount) {
    CTextBufA a;
    // The explicit count is needed, as the literal holds a zero that would end a plain string.
    a.AppendN("a\0b", 3);
    a.AppendChar('\0');
    EXPECT_EQ(a.Length(), 4u);
    EXPECT_EQ(Content(a), std::string("a\0b\0", 4));
    CTextBufA copy;
    copy.Copy(a);
    EXPECT_EQ(Content(copy), Content(a));
}

TEST(TextBuf, CopyKeepsALargerBlock) {
    CTextBufA big(2000), small(10);
    big.Assign("big");
    small.Assign("small");
    // Copy swaps in no smaller block when the text fits. In the other direction the target takes
    // on the source's capacity of 2000, though "large" needs 6 cells.
    big.Copy(small);
    EXPECT_EQ(big.Capacity(), 2000u);
    ExpectText(big, "small");
    small.Assign("s");
    CTextBufA large(2000);
    large.Assign("large");
    small.Copy(large);
    EXPECT_EQ(small.Capacity(), 2000u);
    ExpectText(small, "large");
}

TEST(TextBuf, EraseInsertReplace) {
    // Erase clips its count at the end: 8 with 99 removes two characters. Replace does not clip: 9
    // with 2 reaches past the end and changes nothing. Position 10 is the end, where Insert
    // appends; 11 is outside and ignored.
    struct {
        const char* op;
        size_t pos, count;
        const char* text;
        const char* expected;
    } cases[] = {
        {"erase", 2, 3, "", "0156789"},         {"erase", 8, 99, "", "01234567"},
        {"erase", 11, 1, "", "0123456789"},     {"erase", 10, 1, "", "0123456789"},
        {"insert", 0, 0, "ab", "ab0123456789"}, {"insert", 10, 0, "ab", "0123456789ab"},
        {"insert", 11, 0, "ab", "0123456789"},  {"insert", 3, 0, "", "0123456789"},
        {"replace", 2, 3, "ab", "01ab56789"},   {"replace", 2, 1, "abcd", "01abcd3456789"},
        {"replace", 8, 2, "", "01234567"},      {"replace", 9, 2, "x", "0123456789"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.pos));
        // Exactly ten digits and the terminator, so longer results must grow the block.
        CTextBufA b(11);
        b.Assign("0123456789");
        std::string_view op = c.op;
        size_t n = strlen(c.text);
        if (op == "erase")
            b.Erase(c.pos, c.count);
        else if (op == "insert")
            b.Insert(c.pos, c.text, n);
        else
            b.Replace(c.pos, c.count, c.text, n);
        ExpectText(b, c.expected);
    }
}

// The source pointers lie inside the buffer being changed. A block freed or shifted before the
// source is read would spoil the result.
TEST(TextBuf, OwnContentAsSource) {
    // Doubling gives 6, 12, 24 and 48 characters; 6 still fit in 8 cells, so the second pass is
    // the first to grow.
    CTextBufA b(8);
    b.Assign("abc");
    for (int i = 0; i < 4; ++i)
        b.AppendN(b.Data(), b.Length()); // grows while reading from itself
    std::string expected;
    for (int i = 0; i < 16; ++i)
        expected += "abc";
    ExpectText(b, expected);
    b.Assign("hello");
    b.Insert(0, b.Data() + 3, 2);
    ExpectText(b, "lohello");
    // The first two characters give way to the whole old text: "lohello" followed by "hello".
    b.Replace(0, 2, b.Data(), 7);
    ExpectText(b, "lohellohello");
    b.Assign(b.Data() + 7);
    ExpectText(b, "hello");
    b.Append(b.Data());
    ExpectText(b, "hellohello");
}

TEST(TextBuf, AFailedAllocationLeavesItEmpty) {
    CTextBufA b;
    b.Assign("text");
    // The failure also drops the old text. Data is then null, while View and CStr still give an
    // empty text.
    EXPECT_FALSE(b.Reserve(size_t(UINT32_MAX))); // more than a 32-bit capacity can hold
    EXPECT_EQ(b.Data(), nullptr);
    EXPECT_EQ(b.Capacity(), 0u);
    EXPECT_EQ(b.Length(), 0u);
    EXPECT_EQ(b.View(), "");
    EXPECT_STREQ(b.CStr(), "");
    // It can be used again.
    EXPECT_NE(b.Assign(""), nullptr);
    EXPECT_TRUE(b.AppendChar('x'));
    ExpectText(b, "x");

    // Every operation that succeeds on an emptied buffer leaves a terminated text.
    const struct {
        const char* name;
        // Lambdas without captures convert to plain function pointers, so the table needs no
        // std::function.
        bool (*op)(CTextBufA&);
        const char* text;
    } cases[] = {
        {"AppendN nothing", [](CTextBufA& e) { return e.AppendN("", 0); }, ""},
        {"AssignRange empty", [](CTextBufA& e) { return e.AssignRange(nullptr, nullptr); }, ""},
        {"SetLength 0", [](CTextBufA& e) { return e.SetLength(0); }, ""},
        {"Replace nothing", [](CTextBufA& e) { return e.Replace(0, 0, "x", 0); }, ""},
        {"Replace by one", [](CTextBufA& e) { return e.Replace(0, 0, "x", 1); }, "x"},
        {"Insert", [](CTextBufA& e) { return e.Insert(0, "ab", 2); }, "ab"},
    };
    for (const auto& c : cases) {
        CTextBufA e;
        // Fails on purpose to bring the buffer into the state without a block.
        e.Reserve(size_t(UINT32_MAX));
        ASSERT_EQ(e.Data(), nullptr);
        EXPECT_TRUE(c.op(e)) << c.name;
        ExpectText(e, c.text);
    }
}

TEST(TextBuf, AssignHelpers) {
    CTextBufW w;
    // A count of -1 takes the text up to its terminator; 0 gives an empty text.
    AssignTextBufW(L"abcdef", 3, w);
    EXPECT_EQ(std::wstring(w.View()), L"abc");
    AssignTextBufW(L"whole", -1, w);
    EXPECT_EQ(std::wstring(w.View()), L"whole");
    CTextBufA a;
    AssignTextBufA("xyz", 0, a);
    EXPECT_EQ(a.Length(), 0u);
    std::wstring ws;
    AssignWStr(L"abcdef", 2, ws);
    EXPECT_EQ(ws, L"ab");
    std::string s;
    AssignStr("abc", -1, s);
    EXPECT_EQ(s, "abc");
}

TEST(TextBuf, MovesTakeTheBlock) {
    CTextBufA a;
    a.Assign("moved");
    CTextBufA b(std::move(a));
    // The source is read after the move on purpose: it must have given up its block, not copied
    // it.
    EXPECT_EQ(a.Data(), nullptr);
    ExpectText(b, "moved");
}

} // namespace
