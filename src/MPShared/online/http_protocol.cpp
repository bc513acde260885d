#include "MPShared/online/http_protocol.h"

#include <algorithm>

#include "MPShared/online/secret_wipe.h"
#include "base/log.h"
#include "base/result_codes.h"

namespace {

// One receive asks for at most this much.
constexpr size_t kReceiveStep = 2048;
// A chunk-size line, extensions and padding included, is never longer.
constexpr size_t kMaxChunkLine = 1024;

// A value that goes into one header line: a line break in it would end the header or add another.
std::string OneHeaderLine(const char* text) {
    std::string line = text ? text : "";
    std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
    return line;
}
// How much of a broken header the log keeps.
constexpr size_t kLoggedHeaderBytes = 256;

constexpr HttpField kRequestFields[] = {
    {kHttpReqHost, "Host: ", 128},
    {kHttpReqAccept, "Accept: ", 128},
    {kHttpReqReferer, "Referer: ", 512},
    {kHttpReqContentLength, "Content-Length: ", 0},
    {kHttpReqContentType, "Content-Type: ", 128},
    {kHttpReqUserAgent, "User-Agent: ", 128},
    {kHttpReqRange, "Range: ", 0},
    {kHttpReqConnection, "Connection: ", 128},
    {kHttpReqPragma, "Pragma: ", 128},
    {kHttpReqCacheControl, "Cache-control: ", 128},
    {kHttpReqCookie, "Cookie: ", 0},
    {kHttpReqProxyAuth, "Proxy-Authorization: Basic ", 0},
};

constexpr HttpField kReturnFields[] = {
    {kHttpRetServer, "Server: ", 128},
    {kHttpRetConnection, "Connection: ", 128},
    {kHttpRetDate, "Date: ", 128},
    {kHttpRetLocation, "Location: ", 512},
    {kHttpRetContentType, "Content-Type: ", 128},
    {kHttpRetRange, "Range: ", 0},
    {kHttpRetLastModified, "Last-Modified: ", 128},
    {kHttpRetETag, "ETag: ", 128},
    {kHttpRetContentLength, "Content-Length: ", 0},
    {kHttpRetSetCookie, "Set-Cookie: ", 0},
    {kHttpRetDisposition, "Content-Disposition: attachment;filename=", 128},
    {kHttpRetCacheControl, "Cache-control: ", 128},
};

// Fields whose text GetField gives and SetField (requests) or parsing takes.
constexpr uint32_t kRequestTextFields = kHttpReqHost | kHttpReqAccept | kHttpReqReferer |
                                        kHttpReqContentType | kHttpReqUserAgent | kHttpReqConnection |
                                        kHttpReqPragma | kHttpReqCacheControl | kHttpReqCookie;
constexpr uint32_t kRequestParsedText = kHttpReqHost | kHttpReqAccept | kHttpReqReferer | kHttpReqUserAgent |
                                        kHttpReqConnection | kHttpReqCacheControl | kHttpReqCookie;
constexpr uint32_t kReturnTextFields = kHttpRetServer | kHttpRetConnection | kHttpRetDate | kHttpRetLocation |
                                       kHttpRetContentType | kHttpRetLastModified | kHttpRetETag |
                                       kHttpRetSetCookie | kHttpRetCacheControl;
constexpr uint32_t kReturnParsedText = kReturnTextFields | kHttpRetDisposition;

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char a = text[i], b = prefix[i];
        if (a >= 'a' && a <= 'z')
            a = char(a - 'a' + 'A');
        if (a != b)
            return false;
    }
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Leading decimal digits, saturating below kHttpLengthUnknown: a huge length is not "no length".
uint32_t ParseDecimal(std::string_view text) {
    uint64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            break;
        value = std::min<uint64_t>(value * 10 + uint64_t(c - '0'), 0xFFFFFFFE);
    }
    return static_cast<uint32_t>(value);
}

