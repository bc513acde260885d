#pragma once

// Pictures from files and memory as 24-bit or 32-bit bitmaps, the depths that drawing takes. Failures
// are logged; the result is null.

#include <cstdint>

#include "gfx/raw_bitmap.h"

// The type follows the path's last four characters, in any case: ".bmp", ".png", ".jpg" or "jpeg",
// ".gif".
RawBitmapPtr LoadImageFile(const wchar_t* path);
// The type follows the first bytes: "BM", the PNG signature, 0xFF 0xD8, "GIF8".
RawBitmapPtr LoadImageMemory(const void* data, uint32_t size);
