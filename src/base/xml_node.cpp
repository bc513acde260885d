/*
 * Searches, builds and copies a tree in which each node owns its children, so a returned node
 * pointer is valid only while the tree keeps that node. Lookups compare names exactly and return
 * the first match in document order.
 */
#include "base/xml.h"

// Null tells a missing attribute from an empty one. The pointer leads into the vector, so adding
// an attribute can invalidate it.
const std::wstring* CXmlNode::FindAttribute(std::wstring_view attributeName) const {
    for (const XmlAttribute& attribute : attributes)
        if (attribute.name == attributeName)
            return &attribute.value;
    return nullptr;
}

const std::wstring& CXmlNode::GetAttribute(std::wstring_view attributeName) const {
    static const std::wstring empty;
    const std::wstring* found = FindAttribute(attributeName);
    return found ? *found : empty;
}

CXmlNode* CXmlNode::FindChild(std::wstring_view childName) const {
    for (const auto& child : children)
        if (child->name == childName)
            return child.get();
    return nullptr;
}

void CXmlNode::AddAttribute(std::wstring attributeName, std::wstring attributeValue) {
    attributes.push_back({std::move(attributeName), std::move(attributeValue)});
}

CXmlNode* CXmlNode::AddChild(std::wstring childName) {
    // The pointer survives later additions: a growing vector moves the owning pointers, not the
    // nodes.
    return children.emplace_back(std::make_unique<CXmlNode>(std::move(childName))).get();
}

std::unique_ptr<CXmlNode> CXmlNode::Clone() const {
    auto copy = std::make_unique<CXmlNode>(name);
    copy->value = value;
    copy->attributes = attributes;
    copy->children.reserve(children.size());
    for (const auto& child : children)
        copy->children.push_back(child->Clone());
    return copy;
}

CXmlNode* CXmlDoc::CreateRoot(std::wstring name) {
    root = std::make_unique<CXmlNode>(std::move(name));
    return root.get();
}
