#pragma once

// Secrets kept in the settings store (the proxy's password and credentials, the login's password
// mask): their bytes protected for the current user with the system's per-user data protection, as
// Base64 text. A value that does not decode and unprotect was written in the clear by earlier versions
// and is taken as the secret itself.

#include <string>
#include <string_view>

enum class SecretBytes {
    kCodePage, // the text in the system's code page
    kUtf16,    // the text as UTF-16, low byte first
};

// Overwrites the characters before letting them go, so that a secret in the clear leaves no copy in
// freed memory.
void WipeSecret(std::string& text);
void WipeSecret(std::wstring& text);

// Wipes a secret when the scope that holds it ends, whichever way it ends.
class CSecretWiper {
public:
    explicit CSecretWiper(std::string& text) : m_text(text) {}
    ~CSecretWiper() { WipeSecret(m_text); }
    CSecretWiper(const CSecretWiper&) = delete;
    CSecretWiper& operator=(const CSecretWiper&) = delete;

private:
    std::string& m_text;
};

// Empty for an empty secret, and when the system refuses.
std::wstring ProtectSecret(std::wstring_view secret, SecretBytes bytes);
std::wstring UnprotectSecret(std::wstring_view stored, SecretBytes bytes);
