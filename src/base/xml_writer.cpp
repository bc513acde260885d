/*
 * Appends XML to one byte buffer as the calls arrive, without building a tree. m_state remembers
 * whether the last start tag still lacks its '>', which lets the next call choose between ">",
 * "/>" and a full end tag. The stack of open elements supplies the indentation and the end tag
 * names. Callers start an element, add its attributes, then its text or children, and end it.
 */
#include "base/xml_writer.h"

#include "base/encoding.h"

#include <string>

CXMLWriter::CXMLWriter(bool withDeclaration) {
    if (withDeclaration)
        WriteDeclaration(L"utf-8");
}

void CXMLWriter::AppendConverted(std::wstring_view text) {
    if (text.empty())
        return;
    WideToMultiByteBuf(text.data(), static_cast<int>(text.size()), m_scratch, m_encoding);
    m_output.AppendBuf(m_scratch);
}

// Escaping both kinds of quote lets one routine serve values and text. The result is converted in
// one piece, which keeps surrogate pairs together.
void CXMLWriter::AppendEscaped(std::wstring_view text) {
    std::wstring escaped;
    escaped.reserve(text.size());
    for (wchar_t c : text) {
        switch (c) {
        case L'"': escaped += L"&quot;"; break;
        case L'&': escaped += L"&amp;"; break;
        case L'\'': escaped += L"&apos;"; break;
        case L'<': escaped += L"&lt;"; break;
        case L'>': escaped += L"&gt;"; break;
        default: escaped += c;
        }
    }
    AppendConverted(escaped);
}

void CXMLWriter::AppendIndent(size_t levels) {
    for (size_t i = 0; i < levels; ++i)
        m_output.AppendN(m_indentUnit.data(), m_indentUnit.size());
}

void CXMLWriter::WriteDeclaration(std::wstring_view encodingName) {
    // Set before the name is appended, so the name is already converted to the new encoding.
    m_encoding = GetEncodingIdByNameW(std::wstring(encodingName).c_str());
    m_output.Append("<?xml version=\"1.0\" encoding='");
    AppendConverted(encodingName);
    m_output.Append("'?>\r\n");
    m_state = kNoStartTag;
}

void CXMLWriter::StartElement(std::wstring_view name) {
    if (m_state == kStartTagOpen)
        m_output.Append(">\r\n");
    AppendIndent(m_openElements.size());
    size_t begin = m_output.Length();
    m_output.AppendChar('<');
    AppendConverted(name);
    // Copies the name's converted bytes back out of the output, so that the end tag repeats them
    // exactly.
    m_openElements.emplace_back(m_output.View().substr(begin + 1));
    m_state = kStartTagOpen;
}

void CXMLWriter::WriteAttribute(std::wstring_view name, std::wstring_view value) {
    m_output.AppendChar(' ');
    AppendConverted(name);
    m_output.Append("=\"");
    AppendEscaped(value);
    m_output.AppendChar('"');
}

void CXMLWriter::WriteAttributeInt(std::wstring_view name, int value) {
    WriteAttribute(name, std::to_wstring(value));
}

void CXMLWriter::WriteText(std::wstring_view text) {
    // A second text run has no start tag left to end.
    if (m_state == kStartTagOpen)
        m_output.AppendChar('>');
    AppendEscaped(text);
    m_state = kHasContent;
}

void CXMLWriter::EndElement() {
    if (m_openElements.empty())
        return;
    if (m_state == kStartTagOpen) {
        m_output.Append("/>\r\n");
    } else {
        std::string_view written = m_output.View();
        // A line break at the end usually means that a child was just closed, so the end tag gets
        // its own indented line; after plain text it stays on the line, as in "<a>x</a>".
        if (!written.empty() && written.back() == '\n')
            AppendIndent(m_openElements.size() - 1);
        m_output.Append("</");
        m_output.AppendN(m_openElements.back().data(), m_openElements.back().size());
        m_output.Append(">\r\n");
    }
    m_openElements.pop_back();
    // The enclosing element now has a child, so it can no longer end with "/>".
    m_state = m_openElements.empty() ? kNoStartTag : kHasContent;
}