// 1 for "1.1", 0 for "1.0", 2 for anything else.
uint32_t ParseVersion(std::string_view text) {
    if (StartsWith(text, "1.1"))
        return 1;
    return StartsWith(text, "1.0") ? 0 : 2;
}

void AppendRange(std::string& out, int32_t start, int32_t end) {
    if (end > start)
        out += "Range: bytes=" + std::to_string(start) + "-" + std::to_string(end) + "\r\n";
    else if (end == 0)
        out += "Range: bytes=" + std::to_string(start) + "-\r\n";
}

// Splits off the next header line: the text up to "\r\n", or up to "\n" when there is no "\r\n" in
// the rest. False when neither ends the line.
bool NextLine(std::string_view& rest, std::string_view& line) {
    size_t end = rest.find("\r\n");
    size_t skip = 2;
    if (end == std::string_view::npos) {
        end = rest.find('\n');
        skip = 1;
    }
    if (end == std::string_view::npos)
        return false;
    line = rest.substr(0, end);
    rest.remove_prefix(end + skip);
    return true;
}

int BodyTooLarge() {
    return RC_INSUFFICIENT_BUFFER;
}

} // namespace

const char* ParseChunkSize(const char* position, uint32_t& available, int32_t& size) {
    const char* p = position;
    uint32_t left = available;
    size = -1;
    if (left < 2)
        return position;
    // The end of the previous chunk's data, and a blank line a server may add after it.
    for (int i = 0; i < 2 && left >= 2 && p[0] == '\r' && p[1] == '\n'; ++i) {
        p += 2;
        left -= 2;
    }
    if (left < 4)
        return position;
    const char* end = p + left;
    while (p < end && *p == ' ')
        ++p;
    uint32_t value = 0;
    bool digits = false;
    for (; p < end; ++p) {
        char c = *p;
        int digit = IsDigit(c)               ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
        if (digit < 0)
            break;
        if (value > (0x7FFFFFFFu >> 4)) {
            size = -2;
            return position;
        }
        value = value * 16 + uint32_t(digit);
        digits = true;
    }
    while (p < end && *p == ' ')
        ++p;
    if (p == end || (p + 1 == end && *p == '\r'))
        return position;
    if (!digits || p[0] != '\r' || p[1] != '\n') {
        size = -2;
        return position;
    }
    if (p + 2 == end)
        return position;
    p += 2;
    size = static_cast<int32_t>(value);
    available = static_cast<uint32_t>(end - p);
    return p;
}

CHttpProtocol::CHttpProtocol(std::span<const HttpField> fields, uint32_t mask, uint32_t methodOrStatus)
    : m_mask(mask), m_methodOrStatus(methodOrStatus), m_fields(fields) {}

int CHttpProtocol::SendBody(const void* buffer, size_t size) {
    if (!buffer || size == 0)
        return RC_BAD_MESSAGE;
    return Send({static_cast<const char*>(buffer), size});
}

void CHttpProtocol::SetInitialData(const char* bytes, size_t count) {
    m_header.assign(bytes ? bytes : "", bytes ? count : 0);
    m_headerEnd = 0;
    m_searchStart = 0;
    m_headerSent = false;
}

void CHttpProtocol::MarkSent() {
    m_headerEnd = 0;
    m_searchStart = 0;
    m_headerSent = true;
}

std::string_view CHttpProtocol::ReceivedBodyBytes() const {
    if (m_headerEnd == 0)
        return {};
    return std::string_view(m_header).substr(std::min<size_t>(m_headerEnd, m_header.size()));
}

