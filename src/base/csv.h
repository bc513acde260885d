#pragma once

// Comma-separated files, read and written line by line and field by field. Fields are wide text here
// and UTF-8 in the file; written lines end with CR LF, and on reading a line ends at CR, LF or CR LF.

#include "base/csv_line.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

constexpr int kCsvRead = 0;
constexpr int kCsvWrite = 1; // creates or truncates
constexpr int kCsvAppend = 2;

class CCSVFile {
public:
    static constexpr uint32_t kDefaultBufferSize = 512;

    CCSVFile() = default;
    CCSVFile(const CCSVFile&) = delete;
    CCSVFile& operator=(const CCSVFile&) = delete;
    virtual ~CCSVFile() { Close(); }

    // Closes first. Reading keeps lines of at most bufferSize - 1 bytes (at least 2 is required);
    // longer lines go on as the next line. True when the file is open.
    bool Open(const wchar_t* path, int mode, uint32_t bufferSize = kDefaultBufferSize);
    // The next line; false at the end of the file or when not reading.
    bool ReadLine();
    // The next field of the current line; false when none is left.
    bool ReadField(std::wstring& field);
    // Appends a field to the line being written.
    void WriteField(std::wstring_view field);
    // Writes the collected fields and CR LF; false when no file is open or a write fell short.
    bool WriteLine();
    // Writes fields still unwritten, then closes; false when a write or the close failed.
    bool Close();

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::unique_ptr<std::FILE, FileCloser> m_file;
    bool m_writing = false;
    std::unique_ptr<char[]> m_readBuffer;
    uint32_t m_readBufferSize = kDefaultBufferSize;
    CCSVLine<char> m_line;
};
