/*
 * Decodes a PNG from a stream into a 24-bit or pre-multiplied 32-bit bitmap. LoadPng checks the
 * signature and creates the libpng structs, then ReadPng sets up the transformations, allocates
 * the bitmap and lets libpng write straight into its rows. Every failure inside ReadPng, its own
 * included, goes through png_error to OnPngError, which logs and jumps back to the setjmp. PngRead
 * owns all that must be freed after such a jump.
 */
#include "gfx/image/png_file.h"

#include <png.h>

#include <new>

#include "base/log.h"
#include "gfx/image/image_limits.h"

namespace {

// libpng reports errors by jumping back to the setjmp of ReadPng, over our callbacks and its own
// frames: nothing that needs a destructor may live in between, and no C++ exception may enter it.
struct PngRead {
    PngRead() = default;
    PngRead(const PngRead&) = delete;
    PngRead& operator=(const PngRead&) = delete;
    // The libpng call accepts null structs, so this also serves a read that failed during
    // creation.
    ~PngRead() {
        png_destroy_read_struct(&png, &info, nullptr);
        delete[] rows;
    }

    IILIO* stream = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    RawBitmapPtr bitmap;
    png_bytep* rows = nullptr;
};

void OnPngError(png_structp png, png_const_charp message) {
    try {
        LogWrite(kLogError, L".\\ImgPngFile", 18, L"libpng error: %hs", message);
    } catch (...) {
    }
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void OnPngRead(png_structp png, png_bytep data, size_t length) {
    auto* stream = static_cast<IILIO*>(png_get_io_ptr(png));
    uint32_t got = 0;
    try {
        got = stream->Read(data, static_cast<uint32_t>(length));
    } catch (...) {
    }
    // A short read, or one that threw and left got at 0, ends the decoding. png_error is called
    // after the handler has been left, since it jumps.
    if (got != length)
        png_error(png, "Read Error");
}

// Scales each colour byte by its alpha, truncating: 200 at alpha 128 becomes 100. Expects 4-byte
// pixels.
void Premultiply(CRawBitmap& bitmap) {
    for (int32_t y = 0; y < bitmap.height; ++y) {
        uint8_t* p = bitmap.GetRowPtr(y);
        for (int32_t x = 0; x < bitmap.width; ++x, p += 4)
            for (int c = 0; c < 3; ++c)
                p[c] = uint8_t(p[c] * p[3] / 255);
    }
}

bool ReadPng(PngRead& r) {
    png_structp png = r.png;
    png_infop info = r.info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, r.stream, OnPngRead);
    // LoadPng has already consumed the eight signature bytes; without this libpng would look for
    // them again.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);
    if (!IsImageSizeAllowed(width, height))
        png_error(png, "image too large");

    if (depth == 16)
        png_set_strip_16(png);
    // Palette entries become RGB, grey of fewer than 8 bits becomes 8, and a transparent colour
    // becomes an alpha channel.
    png_set_expand(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Tests the colour type of the file, and palette files carry the colour bit as well. Grey
    // needs no swap, since its three channels are equal.
    if (colourType & PNG_COLOR_MASK_COLOR)
        png_set_bgr(png);
    png_color_16p background = nullptr;
    // Composing over the background removes the alpha channel, so such a file ends up as 24-bit.
    // The 1 says that the colour is given in the file's own format and needs expanding like the
    // pixels.
    if (png_get_bKGD(png, info, &background))
        png_set_background(png, background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
    double gamma = 0;
    if (png_get_gAMA(png, info, &gamma))
        png_set_gamma(png, 2.2, gamma);
    png_set_interlace_handling(png);
    // All transformations have to be requested before this call; the channel count read below is
    // the one after them.
    png_read_update_info(png, info);
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);

    const int bpp = png_get_channels(png, info) == 4 ? 32 : 24;
    r.bitmap.reset(new (std::nothrow) CRawBitmap);
    if (!r.bitmap || !r.bitmap->Create(int32_t(width), int32_t(height), bpp))
        png_error(png, "out of memory");
    r.rows = new (std::nothrow) png_bytep[height];
    if (!r.rows)
        png_error(png, "out of memory");
    // Row 0 is the top of the picture and lies last in memory; the pointers let libpng write
    // top-down into the bottom-up buffer.
    for (png_uint_32 y = 0; y < height; ++y)
        r.rows[y] = r.bitmap->GetRowPtr(int32_t(y));
    png_read_image(png, r.rows);
    // Only after png_read_image has finished all interlace passes, so that each pixel is scaled
    // exactly once.
    if (bpp == 32)
        Premultiply(*r.bitmap);
    png_read_end(png, nullptr);
    return true;
}

} // namespace

RawBitmapPtr LoadPng(IILIO& stream) {
    png_byte signature[8];
    if (stream.Read(signature, sizeof signature) != sizeof signature || png_sig_cmp(signature, 0, 8) != 0) {
        TS_LOG(kLogError, L"Can't read PNG file: not a PNG file");
        return nullptr;
    }
    PngRead r;
    r.stream = &stream;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    // Stays null when the first struct could not be created, so the one test below covers both.
    r.info = r.png ? png_create_info_struct(r.png) : nullptr;
    if (!r.info) {
        TS_LOG(kLogError, L"Can't read PNG file: out of memory");
        return nullptr;
    }
    return ReadPng(r) ? std::move(r.bitmap) : nullptr;
}
