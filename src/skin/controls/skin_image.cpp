#include "skin/controls/skin_image.h"

#include "skin/controls/control_support.h"
#include "skin/skin_values.h"

namespace {

struct Redirect {
    const wchar_t* name;
    const wchar_t* target;
};

// The attribute under its status name, when the table has it.
const wchar_t* FindRedirect(const Redirect* rows, size_t count, const wchar_t* name) {
    for (size_t i = 0; i < count; ++i) {
        if (SkinNameEqual(name, rows[i].name))
            return rows[i].target;
    }
    return nullptr;
}

const Redirect kImageNames[] = {{L"Image", L"S0_Image"}, {L"ImageRect", L"S0_ImageRect"}};
const Redirect kActiveNames[] = {{L"ImageFocus", L"S1_Image"},
                                 {L"ImageActive", L"S1_Image"},
                                 {L"ImageFocusRect", L"S1_ImageRect"},
                                 {L"ImageActiveRect", L"S1_ImageRect"}};

} // namespace

bool CSkinImage::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CSkinNStatusImage::IsKindOf(kind));
}

bool CSkinImage::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CSkinNStatusImage::SetProperty(name, value))
        return true;
    const wchar_t* target = name ? FindRedirect(kImageNames, std::size(kImageNames), name) : nullptr;
    return target && CSkinNStatusImage::SetProperty(target, value);
}

bool CSkinActiveImage::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CSkinImage::IsKindOf(kind));
}

bool CSkinActiveImage::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CSkinImage::SetProperty(name, value))
        return true;
    const wchar_t* target = name ? FindRedirect(kActiveNames, std::size(kActiveNames), name) : nullptr;
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the redirected names are the status image's own
    return target && CSkinNStatusImage::SetProperty(target, value);
}

void CSkinActiveImage::Draw(CRawGraph* canvas) {
    m_curStatus = IsObjectWndActive(*this) ? 1 : 0;
    CSkinImage::Draw(canvas);
}
