/*
 * Hands out rendered characters by code and builds those without a bitmap through a builder that
 * each set takes from the registered factory when it is constructed. One manager at file scope
 * lists the live sets, and a font request walks that list before it makes a set, so that equal
 * fonts share one. The factory has to be registered before the first set is made, because a set
 * constructed earlier stays without a builder.
 */
#include "gfx/raw_glyph_set.h"

#include <algorithm>
#include <chrono>

namespace GfxRaw {

namespace {

CRawGlyphSetMgr g_manager;
GlyphBuilderFactory g_factory = nullptr;
GlyphTickSource g_ticks = nullptr;
bool g_antialias = false;

} // namespace

void SetGlyphBuilderFactory(GlyphBuilderFactory factory) {
    g_factory = factory;
}

void SetGlyphTickSource(GlyphTickSource source) {
    g_ticks = source;
}

uint32_t GlyphTicks() {
    if (g_ticks)
        return g_ticks();
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

CRawGlyphSet::CRawGlyphSet() : m_lastPurge(GlyphTicks()) {
    if (g_factory)
        m_builder = g_factory();
}

CRawGlyphSet::~CRawGlyphSet() {
    ClearGlyphs();
    CRawGlyphSetMgr::RemoveGlyphSet(this);
}

int32_t CRawGlyphSet::AddRef() {
    return ++m_refs;
}

int32_t CRawGlyphSet::Release() {
    // The count is kept in a local because the member is gone once the set has deleted itself.
    const int32_t count = --m_refs;
    if (count <= 0)
        delete this;
    return count;
}

bool CRawGlyphSet::Init(const CFontInfo& font) {
    Assign(font);
    if (m_builder)
        m_builder->SetFont(font);
    return true;
}

// Frees bitmaps but keeps the records, so glyph pointers stay valid and the map does not shrink.
// Unsigned subtraction keeps ages right when the tick wraps: now 50 and lastUsed 4294967246 give
// 100.
void CRawGlyphSet::Purge(uint32_t now) {
    m_lastPurge = now;
    for (auto& [code, glyph] : m_glyphs) {
        if (now - glyph.lastUsed >= kPurgeAge && glyph.pixels) {
            glyph.pixels.reset();
            glyph.effect.reset();
        }
    }
}

RawGlyph* CRawGlyphSet::GetGlyph(uint16_t ch) {
    const uint32_t now = GlyphTicks();
    if (m_glyphs.size() > kPurgeAbove && now - m_lastPurge >= kPurgeAge)
        Purge(now);
    auto found = m_glyphs.find(ch);
    if (found != m_glyphs.end() && found->second.pixels) {
        found->second.lastUsed = now;
        return &found->second;
    }
    RawGlyph built;
    if (!m_builder || !m_builder->BuildGlyph(ch, built))
        return nullptr;
    // Map nodes do not move, so the returned pointer survives later insertions, until ClearGlyphs.
    if (found == m_glyphs.end()) {
        built.lastUsed = now;
        return &m_glyphs.emplace(ch, std::move(built)).first->second;
    }
    // A purged record gets its bitmap back; its advance and width stay as first measured.
    found->second.pixels = std::move(built.pixels);
    found->second.lastUsed = now;
    return &found->second;
}

void CRawGlyphSet::ClearGlyphs() {
    m_glyphs.clear();
}

CRawGlyphSet* CRawGlyphSetMgr::GetGlyphSet(const CFontInfo& font) {
    auto& sets = g_manager.m_sets;
    for (CRawGlyphSet* set : sets) {
        if (set->IsEqual(font)) {
            set->AddRef();
            return set;
        }
    }
    auto* set = new CRawGlyphSet;
    set->Init(font);
    set->AddRef();
    sets.push_back(set);
    return set;
}

void CRawGlyphSetMgr::RemoveGlyphSet(CRawGlyphSet* set) {
    auto& sets = g_manager.m_sets;
    sets.erase(std::remove(sets.begin(), sets.end(), set), sets.end());
}

const std::vector<CRawGlyphSet*>& CRawGlyphSetMgr::GetGlyphSets() {
    return g_manager.m_sets;
}

void SetAntialias(bool antialias) {
    if (antialias == g_antialias)
        return;
    g_antialias = antialias;
    for (CRawGlyphSet* set : g_manager.GetGlyphSets()) {
        set->ClearGlyphs();
        if (CRawGlyphBuilder* builder = set->GetBuilder()) {
            // Without the reset, SetFont would find the builder ready for an equal font and change
            // nothing.
            builder->Reset();
            builder->SetFont(*set);
        }
    }
}

bool GetAntialias() {
    return g_antialias;
}

} // namespace GfxRaw