int CHttpProtocol::ReceiveHeader(bool parse) {
    if (m_headerEnd != 0 || m_headerSent)
        SetInitialData(nullptr, 0);
    for (;;) {
        // A terminator split between two receives lies at most 3 bytes before the new ones.
        size_t from = m_searchStart > 4 ? m_searchStart - 4 : 0;
        size_t end = m_header.find("\r\n\r\n", from);
        size_t skip = 4;
        if (end == std::string::npos) {
            end = m_header.find("\n\n", from);
            skip = 2;
        }
        if (end != std::string::npos && end + skip <= kMaxHttpHeader) {
            m_headerEnd = static_cast<uint32_t>(end + skip);
            return parse ? ParseHeader() : 0;
        }
        if (m_header.size() >= kMaxHttpHeader)
            return RC_INSUFFICIENT_BUFFER;
        m_searchStart = static_cast<uint32_t>(m_header.size());
        size_t room = std::min(kReceiveStep, kMaxHttpHeader - m_header.size());
        size_t old = m_header.size();
        m_header.resize(old + room);
        size_t count = 0;
        int error = Recv(m_header.data() + old, room, count);
        m_header.resize(old + count);
        if (error)
            return error;
        if (count == 0) {
            // The peer's bytes: the log keeps the start of them, control characters as '?'.
            std::string shown = m_header.substr(0, kLoggedHeaderBytes);
            std::replace_if(
                shown.begin(), shown.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7F; }, '?');
            TS_LOG(kLogError, L"Can't find the end pos of Http header. Buffer: %d, %S", int(m_header.size()),
                   shown.c_str());
            return RC_HTTP_INCOMPLETE_HEAD;
        }
    }
}

std::string_view CHttpProtocol::ParsedPart() const {
    std::string_view all = m_header;
    return m_headerEnd ? all.substr(0, m_headerEnd) : all;
}

const HttpField* CHttpProtocol::FindField(uint32_t bit) const {
    for (const HttpField& field : m_fields)
        if (field.bit == bit)
            return &field;
    return nullptr;
}

void CHttpProtocol::StoreField(const HttpField& field, std::string_view text) {
    size_t limit = field.size ? field.size - 1 : kMaxHttpHeader;
    m_values[size_t(&field - m_fields.data())].assign(text.substr(0, limit));
    m_mask |= field.bit;
}

bool CHttpProtocol::TakeTextField(std::string_view line, const HttpField& field) {
    if (!StartsWith(line, field.name))
        return false;
    StoreField(field, line.substr(std::string_view(field.name).size()));
    return true;
}

void CHttpProtocol::ClearFields() {
    for (std::string& value : m_values)
        value.clear();
}

const char* CHttpProtocol::GetField(uint32_t bit) const {
    const uint32_t texts = m_fields.data() == kRequestFields ? kRequestTextFields : kReturnTextFields;
    const HttpField* field = (bit & texts) ? FindField(bit) : nullptr;
    return field ? m_values[size_t(field - m_fields.data())].c_str() : nullptr;
}

void CHttpProtocol::AppendField(std::string& out, uint32_t bit) const {
    const HttpField* field = FindField(bit);
    if (field && (m_mask & bit))
        out.append(field->name).append(m_values[size_t(field - m_fields.data())]).append("\r\n");
}

int CHttpProtocol::ReceivePlainBody(CTextBufA& body, uint32_t length, uint32_t maximum) {
    if (length != kHttpLengthUnknown && length > maximum)
        return BodyTooLarge();
    std::string_view early = ReceivedBodyBytes().substr(0, length);
    if (early.size() > maximum)
        return BodyTooLarge();
    body.Clear();
    if (!body.AppendN(early.data(), early.size()))
        return RC_OUT_OF_MEMORY;
    while (body.Length() < length) {
        if (body.Length() >= maximum) {
            // Only a body without a stated length gets here: one more byte says it is too large.
            char probe;
            size_t count = 0;
            if (int error = Recv(&probe, 1, count))
                return error;
            return count ? BodyTooLarge() : 0;
        }
        size_t room = std::min<size_t>({kReceiveStep, maximum - body.Length(), length - body.Length()});
        uint32_t old = body.Length();
        if (!body.SetLength(old + room))
            return RC_OUT_OF_MEMORY;
        size_t count = 0;
        int error = Recv(body.Data() + old, room, count);
        body.SetLength(old + count);
        if (error)
            return error;
        if (count == 0)
            return length == kHttpLengthUnknown ? 0 : RC_HTTP_INCOMPLETE_BODY;
    }
    return 0;
}

