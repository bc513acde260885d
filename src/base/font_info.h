#pragma once

// The font description every font object shares: a face for Latin-script text, a face for other scripts,
// the cell height in pixels, the weight and two style flags.

#include <cstdint>
#include <string>

class CFontInfo {
public:
    CFontInfo() = default;
    CFontInfo(const CFontInfo&) = default;
    CFontInfo& operator=(const CFontInfo&) = default;
    virtual ~CFontInfo() = default;

    virtual void Assign(const CFontInfo& other);
    // A null or empty otherFaceName stores faceName in both, so such a font equals one given the name twice.
    virtual void Set(const wchar_t* faceName, const wchar_t* otherFaceName, int32_t size, int32_t weight,
                     uint8_t italic, uint8_t underline);
    // Names compare exactly, case included: faces differing in case get separate glyph caches.
    bool IsEqual(const CFontInfo& other) const;

    std::wstring faceName;
    std::wstring otherFaceName;
    int32_t size = 0;
    int32_t weight = 400;
    uint8_t italic = 0;
    uint8_t underline = 0;
};
