#include "skin/skin_values.h"

bool ParseRect(std::wstring_view, int32_t&, int32_t&, int32_t&, int32_t&) {
    return false;
}
bool ParsePair(std::wstring_view, int32_t&, int32_t&) {
    return false;
}
bool ParseColor(std::wstring_view, uint32_t&) {
    return false;
}
uint32_t ParseColorDef(std::wstring_view, uint32_t defaultColour) {
    return defaultColour;
}
std::wstring ColorToText(uint32_t) {
    return L"#000000";
}
bool ParseSkinBool(std::wstring_view) {
    return false;
}
int32_t ParseSkinInt(std::wstring_view) {
    return 0;
}
bool SkinNameEqual(std::wstring_view a, std::wstring_view b) {
    return a == b;
}