// Requests.

CHttpRequestProtocol::CHttpRequestProtocol()
    : CHttpProtocol(kRequestFields, kHttpReqHost | kHttpReqAccept | kHttpReqReferer | kHttpReqUserAgent,
                    kHttpGet) {}

void CHttpRequestProtocol::SetField(uint32_t bit, const char* text) {
    if (bit == kHttpReqContentLength) {
        m_contentLength = static_cast<int32_t>(ParseDecimal(text ? text : ""));
        m_mask |= bit;
    } else if (bit == kHttpReqProxyAuth) {
        m_proxyCredentials = OneHeaderLine(text);
        m_mask |= bit;
    } else if (bit & kRequestTextFields) {
        StoreField(*FindField(bit), text ? text : "");
    }
}

void CHttpRequestProtocol::SetHost(const char* host, uint32_t port) {
    StoreField(*FindField(kHttpReqHost), host ? host : "");
    m_port = port;
}

CHttpRequestProtocol::~CHttpRequestProtocol() {
    WipeSecret(m_proxyCredentials);
    WipeSecret(m_header);
}

void CHttpRequestProtocol::SetProxy(bool viaProxy, const char* credentials) {
    m_viaProxy = viaProxy;
    if (!viaProxy)
        return;
    WipeSecret(m_proxyCredentials);
    if (credentials && *credentials) {
        m_proxyCredentials = OneHeaderLine(credentials);
        m_mask |= kHttpReqProxyAuth;
    } else {
        m_proxyCredentials.clear();
        m_mask &= ~kHttpReqProxyAuth;
    }
}

int CHttpRequestProtocol::SendHeader() {
    std::string target;
    if (m_viaProxy) {
        target = "http://" + std::string(GetField(kHttpReqHost));
        if (m_port != 80)
            target += ":" + std::to_string(m_port);
        if (!StartsWith(m_path, "/"))
            target += "/";
    }
    target += m_path;
    target.resize(std::min<size_t>(target.size(), 511));

    std::string& out = m_header;
    out = (m_methodOrStatus == kHttpGet ? "GET " : "POST ") + target + " HTTP/" +
          (m_version == 1 ? "1.1" : "1.0") + "\r\n";
    AppendField(out, kHttpReqHost);
    AppendField(out, kHttpReqAccept);
    AppendField(out, kHttpReqReferer);
    if (m_mask & kHttpReqContentLength)
        out += "Content-Length: " + std::to_string(m_contentLength) + "\r\n";
    AppendField(out, kHttpReqUserAgent);
    AppendField(out, kHttpReqContentType);
    if (m_mask & kHttpReqRange)
        AppendRange(out, m_rangeStart, m_rangeEnd);
    AppendField(out, kHttpReqConnection);
    AppendField(out, kHttpReqPragma);
    AppendField(out, kHttpReqCacheControl);
    AppendField(out, kHttpReqCookie);
    if ((m_mask & kHttpReqProxyAuth) && m_viaProxy && !m_proxyCredentials.empty())
        out += "Proxy-Authorization: Basic " + m_proxyCredentials + "\r\n";
    out += "\r\n";
    MarkSent();
    return Send(out);
}

