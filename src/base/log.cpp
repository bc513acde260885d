#include <windows.h>

#include "base/log.h"

#include <cwchar>

#include "base/app_env.h"
#include "base/fmt_str.h"
#include "base/program_wide.h"
#include "base/strings.h"

namespace {

bool IsAbsoluteName(const wchar_t* name) {
    return name[0] == L'\\' || (name[0] && name[1] == L':' && name[2] == L'\\');
}

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// The log is 8-bit text in the writing thread's ANSI code page, each record ending in CR LF.
std::string EncodeRecord(const wchar_t* record, int length) {
    std::string bytes;
    if (length > 0) {
        int n = WideCharToMultiByte(CP_THREAD_ACP, 0, record, length, nullptr, 0, nullptr, nullptr);
        bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
        if (n > 0)
            WideCharToMultiByte(CP_THREAD_ACP, 0, record, length, bytes.data(), n, nullptr, nullptr);
    }
    bytes += "\r\n";
    return bytes;
}

} // namespace

LogTime GetLogLocalTime() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

int FormatLogRecord(wchar_t* buffer, int size, const LogTime& time, const wchar_t* file, int line, int level,
                    const wchar_t* format, va_list args) {
    if (!buffer || size <= 0)
        return 0;
    int header = FormatStr(buffer, static_cast<size_t>(size), L"|T%d-%d %d:%d:%d|F%s|L%d|E%d|M", time.month,
                           time.day, time.hour, time.minute, time.second, file ? file : L"", line, level);
    if (header < 0)
        return static_cast<int>(wcslen(buffer));
    wchar_t* message = buffer + header;
    size_t room = static_cast<size_t>(size - header);
    const wchar_t* replacement = nullptr;
    try {
        if (FormatStrV(message, room, format ? format : L"", args) < 0)
            replacement = L"Insufficient log buffer space.";
    } catch (...) {
        replacement = L"Exception error in format.";
    }
    if (replacement)
        StrCopyW(message, room, replacement);
    return header + static_cast<int>(wcslen(message));
}

void CLog::HandleCloser::operator()(void* handle) const {
    CloseHandle(handle);
}

CLog::~CLog() {
    Close();
}

void CLog::Start(const wchar_t* fileName) {
    if (!fileName)
        return;
    CMutexLock lock(&m_lock);
    std::wstring path = IsAbsoluteName(fileName) ? std::wstring(fileName) : GetAppDir() + fileName;
    StrCopyW(m_path, path.c_str());
    if (!OpenLocked())
        return;
    LogTime t = GetLogLocalTime();
    Write(kLogInfo, TS_WFILE, __LINE__, L"Started Log : %s At %d-%d-%d %d:%d:%d. LOG STARTED:)", fileName,
          t.year, t.month, t.day, t.hour, t.minute, t.second);
}

bool CLog::Open() {
    CMutexLock lock(&m_lock);
    return OpenLocked();
}

bool CLog::OpenLocked() {
    m_file.reset();
    if (!m_path[0])
        StrCopyW(m_path, (GetAppDir() + L"log.txt").c_str());
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (GetFileAttributesExW(m_path, GetFileExInfoStandard, &info) &&
        ((int64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow) >= kLogSizeLimit)
        DeleteFileW(m_path);
    HANDLE file =
        CreateFileW(m_path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    m_size = GetFileSizeEx(file, &size) ? size.QuadPart : 0;
    m_file.reset(file);
    return true;
}

void CLog::Close() {
    CMutexLock lock(&m_lock);
    m_file.reset();
}

void CLog::Write(int level, const wchar_t* file, int line, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    WriteV(level, file, line, format, args);
    va_end(args);
}

void CLog::WriteV(int level, const wchar_t* file, int line, const wchar_t* format, va_list args) {
    if (level == kLogOff)
        return;
    const wchar_t* name = file ? file : L"";
    {
        CMutexLock lock(&m_lock);
        for (const wchar_t* root = m_sourceRoot; *root && *root == *name; ++root)
            ++name;
    }
    // Formatting runs on the caller's stack without the lock; only the file work is serialised.
    wchar_t record[kLogRecordSize];
    int length = FormatLogRecord(record, kLogRecordSize, GetLogLocalTime(), name, line, level, format, args);
    std::string bytes = EncodeRecord(record, length);

    CMutexLock lock(&m_lock);
    if (m_file && m_size >= kLogSizeLimit) {
        OpenLocked();
    } else if (!m_file && OpenLocked()) {
        LogTime t = GetLogLocalTime();
        Write(kLogInfo, TS_WFILE, __LINE__,
              L"Log File is NOT opened, Open it At %d-%d-%d %d:%d:%d. LOG STARTED:)\n", t.year, t.month,
              t.day, t.hour, t.minute, t.second);
    }
    if (m_file)
        WriteLocked(bytes);
}

void CLog::WriteLocked(const std::string& bytes) {
    DWORD written = 0;
    if (WriteFile(m_file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        m_size += written;
}

void CLog::SetSourceRoot(const wchar_t* path, int n) {
    CMutexLock lock(&m_lock);
    m_sourceRoot[0] = L'\0';
    if (!path)
        return;
    size_t cut = wcslen(path);
    int seen = 0;
    for (size_t i = cut; i-- > 0;) {
        if (IsSeparator(path[i]) && ++seen == n + 1) {
            cut = i;
            break;
        }
    }
    StrCopyNW(m_sourceRoot, path, cut);
}

std::wstring CLog::GetPath() const {
    CMutexLock lock(&m_lock);
    return m_path;
}

bool CLog::IsOpen() const {
    CMutexLock lock(&m_lock);
    return m_file != nullptr;
}

void LogWrite(int level, const wchar_t* file, int line, const wchar_t* format, ...) {
    CLog* log = ProgramWide<CLog>::Find();
    if (!log)
        return;
    va_list args;
    va_start(args, format);
    log->WriteV(level, file, line, format, args);
    va_end(args);
}
