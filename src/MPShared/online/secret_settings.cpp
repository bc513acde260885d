/*
 * Turns secrets into protected text for the settings store and back, through a byte string that is
 * wiped on every way out; both directions need the same SecretBytes, because the stored text does
 * not say which was used.
 */
#include "MPShared/online/secret_settings.h"

#include "MPShared/online/client_session.h"
#include "base/encoding.h"

#include <windows.h>

std::wstring ProtectSecret(std::wstring_view secret, SecretBytes bytes) {
    std::string raw;
    const CSecretWiper wiper(raw);
    if (bytes == SecretBytes::kUtf16) {
        for (wchar_t unit : secret) {
            raw.push_back(char(unit & 0xFF));
            raw.push_back(char((unit >> 8) & 0xFF));
        }
    } else {
        raw = WideToMultiByteStr(secret, kEncodingSystem);
    }
    return MultiByteToWideStr(ProtectForUser(raw), kEncodingSystem);
}

std::wstring UnprotectSecret(std::wstring_view stored, SecretBytes bytes) {
    std::string raw;
    const CSecretWiper wiper(raw);
    if (!TryUnprotectForUser(WideToMultiByteStr(stored, kEncodingSystem), raw))
        return std::wstring(stored);
    if (bytes == SecretBytes::kCodePage)
        return MultiByteToWideStr(raw, kEncodingSystem);
    std::wstring text;
    // Bytes 0x41 0x30 give U+3041; an odd last byte is dropped.
    for (size_t i = 0; i + 1 < raw.size(); i += 2)
        text.push_back(wchar_t(uint8_t(raw[i]) | (uint8_t(raw[i + 1]) << 8)));
    return text;
}
