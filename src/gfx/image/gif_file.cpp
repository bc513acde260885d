/*
 * Decodes GIF pictures from a stream through a read-ahead buffer. Decode reads the header, counts
 * the images in a first pass, rewinds, then walks the blocks: extensions set the transparency and
 * disposal for the image that follows, and ReadImage decodes it and combines it with earlier ones
 * where needed. DecodeData expands the LZW codes, which NextCode cuts from the bytes that
 * NextDataByte gathers out of the sub-blocks, and hands rows to WriteLine. The members carry state
 * between these steps, so the order of calls matters.
 */
#include "gfx/image/gif_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "base/log.h"
#include "gfx/image/image_limits.h"
#include "gfx/image/little_endian.h"

namespace {

constexpr int kExtension = 0x21;
constexpr int kImage = 0x2C;
constexpr int kTrailer = 0x3B;
constexpr int kGraphicControl = 0xF9;
constexpr int kApplication = 0xFF;
constexpr int kMaxCodes = 4096;

// Interlaced rows come in four passes: 0, 8, 16, ...; 4, 12, ...; 2, 6, ...; 1, 3, 5, ...
constexpr int kPasses = 4;
constexpr int32_t kPassStart[kPasses] = {0, 4, 2, 1};
constexpr int32_t kPassStep[kPasses] = {8, 8, 4, 2};

// Pixels are packed from the highest bits down: at 1 bit, x = 10 is bit 5 of byte 1; at 4 bits, an
// even x is the high half of its byte.
unsigned IndexAt(const CRawBitmap& bitmap, int32_t x, int32_t y) {
    const uint8_t* row = bitmap.GetRowPtr(y);
    switch (bitmap.bpp) {
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
    default: return row[x];
    }
}

// Clears the pixel's bits before setting them, so its neighbours in the byte stay. An index too
// big for the depth loses its high bits.
void SetIndex(CRawBitmap& bitmap, int32_t x, int32_t y, unsigned index) {
    uint8_t* row = bitmap.GetRowPtr(y);
    switch (bitmap.bpp) {
    case 1: {
        const int shift = 7 - x % 8;
        row[x / 8] = uint8_t((row[x / 8] & ~(1 << shift)) | (index & 1) << shift);
        break;
    }
    case 4: {
        const int shift = x % 2 ? 0 : 4;
        row[x / 2] = uint8_t((row[x / 2] & ~(15 << shift)) | (index & 15) << shift);
        break;
    }
    default: row[x] = uint8_t(index);
    }
}

} // namespace

// m_streamEnded is set when a read gives nothing; ReadImage uses it to tell a cut-off file from
// bad data in a complete one.
int CImgGifFile::Byte() {
    if (m_bufferPos == m_bufferFill) {
        m_bufferPos = 0;
        m_bufferFill = m_stream->Read(m_buffer.data(), uint32_t(m_buffer.size()));
        if (m_bufferFill == 0) {
            m_streamEnded = true;
            return -1;
        }
    }
    return m_buffer[m_bufferPos++];
}

bool CImgGifFile::ReadBytes(uint8_t* out, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        const int b = Byte();
        if (b < 0)
            return false;
        out[i] = uint8_t(b);
    }
    return true;
}

void CImgGifFile::SkipBytes(uint32_t count) {
    while (count-- > 0 && Byte() >= 0) {
    }
}

// A sub-block is a length byte and that many bytes. A length of 0 ends the run, and so does -1 at
// the end of the stream.
void CImgGifFile::SkipSubBlocks() {
    for (int size = Byte(); size > 0; size = Byte())
        SkipBytes(uint32_t(size));
}

// The stream is ahead of the decoder by the unread part of the buffer. With 16384 bytes fetched
// and 13 used, this gives 16384 - 16371 = 13.
uint32_t CImgGifFile::Position() const {
    return m_stream->Tell() - (m_bufferFill - m_bufferPos);
}

