/*
 * Checks reading, holding and writing XML from three sides: whole documents against committed
 * fixture files, the parser alone on short literals, and the writer alone against exact bytes.
 * Trees are mostly compared as text: DumpTree flattens a tree into lines for elements, attributes,
 * values and closing marks, so one string comparison covers names, order and nesting. Parse uses a
 * new parser for each call and ties the result code to the presence of a root, so the tests that
 * go through it repeat that check. Where a test reuses one document or parser, a later load must
 * replace what the earlier one left.
 */
#include "base/xml.h"
#include "base/xml_parser.h"
#include "base/xml_writer.h"

#include "base/temp_folder.h"
#include "base/test_data.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {
// An empty view counts as blank too, because the search then finds nothing. Only these four
// characters are blanks, so a no-break space counts as content.
bool IsBlank(std::wstring_view text) {
    return text.find_first_not_of(L" \t\r\n") == std::wstring_view::npos;
}

// The dump format of make_xml_csv_fixtures.py.
void DumpTree(const CXmlNode& node, std::wstring& out) {
    out += L"E " + node.name + L"\n";
    for (const XmlAttribute& attribute : node.attributes)
        out += L"A " + attribute.name + L" " + EscapeDumpText(attribute.value) + L"\n";
    // Text made only of blanks gets no V line, so indentation kept in a value does not show up as
    // a difference; other values are dumped with their blanks.
    if (!IsBlank(node.value))
        out += L"V " + EscapeDumpText(node.value) + L"\n";
    for (const auto& child : node.children)
        DumpTree(*child, out);
    // The closing mark keeps nesting apart from order: c inside b gives E b, E c, /, /, while c
    // after b gives E b, /, E c, /.
    out += L"/\n";
}

std::wstring DumpTree(const CXmlNode* root) {
    std::wstring out;
    // A refused document has no root and dumps as an empty string, so comparing it with an
    // expected tree fails instead of dereferencing null.
    if (root)
        DumpTree(*root, out);
    return out;
}

struct Parsed {
    int result;
    std::unique_ptr<CXmlNode> root;
};

// The declaration is optional by default so that literals can begin at the element; tests of the
// declaration itself pass false.
Parsed Parse(std::wstring_view text, bool allowNoDeclaration = true) {
    CSimpleXMLParser parser;
    Parsed parsed;
    parsed.result = parser.Parse(text, allowNoDeclaration, parsed.root);
    // Both directions matter: success without a root would crash callers that dereference it, and
    // a failure that hands back a partial tree would go unnoticed.
    EXPECT_EQ(parsed.result == kXmlParsed, parsed.root != nullptr);
    return parsed;
}

// The writer's own utf-8 declaration is turned off; the one in the saved text, such as gb2312
// below, comes from the document. The output is copied into a string because the writer ends with
// this function.
std::string Saved(const CXmlDoc& doc) {
    CXMLWriter writer(false);
    doc.Write(writer);
    return std::string(writer.Output().View());
}
} // namespace

// Files written by Python's xml.etree: UTF-8 named by the declaration, UTF-16LE behind FF FE, and
// windows-1251 converted through the code page.
TEST(XmlDoc, LoadsWhatAnotherWriterWrote) {
    struct Case {
        const wchar_t* file;
        const wchar_t* encoding;
    } cases[] = {
        {L"python_utf8.xml", L"utf-8"},
        {L"python_utf16.xml", L"utf-16"},
        {L"python_cp1251.xml", L"windows-1251"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Utf16ToUtf8(c.file));
        CXmlDoc doc;
        ASSERT_TRUE(doc.LoadFile(TestDataPath(std::wstring(L"xml/") + c.file).c_str()));
        EXPECT_EQ(doc.encoding, c.encoding);
        // The .tree file holds the expected dump as UTF-8 whatever the encoding of the XML beside
        // it, so the dump is converted before the comparison.
        std::string want = ReadBytes(TestDataPath(std::wstring(L"xml/") + c.file + L".tree"));
        EXPECT_EQ(Utf16ToUtf8(DumpTree(doc.Root())), want);
    }
}

