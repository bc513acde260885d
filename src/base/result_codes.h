#pragma once

#include "base/name_tables.h"

#include <cstdint>
#include <optional>

// Result codes: 0 is success. Codes below 10000 are ours and get their text from the registered tables;
// 10000 and above are system codes with the system's message.
enum ResultCode : int32_t {
    RC_LAST_ERROR_TEXT = -1, // stands for the text given to SetLastErrorText
    RC_SUCCEED = 0,
    RC_FAILED = 1,
    RC_INIT_DATABASE_FAILED = 2,
    RC_OUT_OF_MEMORY = 3,
    RC_INSUFFICIENT_BUFFER = 4,
    RC_END_OF_FILE = 6,
    RC_BAD_MESSAGE = 7,
    RC_PARSE_XML_FAILED = 8,
    RC_FILE_NOT_EXIST = 9,
    RC_EXIST = 12,
    RC_NOT_FOUND = 13,
    RC_GETHOSTBYNAME_FAILED = 14,
    RC_CREATE_SOCKET_FAILED = 15,
    RC_CONNECT_FAILED = 16,
    RC_NOT_CONNECTED = 17,
    RC_PACKET_INCOMPLETE = 18,
    RC_FILE_NOT_SUPPORTED = 19,
    RC_NO_LYRICS_OPENED = 20,
    RC_UNKNOWN_LYRICS_TYPE = 21,
    RC_LYRICS_DOWNLOADING = 22,
    RC_OPEN_FILE_FAILED = 35,
    RC_READ_FILE_FAILED = 36,
    RC_WRITE_FILE_FAILED = 37,
    RC_SEEK_FILE_FAILED = 38,
    RC_NO_LYRICS3V2_TAG = 39,
    RC_INVALID_LYRICS3V2 = 40,
    RC_INVALID_LS_FILE = 41,
    RC_INVALID_FILE_FORMAT = 42,
    RC_XML_PACKET_DISABLED = 50,
    RC_INVALID_SIGNATURE = 51,
    RC_INVALID_PACKAGE_VERSION = 52,
    RC_UNSUPPORTED_ENCODING = 60,
    RC_NO_ID3V2_TAG = 70,
    RC_UNSUPPORTED_ID3V2_VERSION = 71,
    RC_INVALID_ID3V2_FRAME = 72,
    RC_HTTP_INVALID_REQUEST = 1000,
    RC_HTTP_INVALID_FORMAT = 1001,
    RC_HTTP_UNKNOWN_PROTOCOL = 1002,
    RC_HTTP_GET_NO_DATA = 1003,
    RC_HTTP_INVALID_CHUNK_SIZE = 1004,
    RC_HTTP_INVALID_URL = 1005,
    RC_HTTP_UNHANDLED_STATUS = 1006,
    RC_HTTP_INCOMPLETE_HEAD = 1007,
    RC_HTTP_INCOMPLETE_BODY = 1008,
    RC_HTTP_REDIRECT = 1009,              // 302
    RC_HTTP_BAD_REQUEST = 1010,           // 400
    RC_HTTP_UNAUTHORIZED = 1011,          // 401
    RC_HTTP_FORBIDDEN = 1012,             // 403
    RC_HTTP_NOT_FOUND = 1013,             // 404
    RC_HTTP_PROXY_AUTH_REQUIRED = 1014,   // 407
    RC_HTTP_INTERNAL_SERVER_ERROR = 1015, // 500
    RC_FIRST_SYSTEM_CODE = 10000,
};

// The core table: the codes above with their texts, in registration order (1 before 0).
extern const CodeTextPair g_coreResultTexts[];

// Registers a code table for the life of the object. Owners make one in a static initialiser; tables are
// searched in registration order. The registry is changed only while the program loads and unloads.
class CErrorTextTable {
public:
    explicit CErrorTextTable(const CodeTextPair* table);
    ~CErrorTextTable();
    CErrorTextTable(const CErrorTextTable&) = delete;
    CErrorTextTable& operator=(const CErrorTextTable&) = delete;

    // The text of the first registered table that holds the code, or null.
    static const wchar_t* Find(uint32_t code);

private:
    const CodeTextPair* m_table;
    CErrorTextTable* m_next = nullptr;
};

// The system's message for a system error code, allocated by the system.
class CSysErrorText {
public:
    // The message of GetLastError().
    CSysErrorText();
    explicit CSysErrorText(uint32_t code);
    ~CSysErrorText();
    CSysErrorText(const CSysErrorText&) = delete;
    CSysErrorText& operator=(const CSysErrorText&) = delete;

    // Replaces the text by that of `code`: the system's message, else the built-in Windows Sockets text.
    void Format(uint32_t code);
    // Null when neither knows the code.
    const wchar_t* GetText() const { return m_text; }
    uint32_t GetCode() const { return m_code; }

private:
    wchar_t* m_text = nullptr;
    uint32_t m_code = 0;
};

// A result code and its message.
class CErrorInfo {
public:
    explicit CErrorInfo(int32_t code);
    int32_t GetCode() const { return m_code; }
    // -1: the last-error text; below 10000: the registered tables, else "Not translated error code.";
    // 10000 and above: the system's message, else "Can't FormatMessage!".
    const wchar_t* GetErrorText() const;

private:
    int32_t m_code;
    std::optional<CSysErrorText> m_system;
};

// The last-error text of the calling thread (at most 511 characters are kept). A failing operation sets
// it and its caller reads it right after.
void SetLastErrorText(const wchar_t* text);
const wchar_t* GetLastErrorText();

// A copy of the built-in English text of a Windows Sockets error, allocated with LocalAlloc (the caller
// frees it with LocalFree), or null for a code without text.
wchar_t* GetWinsockErrorText(uint32_t code);
