#pragma once

#include <string>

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