int CHttpRequestProtocol::ParseHeader() {
    m_mask = 0;
    ClearFields();
    // A request without a length has no body, whatever the last one had.
    m_contentLength = 0;
    std::string_view text = ParsedPart();
    size_t targetStart;
    if (StartsWithNoCase(text, "GET")) {
        m_methodOrStatus = kHttpGet;
        targetStart = 4;
    } else if (StartsWithNoCase(text, "POST")) {
        m_methodOrStatus = kHttpPost;
        targetStart = 5;
    } else {
        return RC_HTTP_INVALID_REQUEST;
    }
    size_t lineEnd = text.find("\r\n", targetStart);
    if (lineEnd == std::string_view::npos || targetStart > text.size())
        return RC_HTTP_INVALID_FORMAT;
    size_t space = text.find(' ', targetStart);
    if (space == std::string_view::npos || space > lineEnd)
        return RC_HTTP_INVALID_FORMAT;
    m_path.assign(text.substr(targetStart, space - targetStart));
    std::string_view version = text.substr(space + 1);
    if (!StartsWith(version, "HTTP/"))
        return RC_HTTP_UNKNOWN_PROTOCOL;
    version.remove_prefix(5);
    m_version = ParseVersion(version);
    if (m_version != 2 && version.substr(3, 2) != "\r\n")
        return RC_HTTP_UNKNOWN_PROTOCOL;

    std::string_view rest = text.substr(lineEnd + 2);
    while (!rest.empty()) {
        size_t end = rest.find("\r\n");
        if (end == std::string_view::npos)
            return RC_HTTP_INVALID_FORMAT;
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 2);
        if (line.empty())
            break;
        if (StartsWith(line, "Content-Length: ")) {
            m_contentLength = static_cast<int32_t>(ParseDecimal(line.substr(16)));
            m_mask |= kHttpReqContentLength;
        } else if (StartsWith(line, "Range: ")) {
            m_mask |= kHttpReqRange;
        } else {
            for (const HttpField& field : kRequestFields)
                if ((field.bit & kRequestParsedText) && TakeTextField(line, field))
                    break;
        }
    }
    return 0;
}

int CHttpRequestProtocol::ReceiveBody(CTextBufA& body, uint32_t maximum) {
    if (m_methodOrStatus != kHttpPost)
        return RC_HTTP_GET_NO_DATA;
    return ReceivePlainBody(body, static_cast<uint32_t>(m_contentLength), maximum);
}

// Responses.

CHttpReturnProtocol::CHttpReturnProtocol()
    : CHttpProtocol(kReturnFields,
                    kHttpRetServer | kHttpRetConnection | kHttpRetDate | kHttpRetContentType |
                        kHttpRetContentLength,
                    200) {}

void CHttpReturnProtocol::SetContentLength(uint32_t length) {
    m_contentLength = length;
    m_mask |= kHttpRetContentLength;
}

void CHttpReturnProtocol::SetServer(const char* text) {
    StoreField(*FindField(kHttpRetServer), text ? text : "");
}

void CHttpReturnProtocol::SetConnection(const char* text) {
    StoreField(*FindField(kHttpRetConnection), text ? text : "");
}

int CHttpReturnProtocol::SendHeader() {
    std::string& out = m_header;
    out = m_version == 1 ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.0 200 OK\r\n";
    AppendField(out, kHttpRetServer);
    AppendField(out, kHttpRetDate);
    AppendField(out, kHttpRetLocation);
    if (m_mask & kHttpRetContentLength)
        out += "Content-Length: " + std::to_string(m_contentLength) + "\r\n";
    AppendField(out, kHttpRetContentType);
    if (m_mask & kHttpRetRange)
        AppendRange(out, m_rangeStart, m_rangeEnd);
    AppendField(out, kHttpRetLastModified);
    AppendField(out, kHttpRetETag);
    AppendField(out, kHttpRetSetCookie);
    AppendField(out, kHttpRetDisposition);
    AppendField(out, kHttpRetCacheControl);
    AppendField(out, kHttpRetConnection);
    out += "\r\n";
    MarkSent();
    return Send(out);
}

