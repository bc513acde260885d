#pragma once

// The font cache of a drawing device: two 8-bit logical fonts, one for the Latin face and one for the
// other scripts, and the fonts made from them, one per run key.

#include <windows.h>

#include <cstdint>
#include <map>

#include "base/font_info.h"
#include "gfx/script_runs.h"

class CRunFaces {
public:
    // Height 25, weight 400, DEFAULT_CHARSET, TrueType output, ClearType quality from XP on (else
    // anti-aliased), face "Tahoma".
    CRunFaces();

    // Takes the font's size, weight, style and faces (an empty face is "Tahoma"); false when they equal
    // what is held, so that the fonts made so far can stay.
    bool Update(const CFontInfo& font);
    const LOGFONTA& ForKey(uint8_t key) const { return key == GfxText::kLatinRunKey ? m_latin : m_other; }

private:
    LOGFONTA m_latin;
    LOGFONTA m_other;
};

// Font is a handle type; Delete frees one.
template <class Font, void (*Delete)(Font)>
class CRunFonts {
public:
    CRunFonts() = default;
    CRunFonts(const CRunFonts&) = delete;
    CRunFonts& operator=(const CRunFonts&) = delete;
    ~CRunFonts() { Clear(); }

    // True when the faces changed and every font made so far was deleted.
    bool Update(const CFontInfo& font) {
        if (!m_faces.Update(font))
            return false;
        Clear();
        return true;
    }

    // The font of the run key, made by make(const LOGFONTA&) on first use; a null font is not kept.
    template <class Make>
    Font Get(uint8_t key, Make&& make) {
        auto found = m_fonts.find(key);
        if (found != m_fonts.end())
            return found->second;
        Font font = make(m_faces.ForKey(key));
        if (font)
            m_fonts.emplace(key, font);
        return font;
    }

    void Clear() {
        for (auto& [key, font] : m_fonts)
            Delete(font);
        m_fonts.clear();
    }

    const CRunFaces& Faces() const { return m_faces; }

private:
    CRunFaces m_faces;
    std::map<uint8_t, Font> m_fonts;
};
