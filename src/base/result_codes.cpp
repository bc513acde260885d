#include "base/result_codes.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <iterator>

const CodeTextPair g_coreResultTexts[] = {
    {1, L"Failed."},
    {0, L"Succeed."},
    {2, L"Init Database FAILED."},
    {3, L"Can't allocate more memory."},
    {4, L"Insufficient buffer."},
    {6, L"Reached the end of the file."},
    {7, L"Bad message."},
    {8, L"Parse xml FAILED."},
    {9, L"File does not exist."},
    {12, L"Exist"},
    {13, L"Not found."},
    {14, L"gethostbyname FAILED."},
    {15, L"Create socket FAILED."},
    {16, L"Connect to server FAILED."},
    {17, L"Not connected to the server."},
    {18, L"The data packet didn't receive the rest data."},
    {19, L"The file may not be supported."},
    {20, L"No lyrics file was opened."},
    {21, L"Unknown lyrics file type."},
    {22, L"The lyrics is being downloaded now, please wait for a while."},
    {35, L"Open file FAILED."},
    {36, L"Read file FAILED."},
    {37, L"Write file FAILED."},
    {38, L"Seek file FAILED."},
    {39, L"Not found Lyrics3v2 tag"},
    {40, L"Invalid Lyrics3v2 format."},
    {41, L"Invalid LS file format."},
    {42, L"Invalid file format."},
    {50, L"XML packet was disabled, please upgrade to the latest version."},
    {51, L"Invalid Signature, please contact us for more info."},
    {52, L"Invalid package version, please contact us for more info."},
    {60, L"Not supported character encoding, please contact us for more info."},
    {70, L"Not found id3v2 tag."},
    {71, L"Not supported id3v2 tag version."},
    {72, L"Invalid id3v2 tag frame."},
    {1000, L"Invalid HTTP request."},
    {1001, L"Invalid Http format."},
    {1002, L"Unrecognized HTTP protocol type."},
    {1003, L"Can't read any data with HTTP GET command."},
    {1004, L"Invalid HTTP trunck size."},
    {1005, L"Invalid HTTP URL format."},
    {1006, L"NOT dealed HTTP return code."},
    {1007, L"Can't read the whole HTTP head."},
    {1008, L"Can't read all the data of the HTTP message."},
    {1009, L"HTTP status code: 302, Redirect the request."},
    {1010,
     L"HTTP status code: 400, The request could not be understood by the server due to malformed syntax."},
    {1011, L"HTTP status code: 401, The request requires user authentication."},
    {1012, L"HTTP status code: 403, Forbidden."},
    {1013, L"HTTP status code: 404, The server has not found anything matching the Request-URI."},
    {1014, L"HTTP status code: 407, Proxy Authentication Required."},
    {1015, L"HTTP status code: 500, Internal Server Error."},
    {0, nullptr},
};

namespace {

// Shown, translated, where a code has no text of its own.
constexpr wchar_t kUntranslatedCodeText[] = L"Not translated error code.";
constexpr wchar_t kNoSystemText[] = L"Can't FormatMessage!";

// Constant-initialised, so tables registered from any static initialiser find it ready.
constinit CErrorTextTable* g_firstTable = nullptr;

const CErrorTextTable g_coreRegistration(g_coreResultTexts);

// Per thread, so that two failing threads never mix their texts. A plain array: a thread_local with a
// destructor would keep the library from unloading when a host thread touched it.
thread_local wchar_t t_lastErrorText[512];

struct WinsockText {
    uint32_t code;
    const char* text;
};

// Sorted by code.
constexpr WinsockText kWinsockTexts[] = {
    {10004, "A blocking operation was interrupted by a call to WSACancelBlockingCall."},
    {10009, "The file handle supplied is not valid."},
    {10013, "An attempt was made to access a socket in a way forbidden by its access permissions."},
    {10014,
     "The system detected an invalid pointer address in attempting to use a pointer argument in a call."},
    {10022, "An invalid argument was supplied."},
    {10024, "Too many open sockets."},
    {10035, "A non-blocking socket operation could not be completed immediately."},
    {10036, "A blocking operation is currently executing."},
    {10037, "An operation was attempted on a non-blocking socket that already had an operation in progress."},
    {10038, "An operation was attempted on something that is not a socket."},
    {10039, "A required address was omitted from an operation on a socket."},
    {10040,
     "A message sent on a datagram socket was larger than the internal message buffer or some other network "
     "limit, or the buffer used to receive a datagram into was smaller than the datagram itself."},
    {10041, "A protocol was specified in the socket function call that does not support the semantics of the "
            "socket type requested."},
    {10042,
     "An unknown, invalid, or unsupported option or level was specified in a getsockopt or setsockopt call."},
    {10043,
     "The requested protocol has not been configured into the system, or no implementation for it exists."},
    {10044, "The support for the specified socket type does not exist in this address family."},
    {10045, "The attempted operation is not supported for the type of object referenced."},
    {10046,
     "The protocol family has not been configured into the system or no implementation for it exists."},
    {10047, "An address incompatible with the requested protocol was used."},
    {10048, "Only one usage of each socket address (protocol/network address/port) is normally permitted."},
    {10049, "The requested address is not valid in its context."},
    {10050, "A socket operation encountered a dead network."},
    {10051, "A socket operation was attempted to an unreachable network."},
    {10052, "The connection has been broken due to keep-alive activity detecting a failure while the "
            "operation was in progress."},
    {10053, "An established connection was aborted by the software in your host machine."},
    {10054, "An existing connection was forcibly closed by the remote host."},
    {10055, "An operation on a socket could not be performed because the system lacked sufficient buffer "
            "space or because a queue was full."},
    {10056, "A connect request was made on an already connected socket."},
    {10057, "A request to send or receive data was disallowed because the socket is not connected and (when "
            "sending on a datagram socket using a sendto call) no address was supplied."},
    {10058, "A request to send or receive data was disallowed because the socket had already been shut down "
            "in that direction with a previous shutdown call."},
    {10059, "Too many references to some kernel object."},
    {10060, "A connection attempt failed because the connected party did not properly respond after a period "
            "of time, or established connection failed because connected host has failed to respond."},
    {10061, "No connection could be made because the target machine actively refused it."},
    {10062, "Cannot translate name."},
    {10063, "Name component or name was too long."},
    {10064, "A socket operation failed because the destination host was down."},
    {10065, "A socket operation was attempted to an unreachable host."},
    {10066, "Cannot remove a directory that is not empty."},
    {10067, "A Windows Sockets implementation may have a limit on the number of applications that may use it "
            "simultaneously."},
    {10068, "Ran out of quota."},
    {10069, "Ran out of disk quota."},
    {10070, "File handle reference is no longer available."},
    {10071, "Item is not available locally."},
    {10091, "WSAStartup cannot function at this time because the underlying system it uses to provide "
            "network services is currently unavailable."},
    {10092, "The Windows Sockets version requested is not supported."},
    {10093, "Either the application has not called WSAStartup, or WSAStartup failed."},
    {10101, "Returned by WSARecv or WSARecvFrom to indicate the remote party has initiated a graceful "
            "shutdown sequence."},
    {10102, "No more results can be returned by WSALookupServiceNext."},
    {10103, "A call to WSALookupServiceEnd was made while this call was still processing. The call has been "
            "canceled."},
    {10104, "The procedure call table is invalid."},
    {10105, "The requested service provider is invalid."},
    {10106, "The requested service provider could not be loaded or initialized."},
    {10107, "A system call that should never fail has failed."},
    {10108, "No such service is known. The service cannot be found in the specified name space."},
    {10109, "The specified class was not found."},
    {10110, "No more results can be returned by WSALookupServiceNext."},
    {10111, "A call to WSALookupServiceEnd was made while this call was still processing. The call has been "
            "canceled."},
    {10112, "A database query failed because it was actively refused."},
    {11001, "No such host is known."},
    {11002, "This is usually a temporary error during hostname resolution and means that the local server "
            "did not receive a response from an authoritative server."},
    {11003, "A non-recoverable error occurred during a database lookup."},
    {11004, "The requested name is valid and was found in the database, but it does not have the correct "
            "associated data being resolved for."},
};

} // namespace

