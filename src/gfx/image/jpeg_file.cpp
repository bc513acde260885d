/*
 * Decodes a JPEG from a stream into a new bitmap, one scanline at a time. LoadJpeg puts all
 * decoder state in one heap object and ReadJpeg drives libjpeg with it; libjpeg pulls its input
 * through the OnFillInput and OnSkipInput callbacks, which share the buffer in JpegSource. A
 * libjpeg error lands in OnErrorExit, which logs it and jumps back into ReadJpeg, so the function
 * returns false there. Whatever was allocated by then belongs to JpegRead and goes when LoadJpeg
 * drops it.
 */
#include "gfx/image/jpeg_file.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

// jpeglib.h wants size_t and FILE declared first.
#include <jpeglib.h>
#include <jerror.h>

#include "base/log.h"
#include "gfx/image/image_limits.h"

namespace {

constexpr uint32_t kSourceBufferSize = 4096;

// Derives from the libjpeg struct so that the callbacks can cast info->src back to it and reach
// the stream.
struct JpegSource : jpeg_source_mgr {
    IILIO* stream = nullptr;
    bool atStart = true;
    JOCTET buffer[kSourceBufferSize];
};

struct JpegError : jpeg_error_mgr {
    std::jmp_buf jump;
};

// libjpeg reports errors by jumping back to the setjmp of ReadJpeg, over our callbacks and its own
// frames: nothing that needs a destructor may live in between, and no C++ exception may enter it.
struct JpegRead {
    // Zeroed so that the destructor can run even when jpeg_create_decompress was never reached:
    // jpeg_destroy_decompress does nothing while the memory manager pointer is null.
    JpegRead() { std::memset(&decompress, 0, sizeof decompress); }
    JpegRead(const JpegRead&) = delete;
    JpegRead& operator=(const JpegRead&) = delete;
    ~JpegRead() { jpeg_destroy_decompress(&decompress); }

    jpeg_decompress_struct decompress;
    JpegError error;
    JpegSource source;
    // Held here and not as a local of ReadJpeg, so that it is still freed after a jump.
    RawBitmapPtr bitmap;
};

void OnErrorExit(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX] = "";
    (*info->err->format_message)(info, message);
    try {
        TS_LOG(kLogError, L"libjpeg error: %hs", message);
    } catch (...) {
    }
    // Must stay outside the try block and after it, so that the jump does not leave a handler half
    // done. libjpeg requires that error_exit never returns.
    std::longjmp(static_cast<JpegError*>(info->err)->jump, 1);
}

// Warnings, such as for stray bytes between markers, are not reported.
void OnOutputMessage(j_common_ptr) {}

void OnInitSource(j_decompress_ptr info) {
    static_cast<JpegSource*>(info->src)->atStart = true;
}

// Refills the whole buffer; it either delivers at least one byte or does not return. A Read that
// throws leaves got at 0 and so counts as the end of the input. Since FALSE is never returned,
// libjpeg never suspends, and ReadJpeg needs no retry loops.
boolean OnFillInput(j_decompress_ptr info) {
    auto* source = static_cast<JpegSource*>(info->src);
    uint32_t got = 0;
    try {
        got = source->stream->Read(source->buffer, kSourceBufferSize);
    } catch (...) {
    }
    // Decoding what there is of a file that ends early would give a picture with a grey end.
    if (got == 0)
        ERREXIT(info, source->atStart ? JERR_INPUT_EMPTY : JERR_INPUT_EOF);
    source->next_input_byte = source->buffer;
    source->bytes_in_buffer = got;
    source->atStart = false;
    return TRUE;
}

