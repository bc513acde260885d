#pragma once

// What a click on a link of the lyrics does with its target. Targets come with the lyrics, from outside:
// only web addresses reach the shell.

#include <string>
#include <string_view>

enum class LyricLinkAction { Refuse, Rate, Open };

// "cmd://rate/..." (prefix in any case) rates the lyrics, with the rest as rateArgument; http and https
// addresses are opened; everything else (files, mail, other schemes) is refused.
LyricLinkAction ClassifyLyricLink(std::wstring_view target, std::wstring* rateArgument);
