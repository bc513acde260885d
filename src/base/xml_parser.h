#pragma once

// Reads the subset of XML that the program's files and the lyrics server use: an optional declaration
// (required unless allowed away), then exactly one element. Elements have attributes, one text value
// and child elements; the five predefined entities are decoded in values and text. Comments,
// processing instructions, CDATA, DOCTYPE and character references are syntax errors or plain text.
// Works on a bounded view and includes no windows.h, so it builds natively too.

#include "base/xml.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

enum XmlParseResult : int {
    kXmlParsed = 0,
    // The file cannot be read, or the input ended where a token was expected.
    kXmlUnreadable = 1,
    kXmlNoDeclaration = 4,
    kXmlSyntaxError = 5,
};

class CSimpleXMLParser {
public:
    // Elements nested deeper than this are refused (kXmlSyntaxError) before the stack runs out.
    static constexpr int kMaxDepth = 256;

    CSimpleXMLParser() = default;
    CSimpleXMLParser(const CSimpleXMLParser&) = delete;
    CSimpleXMLParser& operator=(const CSimpleXMLParser&) = delete;
    virtual ~CSimpleXMLParser() = default;

    // Wide text holds UTF-16 units, one per element. On success root holds the tree; otherwise it is
    // null and nothing of the partial tree is left.
    int Parse(std::wstring_view text, bool allowNoDeclaration, std::unique_ptr<CXmlNode>& root);
    // The declaration's encoding attribute; empty when there was none.
    const std::wstring& Encoding() const { return m_encoding; }

private:
    bool AtEnd() const { return m_position >= m_text.size(); }
    wchar_t Peek() const { return m_text[m_position]; }
    bool StartsWith(std::wstring_view token) const;
    void SkipWhitespace();
    int ParseDeclaration();
    int ParseName(std::wstring& name);
    int ParseQuoted(std::wstring& value);
    int ParseAttribute(XmlAttribute& attribute);
    int ParseElement(CXmlNode& parent);
    int ParseContent(CXmlNode& node);
    // At '&': appends the entity's character and moves past it, or appends '&' itself.
    void AppendEntity(std::wstring& out);

    std::wstring_view m_text;
    size_t m_position = 0;
    int m_depth = 0;
    std::wstring m_encoding;
};

// The encoding that a file without a byte-order mark names: "encoding" within the first 150 bytes,
// optional whitespace, '=', optional whitespace and a quote, then at most 32 bytes up to the closing
// quote. Empty when there is none.
std::string SniffXmlEncodingName(std::string_view bytes);
