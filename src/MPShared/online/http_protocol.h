#pragma once

// A small HTTP/1.x on a connected socket: building and sending a start line with header fields,
// receiving a header up to its blank line and parsing it into fixed fields, and receiving a body by
// Content-Length, up to the connection's end, or chunked. A presence mask, one bit per field, decides
// which fields a built header carries and records which ones a parsed header had.
//
// Everything received is outside input: a header may take kMaxHttpHeader bytes, a body the maximum its
// caller gives; beyond either the result is 4. No windows.h here.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/text_buf.h"

// The socket handle type of the system (SOCKET).
using HttpSocket = uintptr_t;

constexpr uint32_t kMaxHttpHeader = 64 * 1024;
// A response's content length when the header gives none: the body runs to the connection's end.
constexpr uint32_t kHttpLengthUnknown = 0xFFFFFFFF;

enum HttpMethod : uint32_t { kHttpGet = 1, kHttpPost = 2 };

// Request fields.
enum : uint32_t {
    kHttpReqHost = 1,
    kHttpReqAccept = 2,
    kHttpReqReferer = 4,
    kHttpReqContentLength = 8,
    kHttpReqContentType = 32,
    kHttpReqUserAgent = 64,
    kHttpReqRange = 128,
    kHttpReqConnection = 256,
    kHttpReqPragma = 512,
    kHttpReqCacheControl = 1024,
    kHttpReqCookie = 2048,
    kHttpReqProxyAuth = 4096,
};

// Response fields.
enum : uint32_t {
    kHttpRetServer = 1,
    kHttpRetConnection = 2,
    kHttpRetDate = 4,
    kHttpRetLocation = 8,
    kHttpRetContentType = 16,
    kHttpRetRange = 32,
    kHttpRetLastModified = 64,
    kHttpRetETag = 128,
    kHttpRetContentLength = 256,
    kHttpRetSetCookie = 512,
    kHttpRetDisposition = 1024,
    kHttpRetCacheControl = 2048,
};

// One header field: its bit, its name with the colon and space, and the bytes its text may hold
// (terminator counted; 0: unbounded but for the header's limit).
struct HttpField {
    uint32_t bit;
    const char* name;
    uint32_t size;
};

class CHttpProtocol {
public:
    virtual ~CHttpProtocol() = default;
    CHttpProtocol(const CHttpProtocol&) = delete;
    CHttpProtocol& operator=(const CHttpProtocol&) = delete;

    // Reads until the header's blank line; with parse set, the result is ParseHeader's. A header that
    // was complete already, or one this object sent, is dropped first, so one object serves message
    // after message.
    virtual int ReceiveHeader(bool parse);
    virtual int SendHeader() = 0;
    virtual int ParseHeader() = 0;
    // Sends all of the bytes; an empty body is 7.
    virtual int SendBody(const void* buffer, size_t size);
    virtual int GetVersion(uint32_t& version) const {
        version = m_version;
        return 0;
    }
    // 1: HTTP/1.1, other values HTTP/1.0.
    virtual int SetVersion(uint32_t version) {
        m_version = version;
        return 0;
    }
    virtual int ReceiveBody(CTextBufA& body, uint32_t maximum) = 0;
    // The field's text, or null for a field that has none.
    virtual const char* GetField(uint32_t bit) const;
    virtual void SetField(uint32_t bit, const char* text) = 0;

    // Empties the header and puts bytes already received into it, for ReceiveHeader to look at first.
    void SetInitialData(const char* bytes, size_t count);
    void SetMask(uint32_t mask) { m_mask = mask; }
    uint32_t GetMask() const { return m_mask; }
    void SetSocket(const HttpSocket* socket) { m_socket = socket; }
    std::string_view GetHeader() const { return m_header; }

protected:
    CHttpProtocol(std::span<const HttpField> fields, uint32_t mask, uint32_t methodOrStatus);

