// The committed pictures of tests/data/images, made by Pillow and ImageMagick, load to the pixels
// that tests/data/make_image_fixtures.py wrote beside them; damaged copies are refused and logged.

#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>

#include "gfx/image/image_file.h"
#include "gfx/image/image_limits.h"
#include "gfx/image/image_test_support.h"

namespace {

struct Fixture {
    std::string name;
    int width = 0, height = 0, bpp = 0, tolerance = 0;
};

std::vector<Fixture> Fixtures() {
    std::istringstream lines(ReadBytes(TestDataPath(L"images/expected.txt")));
    std::vector<Fixture> fixtures;
    for (Fixture f; lines >> f.name >> f.width >> f.height >> f.bpp >> f.tolerance;)
        fixtures.push_back(f);
    return fixtures;
}

// The first pixel that differs by more than the tolerance, or "".
std::string Compare(const CRawBitmap& bitmap, const Bytes& expected, int tolerance) {
    const int step = bitmap.bpp / 8;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            const uint8_t* got = bitmap.GetRowPtr(y) + x * step;
            const uint8_t* want = &expected[size_t(y * bitmap.width + x) * 4];
            for (int c = 0; c < step; ++c)
                if (std::abs(got[c] - want[c]) > tolerance) {
                    std::ostringstream s;
                    s << "pixel " << x << "," << y << " byte " << c << ": " << int(got[c]) << " for "
                      << int(want[c]);
                    return s.str();
                }
        }
    return "";
}

class ImageFixtureTest : public ImageLoaderTest {};

TEST_F(ImageFixtureTest, FilesAndMemoryLoadToTheWrittenPixels) {
    const std::vector<Fixture> fixtures = Fixtures();
    ASSERT_GT(fixtures.size(), 40u);
    int refused = 0;
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        const Bytes file = ReadImageFixture(f.name);
        const std::wstring path = TestDataPath(L"images/" + std::wstring(f.name.begin(), f.name.end()));
        for (bool fromFile : {true, false}) {
            const RawBitmapPtr bitmap =
                fromFile ? LoadImageFile(path.c_str()) : LoadImageMemory(file.data(), uint32_t(file.size()));
            if (f.bpp == 0) {
                EXPECT_FALSE(bitmap);
                ++refused;
                continue;
            }
            ASSERT_TRUE(bitmap);
            EXPECT_EQ(bitmap->width, f.width);
            EXPECT_EQ(bitmap->height, f.height);
            ASSERT_EQ(bitmap->bpp, f.bpp);
            EXPECT_EQ(Compare(*bitmap, ReadImageFixture(f.name + ".bgra"), f.tolerance), "");
        }
    }
    EXPECT_EQ(ErrorRecords(), refused);
}

// Every prefix of these files is refused, but for GIF files that lack no more than the bytes after
// the last pixel: those give the whole picture.
TEST_F(ImageFixtureTest, TruncatedFilesAreRefused) {
    int refused = 0;
    for (const char* name : {"png_adam7.png", "png_palette_trns.png", "jpeg_progressive.jpg", "jpeg_grey.jpg",
                             "gif_interlaced_9.gif", "gif_4.gif", "bmp_4.bmp", "bmp_32_v5.bmp"}) {
        SCOPED_TRACE(name);
        const Bytes file = ReadImageFixture(name);
        const RawBitmapPtr whole = LoadImageMemory(file.data(), uint32_t(file.size()));
        ASSERT_TRUE(whole);
        int complete = 0;
        for (size_t size = 0; size < file.size(); ++size) {
            const RawBitmapPtr bitmap = LoadImageMemory(file.data(), uint32_t(size));
            if (!bitmap) {
                ++refused;
                continue;
            }
            ++complete;
            EXPECT_EQ(name[0], 'g') << size;
            EXPECT_EQ(bitmap->GetDataSize(), whole->GetDataSize());
            EXPECT_EQ(std::memcmp(bitmap->bits, whole->bits, whole->GetDataSize()), 0) << size;
        }
        EXPECT_LE(complete, 3);
    }
    EXPECT_EQ(ErrorRecords(), refused);
}

// Damaged bytes anywhere: no crash, no hang, and a picture within the limits or a logged refusal.
TEST_F(ImageFixtureTest, CorruptFilesLoadOrAreRefused) {
    std::mt19937 rng(5);
    int refused = 0;
    for (const char* name : {"png_rgba.png", "jpeg_baseline.jpg", "jpeg_progressive.jpg",
                             "gif_interlaced.gif", "gif_1.gif", "bmp_8.bmp", "bmp_16.bmp"}) {
        SCOPED_TRACE(name);
        const Bytes file = ReadImageFixture(name);
        auto load = [&](const Bytes& bytes) {
            const RawBitmapPtr bitmap = LoadImageMemory(bytes.data(), uint32_t(bytes.size()));
            if (!bitmap)
                ++refused;
            else
                EXPECT_TRUE(IsImageSizeAllowed(bitmap->width, bitmap->height));
        };
        // Each byte of the headers flipped in turn, then a few bytes anywhere.
        for (size_t at = 0; at < std::min<size_t>(file.size(), 200); ++at) {
            Bytes bytes = file;
            bytes[at] ^= 0xFF;
            load(bytes);
        }
        for (int round = 0; round < 300; ++round) {
            Bytes bytes = file;
            for (int n = 0; n < 4; ++n)
                bytes[rng() % bytes.size()] = uint8_t(rng());
            load(bytes);
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_EQ(ErrorRecords(), refused);
}

} // namespace
