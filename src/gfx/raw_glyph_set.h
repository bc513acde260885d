#pragma once

// The glyph cache: every character of a font is rendered once, alone, white on black, and its coverage
// kept as a 32-bit bitmap that text drawing blends from. One set per distinct font description, shared
// by reference count; the manager keeps the live sets. All of it runs on the user-interface thread
// except the reference count, which is atomic.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/font_info.h"

namespace GfxRaw {

struct RawGlyph {
    uint32_t code = 0;
    int16_t advance = 0;
    // advance + 2
    int16_t width = 0;
    // width x (size + 2) pixels of B, G, R coverage and A combined coverage, rows top-down; null once
    // purged.
    std::unique_ptr<uint8_t[]> pixels;
    // The outline or glow bitmap of text drawing, made when first needed.
    std::unique_ptr<uint8_t[]> effect;
    uint32_t lastUsed = 0;
};

// Renders single characters of one font through a drawing back end.
class CRawGlyphBuilder {
public:
    virtual ~CRawGlyphBuilder() = default;
    // Prepares the device and the cell; nothing changes when it is ready for an equal font.
    virtual void SetFont(const CFontInfo& font) = 0;
    // Fills code, advance, width, lastUsed and pixels of out; false when the character cannot be
    // measured or drawn.
    virtual bool BuildGlyph(uint16_t ch, RawGlyph& out) = 0;
    // Drops the device and the cell, so that the next SetFont makes them again.
    virtual void Reset() = 0;
};

// The back end glyph sets render with; without one no glyph can be built.
using GlyphBuilderFactory = std::unique_ptr<CRawGlyphBuilder> (*)();
void SetGlyphBuilderFactory(GlyphBuilderFactory factory);

// Milliseconds since system start; replaceable so that the purge can be tested. Null restores the clock.
using GlyphTickSource = uint32_t (*)();
void SetGlyphTickSource(GlyphTickSource source);
uint32_t GlyphTicks();

class CRawGlyphSet : public CFontInfo {
public:
    CRawGlyphSet();
    ~CRawGlyphSet() override;
    CRawGlyphSet(const CRawGlyphSet&) = delete;
    CRawGlyphSet& operator=(const CRawGlyphSet&) = delete;

    virtual int32_t AddRef();
    // Deletes the set, which leaves the manager, when the count falls to 0 or below.
    virtual int32_t Release();
    virtual bool Init(const CFontInfo& font);

    // Renders the character on first use; null when it cannot be measured or drawn (the next call tries
    // again). Once a character is cached its lookup allocates nothing.
    RawGlyph* GetGlyph(uint16_t ch);
    void ClearGlyphs();

    size_t GlyphCount() const { return m_glyphs.size(); }
    CRawGlyphBuilder* GetBuilder() const { return m_builder.get(); }

    // Past this many records the bitmaps of characters unused for PurgeAge ms are freed, at most once per
    // PurgeAge.
    static constexpr size_t kPurgeAbove = 256;
    static constexpr uint32_t kPurgeAge = 120000;

private:
    void Purge(uint32_t now);

    std::atomic<int32_t> m_refs{0};
    std::map<uint16_t, RawGlyph> m_glyphs;
    uint32_t m_lastPurge;
    std::unique_ptr<CRawGlyphBuilder> m_builder;
};

// The live glyph sets in creation order. The list does not own them: each set goes with its last reference.
class CRawGlyphSetMgr {
public:
    virtual ~CRawGlyphSetMgr() = default;

    // The first live set equal to the font, else a new one; either way with one reference for the caller.
    static CRawGlyphSet* GetGlyphSet(const CFontInfo& font);
    // A set that is not listed is ignored.
    static void RemoveGlyphSet(CRawGlyphSet* set);
    static const std::vector<CRawGlyphSet*>& GetGlyphSets();

private:
    std::vector<CRawGlyphSet*> m_sets;
};

// False (at load) renders through GDI, true through GDI+. A change empties every set, which then
// renders through the other back end.
void SetAntialias(bool antialias);
bool GetAntialias();

} // namespace GfxRaw