// The buffer must be dropped, since its bytes belong to the old position, and the end flag
// cleared, since the counting pass may have set it.
void CImgGifFile::Rewind(uint32_t position) {
    m_stream->Seek(int32_t(position), 0);
    m_bufferPos = m_bufferFill = 0;
    m_streamEnded = false;
}

// Walks the blocks without decoding and returns to where it started, which must be just before the
// first block. An image counts once its descriptor is complete, even if its data are cut off.
int CImgGifFile::CountFrames() {
    const uint32_t start = Position();
    int count = 0;
    for (int b = Byte(); b >= 0 && b != kTrailer; b = Byte()) {
        if (b == kExtension) {
            Byte();
            SkipSubBlocks();
        } else if (b == kImage) {
            uint8_t descriptor[9];
            if (!ReadBytes(descriptor, sizeof descriptor))
                break;
            // A local table has 2^(n + 1) colours of 3 bytes: n = 7 skips 3 << 8 = 768 bytes.
            if (descriptor[8] & 0x80)
                SkipBytes(3u << ((descriptor[8] & 7) + 1));
            Byte(); // the minimum code size
            SkipSubBlocks();
            ++count;
        }
    }
    Rewind(start);
    return count;
}

bool CImgGifFile::ReadExtension(CGifFrame& frame) {
    const int label = Byte();
    if (label < 0)
        return false;
    if (label == kGraphicControl) {
        uint8_t block[255];
        const int size = Byte();
        if (size < 0 || !ReadBytes(block, uint32_t(size)))
            return false;
        if (size >= 4) {
            if (block[0] & 1)
                frame.transparentIndex = block[3];
            m_disposal = (block[0] >> 2) & 7;
        }
    } else if (label == kApplication) {
        // An identifier of 8 bytes and an authentication code of 3; the data blocks after it, of any
        // size, are skipped.
        uint8_t block[11];
        if (Byte() != 11 || !ReadBytes(block, sizeof block))
            return false;
    }
    SkipSubBlocks();
    return true;
}

// The low three flag bits give 2 to 256 entries, so the largest table, 768 bytes, just fills the
// array.
bool CImgGifFile::ReadColourTable(uint8_t flags, std::array<uint8_t, 768>& table, int& entries) {
    entries = 2 << (flags & 7);
    return ReadBytes(table.data(), uint32_t(entries) * 3);
}

