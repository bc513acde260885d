// The XML parser on any text: only its four result codes, a tree exactly when it succeeds, and a tree
// that keeps to the subset (names, trimmed values, depth) and copies unchanged. The writer converts
// through the platform's code pages, so it is not built here.
//
// The first byte chooses how the rest becomes text: bit 0 allows a missing declaration, bit 1 reads
// UTF-16LE units, else each byte is one unit (so markup is cheap to find).

#include "base/utf.h"
#include "base/xml.h"
#include "base/xml_parser.h"
#include "check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

bool IsName(const std::wstring& name) {
    auto letter = [](wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); };
    if (name.empty() || !letter(name[0]))
        return false;
    for (wchar_t c : name)
        if (!letter(c) && !(c >= L'0' && c <= L'9') && c != L'_' && c != L'-')
            return false;
    return true;
}

// The node keeps to the subset; returns the depth of its subtree.
int CheckTree(const CXmlNode& node) {
    Check(IsName(node.name));
    Check(node.value.empty() || (node.value.front() != L' ' && node.value.back() != L' '));
    for (const XmlAttribute& attribute : node.attributes) {
        Check(IsName(attribute.name));
        Check(node.FindAttribute(attribute.name) != nullptr);
    }
    int depth = 0;
    for (const auto& child : node.children) {
        Check(child != nullptr);
        Check(node.FindChild(child->name) != nullptr);
        depth = std::max(depth, CheckTree(*child));
    }
    return depth + 1;
}

bool SameTree(const CXmlNode& a, const CXmlNode& b) {
    if (a.name != b.name || a.value != b.value || a.attributes.size() != b.attributes.size() ||
        a.children.size() != b.children.size())
        return false;
    for (size_t i = 0; i < a.attributes.size(); ++i)
        if (a.attributes[i].name != b.attributes[i].name || a.attributes[i].value != b.attributes[i].value)
            return false;
    for (size_t i = 0; i < a.children.size(); ++i)
        if (!SameTree(*a.children[i], *b.children[i]))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const bool allowNoDeclaration = data[0] & 1;
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::wstring text;
    if (data[0] & 2)
        Utf16BytesToUnits(bytes, false, text);
    else
        text.assign(data + 1, data + size);

    // An exact copy: a string has room behind its end, where a read too far would go unseen.
    const std::vector<wchar_t> units(text.begin(), text.end());

    CSimpleXMLParser parser;
    std::unique_ptr<CXmlNode> root = std::make_unique<CXmlNode>(L"old");
    int result = parser.Parse({units.data(), units.size()}, allowNoDeclaration, root);
    Check(result == kXmlParsed || result == kXmlUnreadable || result == kXmlNoDeclaration ||
          result == kXmlSyntaxError);
    Check((result == kXmlParsed) == (root != nullptr));
    Check(result != kXmlNoDeclaration || !allowNoDeclaration);
    if (root) {
        Check(CheckTree(*root) <= CSimpleXMLParser::kMaxDepth);
        Check(SameTree(*root, *root->Clone()));
    }

    std::string name = SniffXmlEncodingName(bytes);
    Check(name.size() <= 32);
    return 0;
}
