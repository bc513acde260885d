#pragma once

// Builds XML text in an 8-bit encoding, one element to a line and two spaces of indentation per level.
// Names and values are converted to the encoding that the declaration names (the system code page
// until one is written). Writing never fails; only saving can.

#include "base/text_buf.h"

#include <string>
#include <string_view>
#include <vector>

class CXMLWriter {
public:
    // With the flag, starts with the declaration for "utf-8".
    explicit CXMLWriter(bool withDeclaration = true);
    CXMLWriter(const CXMLWriter&) = delete;
    CXMLWriter& operator=(const CXMLWriter&) = delete;
    virtual ~CXMLWriter() = default;

    // <?xml version="1.0" encoding='name'?> and CR LF; later text is converted to that encoding.
    void WriteDeclaration(std::wstring_view encodingName);
    void StartElement(std::wstring_view name);
    // Only between StartElement and the element's text or first child.
    void WriteAttribute(std::wstring_view name, std::wstring_view value);
    void WriteAttributeInt(std::wstring_view name, int value);
    // Ends the start tag and writes the text on the same line.
    void WriteText(std::wstring_view text);
    // "/>" for an element without content, else the end tag. Nothing when no element is open.
    void EndElement();

    // Replaces the file with the output; a failed save keeps the old file.
    bool SaveToFile(const wchar_t* path) const;
    // For callers that send the text instead of saving it.
    const CTextBufA& Output() const { return m_output; }

private:
    enum State { kNoStartTag, kStartTagOpen, kHasContent };

    void AppendConverted(std::wstring_view text);
    void AppendEscaped(std::wstring_view text);
    void AppendIndent(size_t levels);

    std::string m_indentUnit = "  ";
    std::vector<std::string> m_openElements; // as encoded for output
    CTextBufA m_output;
    CTextBufA m_scratch;
    int m_encoding = 0;
    State m_state = kNoStartTag;
};
