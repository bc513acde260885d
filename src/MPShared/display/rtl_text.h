#pragma once

// Hebrew and Arabic text put into visual order for a canvas that draws left to right. Window-free; the
// text is UTF-16 code units whatever the size of wchar_t.

#include <cstddef>
#include <string>
#include <string_view>

// U+0590 to U+06FF: Hebrew and Arabic.
bool IsRtlChar(wchar_t ch);

// The length of the first run of text whose characters are all right-to-left or all not; rtl tells
// which. An empty text has a run of 0.
size_t GetDirectionRun(std::wstring_view text, bool* rtl);

// Text holding right-to-left characters is reversed, every bracket mirrored; then in each word the
// leading left-to-right run (Latin, digits) is turned back into reading order. Word separators (space,
// tab, line feed, U+2028) become spaces; the length stays. Text without such characters is unchanged.
void ReorderRtlText(std::wstring& text);
