#include "base/font_info.h"

void CFontInfo::Assign(const CFontInfo& other) {
    CFontInfo::operator=(other);
}

void CFontInfo::Set(const wchar_t* face, const wchar_t* otherFace, int32_t cellSize, int32_t fontWeight,
                    uint8_t isItalic, uint8_t isUnderline) {
    faceName = face ? face : L"";
    otherFaceName = otherFace && *otherFace ? otherFace : faceName;
    size = cellSize;
    weight = fontWeight;
    italic = isItalic;
    underline = isUnderline;
}

bool CFontInfo::IsEqual(const CFontInfo& other) const {
    return size == other.size && weight == other.weight && italic == other.italic &&
           underline == other.underline && faceName == other.faceName && otherFaceName == other.otherFaceName;
}
