/*
 * Reads a Windows bitmap into memory by checking first and copying after. LoadBmp takes the two
 * fixed headers from the start of the stream, turns them into a BmpHeader and tests sizes and
 * offsets before they lead to a seek or an allocation. It then seeks to the masks, the palette and
 * the pixels, as far as the format has them. A step that fails leaves through Fail, which logs the
 * reason and gives null.
 */
#include "gfx/image/bmp_file.h"

#include <algorithm>
#include <new>

#include "base/log.h"
#include "gfx/image/image_limits.h"
#include "gfx/image/little_endian.h"

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
// A file header, an information header and at least one byte of pixels.
constexpr uint32_t kMinFileSize = kFileHeaderSize + kInfoHeaderSize + 1;
constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kBitFields = 3;

struct BmpHeader {
    uint32_t pixelOffset = 0;
    uint32_t infoSize = 0;
    int64_t width = 0;
    int64_t height = 0; // negative: rows top-down
    uint32_t bpp = 0;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
};

// Both buffers must hold their full fixed sizes, 14 and 40 bytes. Width and height pass through
// int32_t to get their sign, then widen to 64 bits, so that LoadBmp can negate even the lowest
// height, -2147483648.
BmpHeader ParseHeaders(const uint8_t* file, const uint8_t* info) {
    BmpHeader h;
    h.pixelOffset = Le32(file + 10);
    h.infoSize = Le32(info);
    h.width = int32_t(Le32(info + 4));
    h.height = int32_t(Le32(info + 8));
    h.bpp = Le16(info + 14);
    h.compression = Le32(info + 16);
    h.coloursUsed = Le32(info + 32);
    return h;
}

// Bit fields are accepted when they describe the layouts read without them: 5-5-5 words and
// B, G, R bytes.
bool AreDefaultFields(uint32_t bpp, const uint8_t* masks) {
    static const uint32_t k16[] = {0x7C00, 0x03E0, 0x001F};
    static const uint32_t k32[] = {0xFF0000, 0x00FF00, 0x0000FF};
    const uint32_t* expected = bpp == 16 ? k16 : bpp == 32 ? k32 : nullptr;
    for (int i = 0; expected && i < 3; ++i)
        if (Le32(masks + 4 * i) != expected[i])
            return false;
    return expected != nullptr;
}

bool ReadAll(IILIO& stream, void* buffer, uint32_t count) {
    return stream.Read(buffer, count) == count;
}

// The bound is tested here because a stream may accept a position beyond its end: CBuffILIO holds
// it to the size and returns true.
bool SeekTo(IILIO& stream, uint32_t fileSize, uint32_t position) {
    return position <= fileSize && stream.Seek(int32_t(position), 0);
}

// Swaps rows in place from the outside inwards. With 5 rows, 0 and 4 change places, then 1 and 3,
// and row 2 stays.
void FlipRows(CRawBitmap& bitmap) {
    const size_t rowBytes = size_t(bitmap.AbsStride());
    for (int32_t top = 0, bottom = bitmap.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(bitmap.GetRowPtr(top), bitmap.GetRowPtr(top) + rowBytes, bitmap.GetRowPtr(bottom));
}

RawBitmapPtr Fail(const wchar_t* reason) {
    TS_LOG(kLogError, L"Can't read BMP file: %s", reason);
    return nullptr;
}

} // namespace

RawBitmapPtr LoadBmp(IILIO& stream) {
    uint32_t fileSize = 0;
    // The minimum of 55 bytes also keeps fileSize - kFileHeaderSize below from wrapping.
    if (!stream.GetSize(&fileSize) || fileSize < kMinFileSize)
        return Fail(L"too short");
    uint8_t file[kFileHeaderSize], info[kInfoHeaderSize];
    if (!ReadAll(stream, file, sizeof file) || Le16(file) != 0x4D42)
        return Fail(L"not a BMP file");
    if (!ReadAll(stream, info, sizeof info))
        return Fail(L"truncated header");
    const BmpHeader h = ParseHeaders(file, info);
    // With this bound, 14 + infoSize can't overflow or pass the end of the file.
    if (h.infoSize < kInfoHeaderSize || h.infoSize > fileSize - kFileHeaderSize)
        return Fail(L"unsupported header");
    // Palette and bit fields follow the information header, whatever its version.
    uint32_t tablePosition = kFileHeaderSize + h.infoSize;
    const bool knownDepth =
        h.bpp == 1 || h.bpp == 2 || h.bpp == 4 || h.bpp == 8 || h.bpp == 16 || h.bpp == 24 || h.bpp == 32;
    if (!knownDepth || (h.compression != kUncompressed && h.compression != kBitFields))
        return Fail(L"unsupported depth or compression");
    if (h.compression == kBitFields) {
        // Versions 2 and later hold the masks in the header; version 1 puts them after it.
        uint8_t masks[12];
        // A 40-byte header has its masks at 54, and the table position then moves from 54 to 66. A
        // 56-byte header has them at 54 too, but inside it, so the table position stays at 70.
        const uint32_t maskPosition =
            h.infoSize >= kInfoHeaderSize + 12 ? kFileHeaderSize + kInfoHeaderSize : tablePosition;
        if (!SeekTo(stream, fileSize, maskPosition) || !ReadAll(stream, masks, sizeof masks))
            return Fail(L"truncated header");
        if (!AreDefaultFields(h.bpp, masks))
            return Fail(L"unsupported bit fields");
        if (maskPosition == tablePosition)
            tablePosition += sizeof masks;
    }
    // The size is checked in 64 bits, before the casts to int32_t below.
    const int64_t rows = h.height < 0 ? -h.height : h.height;
    if (!IsImageSizeAllowed(h.width, rows))
        return Fail(L"no pixels, or too many");
    if (h.pixelOffset < kFileHeaderSize + kInfoHeaderSize || h.pixelOffset > fileSize)
        return Fail(L"bad pixel offset");

    RawBitmapPtr bitmap(new (std::nothrow) CRawBitmap);
    if (!bitmap || !bitmap->Create(int32_t(h.width), int32_t(rows), int32_t(h.bpp)))
        return Fail(L"out of memory");
    if (h.bpp <= 8) {
        // The palette holds 2^bpp entries at most, whatever the header claims.
        const uint32_t entries = 1u << h.bpp;
        // A count of 0 stands for the full table. At 4 bits, a claim of 1000 is cut to 16 entries,
        // or 64 bytes.
        const uint32_t colours = h.coloursUsed == 0 ? entries : std::min(h.coloursUsed, entries);
        bitmap->SetPalette(true);
        if (!SeekTo(stream, fileSize, tablePosition) || !ReadAll(stream, bitmap->palette, colours * 4))
            return Fail(L"truncated palette");
    }
    // Rows in the file are as in memory: bottom-up, each padded to four bytes.
    if (!SeekTo(stream, fileSize, h.pixelOffset) || !ReadAll(stream, bitmap->bits, bitmap->GetDataSize()))
        return Fail(L"truncated pixels");
    // A top-down file has been read straight into bottom-up storage, so the picture is upside down
    // until its rows are swapped.
    if (h.height < 0)
        FlipRows(*bitmap);
    return bitmap;
}
