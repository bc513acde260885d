#pragma once

#include <string>

#include "base/files.h"
#include "base/text_buf.h"
#include "base/text_file.h"

// Whole files as bytes, for tests that set up or inspect a file exactly.
inline void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    WriteBufferToFile(path.c_str(), bytes.data(), bytes.size());
}

inline std::string ReadFileBytes(const std::wstring& path) {
    CTextBufA buffer;
    ReadFileToBuffer(path.c_str(), buffer);
    return std::string(buffer.View());
}
