#pragma once

#include "gfx/image/byte_stream.h"
#include "gfx/raw_bitmap.h"

// A Windows bitmap file of 1, 2, 4, 8, 16 (5-5-5) or 24 bits per pixel, or 32 bits as stored (B, G, R and
// the fourth byte, not pre-multiplied), at the file's own depth with its palette. Uncompressed data,
// or bit fields that name those layouts; information headers of 40 bytes or more; rows bottom-up or
// top-down (a negative height). The pixels are read from the file header's offset. Failures are logged;
// the result is null.
RawBitmapPtr LoadBmp(IILIO& stream);
