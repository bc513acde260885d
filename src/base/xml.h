#pragma once

// The program's XML documents: a tree of elements with attributes and a text value. Reading accepts a
// small subset of XML (see xml_parser.h); writing goes through CXMLWriter. No windows.h.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CXMLWriter;

struct XmlAttribute {
    std::wstring name;
    std::wstring value;
};

class CXmlNode {
public:
    CXmlNode() = default;
    explicit CXmlNode(std::wstring nodeName) : name(std::move(nodeName)) {}
    CXmlNode(const CXmlNode&) = delete;
    CXmlNode& operator=(const CXmlNode&) = delete;

    // The first attribute of exactly that name (case counts), or null.
    const std::wstring* FindAttribute(std::wstring_view attributeName) const;
    // The same, an empty text when absent.
    const std::wstring& GetAttribute(std::wstring_view attributeName) const;
    // The first child of exactly that name, or null.
    CXmlNode* FindChild(std::wstring_view childName) const;
    void AddAttribute(std::wstring attributeName, std::wstring attributeValue);
    // Appends a new child of that name and returns it.
    CXmlNode* AddChild(std::wstring childName);
    std::unique_ptr<CXmlNode> Clone() const;

    std::wstring name;
    // The first text run inside the element, spaces trimmed at both ends.
    std::wstring value;
    // In document order; names may repeat.
    std::vector<XmlAttribute> attributes;
    std::vector<std::unique_ptr<CXmlNode>> children;
};

class CXmlDoc {
public:
    CXmlDoc() = default;
    CXmlDoc(const CXmlDoc&) = delete;
    CXmlDoc& operator=(const CXmlDoc&) = delete;

    CXmlNode* Root() const { return root.get(); }
    // Replaces the root by a new element of that name.
    CXmlNode* CreateRoot(std::wstring name);
    void FreeRoot() { root.reset(); }

    // Parse the whole file or the bytes: by a byte-order mark UTF-16LE or UTF-8, else in the encoding
    // that the declaration names. The old root goes first; false (and no root) unless the parse succeeds.
    bool LoadFile(const wchar_t* path, bool allowNoDeclaration = false);
    bool LoadBuffer(const void* bytes, size_t length, bool allowNoDeclaration = false);

    // The declaration of the document's encoding ("utf-8" when it has none) and the tree.
    void Write(CXMLWriter& writer) const;
    // False without a root or when the file cannot be written; a failed save keeps the old file.
    bool SaveFile(const wchar_t* path) const;

    std::unique_ptr<CXmlNode> root;
    // As named by the loaded file's declaration; empty when it named none.
    std::wstring encoding;
};
