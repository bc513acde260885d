/*
 * Checks how server messages are read from XML and written back, without any network. Parse turns
 * a text into a document whose root goes to a message's Read, and Written collects what Write
 * produces along with its result code. Around these two, the tests pin down the tolerant cases,
 * such as unknown names and missing attributes, the refusals with RC_BAD_CMD_PARAM, the lookups by
 * name and number, and the trimming of server texts before a user sees them.
 */
#include "MPShared/online/server_messages.h"

#include "base/result_codes.h"
#include "base/xml.h"
#include "base/xml_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Returns null for text that does not load, so each test asserts the document before it touches
// Root().
std::unique_ptr<CXmlDoc> Parse(const std::string& text) {
    auto doc = std::make_unique<CXmlDoc>();
    if (!doc->LoadBuffer(text.data(), text.size(), true))
        return nullptr;
    return doc;
}

// Compares the result code with expected and returns the output either way, so a refused message
// can be shown to have written nothing.
std::string Written(const CXMLMsgCmd& message, int expected = 0) {
    CXMLWriter writer(false);
    EXPECT_EQ(message.Write(writer), expected);
    const CTextBufA& out = writer.Output();
    return out.Length() ? std::string(out.Data(), size_t(out.Length())) : std::string();
}

TEST(ServerMessagesTest, ReturnResultNames) {
    struct Case {
        const char* xml;
        int read;
        int32_t result;
    };
    const Case cases[] = {
        {R"(<return orgcmd="login" result="ok"/>)", 0, 0},
        {R"(<return orgcmd="login" result="bad_userpwd"/>)", 0, RC_BAD_USERPWD},
        {R"(<return orgcmd="login" result="SOMETHING_NEW"/>)", 0, RC_SERVER_UNKNOWN_ERROR},
        {R"(<return orgcmd="login"/>)", RC_BAD_CMD_PARAM, -7},
    };
    for (const Case& c : cases) {
        auto doc = Parse(c.xml);
        ASSERT_TRUE(doc) << c.xml;
        TSMsgRetLogin reply;
        // The preset -7 makes an untouched field visible: without a result attribute Read fails
        // and leaves it alone, while an unknown name is overwritten with the general server error.
        reply.result = -7;
        EXPECT_EQ(reply.Read(*doc->Root()), c.read) << c.xml;
        EXPECT_EQ(reply.result, c.result) << c.xml;
    }
    EXPECT_STREQ(ServerResultName(1060), L"UNTRANSLATED");
    EXPECT_STREQ(CErrorInfo(1047).GetErrorText(), L"Invliad client version.");
    EXPECT_STREQ(CErrorInfo(RC_UPDATE_TITLE_MISMATCH).GetErrorText(),
                 L"The newly updated and old lyrics must have the same title and artist info.");
}

