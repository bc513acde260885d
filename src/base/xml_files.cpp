// The file side of XML documents and the writer, kept apart so that the rest needs no system headers.

#include "base/files.h"
#include "base/text_buf.h"
#include "base/text_file.h"
#include "base/xml.h"
#include "base/xml_writer.h"

bool CXmlDoc::LoadFile(const wchar_t* path, bool allowNoDeclaration) {
    CTextBufA bytes;
    if (!ReadFileToBuffer(path, bytes)) {
        root.reset();
        encoding.clear();
        return false;
    }
    return LoadBuffer(bytes.CStr(), bytes.Length(), allowNoDeclaration);
}

bool CXmlDoc::SaveFile(const wchar_t* path) const {
    if (!root)
        return false;
    CXMLWriter writer(false);
    Write(writer);
    return WriteBufferToFile(path, writer.Output().CStr(), writer.Output().Length());
}

bool CXMLWriter::SaveToFile(const wchar_t* path) const {
    return WriteFileAtomically(path, m_output.CStr(), m_output.Length());
}
