#pragma once

// The lyrics server's packets and raw frames, on bytes alone (no socket, no windows.h).
//
// A version-2 packet is a 22-byte header (version, key byte, account id little-endian, MD5 of the
// payload followed by the account's secret) and the payload XORed with the key byte. This is what the
// server speaks; it hides nothing and proves little, since the secret is shared by every client.
// A raw frame is a 3-character tag and a 6-digit length, both right-aligned, then the payload.

#include "base/thread.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

constexpr uint32_t kPacketVersion2 = 2;
// Packets of this version go out plain: no header, no scrambling.
constexpr uint32_t kPacketVersionPlain = 60;
constexpr size_t kPacketHeaderSize = 22;

constexpr size_t kRawFrameHeaderSize = 9;
constexpr uint32_t kRawFrameMaxLength = 16777215;

// Shared by every transport of the process; created on first use and never freed.
class CPacketWrapperConfig {
public:
    static CPacketWrapperConfig& GetInstance();

    void SetAccountSecret(uint32_t accountId, std::string secret);
    std::optional<std::string> FindSecret(uint32_t accountId) const;

    std::atomic<uint32_t> sendVersion{kPacketVersion2};
    std::atomic<bool> acceptPlain{true};
    std::atomic<bool> answerInKind{true};
    // Statistics only.
    std::atomic<uint32_t> plainCount{0};
    std::atomic<uint32_t> wrappedCount{0};
    std::atomic<uint32_t> badPacketCount{0};
    std::atomic<uint32_t> badVersionCount{0};

private:
    // Sessions on several threads set the secret while others read it.
    mutable Mutex m_lock;
    std::map<uint32_t, std::string> m_secrets;
};

class CTSPacketWrapper {
public:
    explicit CTSPacketWrapper(CPacketWrapperConfig& config = CPacketWrapperConfig::GetInstance());

    // In place: 0, or 7 when the account has no secret (the buffer is left as it was).
    int Wrap(std::string& buffer);
    // In place: 0, 7 (account without secret), 50 (plain refused), 51 (signature), 52 (version or too
    // short). After 7 or 51 the buffer keeps its header; the caller discards it.
    int Unwrap(std::string& buffer);

    uint32_t accountId = 0;
    uint32_t version;

private:
    CPacketWrapperConfig& m_config;
};

// The 9 header bytes then the payload. A tag longer than 3 characters or a payload longer than the
// 6 digits hold gives nothing (no frame can carry it).
std::optional<std::string> MakeRawFrame(std::string_view tag, std::span<const uint8_t> payload);

struct RawFrameHeader {
    enum Status { kNeedMore, kComplete, kBadLength };
    Status status = kNeedMore;
    std::string tag; // leading spaces removed
    int64_t length = 0;
};
// Reads the header at the front of the bytes: kNeedMore until 9 bytes are there; kBadLength for a length
// outside 1 to 16,777,215 (the value read is in length).
RawFrameHeader ParseRawFrameHeader(std::span<const uint8_t> bytes);
