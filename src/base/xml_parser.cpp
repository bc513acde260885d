/*
 * Parses by recursive descent with one cursor, m_position, over a view of the text. Parse resets
 * the state, reads the declaration and hangs the element under a temporary node; from there
 * ParseElement and ParseContent call each other once per nesting level. Success is zero, so each
 * "if (int result = ...)" hands a failure straight up to Parse. Inside a declaration or element,
 * running out of input gives kXmlUnreadable and a wrong character kXmlSyntaxError. The encoding
 * search at the end is separate and works on raw bytes, before there is text to parse.
 */
#include "base/xml_parser.h"

#include "base/strings.h"

namespace {
bool IsWhitespace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

bool IsLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// Colons and dots are not included, so a name such as "a:b" ends at the colon and the element is
// refused.
bool IsNameChar(wchar_t c) {
    return IsLetter(c) || (c >= L'0' && c <= L'9') || c == L'_' || c == L'-';
}

struct Entity {
    // The semicolon belongs to the match: "&lt" without it stays plain text.
    std::wstring_view text; // after the ampersand
    wchar_t character;
};
constexpr Entity kEntities[] = {
    {L"lt;", L'<'}, {L"gt;", L'>'}, {L"amp;", L'&'}, {L"quot;", L'"'}, {L"apos;", L'\''},
};
} // namespace

bool CSimpleXMLParser::StartsWith(std::wstring_view token) const {
    return m_text.substr(m_position).starts_with(token);
}

void CSimpleXMLParser::SkipWhitespace() {
    while (!AtEnd() && IsWhitespace(Peek()))
        ++m_position;
}

void CSimpleXMLParser::AppendEntity(std::wstring& out) {
    // The ampersand is consumed whether or not an entity follows, so the callers' loops advance.
    // "&lt;" gives '<' and moves four characters; "&#65;" gives '&' and leaves "#65;" to be read
    // as ordinary text.
    ++m_position;
    for (const Entity& entity : kEntities) {
        if (StartsWith(entity.text)) {
            m_position += entity.text.size();
            out += entity.character;
            return;
        }
    }
    out += L'&';
}

int CSimpleXMLParser::Parse(std::wstring_view text, bool allowNoDeclaration,
                            std::unique_ptr<CXmlNode>& root) {
    root.reset();
    // Only a view is kept, so the caller's text must stay alive until Parse returns. The encoding
    // is copied and may be read later.
    m_text = text;
    m_position = 0;
    m_depth = 0;
    m_encoding.clear();

    SkipWhitespace();
    if (StartsWith(L"<?xml")) {
        if (int result = ParseDeclaration())
            return result;
    } else if (!allowNoDeclaration) {
        return kXmlNoDeclaration;
    }

    // The top level holds one element, nothing else but whitespace.
    CXmlNode top;
    for (;;) {
        SkipWhitespace();
        if (AtEnd())
            break;
        // Stops at text outside the element, and at a second element before parsing it.
        if (Peek() != L'<' || !top.children.empty())
            return kXmlSyntaxError;
        if (int result = ParseElement(top))
            return result;
    }
    // Reached with no child when the input is empty, or holds only whitespace or a declaration.
    if (top.children.size() != 1)
        return kXmlSyntaxError;
    // The only place that sets root; on an earlier return the partial tree is destroyed together
    // with top.
    root = std::move(top.children.front());
    return kXmlParsed;
}

// Needs at least one attribute but does not check which. If encoding is repeated, the last one
// counts.
int CSimpleXMLParser::ParseDeclaration() {
    m_position += 5; // "<?xml"
    if (AtEnd())
        return kXmlUnreadable;
    if (!IsWhitespace(Peek()))
        return kXmlSyntaxError;
    SkipWhitespace();
    bool any = false;
    for (;;) {
        if (AtEnd())
            return kXmlUnreadable;
        if (Peek() == L'?') {
            // The character after '?' may be read only once it is known to exist.
            if (m_position + 1 == m_text.size())
                return kXmlUnreadable;
            if (m_text[m_position + 1] != L'>' || !any)
                return kXmlSyntaxError;
            m_position += 2;
            return kXmlParsed;
        }
        XmlAttribute attribute;
        if (int result = ParseAttribute(attribute))
            return result;
        if (attribute.name == L"encoding")
            m_encoding = std::move(attribute.value);
        any = true;
        SkipWhitespace();
    }
}

int CSimpleXMLParser::ParseName(std::wstring& name) {
    if (AtEnd())
        return kXmlUnreadable;
    if (!IsLetter(Peek()))
        return kXmlSyntaxError;
    size_t begin = m_position;
    while (!AtEnd() && IsNameChar(Peek()))
        ++m_position;
    name.assign(m_text.substr(begin, m_position - begin));
    return kXmlParsed;
}

