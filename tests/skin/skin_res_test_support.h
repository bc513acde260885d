#pragma once

// What the skin resource tests share: a skin folder of their own with a log in it, small BMP files
// written from a pixel function, and pixel reads of a canvas.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "base/file_bytes.h"
#include "base/files.h"
#include "base/log.h"
#include "base/program_wide.h"
#include "base/temp_folder.h"
#include "gfx/raw_graph.h"

// B, G, R, A of one pixel.
struct Bgra {
    uint8_t b = 0, g = 0, r = 0, a = 255;
    bool operator==(const Bgra&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Bgra& p) {
    return out << "(" << int(p.b) << "," << int(p.g) << "," << int(p.r) << "," << int(p.a) << ")";
}

// A BMP of 24 or 32 bits, rows bottom-up; pixel(x, y) counts y from the top.
inline std::string MakeBmp(int width, int height, int bpp, const std::function<Bgra(int, int)>& pixel) {
    const int step = bpp / 8, stride = (width * step + 3) & ~3;
    const uint32_t dataSize = uint32_t(stride * height), fileSize = 54 + dataSize;
    std::string file(fileSize, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = char(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, fileSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(height));
    file[26] = 1;
    file[28] = char(bpp);
    put32(34, dataSize);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Bgra p = pixel(x, y);
            const size_t at = 54 + size_t(height - 1 - y) * stride + size_t(x) * step;
            file[at] = char(p.b);
            file[at + 1] = char(p.g);
            file[at + 2] = char(p.r);
            if (step == 4)
                file[at + 3] = char(p.a);
        }
    return file;
}

inline bool WriteFile(const std::wstring& path, const std::string& bytes) {
    return WriteBufferToFile(path.c_str(), bytes.data(), bytes.size());
}

// A 24-bit pattern whose pixels tell where in the picture they come from.
inline Bgra PatternPixel(int x, int y) {
    return {uint8_t(10 + x), uint8_t(100 + y), 200, 255};
}

inline Bgra CanvasPixel(const CRawGraph& canvas, int x, int y) {
    uint8_t p[4];
    canvas.GetRawBitmap().GetPixel(p, x, y);
    return {p[0], p[1], p[2], p[3]};
}

// A folder for skins with the test's own log; the log is read back to check what was refused.
class SkinFolderTest : public testing::Test {
protected:
    SkinFolderTest() {
        m_log->Start((m_folder / L"log.txt").c_str());
        CreateDirectories((m_folder / L"skin").c_str());
    }
    ~SkinFolderTest() override { m_log->Close(); }

    std::wstring SkinPath(std::wstring_view name) const {
        return m_folder / (L"skin\\" + std::wstring(name));
    }
    std::string LogText() { return ReadFileBytes(m_log->GetPath()); }
    bool Logged(const std::string& text) { return LogText().find(text) != std::string::npos; }

    TempFolder m_folder;
    ProgramWide<CLog> m_log;
};
