/*
 * Keeps the two logical fonts in step with a font description and reports whether anything
 * changed. The font cache relies on that answer: on true it deletes the fonts it has made, on
 * false it keeps them.
 */
#include "gfx/win32/run_fonts.h"

#include <cstring>

#include "base/encoding.h"
#include "base/sys_helpers.h"

namespace {

LOGFONTA DefaultFace() {
    LOGFONTA face = {};
    face.lfHeight = 25;
    face.lfWeight = FW_NORMAL;
    face.lfCharSet = DEFAULT_CHARSET;
    face.lfOutPrecision = OUT_TT_PRECIS;
    face.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    face.lfQuality = GetOSVersionClass() >= 7 ? CLEARTYPE_QUALITY : ANTIALIASED_QUALITY;
    face.lfPitchAndFamily = 0x10;
    std::strcpy(face.lfFaceName, "Tahoma");
    return face;
}

// In the system code page; "Tahoma" for an empty name.
void FaceName(const std::wstring& name, char (&out)[LF_FACESIZE]) {
    if (name.empty())
        std::strcpy(out, "Tahoma");
    else
        WideToMultiByteEnc(name.c_str(), int(name.size()), out, kEncodingSystem);
}

} // namespace

CRunFaces::CRunFaces() : m_latin(DefaultFace()), m_other(DefaultFace()) {}

// Size, weight and style are compared with m_latin alone, since the loop below sets them alike in
// both fonts; only the face names can differ. On a new object, size 25, weight 400, no italic or
// underline and two empty names give false.
bool CRunFaces::Update(const CFontInfo& font) {
    char latin[LF_FACESIZE], other[LF_FACESIZE];
    // The names are converted before the comparison because the held ones are already in the
    // system code page.
    FaceName(font.faceName, latin);
    FaceName(font.otherFaceName, other);
    // An empty name compares as the "Tahoma" it stands for.
    if (m_latin.lfHeight == font.size && m_latin.lfWeight == font.weight && m_latin.lfItalic == font.italic &&
        m_latin.lfUnderline == font.underline && std::strcmp(m_latin.lfFaceName, latin) == 0 &&
        std::strcmp(m_other.lfFaceName, other) == 0)
        return false;
    // The list holds pointers, so the loop changes the members themselves and not copies.
    for (LOGFONTA* face : {&m_latin, &m_other}) {
        face->lfHeight = font.size;
        face->lfWeight = font.weight;
        face->lfItalic = font.italic;
        face->lfUnderline = font.underline;
    }
    std::strcpy(m_latin.lfFaceName, latin);
    std::strcpy(m_other.lfFaceName, other);
    return true;
}
