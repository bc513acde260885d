/*
 * Joins a C file to the field splitter of CCSVLine and converts between UTF-8 and wide text. For
 * reading, ReadLine comes before ReadField, and the line is a view into the read buffer that the
 * next ReadLine overwrites. For writing, fields gather in memory until WriteLine or Close sends
 * them out.
 */
#include "base/csv.h"

#include "base/utf.h"

#include <cstdio>

bool CCSVFile::Open(const wchar_t* path, int mode, uint32_t bufferSize) {
    Close();
    static const wchar_t* const kModes[] = {L"rb", L"wb", L"a+b"};
    // The mode indexes kModes, so it is checked first. A read buffer below 2 would leave ReadLine
    // no room for even one byte.
    if (mode < kCsvRead || mode > kCsvAppend || (mode == kCsvRead && bufferSize < 2))
        return false;
    m_file.reset(_wfopen(path, kModes[mode]));
    if (!m_file)
        return false;
    m_writing = mode != kCsvRead;
    if (!m_writing) {
        m_readBuffer = std::make_unique<char[]>(bufferSize);
        m_readBufferSize = bufferSize;
    }
    return true;
}

bool CCSVFile::ReadLine() {
    if (!m_file || !m_readBuffer)
        return false;
    std::FILE* file = m_file.get();
    size_t length = 0;
    int c = EOF;
    while (length + 1 < m_readBufferSize && (c = std::getc(file)) != EOF) {
        if (c == '\n')
            break;
        if (c == '\r') {
            // Looks one byte ahead so that CR LF counts as one line end; after a lone CR the byte
            // belongs to the next line and is put back.
            int next = std::getc(file);
            if (next != '\n' && next != EOF)
                std::ungetc(next, file);
            break;
        }
        m_readBuffer[length++] = static_cast<char>(c);
    }
    // A last line without a line end still counts, since it has bytes; only an empty read at the
    // end of the file fails.
    if (length == 0 && c == EOF)
        return false;
    m_line.SetText({m_readBuffer.get(), length});
    return true;
}

bool CCSVFile::ReadField(std::wstring& field) {
    field.clear();
    std::string bytes;
    if (!m_line.ReadField(bytes))
        return false;
    Utf8ToUtf16(bytes, field);
    return true;
}

void CCSVFile::WriteField(std::wstring_view field) {
    m_line.WriteField(Utf16ToUtf8(field));
}

bool CCSVFile::WriteLine() {
    if (!m_file)
        return false;
    const std::string& out = m_line.Out();
    bool whole = std::fwrite(out.data(), 1, out.size(), m_file.get()) == out.size() &&
                 std::fwrite("\r\n", 1, 2, m_file.get()) == 2;
    // Cleared even after a short write, so a failed line is not written again by Close.
    m_line.ClearOut();
    return whole;
}

bool CCSVFile::Close() {
    bool ok = true;
    if (m_file && m_writing && !m_line.Written())
        ok = WriteLine();
    if (m_file)
        ok = std::fclose(m_file.release()) == 0 && ok;
    m_readBuffer.reset();
    m_line.Reset();
    m_writing = false;
    return ok;
}