CErrorTextTable::CErrorTextTable(const CodeTextPair* table) : m_table(table) {
    CErrorTextTable** link = &g_firstTable;
    while (*link)
        link = &(*link)->m_next;
    *link = this;
}

CErrorTextTable::~CErrorTextTable() {
    for (CErrorTextTable** link = &g_firstTable; *link; link = &(*link)->m_next) {
        if (*link == this) {
            *link = m_next;
            break;
        }
    }
}

const wchar_t* CErrorTextTable::Find(uint32_t code) {
    for (const CErrorTextTable* node = g_firstTable; node; node = node->m_next) {
        if (const wchar_t* text = LookupTextByCode(node->m_table, code, nullptr))
            return text;
    }
    return nullptr;
}

void SetLastErrorText(const wchar_t* text) {
    size_t n = 0;
    if (text) {
        while (n < std::size(t_lastErrorText) - 1 && text[n])
            ++n;
        std::wmemcpy(t_lastErrorText, text, n);
    }
    t_lastErrorText[n] = 0;
}

const wchar_t* GetLastErrorText() {
    return t_lastErrorText;
}

wchar_t* GetWinsockErrorText(uint32_t code) {
    auto it = std::lower_bound(std::begin(kWinsockTexts), std::end(kWinsockTexts), code,
                               [](const WinsockText& row, uint32_t c) { return row.code < c; });
    if (it == std::end(kWinsockTexts) || it->code != code)
        return nullptr;
    int length = MultiByteToWideChar(CP_ACP, 0, it->text, -1, nullptr, 0);
    if (length <= 0)
        return nullptr;
    auto* text = static_cast<wchar_t*>(LocalAlloc(LMEM_FIXED, length * sizeof(wchar_t)));
    if (text)
        MultiByteToWideChar(CP_ACP, 0, it->text, -1, text, length);
    return text;
}

CSysErrorText::CSysErrorText() {
    Format(GetLastError());
}

CSysErrorText::CSysErrorText(uint32_t code) {
    Format(code);
}

CSysErrorText::~CSysErrorText() {
    if (m_text)
        LocalFree(m_text);
}

void CSysErrorText::Format(uint32_t code) {
    if (m_text)
        LocalFree(m_text);
    m_text = nullptr;
    m_code = code;
    wchar_t* text = nullptr;
    DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM, nullptr,
        code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (n && text)
        m_text = text;
    else if (text)
        LocalFree(text);
    if (!m_text)
        m_text = GetWinsockErrorText(code);
}

CErrorInfo::CErrorInfo(int32_t code) : m_code(code) {
    if (code >= RC_FIRST_SYSTEM_CODE)
        m_system.emplace(static_cast<uint32_t>(code));
}

const wchar_t* CErrorInfo::GetErrorText() const {
    if (m_code == RC_LAST_ERROR_TEXT)
        return GetLastErrorText();
    if (m_code < RC_FIRST_SYSTEM_CODE) {
        const wchar_t* text = CErrorTextTable::Find(static_cast<uint32_t>(m_code));
        return text ? text : kUntranslatedCodeText;
    }
    const wchar_t* text = m_system ? m_system->GetText() : nullptr;
    return text ? text : kNoSystemText;
}
