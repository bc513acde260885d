#pragma once

// What the tests that talk to the Python test server (lyrics_server.py) share: the account it is
// started with and the address form that the settings take.

#include <windows.h>

#include <cstdint>
#include <string>

inline constexpr char kSecret[] = "Ab3dE5gH9j";
inline constexpr char kPassword[] = "right horse";
// A cancel must end a stalled exchange long before the session's own time-out.
inline constexpr ULONGLONG kPromptMs = 2000;

// "127.0.0.1:port", as a server setting holds it.
inline std::wstring Loopback(uint16_t port) {
    return L"127.0.0.1:" + std::to_wstring(port);
}