bool CImgGifFile::ReadImage(CGifFrame& frame, int index) {
    uint8_t descriptor[9];
    if (!ReadBytes(descriptor, sizeof descriptor))
        return Fail(L"truncated image descriptor");
    const int32_t left = Le16(descriptor), top = Le16(descriptor + 2);
    const int32_t width = Le16(descriptor + 4), height = Le16(descriptor + 6);
    const uint8_t flags = descriptor[8];
    // One point here and one for a missing global table make the two that switch to painting on
    // m_screen.
    if (index == 0 && width != m_screenWidth && height != m_screenHeight)
        ++m_trueColourScore;
    const bool localTable = (flags & 0x80) != 0;
    if (localTable) {
        if (!ReadColourTable(flags, m_localTable, m_tableEntries))
            return Fail(L"truncated colour table");
        m_table = m_localTable.data();
    }
    const int entries = m_table ? m_tableEntries : 0;
    // Table sizes are powers of two: 2 entries fit 1 bit, 4 to 16 take 4 bits, and 32 to 256 take
    // 8.
    const int bpp = entries <= 2 ? 1 : entries <= 16 ? 4 : 8;

    if (!IsImageSizeAllowed(width, height))
        return Fail(L"frame empty or too large");
    // Frames painted onto one picture could cost minutes: decoding ends with the frames that fit.
    m_pixelBudget -= int64_t(width) * height;
    // Returning before the bitmap is touched keeps the picture of the frame before; Decode sees
    // the negative budget and stops.
    if (m_pixelBudget < 0)
        return true;

    // A frame that is not disposed of is painted over the one before it.
    const bool composed = index > 0 && m_disposal == 1 && m_trueColourScore < 2;
    CRawBitmap previous;
    if (composed)
        previous.Swap(frame.bitmap);
    // A composed picture reports the first frame's transparent index, which is put back below once
    // the current frame's own index has served to skip pixels.
    if (index == 0)
        m_firstTransparent = frame.transparentIndex;

    if (!frame.bitmap.Create(width, height, bpp))
        return Fail(L"out of memory");
    if (m_table) {
        frame.bitmap.SetPalette(true);
        uint8_t* palette = reinterpret_cast<uint8_t*>(frame.bitmap.palette);
        // The file stores red, green, blue, while the palette takes blue first. With a transparent
        // index, the entries beyond the table are filled with 255.
        for (int i = 0; i < entries; ++i) {
            palette[4 * i] = m_table[3 * i + 2];
            palette[4 * i + 1] = m_table[3 * i + 1];
            palette[4 * i + 2] = m_table[3 * i];
        }
        if (frame.transparentIndex >= 0)
            std::memset(palette + 4 * entries, 255, size_t(256 - entries) * 4);
    }

    // Row state starts afresh for each image, and the end flag is cleared so that it speaks for
    // this image's data alone.
    m_interlaced = (flags & 0x40) != 0;
    m_pass = 0;
    m_row = 0;
    m_rowsWritten = 0;
    m_streamEnded = false;
    DecodeData(frame.bitmap);
    // What the decoder left of the data: the rest of its sub-block and those after it.
    SkipBytes(uint32_t(m_blockLeft));
    // If the terminator has been read already, another skip would take the next block's first byte
    // for a length.
    if (!m_dataEnded)
        SkipSubBlocks();
    // Both conditions are needed. Missing rows in a stream that goes on are a data error, and the
    // picture is kept as far as it got; a stream that ends after the last row is accepted.
    if (m_streamEnded && m_rowsWritten < height)
        return Fail(L"truncated image data");

    if (composed) {
        // Pixels that fall outside the older picture are left out.
        for (int32_t y = 0; y < height && top + y < previous.height; ++y)
            for (int32_t x = 0; x < width && left + x < previous.width; ++x) {
                const unsigned value = IndexAt(frame.bitmap, x, y);
                if (int32_t(value) != frame.transparentIndex)
                    SetIndex(previous, left + x, top + y, value);
            }
        frame.bitmap.Swap(previous);
        frame.transparentIndex = m_firstTransparent;
    }

    if (m_trueColourScore >= 2) {
        // Moves the selection to the last image, so that Decode doesn't stop before the whole
        // picture is painted.
        frame.selectedFrame = m_frameCount - 1;
        if (!m_screen.HasPixels()) {
            if (!IsImageSizeAllowed(m_screenWidth, m_screenHeight))
                return Fail(L"empty or too large logical screen");
            if (!m_screen.Create(m_screenWidth, m_screenHeight, 24))
                return Fail(L"out of memory");
        }
        const uint8_t* palette = reinterpret_cast<const uint8_t*>(frame.bitmap.palette);
        for (int32_t y = 0; y < height && top + y < m_screenHeight; ++y)
            for (int32_t x = 0; x < width && left + x < m_screenWidth; ++x)
                std::memcpy(m_screen.GetRowPtr(top + y) + 3 * (left + x),
                            palette + 4 * IndexAt(frame.bitmap, x, y), 3);
    }
    return true;
}