int CSimpleXMLParser::ParseQuoted(std::wstring& value) {
    if (AtEnd())
        return kXmlUnreadable;
    wchar_t quote = Peek();
    if (quote != L'"' && quote != L'\'')
        return kXmlSyntaxError;
    ++m_position;
    value.clear();
    while (!AtEnd()) {
        wchar_t c = Peek();
        // Only the quote that opened the value closes it, so "it's" in double quotes keeps its
        // apostrophe.
        if (c == quote) {
            ++m_position;
            return kXmlParsed;
        }
        if (c == L'&') {
            AppendEntity(value);
        } else {
            value += c;
            ++m_position;
        }
    }
    return kXmlUnreadable;
}

int CSimpleXMLParser::ParseAttribute(XmlAttribute& attribute) {
    if (int result = ParseName(attribute.name))
        return result;
    SkipWhitespace();
    if (AtEnd())
        return kXmlUnreadable;
    if (Peek() != L'=')
        return kXmlSyntaxError;
    ++m_position;
    SkipWhitespace();
    return ParseQuoted(attribute.value);
}

// At '<': one element, appended to parent.
int CSimpleXMLParser::ParseElement(CXmlNode& parent) {
    // The root is parsed at depth 0, so 256 nested levels pass and the 257th is refused.
    if (m_depth >= kMaxDepth)
        return kXmlSyntaxError;
    ++m_position;
    // The node joins the tree unnamed and is filled in place. The reference holds throughout, as
    // the node has its own allocation.
    CXmlNode& node = *parent.AddChild({});
    if (int result = ParseName(node.name))
        return result;
    if (AtEnd())
        return kXmlUnreadable;
    // Without whitespace after the name, only '>' or '/' may follow.
    bool spaced = IsWhitespace(Peek());
    for (;;) {
        SkipWhitespace();
        if (AtEnd())
            return kXmlUnreadable;
        wchar_t c = Peek();
        if (c == L'>') {
            ++m_position;
            ++m_depth;
            int result = ParseContent(node);
            --m_depth;
            return result;
        }
        if (c == L'/') {
            if (++m_position == m_text.size())
                return kXmlUnreadable;
            if (Peek() != L'>')
                return kXmlSyntaxError;
            ++m_position;
            return kXmlParsed;
        }
        if (!spaced)
            return kXmlSyntaxError;
        XmlAttribute& attribute = node.attributes.emplace_back();
        if (int result = ParseAttribute(attribute))
            return result;
    }
}

// After the start tag's '>': the text value, the children and the end tag.
int CSimpleXMLParser::ParseContent(CXmlNode& node) {
    // Text is collected only up to the first '<'. After a child only whitespace may follow, so
    // "<a>x<b/>y</a>" fails at the y.
    while (!AtEnd() && Peek() != L'<') {
        if (Peek() == L'&') {
            AppendEntity(node.value);
        } else {
            node.value += Peek();
            ++m_position;
        }
    }
    if (AtEnd())
        return kXmlUnreadable;
    // Only spaces are trimmed; a line break between a start tag and its first child stays in the
    // value.
    TrimCharStr(node.value, L' ');
    for (;;) {
        // At '<'.
        if (m_position + 1 == m_text.size())
            return kXmlUnreadable;
        // Anything but "</" is tried as an element. Comments and processing instructions fail
        // there, because a name must start with a letter.
        if (m_text[m_position + 1] == L'/')
            break;
        if (int result = ParseElement(node))
            return result;
        SkipWhitespace();
        if (AtEnd())
            return kXmlUnreadable;
        if (Peek() != L'<')
            return kXmlSyntaxError;
    }
    m_position += 2;
    std::wstring name;
    if (int result = ParseName(name))
        return result;
    // The comparison is case-sensitive, and the '>' must follow the name directly: "</a >" is
    // refused.
    if (name != node.name)
        return kXmlSyntaxError;
    if (AtEnd())
        return kXmlUnreadable;
    if (Peek() != L'>')
        return kXmlSyntaxError;
    ++m_position;
    return kXmlParsed;
}

std::string SniffXmlEncodingName(std::string_view bytes) {
    constexpr std::string_view kKey = "encoding";
    constexpr size_t kSearched = 150;
    constexpr size_t kMaxName = 32;
    size_t at = bytes.find(kKey);
    // Only the first occurrence counts, and it must start at offset 149 or lower.
    if (at == std::string_view::npos || at >= kSearched)
        return {};
    size_t position = at + kKey.size();
    auto skipWhitespace = [&] {
        while (position < bytes.size() && IsWhitespace(static_cast<unsigned char>(bytes[position])))
            ++position;
    };
    skipWhitespace();
    if (position >= bytes.size() || bytes[position] != '=')
        return {};
    ++position;
    skipWhitespace();
    if (position >= bytes.size() || (bytes[position] != '"' && bytes[position] != '\''))
        return {};
    char quote = bytes[position++];
    std::string_view rest = bytes.substr(position, kMaxName);
    // Without a closing quote in those 32 bytes, find returns npos and the whole piece is returned
    // as the name.
    return std::string(rest.substr(0, rest.find(quote)));
}