// Skips may be longer than what is buffered. With 100 bytes left and a count of 5000, the loop
// goes to 4900, refills 4096, goes to 804 and refills again; the pointer then moves 804 bytes. A
// skip past the end of the stream ends in the error of OnFillInput.
void OnSkipInput(j_decompress_ptr info, long count) {
    jpeg_source_mgr* source = info->src;
    if (count <= 0)
        return;
    while (size_t(count) > source->bytes_in_buffer) {
        count -= long(source->bytes_in_buffer);
        OnFillInput(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= size_t(count);
}

// The stream belongs to the caller, so there is nothing to release.
void OnTermSource(j_decompress_ptr) {}

// Turns one decoded row into the bitmap's layout: grey bytes as they are, R, G, B reversed to B,
// G, R, and four channels reduced to three.
void StoreRow(const JSAMPLE* in, int components, int32_t width, uint8_t* out) {
    switch (components) {
    case 1: std::memcpy(out, in, size_t(width)); break;
    case 3:
        for (int32_t x = 0; x < width; ++x, in += 3, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
        break;
    default:
        // As the library delivers CMYK: the black channel scales the other three.
        for (int32_t x = 0; x < width; ++x, in += 4, out += 3) {
            // A fourth channel of 255 keeps the colour and 0 gives black; 200 with 128 gives 200 *
            // 128 / 255 = 100.
            out[0] = uint8_t(in[2] * in[3] / 255);
            out[1] = uint8_t(in[1] * in[3] / 255);
            out[2] = uint8_t(in[0] * in[3] / 255);
        }
    }
}

bool ReadJpeg(JpegRead& r, IILIO& stream) {
    j_decompress_ptr info = &r.decompress;
    info->err = jpeg_std_error(&r.error);
    r.error.error_exit = OnErrorExit;
    r.error.output_message = OnOutputMessage;
    // Set before jpeg_create_decompress, which can already report an error. Later errors arrive
    // here a second time with a non-zero value.
    if (setjmp(r.error.jump))
        return false;
    jpeg_create_decompress(info);
    r.source.stream = &stream;
    r.source.init_source = OnInitSource;
    r.source.fill_input_buffer = OnFillInput;
    r.source.skip_input_data = OnSkipInput;
    r.source.resync_to_restart = jpeg_resync_to_restart;
    r.source.term_source = OnTermSource;
    // An empty buffer makes the first read of the header call OnFillInput.
    r.source.next_input_byte = nullptr;
    r.source.bytes_in_buffer = 0;
    info->src = &r.source;
    jpeg_read_header(info, TRUE);
    // The check has to come before jpeg_start_decompress, which allocates working memory in
    // proportion to the picture.
    if (!IsImageSizeAllowed(info->image_width, info->image_height)) {
        TS_LOG(kLogError, L"Can't read JPEG file: %u x %u pixels", info->image_width, info->image_height);
        return false;
    }
    jpeg_start_decompress(info);
    const int components = info->output_components;
    if (components != 1 && components != 3 && components != 4) {
        TS_LOG(kLogError, L"Can't read JPEG file: %d components", components);
        return false;
    }
    const int32_t width = int32_t(info->output_width), height = int32_t(info->output_height);
    r.bitmap.reset(new (std::nothrow) CRawBitmap);
    if (!r.bitmap || !r.bitmap->Create(width, height, components == 1 ? 8 : 24)) {
        TS_LOG(kLogError, L"Can't read JPEG file: out of memory");
        return false;
    }
    if (components == 1) {
        // Create has already allocated the palette for 8 bits, so this only sets the flag. Entry
        // 128 becomes 0x00808080.
        r.bitmap->SetPalette(true);
        for (uint32_t i = 0; i < 256; ++i)
            r.bitmap->palette[i] = i | i << 8 | i << 16;
    }
    // Comes from libjpeg's image pool, so it needs no delete, also after a jump; it is gone once
    // jpeg_finish_decompress has run.
    JSAMPARRAY row = (*info->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                                JDIMENSION(width * components), 1);
    while (info->output_scanline < info->output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const int32_t y = int32_t(info->output_scanline);
        if (jpeg_read_scanlines(info, row, 1) != 1)
            return false;
        StoreRow(row[0], components, width, r.bitmap->GetRowPtr(y));
    }
    // Reads on to the end marker, so a file cut off after its last row is refused too.
    jpeg_finish_decompress(info);
    return true;
}

} // namespace

RawBitmapPtr LoadJpeg(IILIO& stream) {
    std::unique_ptr<JpegRead> r(new (std::nothrow) JpegRead);
    if (!r) {
        TS_LOG(kLogError, L"Can't read JPEG file: out of memory");
        return nullptr;
    }
    return ReadJpeg(*r, stream) ? std::move(r->bitmap) : nullptr;
}