// Our saved form of those trees is committed as ours_*.xml, which the fixture script reads back with
// xml.etree (ctest runs it); saving must keep producing exactly those bytes, and they load again.
TEST(XmlDoc, SavesWhatAnotherReaderReads) {
    TempFolder folder;
    for (const wchar_t* file : {L"python_utf8.xml", L"python_cp1251.xml"}) {
        SCOPED_TRACE(testing::Message() << Utf16ToUtf8(file));
        CXmlDoc doc;
        ASSERT_TRUE(doc.LoadFile(TestDataPath(std::wstring(L"xml/") + file).c_str()));
        std::wstring saved = folder / file;
        ASSERT_TRUE(doc.SaveFile(saved.c_str()));
        EXPECT_EQ(ReadBytes(saved), ReadBytes(TestDataPath(std::wstring(L"xml/ours_") + file)));

        // A second document reads the saved file, so nothing kept from the first load can stand in
        // for data that the file lost.
        CXmlDoc again;
        ASSERT_TRUE(again.LoadFile(saved.c_str()));
        EXPECT_EQ(DumpTree(again.Root()), DumpTree(doc.Root()));
        EXPECT_EQ(again.encoding, doc.encoding);
    }
}

TEST(XmlDoc, KeepsTheDeclaredCodePageWhenSaving) {
    // "歌" attribute and "词" text in GB2312.
    const std::string bytes =
        "<?xml version=\"1.0\" encoding='gb2312'?>\r\n<r v=\"\xB8\xE8\">\xB4\xCA</r>\r\n";
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadBuffer(bytes.data(), bytes.size()));
    EXPECT_EQ(doc.Root()->GetAttribute(L"v"), L"\u6B4C");
    EXPECT_EQ(doc.Root()->value, L"\u8BCD");
    // Equality with the input also fixes the layout: the declaration's mixed quotes, the CRLF line
    // ends and the two-byte characters must all come back as they were.
    EXPECT_EQ(Saved(doc), bytes);

    // C3 A9 is the letter U+00E9 in UTF-8 but one Chinese character in GB2312, so the value shows
    // which decoding was used.
    const std::string utf8 = "\xEF\xBB\xBF<?xml version='1.0' encoding='gb2312'?><r>\xC3\xA9</r>";
    ASSERT_TRUE(doc.LoadBuffer(utf8.data(), utf8.size()));
    EXPECT_EQ(doc.Root()->value, L"\u00E9") << "a byte-order mark outranks the declaration";
}

TEST(XmlDoc, FailedLoadLeavesNoRoot) {
    CXmlDoc doc;
    const std::string good = "<a x=\"1\"/>";
    // The third argument, which permits a missing declaration, is off when left out, so the same
    // bytes fail here and load on the next line.
    EXPECT_FALSE(doc.LoadBuffer(good.data(), good.size())) << "no declaration";
    ASSERT_TRUE(doc.LoadBuffer(good.data(), good.size(), true));
    EXPECT_EQ(doc.Root()->GetAttribute(L"x"), L"1");
    EXPECT_TRUE(doc.Root()->children.empty());

    // The document still holds the good tree at this point. The mismatched end tag must clear it,
    // or a caller could take the old root for the new content.
    const std::string bad = "<a><b></a>";
    EXPECT_FALSE(doc.LoadBuffer(bad.data(), bad.size(), true));
    EXPECT_EQ(doc.Root(), nullptr);
    EXPECT_FALSE(doc.LoadBuffer(nullptr, 0, true));

    TempFolder folder;
    EXPECT_FALSE(doc.LoadFile((folder / L"missing.xml").c_str(), true));
    EXPECT_FALSE(doc.SaveFile((folder / L"none.xml").c_str())) << "no root to save";
}

