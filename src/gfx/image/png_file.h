#pragma once

#include "gfx/image/byte_stream.h"
#include "gfx/raw_bitmap.h"

// A PNG file of any kind, as 24-bit B, G, R, or as pre-multiplied 32-bit B, G, R, A when it has alpha
// or a transparent colour (and no background colour, over which such pixels are composed). Sixteen-bit
// channels keep their high byte; a file gamma is corrected for a screen gamma of 2.2. Library errors
// are logged as "libpng error: %s" and give null.
RawBitmapPtr LoadPng(IILIO& stream);
