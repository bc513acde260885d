#pragma once

// Renders glyphs with GDI: each character alone, white on black, into a 24-bit cell of
// (2 x size + 4) x (size + 2) pixels, cut out into the glyph set's 32-bit coverage bitmap.

#include <memory>

#include "gfx/raw_glyph_set.h"

namespace GfxRaw {

std::unique_ptr<CRawGlyphBuilder> MakeGdiGlyphBuilder();
// Glyph sets made from now on render through GDI.
void UseGdiGlyphBuilder();

// True for the characters drawn with the Latin face; the rest take the face for other scripts.
bool UsesLatinFace(uint16_t ch);

} // namespace GfxRaw
