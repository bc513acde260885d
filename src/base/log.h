#pragma once

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>

#include "base/thread.h"

// Levels of a record. Errors are the great majority; kLogOff writes nothing.
constexpr int kLogError = 2;
constexpr int kLogWarning = 3;
constexpr int kLogInfo = 5;
constexpr int kLogOff = 7;

// A log file that reaches this size is deleted and started again at the next record.
constexpr int64_t kLogSizeLimit = 0x100000;
// Characters of one record, header and message together.
constexpr int kLogRecordSize = 10240;

struct LogTime {
    int year, month, day, hour, minute, second;
};
LogTime GetLogLocalTime();

// One record without its CR LF: "|T<month>-<day> <h>:<m>:<s>|F<file>|L<line>|E<level>|M" and the message
// formatted with the program's formatter. A message that does not fit, or whose formatting throws, is
// replaced by a fixed text; the header stays. Returns the record's length.
int FormatLogRecord(wchar_t* buffer, int size, const LogTime& time, const wchar_t* file, int line, int level,
                    const wchar_t* format, va_list args);

// The program's log: one line per record, written from any thread; records never interleave and each
// is on disk (in the system's hands) when Write returns, so a crash loses none.
class CLog {
public:
    CLog() = default;
    virtual ~CLog();
    CLog(const CLog&) = delete;
    CLog& operator=(const CLog&) = delete;

    // Opens the named file (relative names from the application folder) and writes the start record.
    // Null does nothing.
    void Start(const wchar_t* fileName);
    // (Re)opens the file for appending: application folder + "log.txt" when no name was given; a file
    // of kLogSizeLimit bytes or more is deleted first. True when open.
    bool Open();
    // Closes the file; the next Write opens it again.
    void Close();

    // Formats, then appends the record and CR LF. A log that is not open opens itself first and says so
    // in a record of its own; a full one starts again.
    void Write(int level, const wchar_t* file, int line, const wchar_t* format, ...);
    void WriteV(int level, const wchar_t* file, int line, const wchar_t* format, va_list args);

    // Records show source files without their common prefix with path cut before its (n + 1)-th
    // separator from the end: the file name and n folders go. Both '\' and '/' separate, since
    // compilers report either.
    void SetSourceRoot(const wchar_t* path, int n);

    std::wstring GetPath() const;
    bool IsOpen() const;

private:
    struct HandleCloser {
        void operator()(void* handle) const;
    };
    bool OpenLocked();
    void WriteLocked(const std::string& bytes);

    mutable Mutex m_lock;
    std::unique_ptr<void, HandleCloser> m_file;
    int64_t m_size = 0;
    wchar_t m_path[260] = {};
    wchar_t m_sourceRoot[128] = {};
};

// Writes to the global log (ProgramWide<CLog>); nothing when there is none.
void LogWrite(int level, const wchar_t* file, int line, const wchar_t* format, ...);

#define TS_WIDEN_(text) L##text
#define TS_WIDEN(text) TS_WIDEN_(text)
// The current source file's name as wide text.
#define TS_WFILE TS_WIDEN(__FILE__)
// TS_LOG(level, format, ...): one record in the global log with the caller's file and line.
#define TS_LOG(level, format, ...) LogWrite((level), TS_WFILE, __LINE__, format __VA_OPT__(, ) __VA_ARGS__)