TEST(XmlParser, ReadsTheSubset) {
    // Text in front of a child loses its blanks on both sides here, whereas the tab before the end
    // tag of d-2_x in the table below is kept.
    Parsed p = Parse(L"<r>  hello  <c/></r>");
    ASSERT_EQ(p.result, kXmlParsed);
    EXPECT_EQ(p.root->value, L"hello");
    ASSERT_EQ(p.root->children.size(), 1u);
    EXPECT_EQ(p.root->children[0]->name, L"c");

    // The dumps pin down the lenient cases. An unknown or unfinished reference stays as typed,
    // numeric references are not decoded, and decoding runs once, so an escaped ampersand followed
    // by amp; yields the text &amp; and not a bare ampersand. A repeated attribute is kept in its
    // place instead of being refused, and the parser accepts an encoding name it cannot know, such
    // as x-y.
    struct Case {
        const wchar_t* text;
        const wchar_t* dump;
    } cases[] = {
        {L"<r>a &amp; b</r>", L"E r\nV a & b\n/\n"},
        {L"<r>a &x b</r>", L"E r\nV a &x b\n/\n"},
        {L"<r>&lt;&gt;&quot;&apos;&amp;amp;&#60;&am</r>", L"E r\nV <>\"'&amp;&#60;&am\n/\n"},
        {L"<r v='say \"hi\"' w=\"it's\"/>", L"E r\nA v say \"hi\"\nA w it's\n/\n"},
        {L"<r x = \"1\"\ty\r\n=\n'2' x='3' />", L"E r\nA x 1\nA y 2\nA x 3\n/\n"},
        {L"<r v='a<b>c'>\r\n<c/>\n<d-2_x>t\t</d-2_x>\n</r>",
         L"E r\nA v a<b>c\nE c\n/\nE d-2_x\nV t\\t\n/\n/\n"},
        {L"\r\n <?xml version='1.0'\n encoding = \"x-y\" ?>\n\n<r/>\r\n ", L"E r\n/\n"},
    };
    for (const Case& c : cases) {
        p = Parse(c.text);
        EXPECT_EQ(DumpTree(p.root.get()), c.dump) << Utf16ToUtf8(c.text);
    }

    CSimpleXMLParser parser;
    std::unique_ptr<CXmlNode> root;
    ASSERT_EQ(parser.Parse(L"<?xml version=\"1.0\" encoding='gb2312'?><r/>", false, root), kXmlParsed);
    EXPECT_EQ(parser.Encoding(), L"gb2312");
    // The same parser runs again on a declaration without an encoding, so the gb2312 of the
    // previous run must be gone and not merely left unset.
    ASSERT_EQ(parser.Parse(L"<?xml version=\"1.0\"?><r/>", false, root), kXmlParsed);
    EXPECT_EQ(parser.Encoding(), L"");
}

TEST(XmlParser, RefusesWhatLiesOutsideTheSubset) {
    // The text is a std::wstring because some cases contain a NUL: with the s suffix the literal
    // keeps its full length, where a plain pointer would end at the NUL. kXmlSyntaxError marks
    // input that is wrong whatever follows, kXmlUnreadable input that ends inside an open element
    // or value. An unclosed comment belongs to the first kind, since its opening is already
    // refused.
    struct Case {
        std::wstring text;
        int result;
    } cases[] = {
        {L"<r><c/>text</r>", kXmlSyntaxError},
        {L"<a/><b/>", kXmlSyntaxError},
        {L"<a/>text", kXmlSyntaxError},
        {L"", kXmlSyntaxError},
        {L" \r\n\t", kXmlSyntaxError},
        {L"<!-- note --><r/>", kXmlSyntaxError},
        {L"<r><!-- note --></r>", kXmlSyntaxError},
        {L"<r/><!-- note -->", kXmlSyntaxError},
        {L"<r><![CDATA[x]]></r>", kXmlSyntaxError},
        {L"<!DOCTYPE r><r/>", kXmlSyntaxError},
        {L"<r><?pi x?></r>", kXmlSyntaxError},
        {L"<?xml?><r/>", kXmlSyntaxError},
        {L"<?xml ?><r/>", kXmlSyntaxError},
        {L"<?xmlx version='1'?><r/>", kXmlSyntaxError},
        {L"<?xml version=1?><r/>", kXmlSyntaxError},
        {L"<?xml version='1'?><?xml version='1'?><r/>", kXmlSyntaxError},
        {L"<a></b>", kXmlSyntaxError},
        {L"<a></A>", kXmlSyntaxError},
        {L"<a></a >", kXmlSyntaxError},
        {L"<1a/>", kXmlSyntaxError},
        {L"<_a/>", kXmlSyntaxError},
        {L"<a:b/>", kXmlSyntaxError},
        {L"<a.b/>", kXmlSyntaxError},
        {L"<a x=1/>", kXmlSyntaxError},
        {L"<a x/>", kXmlSyntaxError},
        {L"<a x='1'y/>", kXmlSyntaxError},
        {L"<a/ >", kXmlSyntaxError},
        {L"< a/>", kXmlSyntaxError},
        {L"<r\0/>"s, kXmlSyntaxError},
        {L"<r/>\0"s, kXmlSyntaxError},
        {L"\0<r/>"s, kXmlSyntaxError},
        {L"<a x=\"1'/>", kXmlUnreadable},
        {L"<a x='1\"/>", kXmlUnreadable},
        {L"<r>text", kXmlUnreadable},
        {L"<r><c>", kXmlUnreadable},
        {L"<r><c/>", kXmlUnreadable},
        {L"<r><!-- never closed", kXmlSyntaxError},
        {L"<r><![CDATA[never closed", kXmlSyntaxError},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.text).result, c.result) << Utf16ToUtf8(c.text);

    Parsed nul = Parse(L"<r a='x\0y'>a\0b</r>"s);
    ASSERT_EQ(nul.result, kXmlParsed) << "a NUL in a value or text is just a character";
    EXPECT_EQ(nul.root->value, L"a\0b"s);
    EXPECT_EQ(nul.root->GetAttribute(L"a"), L"x\0y"s);
}

