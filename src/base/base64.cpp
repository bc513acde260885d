/*
 * Turns bytes into base64 or uuencode text, and base64 text back into bytes, in a buffer the
 * caller supplies. Encoding reserves the whole size first and then works in lines of 45 bytes, or
 * 60 characters. Decoding collects six bits per character and writes three bytes for every four;
 * it does not read the uuencode alphabet.
 */
#include "base/base64.h"

#include "base/text_buf.h"

#include <cstring>

namespace {

constexpr char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUuencode[] = "`!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_";
constexpr size_t kLineBytes = 45;

static_assert(sizeof kStandard == 65 && sizeof kUuencode == 65);

int StandardValue(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

bool Base64Encode(const void* bytes, size_t length, CTextBufA& out, bool standardAlphabet, bool lineBreaks) {
    const char* alphabet = standardAlphabet ? kStandard : kUuencode;
    const char pad = standardAlphabet ? '=' : alphabet[0];
    const auto* p = static_cast<const unsigned char*>(bytes);
    out.Clear();
    // Room for the whole text at once: 4 characters per 3 bytes, a count and a line feed per line.
    const size_t lines = length / kLineBytes + 1;
    if (!out.Reserve((length + 2) / 3 * 4 + 2 * lines + 1))
        return false;

    bool ok = true;
    for (size_t line = 0; line < lines; ++line) {
        const size_t begin = line * kLineBytes;
        // 45 divides by 3, so a short group, and with it padding, can occur only in the last line.
        const size_t count = line + 1 < lines ? kLineBytes : length - begin;
        if (!standardAlphabet)
            ok &= out.AppendChar(alphabet[count]);
        for (size_t i = 0; i < count; i += 3) {
            const size_t n = count - i < 3 ? count - i : 3;
            const unsigned char* g = p + begin + i;
            // Missing bytes count as 0 and are not read. The two bytes 4D 61 give 4D6100 hex,
            // whose sextets 19, 22 and 4 are "TWE", and the fourth place is padded: "TWE=".
            const unsigned v = g[0] << 16 | (n > 1 ? g[1] << 8 : 0) | (n > 2 ? g[2] : 0);
            const char group[4] = {alphabet[v >> 18], alphabet[(v >> 12) & 63],
                                   n > 1 ? alphabet[(v >> 6) & 63] : pad, n > 2 ? alphabet[v & 63] : pad};
            ok &= out.AppendN(group, 4);
        }
        if (count == kLineBytes && lineBreaks)
            ok &= out.AppendChar('\n');
    }
    if (!standardAlphabet)
        ok &= out.AppendChar(alphabet[0]);
    return ok;
}

bool Base64Decode(const char* text, ptrdiff_t length, CTextBufA& out) {
    out.Clear();
    if (!text)
        return true;
    if (length < 0)
        length = static_cast<ptrdiff_t>(std::strlen(text));
    out.Reserve(static_cast<size_t>(length) / 4 * 3 + 3);
    unsigned bits = 0;
    int sextets = 0;
    for (ptrdiff_t i = 0; i < length && text[i] != '='; ++i) {
        const int v = StandardValue(static_cast<unsigned char>(text[i]));
        // Line breaks and other foreign characters are passed over without disturbing the group
        // being collected.
        if (v < 0)
            continue;
        bits = bits << 6 | v;
        if (++sextets == 4) {
            const char group[3] = {char(bits >> 16), char(bits >> 8), char(bits)};
            out.AppendN(group, 3);
            bits = 0;
            sextets = 0;
        }
    }
    // A group cut short by '=' or by the end gives the bytes its characters hold whole.
    if (sextets >= 2) {
        // Moves the sextets to where a full group would have them: "TWE=" leaves three, and one
        // shift by 6 gives 4D6100 hex, of which two bytes are written. A single left-over sextet
        // holds less than a byte and is dropped.
        bits <<= 6 * (4 - sextets);
        const char group[2] = {char(bits >> 16), char(bits >> 8)};
        out.AppendN(group, sextets - 1);
    }
    return true;
}