TEST(ServerMessagesTest, SearchReplyReadsItsResults) {
    auto doc = Parse(
        R"(<return orgcmd="search" result="OK" filetype="LYRICS" artist="A" title="T" TSEdition="te_chinese">
  <fileinfo filetype="lyrics" title="One" linkType="tsl" link="http://h/1.lrc" rate="4.56" matchvalue="87"/>
  <fileinfo artist="no type"/>
  <other filetype="song" linkType="FTP" downloads="12x"/>
</return>)");
    ASSERT_TRUE(doc);
    TSMsgRetSearch reply;
    ASSERT_EQ(reply.Read(*doc->Root()), 0);
    EXPECT_EQ(reply.fileType, kFileTypeLyrics);
    EXPECT_EQ(reply.edition, 2);
    EXPECT_EQ(reply.pageCount, 1) << "missing PageCount reads 1";
    // Every child element becomes a result, whatever its name: the one without a file type stays
    // as an empty entry, and "other" is read like "fileinfo".
    ASSERT_EQ(reply.results.size(), 3u);
    EXPECT_EQ(reply.results[0].linkType, kLinkTypeTsl);
    EXPECT_FLOAT_EQ(reply.results[0].rate, 4.56f);
    EXPECT_EQ(reply.results[0].matchValue, 87);
    EXPECT_EQ(reply.results[1].fileType, 0) << "kept, empty";
    EXPECT_EQ(reply.results[1].artist, L"");
    EXPECT_EQ(reply.results[2].fileType, kFileTypeSong);
    // FTP is not a known link type and reads as 0 without failing the message. In the same
    // element, "12x" gives the number before the letter, 12.
    EXPECT_EQ(reply.results[2].linkType, 0);
    EXPECT_EQ(reply.results[2].downloads, 12);

    // Written back: one decimal for the rate, page count 1 and zero fields left out.
    std::string text = Written(reply);
    EXPECT_NE(text.find(R"(rate="4.6")"), std::string::npos) << text;
    EXPECT_EQ(text.find("PageCount"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(TSEdition="TE_CHINESE")"), std::string::npos) << text;
}

TEST(ServerMessagesTest, RequestsRefuseWhatTheyCannotCarry) {
    TSMsgCmdSearch search;
    search.fileType = kFileTypeLyrics;
    // Writing accepts an empty artist and title, but reading the same text back is refused below.
    EXPECT_EQ(Written(search), "<search filetype=\"lyrics\" artist=\"\" title=\"\"/>\r\n");
    auto doc = Parse(R"(<search filetype="lyrics" artist="" title=""/>)");
    ASSERT_TRUE(doc);
    EXPECT_EQ(TSMsgCmdSearch().Read(*doc->Root()), RC_BAD_CMD_PARAM) << "empty artist and title";

    TSMsgCmdUpload upload;
    EXPECT_EQ(Written(upload, RC_BAD_CMD_PARAM), "") << "file type 0 writes nothing";
    TSMsgRetSearch reply;
    reply.fileType = 3;
    EXPECT_EQ(Written(reply, RC_BAD_CMD_PARAM), "");

    doc = Parse(R"(<canupload filetype="lyrics" artist="A" title="T" md5=""/>)");
    ASSERT_TRUE(doc);
    EXPECT_EQ(TSMsgCmdCanUpload().Read(*doc->Root()), RC_BAD_CMD_PARAM) << "empty digest";
}

TEST(ServerMessagesTest, LookupsIgnoreCase) {
    EXPECT_EQ(CommandIdFromName(L"CanUpload"), kCmdCanUpload);
    EXPECT_EQ(CommandIdFromName(L"RETURN"), kCmdReturn);
    EXPECT_EQ(CommandIdFromName(L"nothing"), 0);
    EXPECT_STREQ(FileTypeName(16), L"song");
    // An unknown number gives an empty string and not null, so the result can be used as text
    // directly.
    EXPECT_STREQ(FileTypeName(8), L"");
    EXPECT_STREQ(LinkTypeName(1), L"URL");
}

TEST(ServerMessagesTest, AServerTextIsShownBoundedAndPrintable) {
    // Line breaks and tabs stay, and every other control character becomes one space, so the
    // length is unchanged. The limit counts UTF-16 units: with 3, "ab" plus a surrogate pair would
    // keep half of the pair, so only "ab" remains; with 4 the whole pair fits.
    const struct {
        std::wstring text;
        size_t chars;
        std::wstring shown;
    } cases[] = {
        {L"line one\r\n\tline two", 100, L"line one\r\n\tline two"},
        {L"bell\a esc\x1b[2J del\x7f c1\x85", 100, L"bell  esc [2J del  c1 "},
        {L"abcdef", 3, L"abc"},
        // A pair cut in half loses its first half too.
        {L"ab\xD834\xDD1E", 3, L"ab"},
        {L"ab\xD834\xDD1E", 4, L"ab\xD834\xDD1E"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServerTextForUser(c.text, c.chars), c.shown) << testing::PrintToString(c.text);
    // Without a second argument the limit is kMaxServerTextChars.
    EXPECT_EQ(ServerTextForUser(std::wstring(5000, L'x')).size(), kMaxServerTextChars);
}

} // namespace
