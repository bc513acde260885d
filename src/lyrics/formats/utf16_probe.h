#pragma once

#include <string_view>

// The system's statistical test for UTF-16 text without a mark (ASCII16, reverse ASCII16 and the two
// statistics tests).
bool LooksLikeUtf16Text(std::string_view bytes);
