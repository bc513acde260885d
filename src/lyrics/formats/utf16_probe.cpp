/*
 * Asks IsTextUnicode whether the bytes look like UTF-16; a longer text is judged by its first
 * INT_MAX bytes.
 */
#include "lyrics/formats/utf16_probe.h"

#include <windows.h>

#include <climits>

bool LooksLikeUtf16Text(std::string_view bytes) {
    INT tests = IS_TEXT_UNICODE_ASCII16 | IS_TEXT_UNICODE_REVERSE_ASCII16 | IS_TEXT_UNICODE_STATISTICS |
                IS_TEXT_UNICODE_REVERSE_STATISTICS;
    int size = bytes.size() > size_t(INT_MAX) ? INT_MAX : int(bytes.size());
    return IsTextUnicode(bytes.data(), size, &tests) != FALSE;
}
