/*
 * Checks the memory and file streams that the image loaders read from, then how LoadImageFile and
 * LoadImageMemory pick a format. Both streams are put through the same calls: short reads at the
 * end, seeks from each origin, and reads after Close. The file tests work on copies of committed
 * pictures, written under chosen names into the test's own folder. Each failed load must leave one
 * error record, which the last test adds up.
 */
#include "gfx/image/byte_stream.h"

#include <cstring>

#include "gfx/image/image_file.h"
#include "gfx/image/image_test_support.h"

namespace {

TEST(BufferStream, ReadsAndSeeksWithinItsBytes) {
    const uint8_t data[] = {1, 2, 3, 4, 5};
    CBuffILIO s;
    ASSERT_TRUE(s.Open(data, 5));
    uint8_t out[8] = {};
    EXPECT_EQ(s.Read(out, 3), 3u);
    // Two of the five bytes are left, so the read is cut short; it fills the buffer from its
    // start, leaving 4 and 5 in out[0] and out[1].
    EXPECT_EQ(s.Read(out, 8), 2u);
    EXPECT_EQ(out[1], 5);
    EXPECT_TRUE(s.IsEOF());
    EXPECT_EQ(s.Read(out, 1), 0u);
    uint32_t size = 0;
    EXPECT_TRUE(s.GetSize(&size));
    EXPECT_EQ(size, 5u);
    // Origins are 0 for the start, 1 for the current position and 2 for the end. The order of the
    // seeks below matters, since those from origin 1 build on the one before: the last goes from 5
    // to 5 - 4 = 1.
    struct Seek {
        int32_t offset;
        int origin;
        uint32_t position;
    };
    // Positions are held to the size as unsigned numbers: one before the start is past the end.
    for (const Seek& seek : {Seek{2, 0, 2}, {1, 1, 3}, {-2, 2, 3}, {9, 0, 5}, {-1, 0, 5}, {-4, 1, 1}}) {
        EXPECT_TRUE(s.Seek(seek.offset, seek.origin));
        EXPECT_EQ(s.Tell(), seek.position) << seek.offset << " from " << seek.origin;
    }
    EXPECT_EQ(s.Write(data, 4), 4u);
    s.Close();
    // Rewinding first makes sure that the empty read comes from the closed stream and not from
    // standing at the end.
    s.Seek(0, 0);
    EXPECT_EQ(s.Read(out, 1), 0u);
}

class ImageFileTest : public ImageLoaderTest {
protected:
    // Writes the fixture's bytes unchanged under another name, so that content and extension can
    // disagree.
    std::wstring Copy(const char* fixture, const wchar_t* name) {
        const Bytes bytes = ReadImageFixture(fixture);
        const std::wstring path = m_folder / name;
        WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }
};

TEST_F(ImageFileTest, FileStreamReadsSeeksAndMeasures) {
    CFileILIO s;
    EXPECT_FALSE(s.Open((m_folder / L"missing.bin").c_str()));
    const Bytes bytes = ReadImageFixture("gif_1.gif");
    ASSERT_TRUE(s.Open(Copy("gif_1.gif", L"a.bin").c_str()));
    uint32_t size = 0;
    EXPECT_TRUE(s.GetSize(&size));
    EXPECT_EQ(size, bytes.size());
    // Two bytes before the end, a read of four yields two, the last being 0x3B, the byte that ends
    // a GIF file.
    EXPECT_TRUE(s.Seek(-2, 2));
    EXPECT_EQ(s.Tell(), size - 2);
    uint8_t out[4] = {};
    EXPECT_EQ(s.Read(out, 4), 2u);
    EXPECT_EQ(out[1], 0x3B);
    EXPECT_TRUE(s.IsEOF());
    EXPECT_TRUE(s.Seek(6, 0));
    EXPECT_EQ(s.Read(out, 2), 2u);
    EXPECT_EQ(out[0], bytes[6]);
    s.Close();
    EXPECT_EQ(s.Read(out, 1), 0u);
}

// Files are read by the type their name gives, memory by its first bytes.
TEST_F(ImageFileTest, TypeComesFromTheNameOrTheSignature) {
    struct Case {
        const char* fixture;
        const wchar_t* name;
        bool loads;
    };
    for (const Case& c : {Case{"gif_4.gif", L"x.GIF", true},
                          {"jpeg_grey.jpg", L"x.jpeg", true},
                          {"jpeg_grey.jpg", L"x.JPG", true},
                          {"png_rgb.png", L"x.Png", true},
                          {"bmp_4.bmp", L"x.bmp", true},
                          {"png_rgb.png", L"x.tiff", false},
                          {"png_rgb.png", L"x.bmp", false}}) {
        SCOPED_TRACE(testing::Message()
                     << c.fixture << " as " << std::string(c.name, c.name + wcslen(c.name)));
        const RawBitmapPtr b = LoadImageFile(Copy(c.fixture, c.name).c_str());
        EXPECT_EQ(bool(b), c.loads);
        if (b) { // greyscale JPEG and palette pictures come back as 24 bits
            EXPECT_EQ(b->bpp, 24);
        }
    }
    EXPECT_FALSE(LoadImageFile((m_folder / L"missing.png").c_str()));

    // Signatures are compared only as far as the data reaches.
    const uint8_t jpegStart[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F'};
    // Each is the beginning of a real signature, cut off before the data can be a picture.
    const char* shortOnes[] = {"B", "GIF", "\x89PNG"};
    for (const char* data : shortOnes)
        EXPECT_FALSE(LoadImageMemory(data, uint32_t(std::strlen(data))));
    EXPECT_FALSE(LoadImageMemory(jpegStart, 1));
    EXPECT_FALSE(LoadImageMemory(jpegStart, sizeof jpegStart));
    EXPECT_FALSE(LoadImageMemory(nullptr, 100));
    // Two refusals in the table, one missing file, three short signatures, then two JPEG starts
    // and the null pointer.
    EXPECT_EQ(ErrorRecords(), 2 + 1 + 3 + 3);
}

} // namespace
