// The GIF decoder on any bytes: no read or write out of bounds, no endless loop, and what it returns is
// within the limits and converts to 24 bits. Later frames are decoded and composed too.

#include "gfx/image/gif_file.h"
#include "gfx/image/image_limits.h"

#include <cstdlib>

void LogWrite(int, const wchar_t*, int, const wchar_t*, ...) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CBuffILIO stream;
    stream.Open(data, uint32_t(size));
    RawBitmapPtr bitmap = LoadGif(stream);
    if (bitmap &&
        (!IsImageSizeAllowed(bitmap->width, bitmap->height) || !ConvertRawBitmapTo24(std::move(bitmap))))
        std::abort();

    stream.Seek(0, 0);
    CGifFrame frame;
    frame.selectedFrame = 3;
    CImgGifFile().Decode(stream, frame);
    return 0;
}
