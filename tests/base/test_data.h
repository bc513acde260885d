/*
 * Helpers for tests that compare against stored files: they build a fixture's path, read its raw
 * bytes and convert dump text to and from its escaped form.
 */
#pragma once

#include "base/text_buf.h"
#include "base/text_file.h"
#include "base/utf.h"

#include <cstdlib>
#include <string>
#include <string_view>

// A file under tests/data (TS_TEST_DATA holds the folder as a Unix path; Wine shows the root as Z:).
inline std::wstring TestDataPath(std::wstring_view name) {
    const char* folder = std::getenv("TS_TEST_DATA");
    std::wstring path = Utf8ToUtf16(folder ? folder : "");
    // Done before the slashes are turned, since it looks for '/': "/data" and "a/b" give
    // "Z:\data\a\b".
    if (!path.empty() && path.front() == L'/')
        path.insert(0, L"Z:");
    path += L'/';
    path += name;
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    return path;
}

// An unreadable file yields an empty string, not an error.
inline std::string ReadBytes(const std::wstring& path) {
    CTextBufA bytes;
    ReadFileToBuffer(path.c_str(), bytes);
    return std::string(bytes.View());
}

// The dumps that tests/data/make_xml_csv_fixtures.py writes escape backslash, CR, LF and tab.
inline std::wstring EscapeDumpText(std::wstring_view text) {
    std::wstring out;
    for (wchar_t c : text) {
        switch (c) {
        case L'\\': out += L"\\\\"; break;
        case L'\r': out += L"\\r"; break;
        case L'\n': out += L"\\n"; break;
        case L'\t': out += L"\\t"; break;
        default: out += c;
        }
    }
    return out;
}

// Reverses EscapeDumpText. The default case turns a doubled backslash into one and drops the
// backslash of an unknown escape; a single backslash at the very end is kept.
inline std::wstring UnescapeDumpText(std::wstring_view text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
        case L'r': out += L'\r'; break;
        case L'n': out += L'\n'; break;
        case L't': out += L'\t'; break;
        default: out += text[i];
        }
    }
    return out;
}