TEST(XmlParser, DeclarationIsRequiredUnlessAllowedAway) {
    EXPECT_EQ(Parse(L"<a x=\"1\"/>", false).result, kXmlNoDeclaration);
    // With the declaration required, empty text is reported as lacking it; with it optional, the
    // same text is a syntax error.
    EXPECT_EQ(Parse(L"", false).result, kXmlNoDeclaration);
    EXPECT_EQ(Parse(L"<?xml version='1'?><a/>", false).result, kXmlParsed);
}

// Every document cut short reads as input that ended where a token was expected.
TEST(XmlParser, EveryTruncationIsRefused) {
    const std::wstring body = L"<r a=\"1\" b='x &amp; y'>  text &lt; more  <c/><d e=\"2\">v</d>\r\n"
                              L"  <f g='3' >\r\n  </f>\r\n</r>";
    const std::wstring declaration = L"<?xml version=\"1.0\" encoding='utf-8'?>\r\n";
    const std::wstring declared = declaration + body;
    // The whole text has to parse first, or the refusals below would prove nothing about the cuts.
    ASSERT_EQ(Parse(declared + L"\r\n", false).result, kXmlParsed);
    for (size_t n = 0; n < declared.size(); ++n) {
        // Cut after the declaration and before the element, the top level holds no element.
        bool noElement = n + 2 >= declaration.size() && n <= declaration.size();
        // The declaration is 40 characters long with its CRLF. Cuts at 0 to 4 end before its
        // opening is complete, so none is recognised; 5 to 37 end inside it; 38 to 40 leave it
        // finished with no element after it; from 41 on the element itself is cut.
        int result = n < 5 ? kXmlNoDeclaration : noElement ? kXmlSyntaxError : kXmlUnreadable;
        ASSERT_EQ(Parse(declared.substr(0, n), false).result, result) << Utf16ToUtf8(declared.substr(0, n));
    }
    // Starts at 1 because empty text is a syntax error, and stops short of the full body, which is
    // valid.
    for (size_t n = 1; n < body.size(); ++n)
        ASSERT_EQ(Parse(body.substr(0, n)).result, kXmlUnreadable) << Utf16ToUtf8(body.substr(0, n));
}

TEST(XmlParser, RefusesNestingDeeperThanTheLimit) {
    auto nested = [](size_t depth, bool closed) {
        std::wstring text;
        for (size_t i = 0; i < depth; ++i)
            text += L"<a>";
        for (size_t i = 0; closed && i < depth; ++i)
            text += L"</a>";
        return text;
    };
    const size_t limit = CSimpleXMLParser::kMaxDepth;
    Parsed deepest = Parse(nested(limit, true));
    ASSERT_EQ(deepest.result, kXmlParsed);
    // The deepest accepted tree must survive cloning as well. at(0) throws if the child is
    // missing, where an index would be undefined behaviour.
    EXPECT_EQ(deepest.root->Clone()->children.at(0)->name, L"a");
    EXPECT_EQ(Parse(nested(limit + 1, true)).result, kXmlSyntaxError);
    // Refused long before the stack could run out, whether or not the elements are closed.
    EXPECT_EQ(Parse(nested(100000, true)).result, kXmlSyntaxError);
    // Unclosed elements would give kXmlUnreadable if parsing reached the end of the text, so
    // kXmlSyntaxError shows that the depth stopped it first.
    EXPECT_EQ(Parse(nested(100000, false)).result, kXmlSyntaxError);
}

TEST(XmlParser, TakesManyAttributes) {
    std::wstring text = L"<r";
    for (int i = 0; i < 100000; ++i)
        text += L" a" + std::to_wstring(i) + L"='" + std::to_wstring(i) + L"'";
    // The end of the tag is added only to the argument, so the last check can reuse text as an
    // element cut off after its final attribute.
    Parsed p = Parse(text + L"/>");
    ASSERT_EQ(p.result, kXmlParsed);
    EXPECT_EQ(p.root->attributes.size(), 100000u);
    EXPECT_EQ(p.root->GetAttribute(L"a99999"), L"99999");
    EXPECT_EQ(Parse(text).result, kXmlUnreadable);
}

