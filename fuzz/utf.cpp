// The UTF-8 and UTF-16 codecs on any bytes: decoding stays inside the input and yields only scalar
// values, text round-trips exactly when and only when it is valid, and what comes out is always valid.

#include "base/utf.h"
#include "check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

bool IsScalar(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// Units with every surrogate in a high-low pair.
bool IsPaired(std::wstring_view units) {
    for (size_t i = 0; i < units.size(); ++i) {
        unsigned u = unsigned(units[i]) & 0xFFFF;
        if (u >= 0xDC00 && u <= 0xDFFF)
            return false;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 == units.size())
                return false;
            unsigned next = unsigned(units[++i]) & 0xFFFF;
            if (next < 0xDC00 || next > 0xDFFF)
                return false;
        }
    }
    return true;
}

void CheckUtf8(std::string_view bytes) {
    for (size_t pos = 0; pos < bytes.size();) {
        size_t before = pos;
        char32_t c = DecodeUtf8(bytes, pos);
        Check(pos > before && pos <= before + 4 && pos <= bytes.size() && IsScalar(c));
    }
    std::wstring units = Utf8ToUtf16(bytes);
    Check(units.size() <= bytes.size() && IsPaired(units));
    std::string back = Utf16ToUtf8(units);
    Check((back == bytes) == IsValidUtf8(bytes));
    Check(IsValidUtf8(back) && Utf16ToUtf8(Utf8ToUtf16(back)) == back);
}

void CheckUtf16(std::string_view bytes, bool bigEndian) {
    std::wstring text;
    Utf16BytesToUnits(bytes, bigEndian, text);
    // An exact copy: a string has room behind its end, where a read too far would go unseen.
    const std::vector<wchar_t> exact(text.begin(), text.end());
    const std::wstring_view units(exact.data(), exact.size());
    Check(units.size() == bytes.size() / 2);
    std::string again;
    UnitsToUtf16Bytes(units, bigEndian, again);
    Check(again == bytes.substr(0, bytes.size() / 2 * 2));

    for (size_t pos = 0; pos < units.size();) {
        size_t before = pos;
        char32_t c = DecodeUtf16(units, pos);
        Check((pos == before + 1 || pos == before + 2) && pos <= units.size() && IsScalar(c));
    }
    std::string utf8 = Utf16ToUtf8(units);
    Check(IsValidUtf8(utf8));
    Check((Utf8ToUtf16(utf8) == units) == IsPaired(units));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckUtf8(bytes);
    CheckUtf16(bytes, false);
    CheckUtf16(bytes, true);
    return 0;
}