// The stream is borrowed for the call. selectedFrame is an input: the loop stops after that image,
// or at the trailer with the last picture decoded. A bad extension before the first image ends the
// loop with true and no pixels, which is why LoadGif tests for them.
bool CImgGifFile::Decode(IILIO& stream, CGifFrame& frame) {
    m_stream = &stream;
    m_bufferPos = m_bufferFill = 0;
    m_streamEnded = false;
    m_error = L"";
    m_disposal = 0;
    m_firstTransparent = -1;
    m_screen = CRawBitmap();
    uint8_t header[13];
    if (!ReadBytes(header, sizeof header) || std::memcmp(header, "GIF8", 4) != 0)
        return Fail(L"not a GIF file");
    m_screenWidth = Le16(header + 6);
    m_screenHeight = Le16(header + 8);
    m_table = nullptr;
    if (header[10] & 0x80) {
        if (!ReadColourTable(header[10], m_globalTable, m_tableEntries))
            return Fail(L"truncated colour table");
        m_table = m_globalTable.data();
    }
    m_trueColourScore = m_table ? 0 : 1;
    m_frameCount = CountFrames();
    m_pixelBudget = 4 * kMaxImagePixels;
    if (m_frameCount == 0)
        return Fail(L"no image");

    for (int k = 0;;) {
        const int b = Byte();
        if (b < 0 || b == kTrailer)
            break;
        if (b == kExtension) {
            if (!ReadExtension(frame))
                break;
        } else if (b == kImage) {
            if (!ReadImage(frame, k))
                return false;
            if (frame.selectedFrame == k || m_pixelBudget < 0)
                break;
            ++k;
        }
    }
    if (m_screen.HasPixels())
        frame.bitmap.Swap(m_screen);
    return true;
}

// Joins the sub-blocks into one run of bytes. m_blockLeft and m_dataEnded later tell ReadImage
// what is left to skip.
int CImgGifFile::NextDataByte() {
    if (m_blockLeft == 0) {
        const int size = m_dataEnded ? -1 : Byte();
        if (size <= 0) {
            m_dataEnded = true;
            return -1;
        }
        m_blockLeft = size;
    }
    --m_blockLeft;
    const int b = Byte();
    if (b < 0)
        m_dataEnded = true;
    return b;
}

// Codes are packed from the lowest bits up and can straddle bytes. At a width of 9, the bytes 0x04
// and 0x03 form 0x304: the code is 0x304 & 0x1FF = 260, and 7 bits with the value 1 wait for the
// next call.
int CImgGifFile::NextCode() {
    while (m_bitCount < m_codeWidth) {
        const int b = NextDataByte();
        if (b < 0)
            return -1;
        m_bits |= uint32_t(b) << m_bitCount;
        m_bitCount += 8;
    }
    const int code = int(m_bits & ((1u << m_codeWidth) - 1));
    m_bits >>= m_codeWidth;
    m_bitCount -= m_codeWidth;
    return code;
}

// False once the picture is full, which ends decoding even if more data follow. With 10 interlaced
// rows the order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
bool CImgGifFile::NextRow(int32_t height, int32_t& row) {
    if (!m_interlaced) {
        row = m_row++;
        return row < height;
    }
    // Passes that start below the last row have no rows.
    while (m_pass < kPasses && m_row >= height)
        if (++m_pass < kPasses)
            m_row = kPassStart[m_pass];
    if (m_pass == kPasses)
        return false;
    row = m_row;
    m_row += kPassStep[m_pass];
    return true;
}

// Overwrites the line buffer, so the caller must refill it from the start. Packing in place works
// because byte i is written after its pixels are read, and those lie at i or beyond. At 4 bits,
// the indices 3, 10, 5 become 0x3A, 0x50.
bool CImgGifFile::WriteLine(CRawBitmap& bitmap, uint8_t* line, int count) {
    int32_t row = 0;
    if (!NextRow(bitmap.height, row))
        return false;
    // Packed in place, the first pixel in the highest bits.
    const int bpp = bitmap.bpp;
    if (bpp < 8) {
        const int perByte = 8 / bpp;
        const unsigned mask = (1u << bpp) - 1;
        for (int i = 0; i * perByte < count; ++i) {
            unsigned packed = 0;
            for (int j = 0; j < perByte; ++j) {
                const int x = i * perByte + j;
                packed = packed << bpp | (x < count ? line[x] & mask : 0);
            }
            line[i] = uint8_t(packed);
        }
    }
    const size_t bytes = (size_t(count) * bpp + 7) / 8, rowBytes = (size_t(bitmap.width) * bpp + 7) / 8;
    std::memcpy(bitmap.GetRowPtr(row), line, std::min(bytes, rowBytes));
    // A partial last row is stored but not counted, so a cut-off file still shows as short.
    if (count == bitmap.width)
        ++m_rowsWritten;
    return true;
}

