#pragma once

// GIF files (87a and 89a). A picture comes out as a palette bitmap of 1, 4 or 8 bits per pixel, upright.
// A file without a global colour table whose first frame is smaller than the logical screen both ways
// is taken for a sequence of frames that build one picture: every frame is then painted, as colours,
// onto a 24-bit picture of the screen size.

#include <array>
#include <cstdint>

#include "gfx/image/byte_stream.h"
#include "gfx/raw_bitmap.h"

// What a decode leaves: the picture and the transparent palette index (-1 for none).
struct CGifFrame {
    CRawBitmap bitmap;
    // Index from 0 of the last frame to decode. A later frame whose graphic control block says "do not
    // dispose" is painted over the one before it, without its transparent pixels.
    int32_t selectedFrame = 0;
    int32_t transparentIndex = -1;
};

class CImgGifFile {
public:
    // True with the picture in frame. False on a bad header or colour table, a file without a picture,
    // a picture beyond the size limits, or one whose data stop before its last row (GetError says
    // which). Errors inside the data of a complete file end that frame early, and decoding goes on.
    bool Decode(IILIO& stream, CGifFrame& frame);
    const wchar_t* GetError() const { return m_error; }

private:
    // Bytes through the read-ahead buffer; -1 at the end of the stream.
    int Byte();
    bool ReadBytes(uint8_t* out, uint32_t count);
    void SkipBytes(uint32_t count);
    // Data sub-blocks up to their terminator.
    void SkipSubBlocks();
    void Rewind(uint32_t position);
    uint32_t Position() const;

    int CountFrames();
    bool ReadExtension(CGifFrame& frame);
    bool ReadColourTable(uint8_t flags, std::array<uint8_t, 768>& table, int& entries);
    bool ReadImage(CGifFrame& frame, int index);

    // The frame's LZW data into its rows; stops at the end code, the end of the data or a bad code.
    void DecodeData(CRawBitmap& bitmap);
    int NextDataByte();
    int NextCode();
    bool WriteLine(CRawBitmap& bitmap, uint8_t* line, int count);
    bool NextRow(int32_t height, int32_t& row);

    bool Fail(const wchar_t* error) {
        m_error = error;
        return false;
    }

    IILIO* m_stream = nullptr;
    std::array<uint8_t, 16384> m_buffer{};
    uint32_t m_bufferPos = 0;
    uint32_t m_bufferFill = 0;
    bool m_streamEnded = false;
    const wchar_t* m_error = L"";

    int32_t m_screenWidth = 0;
    int32_t m_screenHeight = 0;
    std::array<uint8_t, 768> m_globalTable{};
    std::array<uint8_t, 768> m_localTable{};
    // The table in use: the global one until a frame brings its own, which then stays.
    const uint8_t* m_table = nullptr;
    int m_tableEntries = 0;
    int m_trueColourScore = 0;
    int m_frameCount = 0;
    int m_disposal = 0;
    int32_t m_firstTransparent = -1;
    int64_t m_pixelBudget = 0;
    CRawBitmap m_screen;

    // Row writer and interlacing.
    bool m_interlaced = false;
    int m_pass = 0;
    int32_t m_row = 0;
    int32_t m_rowsWritten = 0; // whole rows

    // LZW.
    int m_codeWidth = 0;
    uint32_t m_bits = 0;
    int m_bitCount = 0;
    int m_blockLeft = 0;
    bool m_dataEnded = false;
    std::array<uint8_t, 4096> m_stack{};
    std::array<uint8_t, 4096> m_suffix{};
    std::array<uint16_t, 4096> m_prefix{};
};

// Decodes a GIF into a new bitmap at its own depth; failures are logged and give null.
RawBitmapPtr LoadGif(IILIO& stream);