TEST(XmlParser, SniffsTheDeclaredEncoding) {
    // The search works on raw bytes and needs no complete declaration around the word. What counts
    // is where the word starts: offset 149 is still found although the name ends beyond 150,
    // offset 150 is not. An overlong name is cut, a missing end quote is tolerated, a missing
    // start quote gives no name, and the other kind of quote is part of the name.
    struct Case {
        std::string bytes;
        const char* name;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"gb2312\"?>", "gb2312"},
        {"<?xml encoding = 'big5'?>", "big5"},
        {std::string(149, ' ') + "encoding='big5'", "big5"},
        {std::string(150, ' ') + "encoding='big5'", ""},
        {"encoding='" + std::string(40, 'x') + "'", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        {"encoding='utf-8", "utf-8"},
        {"encoding=utf-8", ""},
        {"encoding", ""},
        {"encoding=", ""},
        {"", ""},
        {"encoding='a\"b'", "a\"b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SniffXmlEncodingName(c.bytes), c.name) << c.bytes;
}

TEST(XmlNode, FindsAndCopies) {
    CXmlNode node(L"r");
    node.AddAttribute(L"x", L"1");
    node.AddAttribute(L"x", L"2");
    node.AddChild(L"c")->value = L"first";
    node.AddChild(L"c")->AddChild(L"d");
    // Of two attributes with the same name the first wins, and the lookup is case-sensitive. An
    // absent one gives null from FindAttribute but an empty string from GetAttribute.
    EXPECT_EQ(*node.FindAttribute(L"x"), L"1");
    EXPECT_EQ(node.FindAttribute(L"X"), nullptr);
    EXPECT_EQ(node.GetAttribute(L"y"), L"");
    EXPECT_EQ(node.FindChild(L"c")->value, L"first");
    // d exists only as a grandchild, so this shows that the search stops at direct children.
    EXPECT_EQ(node.FindChild(L"d"), nullptr);

    std::unique_ptr<CXmlNode> copy = node.Clone();
    // Renaming a grandchild after the copy shows that Clone shares no nodes at any level; the dump
    // must still say d.
    node.children[1]->children[0]->name = L"changed";
    EXPECT_EQ(DumpTree(copy.get()), L"E r\nA x 1\nA x 2\nE c\nV first\n/\nE c\nE d\n/\n/\n/\n");
}

TEST(XmlWriter, LaysOutOneElementALine) {
    CXMLWriter writer;
    writer.StartElement(L"a");
    writer.StartElement(L"b");
    // Attributes have to follow StartElement directly, before any text or child of the element.
    writer.WriteAttributeInt(L"n", -12);
    writer.WriteAttribute(L"v", L"a<b");
    writer.StartElement(L"c");
    writer.WriteText(L"t & \"u\" 'v' >");
    writer.EndElement();
    writer.StartElement(L"d");
    writer.WriteAttribute(L"w", L"\u00E9");
    writer.EndElement();
    writer.EndElement();
    writer.StartElement(L"e");
    // Text followed by a child gets no line break, but the child still gets its indentation, hence
    // the four spaces between text and f in the expected output.
    writer.WriteText(L"text");
    writer.StartElement(L"f");
    writer.EndElement();
    writer.EndElement();
    writer.EndElement();
    writer.EndElement(); // nothing left open
    EXPECT_EQ(writer.Output().View(), "<?xml version=\"1.0\" encoding='utf-8'?>\r\n"
                                      "<a>\r\n"
                                      "  <b n=\"-12\" v=\"a&lt;b\">\r\n"
                                      "    <c>t &amp; &quot;u&quot; &apos;v&apos; &gt;</c>\r\n"
                                      "    <d w=\"\xC3\xA9\"/>\r\n"
                                      "  </b>\r\n"
                                      "  <e>text    <f/>\r\n"
                                      "  </e>\r\n"
                                      "</a>\r\n");

    // Passing false leaves out the declaration, and the file saved below must hold the same bytes
    // as Output.
    CXMLWriter bare(false);
    bare.StartElement(L"r");
    bare.StartElement(L"c");
    bare.EndElement();
    bare.EndElement();
    EXPECT_EQ(bare.Output().View(), "<r>\r\n  <c/>\r\n</r>\r\n");

    TempFolder folder;
    std::wstring path = folder / L"out.xml";
    ASSERT_TRUE(bare.SaveToFile(path.c_str()));
    EXPECT_EQ(ReadBytes(path), "<r>\r\n  <c/>\r\n</r>\r\n");
}