int CHttpReturnProtocol::ParseHeader() {
    m_mask = 0;
    ClearFields();
    m_reason.clear();
    m_chunked = false;
    m_contentLength = kHttpLengthUnknown;
    std::string_view text = ParsedPart();
    if (!StartsWith(text, "HTTP/"))
        return RC_HTTP_UNKNOWN_PROTOCOL;
    m_version = ParseVersion(text.substr(5));

    std::string_view rest = text;
    std::string_view statusLine;
    if (!NextLine(rest, statusLine))
        return RC_HTTP_INVALID_FORMAT;
    size_t space = statusLine.find(' ');
    if (space == std::string_view::npos)
        return RC_HTTP_INVALID_FORMAT;
    std::string_view code = statusLine.substr(space + 1);
    if (code.size() < 3 || !IsDigit(code[0]) || !IsDigit(code[1]) || !IsDigit(code[2]))
        return RC_HTTP_INVALID_FORMAT;
    m_methodOrStatus = ParseDecimal(code.substr(0, 3));
    m_reason.assign(code.substr(std::min<size_t>(4, code.size())).substr(0, 127));

    while (!rest.empty() && rest[0] != '\n' && !StartsWith(rest, "\r\n")) {
        std::string_view line;
        if (!NextLine(rest, line))
            return RC_HTTP_INVALID_FORMAT;
        if (StartsWith(line, "Content-Length: ")) {
            m_contentLength = ParseDecimal(line.substr(16));
            m_mask |= kHttpRetContentLength;
        } else if (StartsWith(line, "Transfer-Encoding:")) {
            std::string_view coding = line.substr(18);
            while (!coding.empty() && coding[0] == ' ')
                coding.remove_prefix(1);
            m_chunked = StartsWith(coding, "chunked");
            if (!m_chunked)
                TS_LOG(kLogError, L"!!! Unsupported transfer encoding.");
        } else {
            for (const HttpField& field : kReturnFields)
                if ((field.bit & kReturnParsedText) && TakeTextField(line, field))
                    break;
        }
    }
    return 0;
}

int CHttpReturnProtocol::ReceiveBody(CTextBufA& body, uint32_t maximum) {
    return m_chunked ? ReceiveChunkedBody(body, maximum) : ReceivePlainBody(body, m_contentLength, maximum);
}

int CHttpReturnProtocol::ReceiveChunkedBody(CTextBufA& body, uint32_t maximum) {
    body.Clear();
    // Received bytes not decoded yet: a chunk-size line in pieces, or chunk data.
    std::string pending(ReceivedBodyBytes());
    uint32_t due = 0;
    for (;;) {
        size_t used = 0;
        for (;;) {
            if (due > 0) {
                uint32_t take = static_cast<uint32_t>(std::min<size_t>(due, pending.size() - used));
                if (take == 0)
                    break;
                if (!body.AppendN(pending.data() + used, take))
                    return RC_OUT_OF_MEMORY;
                used += take;
                due -= take;
                continue;
            }
            uint32_t available = static_cast<uint32_t>(pending.size() - used);
            int32_t size = -1;
            const char* start = pending.data() + used;
            const char* next = ParseChunkSize(start, available, size);
            if (size == -2)
                return RC_HTTP_INVALID_CHUNK_SIZE;
            if (size == -1) {
                if (pending.size() - used > kMaxChunkLine)
                    return RC_HTTP_INVALID_CHUNK_SIZE;
                break;
            }
            if (size == 0)
                return 0;
            if (uint64_t(body.Length()) + uint32_t(size) > maximum)
                return BodyTooLarge();
            used += size_t(next - start);
            due = uint32_t(size);
        }
        pending.erase(0, used);
        if (body.Length() >= m_contentLength)
            break;
        size_t old = pending.size();
        pending.resize(old + kReceiveStep);
        size_t count = 0;
        int error = Recv(pending.data() + old, kReceiveStep, count);
        pending.resize(old + count);
        if (error)
            return error;
        if (count == 0) {
            // Closing between chunks ends a body of unknown length; inside one, the body is cut.
            bool between =
                due == 0 && (pending.empty() || pending == "\r\n") && m_contentLength == kHttpLengthUnknown;
            return between ? 0 : RC_HTTP_INCOMPLETE_BODY;
        }
    }
    body.SetLength(std::min(body.Length(), m_contentLength));
    return 0;
}
