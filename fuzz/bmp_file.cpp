// The BMP reader on any bytes: no read or write out of bounds, and what it returns is within the
// limits and converts to 24 bits.

#include "gfx/image/bmp_file.h"
#include "gfx/image/image_limits.h"

#include <cstdlib>

void LogWrite(int, const wchar_t*, int, const wchar_t*, ...) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CBuffILIO stream;
    stream.Open(data, uint32_t(size));
    RawBitmapPtr bitmap = LoadBmp(stream);
    if (!bitmap)
        return 0;
    if (!IsImageSizeAllowed(bitmap->width, bitmap->height) || !ConvertRawBitmapTo24(std::move(bitmap)))
        std::abort();
    return 0;
}
