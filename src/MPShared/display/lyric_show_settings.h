#pragma once

// The display settings as the settings store keeps them: colours, the lyric font and the text fills.
// Every reader goes to the program's settings store; without one, reads give the defaults.

#include "MPShared/display/lyr_text_fill.h"
#include "base/font_info.h"

#include <cstdint>

// The stored text through ParseColor, an absent or empty one as black; a text that ParseColor rejects
// leaves colour as it was. False then.
bool GetProfileColor(const wchar_t* section, const wchar_t* key, uint32_t& colour);

// "Font" of the section, "Verdana, 13, bold, 0, 0, Tahoma" when absent.
inline constexpr const wchar_t* kDefaultLyrFont = L"Verdana, 13, bold, 0, 0, Tahoma";
void LoadLyrFontSetting(const wchar_t* section, CFontInfo& font);
// Merges the given fields into the stored "Font" and writes it with a settings event of eventType. A
// height or weight of -1, an italic of 255 or more and an empty or null face keep the stored field;
// with nothing given nothing is written (false).
bool SaveLyrFontSetting(uint32_t eventType, const wchar_t* section, int32_t height, int32_t weight,
                        int32_t italic, const wchar_t* faceName, const wchar_t* otherFaceName);

// The fill as the section describes it, its strip or pattern made at height.
void LoadLyrTextFill(const wchar_t* section, LyrTextFill& fill, int32_t height, bool highlight);
