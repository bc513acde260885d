#pragma once

// Renders glyphs through a drawing device: GDI, or GDI+ while anti-aliasing is on. Each character is
// drawn alone, white on black, into a 24-bit DIB cell of (2 x size + 4) x (size + 2) pixels and cut out
// into the glyph set's 32-bit coverage bitmap. Ink beyond the cell is lost: copying stays inside it.

#include <memory>

#include "gfx/raw_glyph_set.h"

namespace GfxRaw {

std::unique_ptr<CRawGlyphBuilder> MakeGdiGlyphBuilder();
// Glyph sets made from now on render through the devices.
void UseGdiGlyphBuilder();

// Reads the "Antialias" setting of section "Tunestrand" ("TRUE" or "1", any case, is on) and switches
// anti-aliasing accordingly. Called at start, after the settings store is open.
void LoadAntialiasSetting();

} // namespace GfxRaw