    int Send(std::string_view bytes) const;
    int Recv(char* buffer, size_t size, size_t& count) const;
    // The header's bytes up to its end (or all of them when no end was found).
    std::string_view ParsedPart() const;
    // Marks the header buffer as holding a built header, which is never received data.
    void MarkSent();
    // Bytes that arrived behind a received header's end; none while no end was found.
    std::string_view ReceivedBodyBytes() const;
    // Fills a text field from the line when the line starts with its name; true when it did.
    bool TakeTextField(std::string_view line, const HttpField& field);
    void StoreField(const HttpField& field, std::string_view text);
    void ClearFields();
    void AppendField(std::string& out, uint32_t bit) const;
    const HttpField* FindField(uint32_t bit) const;
    // Body bytes up to `length` (kHttpLengthUnknown: to the connection's end), after those that came
    // with the header.
    int ReceivePlainBody(CTextBufA& body, uint32_t length, uint32_t maximum);

    uint32_t m_version = 1;
    std::string m_header;
    const HttpSocket* m_socket = nullptr;
    uint32_t m_headerEnd = 0;
    uint32_t m_searchStart = 0;
    // The buffer holds the header last sent: the next receive starts afresh.
    bool m_headerSent = false;
    uint32_t m_mask;
    uint32_t m_methodOrStatus;
    std::span<const HttpField> m_fields;
    std::array<std::string, 12> m_values;
};

class CHttpRequestProtocol : public CHttpProtocol {
public:
    CHttpRequestProtocol();

    int SendHeader() override;
    // Start line and known fields; 1000 for a method other than GET and POST, 1001 for a broken line,
    // 1002 for another protocol. Forgets the last message's length first.
    int ParseHeader() override;
    // POST only (else 1003), by the content length.
    int ReceiveBody(CTextBufA& body, uint32_t maximum) override;
    void SetField(uint32_t bit, const char* text) override;

    void SetHost(const char* host, uint32_t port);
    void SetMethod(uint32_t method) { m_methodOrStatus = method; }
    uint32_t GetMethod() const { return m_methodOrStatus; }
    void SetPath(const char* path) { m_path = path ? path : ""; }
    const std::string& GetPath() const { return m_path; }
    // -1: the body runs to the connection's end.
    void SetContentLength(int32_t length) { m_contentLength = length; }
    int32_t GetContentLength() const { return m_contentLength; }
    // Credentials are the Base64 text for Basic authorisation; they count only through a proxy.
    void SetProxy(bool viaProxy, const char* credentials);
    // The credentials and the header that carried them are wiped.
    ~CHttpRequestProtocol() override;
    void SetRange(int32_t start, int32_t end) {
        m_rangeStart = start;
        m_rangeEnd = end;
    }

private:
    std::string m_path;
    uint32_t m_port = 80;
    bool m_viaProxy = false;
    std::string m_proxyCredentials;
    int32_t m_contentLength = 0;
    int32_t m_rangeStart = 0;
    int32_t m_rangeEnd = 0;
};

class CHttpReturnProtocol : public CHttpProtocol {
public:
    CHttpReturnProtocol();

    // Always status 200 "OK".
    int SendHeader() override;
    // Status line and known fields; 1002 for another protocol, 1001 for a broken line. Forgets the last
    // message's length and transfer coding first.
    int ParseHeader() override;
    // By the content length, to the connection's end, or chunked; 1008 when the peer closes early, 1004
    // for a bad chunk size, 4 beyond the maximum.
    int ReceiveBody(CTextBufA& body, uint32_t maximum) override;
    // A response's fields are set by name only.
    void SetField(uint32_t, const char*) override {}

    void SetContentLength(uint32_t length);
    uint32_t GetContentLength() const { return m_contentLength; }
    void SetServer(const char* text);
    void SetConnection(const char* text);
    uint32_t GetStatus() const { return m_methodOrStatus; }
    const std::string& GetReason() const { return m_reason; }
    bool IsChunked() const { return m_chunked; }

private:
    int ReceiveChunkedBody(CTextBufA& body, uint32_t maximum);

    std::string m_reason;
    bool m_chunked = false;
    uint32_t m_contentLength = kHttpLengthUnknown;
    int32_t m_rangeStart = 0;
    int32_t m_rangeEnd = 0;
};

// Reads one chunk-size line at `position`. Size -1: more bytes are needed; -2: the line is invalid
// (also for a size beyond what a body may hold). Returns the position after the line and takes the
// bytes consumed off `available`; on -1 and -2 the position and count stay.
const char* ParseChunkSize(const char* position, uint32_t& available, int32_t& size);
