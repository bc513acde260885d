#pragma once

#include <string>

// Decodes the character references that lyrics sites leave in texts, in place, in one pass: "&lt;",
// "&gt;", "&amp;", "&quot;", "&apos;", "&#58;" (case ignored) and "&#" with one to three decimal digits
// of a value from 1 and ";". Any other '&' stays. TAB becomes a space.
void DecodeCharRefs(std::wstring& text);
