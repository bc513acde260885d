/*
 * Converts between UTF-8 and UTF-16 one code point at a time. The whole-string functions loop a
 * decoder, which reads at pos and moves it on, into an appender, which adds to the output string.
 * Bad input does not stop a conversion: the decoders return kReplacementChar and still advance by
 * at least one unit, so the loops end. The two byte functions at the end split or join units
 * without decoding them.
 */
#include "base/utf.h"

namespace {

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

} // namespace

char32_t DecodeUtf8(std::string_view s, size_t& pos) {
    unsigned char lead = static_cast<unsigned char>(s[pos++]);
    if (lead < 0x80)
        return lead;
    int more;
    char32_t c;
    // The bounds of the second byte exclude overlong forms, surrogates and values beyond U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 could only begin overlong forms, and F5 to FF values beyond U+10FFFF, so they fall
    // to the last branch, as do stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        c = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        c = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return kReplacementChar;
    }
    for (; more > 0; --more) {
        if (pos >= s.size())
            return kReplacementChar;
        unsigned char b = static_cast<unsigned char>(s[pos]);
        if (b < low || b > high)
            return kReplacementChar; // the offending byte starts the next sequence
        // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
        c = (c << 6) | (b & 0x3F);
        ++pos;
        // The narrowed bounds hold for the second byte only; later ones may be anything from 80 to
        // BF.
        low = 0x80;
        high = 0xBF;
    }
    return c;
}

char32_t DecodeUtf16(std::wstring_view s, size_t& pos) {
    // The mask keeps 16 bits where wchar_t is wider.
    char32_t unit = char32_t(s[pos++]) & 0xFFFF;
    if (unit < 0xD800 || unit > 0xDFFF)
        return unit;
    // Only a high surrogate followed by a low one makes a pair; otherwise pos stays just behind
    // the lone unit and the next unit is read on its own.
    if (unit <= 0xDBFF && pos < s.size()) {
        char32_t next = char32_t(s[pos]) & 0xFFFF;
        if (next >= 0xDC00 && next <= 0xDFFF) {
            ++pos;
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            return 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
        }
    }
    return kReplacementChar;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (IsSurrogate(c) || c > 0x10FFFF)
        c = kReplacementChar;
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

void AppendUtf16(std::wstring& out, char32_t c) {
    if (IsSurrogate(c) || c > 0x10FFFF)
        c = kReplacementChar;
    if (c < 0x10000) {
        out.push_back(wchar_t(c));
    } else {
        // The 20 bits left are split in halves: 0x1F600 leaves 0xF600, which gives D83D and DE00.
        c -= 0x10000;
        out.push_back(wchar_t(0xD800 + (c >> 10)));
        out.push_back(wchar_t(0xDC00 + (c & 0x3FF)));
    }
}

void Utf8ToUtf16(std::string_view utf8, std::wstring& out) {
    // Enough for the whole result: no sequence yields more units than it has bytes (four bytes
    // make two units).
    out.reserve(out.size() + utf8.size());
    for (size_t pos = 0; pos < utf8.size();)
        AppendUtf16(out, DecodeUtf8(utf8, pos));
}

void Utf16ToUtf8(std::wstring_view utf16, std::string& out) {
    // Only a lower bound: a unit can take up to three bytes, so the string may still grow.
    out.reserve(out.size() + utf16.size());
    for (size_t pos = 0; pos < utf16.size();)
        AppendUtf8(out, DecodeUtf16(utf16, pos));
}

std::wstring Utf8ToUtf16(std::string_view utf8) {
    std::wstring out;
    Utf8ToUtf16(utf8, out);
    return out;
}

std::string Utf16ToUtf8(std::wstring_view utf16) {
    std::string out;
    Utf16ToUtf8(utf16, out);
    return out;
}

bool IsValidUtf8(std::string_view s) {
    for (size_t pos = 0; pos < s.size();) {
        size_t start = pos;
        // A real U+FFFD in the text takes three bytes; a replaced error takes fewer or starts elsewhere.
        if (DecodeUtf8(s, pos) == kReplacementChar && s.substr(start, pos - start) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

void Utf16BytesToUnits(std::string_view bytes, bool bigEndian, std::wstring& out) {
    out.reserve(out.size() + bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        unsigned first = static_cast<unsigned char>(bytes[i]),
                 second = static_cast<unsigned char>(bytes[i + 1]);
        out.push_back(wchar_t(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
}

void UnitsToUtf16Bytes(std::wstring_view units, bool bigEndian, std::string& out) {
    out.reserve(out.size() + units.size() * 2);
    for (wchar_t unit : units) {
        char low = char(unsigned(unit) & 0xFF), high = char((unsigned(unit) >> 8) & 0xFF);
        out.push_back(bigEndian ? high : low);
        out.push_back(bigEndian ? low : high);
    }
}
