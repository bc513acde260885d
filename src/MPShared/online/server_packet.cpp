#include "MPShared/online/server_packet.h"

#include "base/log.h"
#include "base/md5.h"
#include "base/result_codes.h"

#include <cstring>

CPacketWrapperConfig& CPacketWrapperConfig::GetInstance() {
    // Freed when the library unloads: every transport has ended by then (a running library keeps itself
    // loaded, and its stop joins their threads; at process exit those threads are gone first).
    static CPacketWrapperConfig instance;
    return instance;
}

void CPacketWrapperConfig::SetAccountSecret(uint32_t accountId, std::string secret) {
    CMutexLock lock(&m_lock);
    m_secrets[accountId] = std::move(secret);
}

std::optional<std::string> CPacketWrapperConfig::FindSecret(uint32_t accountId) const {
    CMutexLock lock(&m_lock);
    auto found = m_secrets.find(accountId);
    if (found == m_secrets.end())
        return std::nullopt;
    return found->second;
}

namespace {

void Sign(const uint8_t* payload, size_t length, const std::string& secret, uint8_t digest[16]) {
    CMD5 md5;
    md5.Update(payload, length);
    md5.Update(secret.data(), secret.size());
    md5.Final(digest);
}

void Scramble(uint8_t* bytes, size_t length, uint8_t key) {
    for (size_t i = 0; i < length; ++i)
        bytes[i] ^= key;
}

uint8_t* Bytes(std::string& buffer) {
    return reinterpret_cast<uint8_t*>(buffer.data());
}

} // namespace

CTSPacketWrapper::CTSPacketWrapper(CPacketWrapperConfig& config)
    : version(config.sendVersion), m_config(config) {}

int CTSPacketWrapper::Wrap(std::string& buffer) {
    if (!m_config.answerInKind)
        version = m_config.sendVersion;
    if (version == kPacketVersionPlain)
        return RC_SUCCEED;
    if (version != kPacketVersion2) {
        TS_LOG(kLogError, L"CTSPacketWrapper::Wrapp() Not supported Packet Version: %d", int(version));
        return RC_SUCCEED;
    }
    auto secret = m_config.FindSecret(accountId);
    if (!secret) {
        TS_LOG(kLogError, L"Invalid Lyrics Search Account: %d", int(accountId));
        return RC_BAD_MESSAGE;
    }
    // The key is the mean of the bytes, which an empty payload does not have.
    if (buffer.empty())
        return RC_BAD_MESSAGE;

    uint8_t header[kPacketHeaderSize];
    header[0] = uint8_t(kPacketVersion2);
    uint64_t sum = 0;
    for (unsigned char c : buffer)
        sum += c;
    header[1] = uint8_t(sum / buffer.size());
    for (int i = 0; i < 4; ++i)
        header[2 + i] = uint8_t(accountId >> (8 * i));
    Sign(Bytes(buffer), buffer.size(), *secret, header + 6);
    Scramble(Bytes(buffer), buffer.size(), header[1]);
    buffer.insert(0, reinterpret_cast<const char*>(header), kPacketHeaderSize);
    return RC_SUCCEED;
}

int CTSPacketWrapper::Unwrap(std::string& buffer) {
    if (buffer.size() < kPacketHeaderSize + 1)
        return RC_INVALID_PACKAGE_VERSION;
    if (buffer[0] == '<') {
        if (!m_config.acceptPlain)
            return RC_XML_PACKET_DISABLED;
        ++m_config.plainCount;
        if (m_config.answerInKind)
            version = kPacketVersionPlain;
        return RC_SUCCEED;
    }
    uint8_t* bytes = Bytes(buffer);
    if (bytes[0] != kPacketVersion2) {
        TS_LOG(kLogError, L"CTSPacketWrapper::Unwrapp() Invalid Packet Version: %d", int(bytes[0]));
        ++m_config.badVersionCount;
        return RC_INVALID_PACKAGE_VERSION;
    }
    ++m_config.wrappedCount;
    size_t payloadLength = buffer.size() - kPacketHeaderSize;
    Scramble(bytes + kPacketHeaderSize, payloadLength, bytes[1]);
    accountId =
        uint32_t(bytes[2]) | uint32_t(bytes[3]) << 8 | uint32_t(bytes[4]) << 16 | uint32_t(bytes[5]) << 24;
    auto secret = m_config.FindSecret(accountId);
    if (!secret) {
        TS_LOG(kLogError, L"Invalid Lyrics Search Account: %d", int(accountId));
        ++m_config.badPacketCount;
        return RC_BAD_MESSAGE;
    }
    uint8_t digest[16];
    Sign(bytes + kPacketHeaderSize, payloadLength, *secret, digest);
    if (std::memcmp(digest, bytes + 6, 16) != 0) {
        TS_LOG(kLogError, L"Invalid signature of a packet of account %d", int(accountId));
        ++m_config.badPacketCount;
        return RC_INVALID_SIGNATURE;
    }
    buffer.erase(0, kPacketHeaderSize);
    return RC_SUCCEED;
}

std::optional<std::string> MakeRawFrame(std::string_view tag, std::span<const uint8_t> payload) {
    if (tag.size() > 3 || payload.size() > 999999)
        return std::nullopt;
    std::string frame(3 - tag.size(), ' ');
    frame += tag;
    std::string digits = std::to_string(payload.size());
    frame.append(6 - digits.size(), ' ');
    frame += digits;
    frame.append(reinterpret_cast<const char*>(payload.data()), payload.size());
    return frame;
}

RawFrameHeader ParseRawFrameHeader(std::span<const uint8_t> bytes) {
    RawFrameHeader header;
    if (bytes.size() < kRawFrameHeaderSize)
        return header;
    size_t start = 0;
    while (start < 3 && bytes[start] == ' ')
        ++start;
    header.tag.assign(reinterpret_cast<const char*>(bytes.data()) + start, 3 - start);
    // As the standard decimal conversion reads it: spaces, a sign, then digits up to the first other byte.
    size_t i = 3;
    while (i < kRawFrameHeaderSize && bytes[i] == ' ')
        ++i;
    bool negative = false;
    if (i < kRawFrameHeaderSize && (bytes[i] == '-' || bytes[i] == '+'))
        negative = bytes[i++] == '-';
    int64_t value = 0;
    for (; i < kRawFrameHeaderSize && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
        value = value * 10 + (bytes[i] - '0');
    header.length = negative ? -value : value;
    header.status = header.length >= 1 && header.length <= kRawFrameMaxLength ? RawFrameHeader::kComplete
                                                                              : RawFrameHeader::kBadLength;
    return header;
}
