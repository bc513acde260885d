#pragma once

// Secrets kept in the settings store (the proxy's password and credentials, the login's password
// mask): their bytes protected for the current user with the system's per-user data protection, as
// Base64 text. A value that does not decode and unprotect was written in the clear by earlier versions
// and is taken as the secret itself.

#include "MPShared/online/secret_wipe.h"

#include <string>
#include <string_view>

enum class SecretBytes {
    kCodePage, // the text in the system's code page
    kUtf16,    // the text as UTF-16, low byte first
};

// Empty for an empty secret, and when the system refuses.
std::wstring ProtectSecret(std::wstring_view secret, SecretBytes bytes);
std::wstring UnprotectSecret(std::wstring_view stored, SecretBytes bytes);
