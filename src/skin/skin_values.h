#pragma once

// The value notations of skin files: rectangles and pairs of decimal integers, "#rrggbb" colours,
// booleans and integers. A skin is outside input: every parser checks its text and reports failure
// rather than guessing. No windows.h; no assumption about the size of wchar_t.

#include <cstdint>
#include <string>
#include <string_view>

// "a, b, c, d": four decimal integers with an optional "-", separated by commas, blanks allowed after
// each comma. False when a comma is missing; the values read so far are kept.
bool ParseRect(std::wstring_view text, int32_t& a, int32_t& b, int32_t& c, int32_t& d);
// "a, b" the same way.
bool ParsePair(std::wstring_view text, int32_t& a, int32_t& b);
// "#rrggbb" or "rrggbb": up to six hexadecimal digits read as 0xRRGGBB and stored as 0x00BBGGRR. The
// colour changes only when the whole text is hexadecimal; the result says whether it did.
bool ParseColor(std::wstring_view text, uint32_t& colour);
uint32_t ParseColorDef(std::wstring_view text, uint32_t defaultColour);
// "#RRGGBB".
std::wstring ColorToText(uint32_t colour);
// True exactly for "TRUE" and "1", ASCII case ignored.
bool ParseSkinBool(std::wstring_view text);
// Optional "-" or "+", then decimal digits up to the first other character; 0 without digits. Values
// beyond 32 bits saturate.
int32_t ParseSkinInt(std::wstring_view text);
// Equal ignoring ASCII case only.
bool SkinNameEqual(std::wstring_view a, std::wstring_view b);
