#pragma once

#include "gfx/image/byte_stream.h"
#include "gfx/raw_bitmap.h"

// A baseline or progressive JPEG file: greyscale as 8 bits with a grey palette, colour as 24-bit
// B, G, R; CMYK is multiplied out to B, G, R. A file that ends early is refused. Library errors are
// logged and give null.
RawBitmapPtr LoadJpeg(IILIO& stream);