void CImgGifFile::DecodeData(CRawBitmap& bitmap) {
    m_bits = 0;
    m_bitCount = 0;
    m_blockLeft = 0;
    m_dataEnded = false;
    const int codeSize = Byte();
    if (codeSize < 0) {
        m_dataEnded = true;
        return;
    }
    if (codeSize < 2 || codeSize > 9)
        return;
    const int width = bitmap.width;
    std::unique_ptr<uint8_t[]> line(new (std::nothrow) uint8_t[size_t(width) + 1]);
    if (!line)
        return;

    // Codes below clear are plain indices. With a code size of 2, clear is 4, end is 5, entries
    // start at 6 and codes are 3 bits wide; once entries 6 and 7 are filled, next reaches the
    // limit of 8 and the width becomes 4.
    const int clear = 1 << codeSize, end = clear + 1, firstFree = end + 1;
    m_codeWidth = codeSize + 1;
    int limit = 1 << m_codeWidth, next = firstFree;
    int previous = -1, firstByte = 0, filled = 0;
    for (;;) {
        int code = NextCode();
        if (code < 0 || code == end)
            break;
        if (code == clear) {
            m_codeWidth = codeSize + 1;
            limit = 1 << m_codeWidth;
            next = firstFree;
            while ((code = NextCode()) == clear) {
            }
            if (code < 0 || code == end)
                break;
            previous = -1;
        }
        int sp = 0;
        if (previous < 0) {
            // The first code after a clear stands for itself.
            code = code < next ? code : 0;
            m_stack[sp++] = uint8_t(code);
            firstByte = code;
            previous = code;
        } else {
            const int current = code;
            // The code may name the entry about to be made: the previous string plus its own first
            // byte. After index 7 alone, such a code gives 7, 7. The byte goes on the stack first
            // because it comes out last.
            if (code >= next) {
                m_stack[sp++] = uint8_t(firstByte);
                code = previous;
            }
            // A malformed stream can chain prefixes beyond the stack; the frame ends there.
            while (code >= clear && sp < kMaxCodes) {
                // Following the prefixes yields the string from its end to its start; popping the
                // stack turns it round.
                m_stack[sp++] = m_suffix[code];
                code = m_prefix[code];
            }
            if (sp == kMaxCodes)
                break;
            m_stack[sp++] = uint8_t(code);
            firstByte = code;
            // A full table takes no more entries and the width stays at 12, so a code can't index
            // past the 4096 elements of the arrays.
            if (next < kMaxCodes) {
                m_prefix[next] = uint16_t(previous);
                m_suffix[next] = uint8_t(firstByte);
                ++next;
            }
            if (next >= limit && m_codeWidth < 12) {
                ++m_codeWidth;
                limit <<= 1;
            }
            previous = current;
        }
        while (sp > 0) {
            line[filled++] = m_stack[--sp];
            if (filled == width) {
                if (!WriteLine(bitmap, line.get(), filled))
                    return;
                filled = 0;
            }
        }
    }
    if (filled > 0)
        WriteLine(bitmap, line.get(), filled);
}

// The decoder holds its buffer and code tables by value, over 34,000 bytes, so it lives on the
// heap.
RawBitmapPtr LoadGif(IILIO& stream) {
    std::unique_ptr<CImgGifFile> decoder(new (std::nothrow) CImgGifFile);
    std::unique_ptr<CGifFrame> frame(new (std::nothrow) CGifFrame);
    RawBitmapPtr bitmap(new (std::nothrow) CRawBitmap);
    if (!decoder || !frame || !bitmap) {
        TS_LOG(kLogError, L"Can't read GIF file: out of memory");
        return nullptr;
    }
    if (!decoder->Decode(stream, *frame)) {
        TS_LOG(kLogError, L"Can't read GIF file: %s", decoder->GetError());
        return nullptr;
    }
    if (!frame->bitmap.HasPixels()) {
        TS_LOG(kLogError, L"Can't read GIF file: no image");
        return nullptr;
    }
    bitmap->Swap(frame->bitmap);
    return bitmap;
}
