#include "skin/controls/skin_button.h"

#include <string>
#include <string_view>

#include "skin/skin_values.h"

namespace {

bool StartsWithName(std::wstring_view name, std::wstring_view prefix) {
    return name.size() >= prefix.size() && SkinNameEqual(name.substr(0, prefix.size()), prefix);
}

} // namespace

CSkinButton::CSkinButton() {
    SetStatusCount(1);
}

bool CSkinButton::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CSkinNStatusButton::IsKindOf(kind));
}

bool CSkinButton::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CSkinNStatusButton::SetProperty(name, value))
        return true;
    if (!name)
        return false;
    const std::wstring_view attr(name);
    if (SkinNameEqual(attr, L"CanCheck")) {
        SetStatusCount(ParseSkinBool(value ? value : L"") ? 2 : 1);
    } else if (SkinNameEqual(attr, L"Checked")) {
        // Not held to the status count: a "Checked" before "CanCheck" is undone at the first paint.
        m_curStatus = ParseSkinBool(value ? value : L"") ? 1 : 0;
    } else if (StartsWithName(attr, L"ImageCheck")) {
        return SetProperty((L"S1_image" + std::wstring(attr.substr(10))).c_str(), value);
    } else if (StartsWithName(attr, L"Image")) {
        return SetProperty((L"S0_" + std::wstring(attr)).c_str(), value);
    } else {
        return false;
    }
    return true;
}
