// Reading documents from bytes in their code page, and writing them, around the portable tree and parser.

#include "base/xml.h"

#include "base/encoding.h"
#include "base/text_buf.h"
#include "base/text_file.h"
#include "base/utf.h"
#include "base/xml_parser.h"
#include "base/xml_writer.h"

namespace {
// A UTF-16 LE or UTF-8 byte-order mark decides the decoding; otherwise the encoding named in the
// bytes does. The mark is cut off because the parser takes it neither for whitespace nor for the
// start of "<?xml".
std::wstring DecodeXmlBytes(std::string_view bytes) {
    std::wstring text;
    switch (DetectBom(bytes.data(), bytes.size())) {
    case kBomUtf16Le: Utf16BytesToUnits(bytes.substr(2), false, text); break;
    case kBomUtf8: Utf8ToUtf16(bytes.substr(3), text); break;
    default: {
        std::string name = SniffXmlEncodingName(bytes);
        text = MultiByteToWideStr(bytes, name.empty() ? 0 : GetEncodingIdByNameA(name.c_str()));
    }
    }
    return text;
}

void WriteNode(const CXmlNode& node, CXMLWriter& writer) {
    writer.StartElement(node.name);
    for (const XmlAttribute& attribute : node.attributes)
        writer.WriteAttribute(attribute.name, attribute.value);
    // An empty value is skipped because WriteText would end the start tag and turn "<a/>" into
    // "<a></a>". Text goes before the children, the only place where the parser accepts it.
    if (!node.value.empty())
        writer.WriteText(node.value);
    for (const auto& child : node.children)
        WriteNode(*child, writer);
    writer.EndElement();
}
} // namespace

void CXmlDoc::Write(CXMLWriter& writer) const {
    writer.WriteDeclaration(encoding.empty() ? std::wstring_view(L"utf-8") : std::wstring_view(encoding));
    if (root)
        WriteNode(*root, writer);
}

bool CXmlDoc::LoadBuffer(const void* bytes, size_t length, bool allowNoDeclaration) {
    // Cleared first, so that a failed load leaves an empty document instead of the previous one.
    root.reset();
    encoding.clear();
    // A null pointer counts as empty input, whatever the length says.
    std::wstring text = DecodeXmlBytes({static_cast<const char*>(bytes), bytes ? length : 0});
    CSimpleXMLParser parser;
    if (parser.Parse(text, allowNoDeclaration, root) != kXmlParsed)
        return false;
    encoding = parser.Encoding();
    return true;
}
