#pragma once

// What the image loader tests share: a log of their own to count refusals in, the committed picture
// files of tests/data/images (see tests/data/make_image_fixtures.py), and a writer of small GIF files.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/file_bytes.h"
#include "base/log.h"
#include "base/program_wide.h"
#include "base/temp_folder.h"
#include "base/test_data.h"

using Bytes = std::vector<uint8_t>;

inline Bytes ReadImageFixture(const std::string& name) {
    const std::string bytes = ReadBytes(TestDataPath(L"images/" + std::wstring(name.begin(), name.end())));
    return Bytes(bytes.begin(), bytes.end());
}

// Each test logs into a file of its own; the loaders log every refusal at level 2.
class ImageLoaderTest : public testing::Test {
protected:
    ImageLoaderTest() { m_log->Start((m_folder / L"log.txt").c_str()); }
    ~ImageLoaderTest() override { m_log->Close(); }

    int ErrorRecords() {
        const std::string text = ReadFileBytes(m_log->GetPath());
        int count = 0;
        for (size_t at = text.find("|E2|"); at != std::string::npos; at = text.find("|E2|", at + 1))
            ++count;
        return count;
    }
    std::string LogText() { return ReadFileBytes(m_log->GetPath()); }

    TempFolder m_folder;
    ProgramWide<CLog> m_log;
};

// A GIF file written block by block. Image data is coded without compression: every pixel is a code of
// its own, and a clear code comes often enough that the code width never grows.
class GifWriter {
public:
    GifWriter(int width, int height, const Bytes& globalTable = {}) {
        Append("GIF89a");
        Word(width);
        Word(height);
        m_out.push_back(globalTable.empty() ? 0 : uint8_t(0x80 | TableBits(globalTable)));
        m_out.push_back(0);
        m_out.push_back(0);
        m_out.insert(m_out.end(), globalTable.begin(), globalTable.end());
    }

    GifWriter& GraphicControl(int flags, int transparent) {
        const uint8_t block[] = {0x21, 0xF9, 4, uint8_t(flags), 0, 0, uint8_t(transparent), 0};
        m_out.insert(m_out.end(), std::begin(block), std::end(block));
        return *this;
    }
    // An extension with the given label and data blocks.
    GifWriter& Extension(int label, const std::vector<Bytes>& blocks) {
        m_out.push_back(0x21);
        m_out.push_back(uint8_t(label));
        for (const Bytes& block : blocks) {
            m_out.push_back(uint8_t(block.size()));
            m_out.insert(m_out.end(), block.begin(), block.end());
        }
        m_out.push_back(0);
        return *this;
    }
    GifWriter& Raw(const Bytes& bytes) {
        m_out.insert(m_out.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // pixels are palette indices from the top row down, in the file's order (interlaced files list
    // their rows pass by pass).
    GifWriter& Image(int left, int top, int width, int height, const Bytes& pixels,
                     const Bytes& localTable = {}, bool interlaced = false, int codeSize = 8) {
        m_out.push_back(0x2C);
        Word(left);
        Word(top);
        Word(width);
        Word(height);
        m_out.push_back(
            uint8_t((localTable.empty() ? 0 : 0x80 | TableBits(localTable)) | (interlaced ? 0x40 : 0)));
        m_out.insert(m_out.end(), localTable.begin(), localTable.end());
        m_out.push_back(uint8_t(codeSize));
        const int clear = 1 << codeSize, width_ = codeSize + 1;
        Bytes data;
        uint32_t bits = 0;
        int count = 0;
        auto code = [&](int value) {
            bits |= uint32_t(value) << count;
            for (count += width_; count >= 8; count -= 8, bits >>= 8)
                data.push_back(uint8_t(bits));
        };
        code(clear);
        int sinceClear = 0;
        for (uint8_t p : pixels) {
            if (sinceClear == clear - 2) {
                code(clear);
                sinceClear = 0;
            }
            code(p);
            ++sinceClear;
        }
        code(clear + 1);
        if (count > 0)
            data.push_back(uint8_t(bits));
        for (size_t at = 0; at < data.size(); at += 255) {
            const size_t n = std::min<size_t>(255, data.size() - at);
            m_out.push_back(uint8_t(n));
            m_out.insert(m_out.end(), data.begin() + ptrdiff_t(at), data.begin() + ptrdiff_t(at + n));
        }
        m_out.push_back(0);
        return *this;
    }
    Bytes Finish() {
        m_out.push_back(0x3B);
        return m_out;
    }

private:
    static int TableBits(const Bytes& table) {
        int bits = 0;
        while ((6u << bits) < table.size())
            ++bits;
        return bits;
    }
    void Append(const char* text) {
        for (; *text; ++text)
            m_out.push_back(uint8_t(*text));
    }
    void Word(int value) {
        m_out.push_back(uint8_t(value));
        m_out.push_back(uint8_t(value >> 8));
    }

    Bytes m_out;
};

// A colour table of n entries (a power of two), entry i = (i * 16 + 1, 255 - i, i * 3).
inline Bytes ColourTable(int n) {
    Bytes table;
    for (int i = 0; i < n; ++i) {
        table.push_back(uint8_t(i * 16 + 1));
        table.push_back(uint8_t(255 - i));
        table.push_back(uint8_t(i * 3));
    }
    return table;
}
